/*
 * Drives the debugger's log console through the engine's logging calls and checks both what it
 * stores and what it draws. The fixture opens a debugger and fixes the clock, so time stamps can
 * be compared as exact text. A test logs messages, calls Step to draw them, then reads the
 * controls recorded in gui. Press names a control by its full drawn text, including counts,
 * colours and stamps.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "debugger/DebuggerTestSupport.h"

namespace Pellimorne::Debugger {
namespace {

class DebuggerConsoleTest : public Testing::DebuggerFixture {
protected:
    void SetUp() override {
        DebuggerFixture::SetUp();
        debugger = Make();
        Open(debugger, {});
        // Messages from here on are stamped from 10:00:00.000 local.
        Engine::WallClock::SetFixed(Engine::WallClock::FromFields(2026, 3, 2, 2, 0, 0), 8 * 3600);
    }
    Debugger::Console& console() { return debugger->GetConsole(); }
    // The message rows of the last pass (the console's toggles that are not its switches).
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        // The tag is looked for anywhere in the text because a collapsed row has its count in
        // front, as in "[3] <color=...".
        for (const GuiCall& c : gui->Calls())
            if (c.kind == "Toggle" && c.text.find("<color=") != std::string::npos)
                rows.push_back(c.text);
        return rows;
    }

    Debugger* debugger = nullptr;
};

TEST_F(DebuggerConsoleTest, KeepsTheLastHundredMessagesAndStoresExceptionsAndAssertsAsErrors) {
    for (int i = 1; i <= 101; ++i) Engine::Debug::Log("line " + std::to_string(i));
    ASSERT_EQ(console().Logs().size(), 100u);
    EXPECT_EQ(console().Logs().front().LogMessage, "line 2") << "the oldest went first";
    EXPECT_EQ(console().Logs().back().LogMessage, "line 101");

    Engine::Debug::LogException(std::runtime_error("boom"));
    Engine::Debug::LogAssertion("assumed");
    EXPECT_EQ(console().Logs().back().LogType, Engine::LogType::Error);
    // The three counts are taken anew before a draw, so they are read only after a frame.
    Step();
    EXPECT_EQ(console().InfoCount(), 98);
    EXPECT_EQ(console().ErrorCount(), 2);
    EXPECT_TRUE(gui->Has("Toggle", "Error (2) \t"));
    EXPECT_TRUE(gui->Has("Toggle", "Info (98) \t"));
    EXPECT_TRUE(gui->Has("Toggle", "<color=#ff0000ff>[10:00:00.000]boom</color>"))
        << "an exception is listed in red, stamped with the local time";
}

TEST_F(DebuggerConsoleTest, ANegativeLineLimitKeepsNothing) {
    auto* g = Engine::GameObject::Create("Other");
    // The object stays inactive until the limit is in place, so the console is switched on with -5
    // already set.
    g->SetActive(false);
    auto* d = g->AddComponent<Debugger>();
    d->GetConsole().m_maxLines = -5;
    g->SetActive(true);
    Step();
    Engine::Debug::Log("dropped");
    EXPECT_EQ(d->GetConsole().m_maxLines, 0);
    EXPECT_TRUE(d->GetConsole().Logs().empty());
}

TEST_F(DebuggerConsoleTest, CollapseShowsTheLastOfEachMessageWithItsCount) {
    // Two frames pass between the first and the last "low disk", which moves its stamp from .000
    // to .062.
    Engine::Debug::LogWarning("low disk");
    Engine::Debug::Log("other");
    Step();
    Engine::Debug::LogWarning("low disk");
    Step();
    Engine::Debug::LogWarning("low disk");
    Press("Collapse");
    Step();
    // A collapsed row stands where its last message was logged: "other" is second and the last
    // "low disk" fourth, so "other" comes first.
    EXPECT_EQ(Rows(), (std::vector<std::string>{
                          "[1] <color=#ffffffff>[10:00:00.000]other</color> ",
                          "[3] <color=#ffeb04ff>[10:00:00.062]low disk</color> ",
                      }));
    // Text and stack are kept apart: "ab" + "c" is not "a" + "bc".
    Press("Clear");
    // Both pairs join to "abc", so a key without a separator would merge them into one row.
    Engine::Debug::Write(Engine::LogType::Log, "ab", "c");
    Engine::Debug::Write(Engine::LogType::Log, "a", "bc");
    Step();
    EXPECT_EQ(Rows().size(), 2u);
}

TEST_F(DebuggerConsoleTest, FiltersHideTheirTypeAndClearEmptiesTheList) {
    Engine::Debug::Log("info");
    Engine::Debug::LogWarning("warning");
    Engine::Debug::LogError("error");
    Step();
    bool pinned = false;
    // The message list is picked out by its height of 200; a y above 1e30 lies past any content.
    for (const GuiCall& c : gui->Calls())
        if (c.kind == "BeginScrollView" && c.options.height == 200) pinned = c.rect.y > 1e30f;
    EXPECT_TRUE(pinned) << "Lock Scroll is on at first: the list shows its end";
    const struct {
        const char* filter;
        std::vector<std::string> rowsLeft;
    } cases[] = {
        {"Info (1) \t", {"warning", "error"}},
        {"Warning (1) \t", {"info", "error"}},
        {"Error (1) \t", {"info", "warning"}},
    };
    // Hiding a type leaves its count at 1, so the same label finds the switch again and each case
    // starts with all three types shown.
    for (const auto& c : cases) {
        Press(c.filter);
        Step();
        std::vector<std::string> texts;
        for (const std::string& row : Rows())
            for (const char* t : {"info", "warning", "error"})
                if (row.find(std::string("]") + t + "<") != std::string::npos) texts.push_back(t);
        EXPECT_EQ(texts, c.rowsLeft) << c.filter;
        Press(c.filter);  // back on
    }
    Press("Clear");
    Step();
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(gui->Has("Toggle", "Error (0) \t"));
}

TEST_F(DebuggerConsoleTest, TheSelectedMessageShowsItsStackAndCopiesTextAndStack) {
    Engine::Debug::Write(Engine::LogType::Warning, "first", "at First()");
    Engine::Debug::Write(Engine::LogType::Error, "second", "at Second()\nat Main()");
    Step();
    Press("<color=#ff0000ff>[10:00:00.000]second</color>");
    ASSERT_NE(console().SelectedLog(), nullptr);
    EXPECT_EQ(console().SelectedLog()->LogMessage, "second");
    Step();
    EXPECT_TRUE(gui->Has("Label", "<color=#ff0000ff><b>second</b></color>"));
    EXPECT_TRUE(gui->Has("Label", "at Second()\nat Main()"));
    Press("COPY");
    // A blank line parts the text from the stack.
    EXPECT_EQ(gui->ClipboardText(), "second\n\nat Second()\nat Main()");

    // Another row moves the selection; tapping the selected row again clears it.
    Press("<color=#ffeb04ff>[10:00:00.000]first</color>");
    EXPECT_EQ(console().SelectedLog()->LogMessage, "first");
    Press("<color=#ffeb04ff>[10:00:00.000]first</color>");
    EXPECT_EQ(console().SelectedLog(), nullptr);
    Step();
    EXPECT_FALSE(gui->Has("Button", "COPY"));
}

TEST_F(DebuggerConsoleTest, MessagesFromOtherThreadsAreNotListed) {
    // Joining first means the worker has finished logging, so its message is missing because of
    // its thread and not because of timing.
    std::thread([] { Engine::Debug::Log("from a worker"); }).join();
    Engine::Debug::Log("from the main thread");
    ASSERT_EQ(console().Logs().size(), 1u);
    EXPECT_EQ(console().Logs()[0].LogMessage, "from the main thread");
}

}  // namespace
}  // namespace Pellimorne::Debugger
