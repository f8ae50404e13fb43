/*
 * Tests the log facade and the default helper by recording what reaches the engine console. The
 * fixture subscribes a handler that stores each line with its severity, and the tests compare
 * those records. Helper and filter are process-wide and outlast a test, so the order of the tests
 * matters for the first one, while the later ones set the filter they need.
 */
#include "framework/core/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Debug.h"
#include "framework/core/DefaultLogHelper.h"

namespace Pellimorne::Framework {
namespace {

struct Line {
    Engine::LogType type;
    std::string text;
};

// Captures what reaches the engine console.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleOutput(false);
        Engine::Debug::LogMessageReceived() += m_handler;
    }
    // Unsubscribes before the fixture is destroyed, since the handler captures this and would
    // otherwise write into a dead object.
    void TearDown() override { Engine::Debug::LogMessageReceived() -= m_handler; }

    // Declared before m_handler, so it is constructed first and destroyed last.
    std::vector<Line> lines;

private:
    Engine::Delegate<Engine::Debug::LogHandler> m_handler{
        [this](const std::string& text, const std::string&, Engine::LogType type) {
            lines.push_back({type, text});
        }};
};

// Has to run before anything in the process calls EnableLog, as an installed helper can be
// replaced but not removed. The filter check likewise expects the initial value.
TEST_F(LogTest, NothingIsLoggedBeforeTheHelperIsInstalled) {
    Log::Error("lost");
    Log::Error("lost {0}", 1);
    EXPECT_NO_THROW(Log::Fatal("lost too"));
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(Log::CurrentLogFilter(), Log::LogFilter::logInfo);
}

TEST_F(LogTest, ErrorFilterWritesErrorsAndRaisesOnFatal) {
    Log::EnableLog(Log::LogFilter::logError);
    // EnableLog writes its own line straight to the engine console, so it appears as a plain log
    // even under the error filter.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "EnableLog");
    EXPECT_EQ(lines[0].type, Engine::LogType::Log);

    Log::Error("Setting name is invalid.");
    Log::Error("Can not find Pellimorne Framework module type '{0}'.", "X.Y");
    // One line from EnableLog and two errors make three.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].type, Engine::LogType::Error);
    EXPECT_EQ(lines[2].text, "Can not find Pellimorne Framework module type 'X.Y'.");

    try {
        Log::Fatal("boom");
        // Reached only if Fatal returns normally, which fails the test.
        FAIL() << "a fatal log raises";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "boom");
    }
    EXPECT_EQ(lines.size(), 3u) << "a fatal message is raised, not written";
}

TEST_F(LogTest, HelperLevelsByFilter) {
    // What each level writes under a filter: the console severity, or nothing.
    struct Case {
        Log::LogFilter filter;
        LogLevel level;
        bool writes;
        Engine::LogType type;
        const char* text;
    };
    // The rows sit on both sides of each threshold: Info is written under logInfo but not under
    // logWarning. Screen is written as an assertion even under logNone, while Fatal under logNone
    // neither writes nor raises. The value 42 matches no level and writes nothing.
    const Case cases[] = {
        {Log::LogFilter::logDebug, LogLevel::Debug, true, Engine::LogType::Log, "m"},
        {Log::LogFilter::logDebug, LogLevel::DebugR, true, Engine::LogType::Log,
         "<color=red>m</color>"},
        {Log::LogFilter::logDebug, LogLevel::DebugG, true, Engine::LogType::Log,
         "<color=green>m</color>"},
        {Log::LogFilter::logDebug, LogLevel::DebugB, true, Engine::LogType::Log,
         "<color=blue>m</color>"},
        {Log::LogFilter::logDebug, LogLevel::DebugC, true, Engine::LogType::Log,
         "<color=cyan>m</color>"},
        {Log::LogFilter::logInfo, LogLevel::DebugG, false, Engine::LogType::Log, ""},
        {Log::LogFilter::logInfo, LogLevel::Info, true, Engine::LogType::Log, "m"},
        {Log::LogFilter::logWarning, LogLevel::Info, false, Engine::LogType::Log, ""},
        {Log::LogFilter::logWarning, LogLevel::Warning, true, Engine::LogType::Warning, "m"},
        {Log::LogFilter::logError, LogLevel::Warning, false, Engine::LogType::Log, ""},
        {Log::LogFilter::logError, LogLevel::Error, true, Engine::LogType::Error, "m"},
        {Log::LogFilter::logFatal, LogLevel::Error, false, Engine::LogType::Log, ""},
        {Log::LogFilter::logNone, LogLevel::Screen, true, Engine::LogType::Assert, "m"},
        {Log::LogFilter::logNone, LogLevel::Fatal, false, Engine::LogType::Log, ""},
        {Log::LogFilter::logNone, LogLevel::Error, false, Engine::LogType::Log, ""},
        {Log::LogFilter::logNone, static_cast<LogLevel>(42), false, Engine::LogType::Log, ""},
    };
    // Called directly, so the result does not depend on which helper is installed; the filter
    // still comes from Log.
    DefaultLogHelper helper;
    for (const auto& c : cases) {
        // Each case must see only its own output, or the count of one below would fail.
        lines.clear();
        Log::SetCurrentLogFilter(c.filter);
        helper.Log(c.level, "m");
        if (!c.writes) {
            EXPECT_TRUE(lines.empty()) << int(c.filter) << "/" << int(c.level);
            continue;
        }
        // ASSERT stops the test here, so lines[0] is not read from an empty vector.
        ASSERT_EQ(lines.size(), 1u) << int(c.filter) << "/" << int(c.level);
        EXPECT_EQ(lines[0].type, c.type);
        EXPECT_EQ(lines[0].text, c.text);
    }
}

TEST_F(LogTest, FilterPredicates) {
    // Rows are filter values and columns are levels, and an entry is true when the column index is
    // at least the row index. Row 2, logWarning, is therefore true for warning, error and fatal,
    // and row 5, logNone, is false throughout.
    const bool expected[6][5] = {
        // debug info warning error fatal
        {true, true, true, true, true},     {false, true, true, true, true},
        {false, false, true, true, true},   {false, false, false, true, true},
        {false, false, false, false, true}, {false, false, false, false, false},
    };
    // The loop index is cast to LogFilter, so the row order must follow the enum values 0 to 5.
    for (int f = 0; f < 6; ++f) {
        Log::SetCurrentLogFilter(static_cast<Log::LogFilter>(f));
        EXPECT_EQ(Log::IsLogDebug(), expected[f][0]) << f;
        EXPECT_EQ(Log::IsLogInfo(), expected[f][1]) << f;
        EXPECT_EQ(Log::IsLogWarning(), expected[f][2]) << f;
        EXPECT_EQ(Log::IsLogError(), expected[f][3]) << f;
        EXPECT_EQ(Log::IsLogFatal(), expected[f][4]) << f;
    }
}

TEST_F(LogTest, FormatUsesItsOwnBufferAndRejectsNull) {
    EXPECT_EQ(Log::Format("[{0}]", 3), "[3]");
    // The null check comes before any formatting, so the argument is not looked at.
    EXPECT_THROW(Log::Format(nullptr, 3), std::runtime_error);
}

}  // namespace
}  // namespace Pellimorne::Framework
