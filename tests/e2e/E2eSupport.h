#pragma once

// What the end-to-end tests share: starting a program the way a person's shell would, waiting
// for it, and reading the records a game left behind.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "framework/data/ClientSecrets.h"
#include "framework/data/FileBasedPrefs.h"

extern char** environ;

namespace Pellimorne::E2e {

// Starts args[0] (looked up on PATH) with its output and errors in outFile, in this process's
// environment less the entries that begin with one of dropPrefixes ("SDL_VIDEODRIVER="), plus
// extraEnv ("K=V"). An empty outFile leaves it this process's output. The process id, or -1 when
// it could not start.
inline pid_t SpawnProgram(const std::vector<std::string>& args,
                          const std::vector<std::string>& extraEnv = {},
                          const std::vector<std::string>& dropPrefixes = {},
                          const std::string& outFile = "/dev/null") {
    std::vector<std::string> env(extraEnv);
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        bool dropped = false;
        for (const std::string& prefix : dropPrefixes) dropped |= entry.rfind(prefix, 0) == 0;
        for (const std::string& extra : extraEnv)
            dropped |= entry.rfind(extra.substr(0, extra.find('=') + 1), 0) == 0;
        if (!dropped) env.push_back(entry);
    }
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!outFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Waits for the process; its exit code, or -1 when it did not exit by itself.
inline int WaitExit(pid_t pid) {
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs this test binary again as one start of the game (`flag` chooses the child's main, given
// `argument`), waits for it and returns the report it wrote to reportPath. A start that fails to
// finish, or exits badly, is a test failure.
inline nlohmann::json RunGameChild(const std::string& flag, const std::string& argument,
                                   const std::string& reportPath) {
    const pid_t pid = SpawnProgram({"/proc/self/exe", flag, argument}, {}, {}, "");
    if (pid <= 0) {
        ADD_FAILURE() << "the game could not be started";
        return {};
    }
    const int code = WaitExit(pid);
    const std::string text = ReadText(reportPath);
    nlohmann::json report = nlohmann::json::parse(text, nullptr, false);
    if (report.is_discarded()) report = nlohmann::json::object();
    EXPECT_EQ(code, 0) << "the start ended badly: " << report.dump(2);
    EXPECT_EQ(report.value("finished", false), true) << report.dump(2);
    return report;
}

// The records a game left in its data folder, opened as its next start opens them.
inline void OpenStoredRecords(const std::string& dataDir) {
    Engine::Application::SetDataDirectory(dataDir);
    Engine::Application::SetContentDirectory(BLOKORA_CONTENT_DIR);
    Framework::ClientSecrets::Reload();
    Framework::FileBasedPrefs::ResetForTests();
    Framework::FileBasedPrefs::SetIsEncrypt(true);
    Framework::FileBasedPrefs::Load();
}

// The body of a child run: does the work, then writes its report to `reportPath`, with the
// exception's text (and exit code 3) when the work threw. The report starts as `report`, with
// "finished" false until the work sets it.
template <class Work>
int RunChildWithReport(const std::string& reportPath, nlohmann::json report, Work&& work) {
    report["finished"] = false;
    int code = 0;
    try {
        work(report);
    } catch (const std::exception& e) {
        report["exception"] = e.what();
        code = 3;
    }
    std::ofstream(reportPath) << report.dump(2);
    return code;
}

}  // namespace Pellimorne::E2e
