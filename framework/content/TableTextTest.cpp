#include "framework/content/TableText.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Debug.h"
#include "fuzz/Replay.h"
#include "fuzz/TableTextCheck.h"

namespace Pellimorne::Framework::TableConfig {
namespace {

// Runs the fuzz target's check over its seeds and every input that ever crashed it.
TEST(TableTextTest, FuzzSeedsAndCrashesReplay) {
    Engine::Debug::SetConsoleOutput(false);
    size_t replayed =
        FuzzChecks::Replay(std::filesystem::path(BLOKORA_CONTENT_DIR).parent_path() / "fuzz",
                           "table", [](const std::string& file, std::string_view bytes) {
                               SCOPED_TRACE(file);
                               FuzzChecks::TableText(bytes);
                           });
    EXPECT_GT(replayed, 0u);
}

}  // namespace
}  // namespace Pellimorne::Framework::TableConfig
