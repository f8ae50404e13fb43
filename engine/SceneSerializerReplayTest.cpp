#include <gtest/gtest.h>

#include <filesystem>

#include "engine/SceneSerializer.h"
#include "fuzz/Replay.h"
#include "fuzz/TemplateCheck.h"

namespace Engine {
namespace {

TEST(SceneSerializerReplayTest, ANumberBeyondADoubleIsABadTemplateNotACrash) {
    FuzzChecks::ReadyTemplates();
    std::string error;
    EXPECT_EQ(SceneSerializer::ReadTemplate(std::string_view("{\"name\": \"a\", \"layer\": 1e400}"),
                                            "big.prefab", &error),
              nullptr);
    EXPECT_NE(error.find("big.prefab"), std::string::npos) << error;
}

// Runs the fuzz target's check over its seeds and every input that ever crashed it.
TEST(SceneSerializerReplayTest, FuzzSeedsAndCrashesReplay) {
    size_t replayed =
        FuzzChecks::Replay(std::filesystem::path(BLOKORA_CONTENT_DIR).parent_path() / "fuzz",
                           "template", [](const std::string& file, std::string_view bytes) {
                               SCOPED_TRACE(file);
                               FuzzChecks::Template(bytes);
                           });
    EXPECT_GT(replayed, 0u);
}

}  // namespace
}  // namespace Engine
