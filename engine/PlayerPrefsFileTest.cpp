/*
 * Checks that Parse answers bad input with false and a reason, not an exception, and replays
 * stored fuzz inputs through the fuzz target's check.
 */
#include "engine/PlayerPrefsFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fuzz/PlayerPrefsCheck.h"
#include "fuzz/Replay.h"

namespace Engine {
namespace {

TEST(PlayerPrefsFileTest, NumbersBeyondADoubleAreRefusedNotThrown) {
    PlayerPrefsFile::Values values;
    std::string why;
    // 1e400 is valid JSON syntax but beyond the largest double, about 1.8e308.
    EXPECT_FALSE(PlayerPrefsFile::Parse("{\"float\": {\"a\": 1e400}}", values, why));
    EXPECT_NE(why.find("out of range"), std::string::npos) << why;
}

// Runs the fuzz target's check over its seeds and every input that ever crashed it.
TEST(PlayerPrefsFileTest, FuzzSeedsAndCrashesReplay) {
    size_t replayed =
        FuzzChecks::Replay(std::filesystem::path(BLOKORA_CONTENT_DIR).parent_path() / "fuzz",
                           "playerprefs", [](const std::string& file, std::string_view bytes) {
                               SCOPED_TRACE(file);
                               FuzzChecks::PlayerPrefs(bytes);
                           });
    // Without this, a wrong folder with no inputs would pass unnoticed.
    EXPECT_GT(replayed, 0u);
}

}  // namespace
}  // namespace Engine
