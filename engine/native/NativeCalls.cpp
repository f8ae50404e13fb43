/*
 * Keeps each reported native call in memory and, when a record file is set, appends it there as
 * one line of JSON. All functions share one process-wide State, reached through S(). The file size
 * is checked only when the path is set, so a single run can grow the file past the limit.
 */
#include "engine/native/NativeCalls.h"

#include <filesystem>
#include <fstream>

#include "engine/Debug.h"

namespace Engine {

namespace {

struct State {
    std::vector<NativeCalls::Call> calls;
    std::string file;
    std::set<std::string> packages;
    bool fileErrorLogged = false;
};

State& S() {
    // Allocated and never freed, so it stays usable while other statics are destroyed at exit.
    static State& s = *new State();
    return s;
}

}  // namespace

void NativeCalls::Record(const std::string& sdk, const std::string& call,
                         nlohmann::ordered_json args) {
    if (!args.is_array()) args = nlohmann::ordered_json::array({std::move(args)});
    State& s = S();
    // Copied here, because the line for the file takes args by move below.
    s.calls.push_back({sdk, call, args});
    if (s.file.empty()) return;
    // One line per call, flushed at once: a run that ends abruptly keeps what it reported.
    const nlohmann::ordered_json line = {{"sdk", sdk}, {"call", call}, {"args", std::move(args)}};
    std::ofstream out(s.file, std::ios::app | std::ios::binary);
    // The replace handler writes U+FFFD for invalid UTF-8, where the default one would throw.
    if (out)
        out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    // One error per SetRecordFile, not one per call.
    if (!out && !s.fileErrorLogged) {
        s.fileErrorLogged = true;
        Debug::LogError("cannot write the native call record " + s.file);
    }
}

void NativeCalls::SetRecordFile(const std::string& path) {
    State& s = S();
    s.file = path;
    s.fileErrorLogged = false;
    if (path.empty()) return;
    // With an error code these calls don't throw. A failed file_size returns the largest value,
    // which passes the size comparison, so !ec keeps a missing file from being renamed.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // The record grows by every session; past its limit the old part is kept once beside it.
    if (std::filesystem::file_size(path, ec) > kMaxFileBytes && !ec)
        std::filesystem::rename(path, path + ".old", ec);
}

const std::string& NativeCalls::RecordFile() {
    return S().file;
}

const std::vector<NativeCalls::Call>& NativeCalls::Calls() {
    return S().calls;
}

void NativeCalls::ResetForTests() {
    S() = State();
}

bool NativeCalls::IsPackageInstalled(const std::string& packageName) {
    return S().packages.count(packageName) > 0;
}

void NativeCalls::SetInstalledPackagesForTest(std::set<std::string> packages) {
    S().packages = std::move(packages);
}

}  // namespace Engine
