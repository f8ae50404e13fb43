#pragma once

#include <cstdint>
#include <string>

namespace Pellimorne::E2e {

// One start of the game, run in a child process of the test binary.
struct BootOptions {
    std::string dataDir;
    std::string reportPath;
    int64_t utcMilliseconds = 0;  // the fixed wall clock
    bool checkVersion = false;    // overrides the launch scene's setting
    bool noUpdateCanPlay = false;
    bool networkReachable = true;
    // How the first message box is answered: "ok", "no" or "" (left open).
    std::string answer;
    // How many seconds of game time to play once the chain has reached play.
    int playSeconds = 61;
    // Frames wait for the devserver's answers (loopback answers take real time, and frames here
    // run faster than real time, so time-outs of game time would otherwise come first).
    bool waitForNetwork = false;
    // The start ends itself with SIGKILL here: "download" (half-way through the content
    // download), or a step of putting the update in place ("journal", "staged <bundle>",
    // "moved <bundle>", "manifest").
    std::string killAt;
};

// The command line of a child start, and back.
std::string ToArgument(const BootOptions& options);
BootOptions FromArgument(const std::string& argument);

// Boots the game headless from the launch scene, drives frames and writes a JSON report of what
// the start did. Returns the process exit code.
int RunBootChild(const BootOptions& options);

// The game's local time zone in these tests (UTC+8, where the game is played).
constexpr int32_t kLocalOffsetSeconds = 8 * 3600;

}  // namespace Pellimorne::E2e
