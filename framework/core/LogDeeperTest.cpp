/*
 * Tests LogDeeper from the console to the file, and its screen list. The first test fixes the
 * clock and the data folder, logs, steps the player one frame and reads the file back. The second
 * fills the list past its limit.
 */
#include "framework/core/LogDeeper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Application.h"
#include "engine/Player.h"
#include "engine/WallClock.h"
#include "framework/core/DefaultLogHelper.h"

namespace Pellimorne::Framework {
namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(LogDeeper, WritesConsoleLinesWithoutColourTags) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("logdeeper-" + std::to_string(::getpid()));
    // Must precede InitLogDeeper, which builds its path from the persistent data path.
    Engine::Application::SetDataDirectory(dir.string());
    Engine::WallClock::SetFixed(Engine::WallClock::FromFields(2024, 5, 6, 7, 8, 9), 0);
    Engine::Debug::SetConsoleOutput(false);

    LogDeeper* deeper = LogDeeper::Instance();
    deeper->InitLogDeeper(true, true, false, false);
    EXPECT_EQ(LogDeeper::m_outpath, Engine::Application::PersistentDataPath() + "/Log/DeepLog");
    Log::EnableLog(Log::LogFilter::logDebug);
    // DebugG wraps the text in a green colour tag, so this line shows that the tags are stripped.
    DefaultLogHelper().Log(LogLevel::DebugG, "green text");
    Log::Error("failure");
    Engine::Player::Step(0.1f);  // the per-frame step writes the pending lines

    const std::string text = ReadAll(LogDeeper::m_outpath);
    EXPECT_NE(text.find("[Log] [07:08:09] green text\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[Error] [07:08:09] failure\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("<color"), std::string::npos);
    deeper->EndLogDeeper();

    // With a new file each time, the fixed clock makes the file name predictable.
    deeper->InitLogDeeper(true, true, false, true);
    EXPECT_EQ(std::filesystem::path(LogDeeper::m_outpath).filename().string(),
              "[DeepLog]-2024-05-06-07-08-09.txt");
    deeper->EndLogDeeper();
    std::filesystem::remove_all(dir);
}

TEST(LogDeeper, ScreenListKeepsTheLatestLines) {
    LogDeeper* deeper = LogDeeper::Instance();
    deeper->Log2Screen(Engine::LogType::Log, true, {std::string("ignored")});
    deeper->Log2Screen(Engine::LogType::Error, false, {std::string("ignored too")});
    // The list is static, so this also relies on no earlier screen line in the process.
    EXPECT_TRUE(LogDeeper::m_lines.empty());
    for (int i = 0; i < 30; ++i)
        deeper->Log2Screen(Engine::LogType::Assert, false, {std::string("line"), i});
    // Of the 30 lines, numbered 0 to 29, the last 21 remain: 9 to 29.
    EXPECT_EQ(LogDeeper::m_lines.size(), 21u);
    EXPECT_EQ(LogDeeper::m_lines.back(), "line, 29");
}

}  // namespace
}  // namespace Pellimorne::Framework
