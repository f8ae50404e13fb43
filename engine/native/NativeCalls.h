#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

// The phone's native side has no provider on this platform: the analytics SDKs, the crash-report
// agent and the store's review prompt. Every call the game makes to them is kept here, in order,
// and appended as one JSON line ({"sdk": ..., "call": ..., "args": [...]}) to the record file,
// so that a person or a test can read what would have been reported.
class NativeCalls {
public:
    struct Call {
        std::string sdk;
        std::string call;
        nlohmann::ordered_json args;  // always an array
    };

    // Records one call. args must be a JSON array (anything else is wrapped in one).
    static void Record(const std::string& sdk, const std::string& call,
                       nlohmann::ordered_json args = nlohmann::ordered_json::array());

    // The record file; empty (the default) keeps the calls in memory only. The game sets it to
    // "NativeCalls.jsonl" in its data folder at start.
    static void SetRecordFile(const std::string& path);
    static const std::string& RecordFile();
    static constexpr const char* kFileName = "NativeCalls.jsonl";
    // Past this size the file is moved to "<file>.old" when the next run sets it.
    static constexpr uintmax_t kMaxFileBytes = 4u << 20;

    // The calls of this run, in order.
    static const std::vector<Call>& Calls();
    static void ResetForTests();

    // The package query of the phone's package manager; nothing is installed here, unless a test
    // says so.
    static bool IsPackageInstalled(const std::string& packageName);
    static void SetInstalledPackagesForTest(std::set<std::string> packages);
};

}  // namespace Engine
