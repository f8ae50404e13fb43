#pragma once

#include <cstdint>
#include <string>

namespace Pellimorne::E2e {

// One session of play in a child process of the test binary: a start of the game headless, taps
// on tile groups through the input layer, a JSON report of what each level did.
struct PlayOptions {
    std::string dataDir;
    std::string reportPath;
    int64_t utcMilliseconds = 0;
    // Per level, in order: "win" taps the largest group each time, "lose" the smallest.
    std::string plan;
    // The random generator's seed: the boards of a session follow from it.
    uint32_t seed = 1;
    // When above 0, the level stored before play starts (a later start resumes it through the
    // start-tip window, whose continue button is tapped).
    int presetLevel = 0;
    // Seconds of play left to run after the plan (timers that fire later in a session).
    float settleSeconds = 0;
};

std::string ToArgument(const PlayOptions& options);
PlayOptions PlayOptionsFromArgument(const std::string& argument);

// Plays the plan and writes the report; returns the process exit code.
int RunPlayChild(const PlayOptions& options);

}  // namespace Pellimorne::E2e
