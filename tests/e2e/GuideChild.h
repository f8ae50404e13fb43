#pragma once

#include <cstdint>
#include <string>

namespace Pellimorne::E2e {

// One start of the game headless in a child process, playing the first level's guide as a new
// player would: "follow" presses a wrong group, then the marked one, then taps through the tips;
// "skip" presses the skip button at the first step; "none" expects no guide at all. The report
// says what each step showed and did; with a shot folder, each step is also a screenshot.
struct GuideOptions {
    std::string dataDir;
    std::string reportPath;
    std::string mode = "follow";
    std::string shotDir;
    uint32_t seed = 1;
    int64_t utcMilliseconds = 0;
};

std::string ToArgument(const GuideOptions& options);
GuideOptions GuideOptionsFromArgument(const std::string& argument);
int RunGuideChild(const GuideOptions& options);

}  // namespace Pellimorne::E2e
