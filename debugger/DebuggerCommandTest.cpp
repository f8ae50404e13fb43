/*
 * Drives the button, select and code pages through a recorded GUI and checks what is drawn, logged
 * and run. The tests press controls by their text, then compare the recorded calls, the captured
 * log and the drawn labels with what is expected. A press changes state in the middle of a drawing
 * pass, so a test takes another step before it looks at controls drawn earlier in that pass. The
 * command table can be swapped through a static pointer, which has to be set before a page opens
 * and is reset at teardown.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "debugger/DebuggerTestSupport.h"

namespace Pellimorne::Debugger {
namespace {

using Testing::LogCapture;

// A debugger class with commands of its own, over the base's HelloWorld.
class CommandDebugger : public Debugger {
    PELLI_COMPONENT(CommandDebugger, "Tests.CommandDebugger")
public:
    std::vector<std::string> calls;

    // Records the sum, so "Add 42" proves that both typed words were converted to numbers and
    // passed on.
    void Add(int32_t a, int32_t b) { calls.push_back("Add " + std::to_string(a + b)); }
    // std::to_string prints a float with six decimals, so 0.5 is recorded as "0.500000".
    void Mix(float f, bool b, std::string s) {
        calls.push_back("Mix " + std::to_string(f) + " " + (b ? "true" : "false") + " " + s);
    }
    void Boom() { throw std::runtime_error("no luck"); }
    // The single parameter is what makes the button and select pages refuse this command with a
    // warning.
    void NeedsValue(int32_t) { calls.push_back("NeedsValue"); }
    void Plain() { calls.push_back("Plain"); }

    // The table is built at the first call and then shared. A nullopt in the button, code or
    // select slot keeps the command off that page. Plain has priority 7 as a button but 2000 as a
    // select entry, so it comes before HelloWorld on one page and after it on the other.
    static const DebuggerType& Commands() {
        static const DebuggerType type = [] {
            DebuggerType t("CommandDebugger", &Debugger::StaticDebuggerType());
            // The two spaces and the tab each become one underscore, so the code to type is
            // add_two_ints.
            t.Add("Add", &CommandDebugger::Add, std::nullopt,
                  DebuggerCodeDebugAttribute{"add  two\tints", "adds", 5});
            t.Add("Mix", &CommandDebugger::Mix, std::nullopt,
                  DebuggerCodeDebugAttribute{"mix", "mixes", 5});
            t.Add("Boom", &CommandDebugger::Boom, DebuggerButtonDebugAttribute{"Boom", 7},
                  DebuggerCodeDebugAttribute{"boom", "throws", 7},
                  DebuggerSelectDebugAttribute{"Boom", 7});
            t.Add("NeedsValue", &CommandDebugger::NeedsValue,
                  DebuggerButtonDebugAttribute{"Needs value", -1}, std::nullopt,
                  DebuggerSelectDebugAttribute{"Needs value", -1});
            t.Add("Plain", &CommandDebugger::Plain, DebuggerButtonDebugAttribute{"Plain", 7},
                  std::nullopt, DebuggerSelectDebugAttribute{"Plain", 2000});
            return t;
        }();
        return type;
    }
    // Pages ask for the type when they awake, so a changed s_type does not reach a page that is
    // already built.
    const DebuggerType& GetDebuggerType() const override { return s_type ? *s_type : Commands(); }
    // Not owned. It may hold the address of a table local to a test, and that table must outlive
    // the use of any page built from it, because page entries point at its commands.
    static inline const DebuggerType* s_type = nullptr;
};

class DebuggerCommandTest : public Testing::DebuggerFixture {
protected:
    // A table local to the test body is gone by now, so the pointer is cleared before the base
    // teardown runs. The next test then starts from Commands() again.
    void TearDown() override {
        CommandDebugger::s_type = nullptr;
        DebuggerFixture::TearDown();
    }
    // The code page's answer as drawn.
    std::string Answer() const {
        // The answer is found by its rectangle, since its text varies. The numbers must stay equal
        // to those of the last label in Code::OnWindowDraw, or the fallback below is returned.
        for (const GuiCall& c : gui->Calls())
            if (c.kind == "LabelAt" && c.rect == Engine::Rect{220, 10, 100, 25}) return c.text;
        return "<no answer drawn>";
    }
    // The text must have reached the field before Enter is pressed, because the page applies the
    // text it holds at that moment. The last step redraws the field, which was drawn before the
    // button emptied it.
    void Enter(const std::string& text) {
        gui->Type(text);
        Step();
        Press("<b>Enter</b>");
        Step();
    }
    CommandDebugger* OpenCode() {
        CommandDebugger* d = Make<CommandDebugger>();
        Open(d, {"Debug", "Code"});
        return d;
    }
};

TEST_F(DebuggerCommandTest, ButtonsAreSortedByPriorityStablyAndInRowsOfFive) {
    CommandDebugger* d = Make<CommandDebugger>();
    Open(d, {"Debug"});
    // Boom and Plain share 7 and keep their order; HelloWorld (1000) comes from the base.
    EXPECT_EQ(gui->Texts("Button"),
              (std::vector<std::string>{"Needs value", "Boom", "Plain", "HelloWorld"}));
    EXPECT_EQ(gui->Find("Button", "Boom")->options.width, 100);
    EXPECT_EQ(gui->Find("Button", "Boom")->options.height, 30);

    // The row count is the command count divided by five, rounded up: (6 + 4) / 5 is 2, (11 + 4) /
    // 5 is 3 and (0 + 4) / 5 is 0.
    const struct {
        int commands;
        int rows;
    } cases[] = {{5, 1}, {6, 2}, {11, 3}, {0, 0}};
    for (const auto& c : cases) {
        Engine::ResetContext();
        DebuggerGui::Install(std::make_unique<RecordingGui>());
        // The checks below read the calls through gui, so it has to follow the newly installed
        // recorder.
        gui = static_cast<RecordingGui*>(&DebuggerGui::Current());
        // With no base type HelloWorld is absent, so the table holds exactly the number of
        // commands in the case.
        DebuggerType many("Many", nullptr);
        for (int i = 0; i < c.commands; ++i) {
            std::string label(1, 'b');
            many.Add("Plain", &CommandDebugger::Plain,
                     DebuggerButtonDebugAttribute{label.append(std::to_string(i)), 0});
        }
        CommandDebugger::s_type = &many;
        Engine::GameObject* g = Engine::GameObject::Create("Debugger");
        g->SetActive(false);
        g->AddComponent<CommandDebugger>();
        g->SetActive(true);
        Step();
        CommandDebugger* made = g->GetComponent<CommandDebugger>();
        Open(made, {"Debug"});
        int rows = 0;
        // The comparison adds 1 or 0, which counts the boxes that Button::OnWindowDraw opens, one
        // for each row.
        for (const GuiCall& call : gui->Calls()) rows += call.kind == "BeginHorizontalBox";
        EXPECT_EQ(rows, c.rows) << c.commands << " commands";
    }
}

TEST_F(DebuggerCommandTest, ARowLengthOfZeroOrLessBecomesOne) {
    Engine::GameObject* g = Engine::GameObject::Create("Debugger");
    g->SetActive(false);
    auto* d = g->AddComponent<CommandDebugger>();
    g->SetActive(true);
    // The page is driven by hand here, so that the row length can be set to 0 before OnWindowAwake
    // corrects it.
    Debugger::Button page;
    page.m_debugger = d;
    page.m_numberOfButtonsPerLine = 0;
    page.OnWindowAwake({});
    EXPECT_EQ(page.m_numberOfButtonsPerLine, 1);
    gui->BeginPass();
    page.OnWindowDraw();
    gui->EndPass();
    int rows = 0;
    for (const GuiCall& call : gui->Calls()) rows += call.kind == "BeginHorizontalBox";
    EXPECT_EQ(rows, 4) << "one button a row";
}

TEST_F(DebuggerCommandTest, ButtonAndSelectCommandsWithParametersWarnAndDoNotRun) {
    CommandDebugger* d = Make<CommandDebugger>();
    Open(d, {"Debug"});
    LogCapture log;
    // Pressing a command with a parameter and one without shows both paths: the first leaves just
    // a warning, the second leaves just its call.
    Press("Needs value");
    Press("Plain");
    EXPECT_EQ(d->calls, (std::vector<std::string>{"Plain"}));
    EXPECT_TRUE(log.Has(
        "NeedsValue Method has unwanted parameters, should not be registered as button, RETURN.",
        Engine::LogType::Warning));

    // The select page: the untitled button shows the list, an entry picks, Enter runs it.
    Press("<b>Select</b>");
    EXPECT_TRUE(gui->Has("LabelAt", "Needs value")) << "the first entry is selected at first";
    Press("<b>Enter</b>");
    EXPECT_TRUE(log.Has(
        "NeedsValue Method has unwanted parameters, should not be registered as Select, RETURN.",
        Engine::LogType::Warning));
    // The button that opens the list has an empty label, so it is pressed by the empty text.
    Press("");
    Step();
    // The select priorities are -1, 7, 1000 and 2000, which gives this order. List entries are
    // drawn in bold tags, while the closed page shows the chosen description without them.
    EXPECT_EQ(gui->Texts("LabelAt"),
              (std::vector<std::string>{"<b>Needs value</b>", "<b>Boom</b>", "<b>HelloWorld</b>",
                                        "<b>Plain</b>"}));
    Press("HelloWorld");
    Step();
    EXPECT_TRUE(gui->Has("LabelAt", "HelloWorld")) << "the list closed on the choice";
    // The earlier warning is dropped, so that the exact comparison below sees just what this Enter
    // logs.
    log.lines.clear();
    Press("<b>Enter</b>");
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"HelloWorld"}));
}

TEST_F(DebuggerCommandTest, TypedTextListsCodesByCaseFreePrefixOrExactContainment) {
    OpenCode();
    const struct {
        const char* typed;
        std::vector<std::string> listed;
    } cases[] = {
        {"hello", {"HelloWorld"}},                      // prefix, case ignored
        {"World", {"HelloWorld"}},                      // contained, case kept
        {"world", {}},                                  // contained only in another case
        {"ADD", {"add_two_ints"}},                      // white space runs became "_"
        {"o", {"add_two_ints", "boom", "HelloWorld"}},  // in command order
    };
    for (const auto& c : cases) {
        gui->Type(c.typed);
        Step();
        Step();
        EXPECT_EQ(gui->Texts("InvisibleButtonAt"), c.listed) << c.typed;
    }
    // A listed code fills the field and closes the list.
    gui->Type("Hell");
    Step();
    Press("HelloWorld");
    // The field is drawn before the list, so the picked code appears in it one pass later.
    Step();
    EXPECT_TRUE(gui->Has("TextField", "HelloWorld"));
    EXPECT_TRUE(gui->Texts("InvisibleButtonAt").empty());
}

TEST_F(DebuggerCommandTest, EnteredCodeRunsOrAnswersWhyNot) {
    CommandDebugger* d = OpenCode();
    // Codes must match in case, while Boolean words need not. 99999999999 is above the Int32
    // maximum of 2147483647 and x is no number, yet both get the same form of answer, which names
    // just the position and the type. The inner spaces of "2   40" stay in the answer because the
    // trimmed line is echoed as typed.
    const struct {
        const char* typed;
        const char* answer;
        std::vector<std::string> calls;
    } cases[] = {
        {"  HelloWorld  ", "Apply Code: [HelloWorld] Successful.", {}},
        {"HelloWorld 5", "Wrong Code, Reason: Number of Parameters", {}},
        {"helloworld", "No Such Code", {}},
        {"add_two_ints 2   40", "Apply Code: [add_two_ints 2   40] Successful.", {"Add 42"}},
        {"add_two_ints 1 x", "The 2nd parameter should be Int32", {}},
        {"add_two_ints 99999999999 1", "The 1st parameter should be Int32", {}},
        {"mix 0.5 TRUE word",
         "Apply Code: [mix 0.5 TRUE word] Successful.",
         {"Mix 0.500000 true word"}},
        {"mix 0.5 yes word", "The 2nd parameter should be Boolean", {}},
        {"mix 1 true", "Wrong Code, Reason: Number of Parameters", {}},
        {"mix half true w", "The 1st parameter should be Single", {}},
    };
    for (const auto& c : cases) {
        LogCapture log;
        // One debugger serves the whole table, so the calls of the previous case must go first.
        d->calls.clear();
        Enter(c.typed);
        EXPECT_EQ(Answer(), std::string("<color=#ffffffff>") + c.answer + "</color>") << c.typed;
        EXPECT_EQ(d->calls, c.calls) << c.typed;
        EXPECT_TRUE(log.Has(c.answer, Engine::LogType::Log)) << "the answer is logged: " << c.typed;
    }
    LogCapture log;
    Enter("HelloWorld");
    // The order matters: success is logged before the command runs, so the command's own output
    // comes second.
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"Apply Code: [HelloWorld] Successful.", "HelloWorld"}));
    log.lines.clear();
    Enter("add_two_ints 1 x");
    EXPECT_TRUE(log.Has("Exception is : Input string was not in a correct format.",
                        Engine::LogType::Warning));
}

TEST_F(DebuggerCommandTest, ACommandThatThrowsIsAnsweredAsAFailure) {
    OpenCode();
    LogCapture log;
    Enter("boom");
    EXPECT_EQ(Answer(),
              "<color=#ffffffff>Apply Code: [boom] Failed, Exception is : no luck</color>");
    EXPECT_TRUE(
        log.Has("Apply Code: [boom] Failed, Exception is : no luck", Engine::LogType::Error));
}

TEST(DebuggerCodeTest, OrdinalSuffixes) {
    // The whole number is looked up, not its last digit, so 21 gets "th" just as 11 does.
    const std::pair<int, const char*> cases[] = {{1, "st"},  {2, "nd"},  {3, "rd"}, {4, "th"},
                                                 {11, "th"}, {12, "th"}, {21, "th"}};
    for (const auto& [n, suffix] : cases) EXPECT_EQ(Debugger::Code::OrdinalSuffix(n), suffix) << n;
}

TEST_F(DebuggerCommandTest, HistoryStepsBackAndForthAndEnterCopiesTheText) {
    OpenCode();
    // None of these is a known code, yet they are kept, since history records what was typed and
    // not what succeeded.
    for (const char* t : {"a", "b", "c"}) Enter(t);
    EXPECT_EQ(gui->ClipboardText(), "c");
    EXPECT_TRUE(gui->Has("TextField", "")) << "Enter empties the field";
    // After three entries the index is 3. Back shows entry 2 and then entry 1, forward shows entry
    // 2 again, and the next forward moves the index to 3 without touching the text. The last back
    // therefore shows "c" once more.
    const struct {
        const char* button;
        const char* field;
    } steps[] = {
        {"<b><-</b>", "c"}, {"<b><-</b>", "b"},
        {"<b>-></b>", "c"}, {"<b>-></b>", "c"},  // past the end: the text stays
        {"<b><-</b>", "c"},
    };
    for (const auto& s : steps) {
        Press(s.button);
        Step();
        EXPECT_TRUE(gui->Has("TextField", s.field)) << s.button << " " << s.field;
    }
    // Clear empties the text and the answer; a blank Enter keeps nothing and leaves the
    // clipboard alone.
    Press("<b>Clear</b>");
    Step();
    EXPECT_TRUE(gui->Has("TextField", ""));
    EXPECT_EQ(Answer(), "<color=#ffffffff></color>");
    Enter("   ");
    EXPECT_EQ(gui->ClipboardText(), "c");
    // Had the blank line been stored, this step back would show the spaces in place of "c".
    Press("<b><-</b>");
    Step();
    EXPECT_TRUE(gui->Has("TextField", "c")) << "the blank line is not in the history";
}

}  // namespace
}  // namespace Pellimorne::Debugger
