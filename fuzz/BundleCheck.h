#pragma once

// What the bundle fuzz target checks on every input. A replay test runs the same check over the
// seed corpus and every crashing input kept under fuzz/crashes/, so a fixed crash stays fixed.

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetBundleFormat.h"
#include "fuzz/Require.h"
namespace FuzzChecks {

// A bundle either fails with a reason or every entry lies inside the file, and the entries
// written again read back the same.
inline void Bundle(std::string_view bytes) {
    Engine::AssetBundleFormat::Index index;
    std::string error;
    if (!Engine::AssetBundleFormat::ReadIndex(bytes, index, &error)) {
        Require(!error.empty() && index.entries.empty());
        return;
    }
    std::vector<Engine::AssetBundleFormat::Input> inputs;
    for (const auto& e : index.entries) {
        std::string_view data = Engine::AssetBundleFormat::EntryBytes(bytes, index, e);
        Require(data.data() >= bytes.data() &&
                data.data() + data.size() <= bytes.data() + bytes.size());
        Require(Engine::AssetBundleFormat::IsSafeEntryPath(e.path, nullptr));
        inputs.push_back({e.path, e.type, std::string(data)});
    }
    std::string rewritten;
    Require(Engine::AssetBundleFormat::Write(inputs, rewritten, &error));
    Engine::AssetBundleFormat::Index again;
    Require(Engine::AssetBundleFormat::ReadIndex(rewritten, again, &error));
    Require(again.entries.size() == index.entries.size());
    for (size_t i = 0; i < again.entries.size(); ++i)
        Require(Engine::AssetBundleFormat::EntryBytes(rewritten, again, again.entries[i]) ==
                Engine::AssetBundleFormat::EntryBytes(bytes, index, index.entries[i]));
}

}  // namespace FuzzChecks
