#pragma once

// Feeds a fuzz target's seeds (fuzz/corpus/<target>/) and every input that ever crashed it
// (fuzz/crashes/<target>/) to a check, for the replay tests.

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>

namespace FuzzChecks {

// Returns how many inputs were checked.
inline size_t Replay(
    const std::filesystem::path& fuzzFolder, const std::string& target,
    const std::function<void(const std::string& file, std::string_view bytes)>& check) {
    size_t count = 0;
    for (const char* kind : {"corpus", "crashes"}) {
        std::filesystem::path folder = fuzzFolder / kind / target;
        if (!std::filesystem::is_directory(folder)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().filename().string().front() == '.') continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
            check(entry.path().string(), bytes);
            ++count;
        }
    }
    return count;
}

}  // namespace FuzzChecks
