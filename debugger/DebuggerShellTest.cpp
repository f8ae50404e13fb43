/*
 * Checks the debugger's shell from its parts up to the whole: page registration, the frame
 * counter, colour tags, then the icon, the full window and the rule for skipping GUI passes. The
 * first tests build their objects directly, while the shell tests use the fixture, which installs
 * a recording GUI and moves time only when a test steps a frame. A scripted press runs one frame
 * itself, so state it changes can be checked at once, but what is drawn from that state needs a
 * further step. Probe pages write their callbacks into a shared journal, which makes the order of
 * calls visible.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "debugger/DebuggerTestSupport.h"
#include "debugger/WindowGroup.h"
#include "engine/input/Input.h"

namespace Pellimorne::Debugger {
namespace {

using Testing::DebuggerFixture;
using Testing::LogCapture;

// A page that notes what happens to it.
class ProbePage : public IWindow {
public:
    // The journal is borrowed and must outlive the page. Several pages may share one, so their
    // entries interleave in call order.
    ProbePage(std::string name, std::vector<std::string>* journal)
        : m_name(std::move(name)), m_journal(journal) {}
    void OnWindowAwake(const std::vector<std::any>& args) override {
        // Only the number of arguments is noted, which is enough to show that they reached the
        // page.
        m_journal->push_back(m_name + ".Awake(" + std::to_string(args.size()) + ")");
    }
    void OnWindowEnter() override { m_journal->push_back(m_name + ".Enter"); }
    void OnWindowExit() override { m_journal->push_back(m_name + ".Exit"); }
    void OnWindowDraw() override { m_journal->push_back(m_name + ".Draw"); }

private:
    std::string m_name;
    std::vector<std::string>* m_journal;
};

TEST(WindowGroupTest, PathsRegisterPagesAndNestedGroupsAndRefuseDuplicates) {
    Engine::Debug::SetConsoleOutput(false);
    std::vector<std::string> journal;
    ProbePage console("console", &journal), button("button", &journal), code("code", &journal),
        billboard("billboard", &journal), other("other", &journal), slash("slash", &journal);
    WindowGroup root;
    // The capture has to exist before the first registration, or the warnings checked below would
    // be missed.
    LogCapture log;
    root.RegisterWindow("Console", &console);
    // The part before the slash names a group made on first use; the next path with the same
    // prefix joins that group, so Debug appears once among the root's names.
    root.RegisterWindow("Debug/Button", &button);
    root.RegisterWindow("Debug/Code", &code);
    root.RegisterWindow("Billboard", &billboard);
    root.RegisterWindow("Console", &other);
    // Billboard is already a page and cannot also be a group, so this path is refused. It logs a
    // different text from the plain duplicate above.
    root.RegisterWindow("Billboard/X", &other);
    // With nothing after the slash there is no page name to put in a group, so the whole text,
    // slash included, becomes a top-level name.
    root.RegisterWindow("Foo/", &slash);

    EXPECT_EQ(root.GetWindowNames(),
              (std::vector<std::string>{"Console", "Debug", "Billboard", "Foo/"}));
    EXPECT_EQ(root.GetSpecificWindow("Console"), &console) << "the first registration stays";
    EXPECT_EQ(root.GetSpecificWindow("Foo/"), &slash);
    // A group is stored in its parent as a window like any page, so the cast is what tells the two
    // apart.
    auto* debug = dynamic_cast<WindowGroup*>(root.GetSpecificWindow("Debug"));
    ASSERT_NE(debug, nullptr);
    EXPECT_EQ(debug->GetWindowNames(), (std::vector<std::string>{"Button", "Code"}));
    EXPECT_EQ(root.GetSpecificWindow("Billboard"), &billboard);
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"Console Window Already Registered",
                                        "Billboard/X Window Group Already Registered"}));
    EXPECT_TRUE(log.Has("Console Window Already Registered", Engine::LogType::Warning));
    EXPECT_TRUE(journal.empty()) << "a group registers; it wakes nothing";
}

TEST(WindowGroupTest, ManagerRejectsAnEmptyPathOrAMissingPageAndWakesWhatItRegisters) {
    std::vector<std::string> journal;
    ProbePage page("page", &journal);
    DebuggerManager manager;
    // The exception is caught by hand because its message is checked too, not just its type.
    try {
        manager.RegisterDebuggerWindow("", &page, {});
        FAIL() << "an empty path must throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Path is invalid.");
    }
    try {
        manager.RegisterDebuggerWindow("Page", nullptr, {});
        FAIL() << "a missing page must throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Debugger window is invalid.");
    }
    // Both refused calls must leave the root empty, or the selection checked at the end could rest
    // on a half-registered page.
    EXPECT_EQ(manager.DebuggerWindowRoot().WindowCount(), 0);
    manager.RegisterDebuggerWindow("Page", &page, {std::any(1), std::any(2)});
    // The first page becomes the selected one on registration, yet the journal holds no Enter:
    // being selected this way only wakes it.
    EXPECT_EQ(journal, (std::vector<std::string>{"page.Awake(2)"}));
    EXPECT_EQ(manager.DebuggerWindowRoot().SelectedWindow(), &page);
}

TEST(DebuggerFpsTest, CountsFramesOverEachHalfSecondOfUnscaledTime) {
    Debugger::Fps fps;
    // 1/128 s is exact in binary, so the half second ends on the 64th frame.
    for (int i = 0; i < 63; ++i) fps.Update(1.0f / 128);
    // 63 frames make 0.4921875 s, short of the half second, so the rate is still the initial 0.
    // The 64th frame completes it and gives 64 / 0.5 = 128.
    EXPECT_EQ(fps.CurrentFps(), 0);
    fps.Update(1.0f / 128);
    EXPECT_FLOAT_EQ(fps.CurrentFps(), 128);
    // The next window: 30 frames of 1/60 s.
    for (int i = 0; i < 30; ++i) fps.Update(1.0f / 60);
    // 1/60 is not exact in binary, so the summed time may be slightly off half a second; the
    // tolerance allows for that.
    EXPECT_NEAR(fps.CurrentFps(), 60, 0.01);
    // A window of zero time reads 0, not infinity.
    Debugger::Fps still;
    for (int i = 0; i < 3; ++i) still.Update(0);
    // Frames of zero length are still counted, so this one closes the window with 4 frames in 0.5
    // s, a rate of 8.
    still.Update(0.5f);
    EXPECT_FLOAT_EQ(still.CurrentFps(), 4 / 0.5f);
}

TEST(DebuggerColorTest, WritesLowerCaseHexBytesRoundedFromEachChannel) {
    const struct {
        Engine::Color color;
        const char* tag;
    } cases[] = {
        {Debugger::kWhite, "<color=#ffffffff>"},
        {Debugger::kYellow, "<color=#ffeb04ff>"},
        {Debugger::kRed, "<color=#ff0000ff>"},
        {Engine::Color(0.5f, 0.25f, 1.2f, -1), "<color=#8040ff00>"},
    };
    // In the last case 0.5 * 255 = 127.5 rounds up to 128 (80) and 0.25 * 255 = 63.75 to 64 (40),
    // while 1.2 and -1 are clamped to ff and 00.
    for (const auto& c : cases) EXPECT_EQ(Debugger::ColorTag(c.color), c.tag);
}

class DebuggerShellTest : public DebuggerFixture {};

TEST_F(DebuggerShellTest, ScaleFollowsTheInitialScaleAndTheScreenWidth) {
    Debugger* d = Make();
    EXPECT_FLOAT_EQ(d->WindowScale(), 1.5f);
    EXPECT_FLOAT_EQ(Debugger::DefaultWindowScale(), 1.5f);
    // The screen's share is its width over 960: 1080 / 960 = 1.125, times the window scale 1.5
    // gives 1.6875. At a width of 1920 the share is 2 and the product 3.
    EXPECT_FLOAT_EQ(d->GuiScale(), 1.6875f);
    // The icon's title is the frame rate, still 0.00 because one frame of 1/32 s does not complete
    // the first half second.
    const GuiCall* window = gui->Find("Window", "<b><color=#ffffffff><b>0.00</b></color></b>");
    ASSERT_NE(window, nullptr);
    EXPECT_FLOAT_EQ(window->matrixScale, 1.6875f) << "the GUI is drawn at the matrix";
    EXPECT_FLOAT_EQ(gui->MatrixScale(), 1.0f) << "the matrix is put back after the pass";

    // A rotated screen: the next frame reads the new width.
    Engine::Screen::SetResolution(1920, 1080);
    Step();
    EXPECT_FLOAT_EQ(d->UiAdaptiveScale(), 2.0f);
    EXPECT_FLOAT_EQ(d->GuiScale(), 3.0f);
}

TEST_F(DebuggerShellTest, AnInitialScaleOfZeroOrLessBecomesATenth) {
    // Both the negative value and the exact zero are tried, since the limit must include zero
    // itself.
    for (float init : {-2.0f, 0.0f}) {
        Debugger* d = Make(init);
        EXPECT_FLOAT_EQ(d->WindowScale(), 0.1f) << init;
    }
}

TEST_F(DebuggerShellTest, TheIconShowsTheFrameRateAndTheCountsAndOpensTheFullWindow) {
    Debugger* d = Make();
    EXPECT_EQ(d->IconRect(), (Engine::Rect{10, 120, 50, 50}));
    EXPECT_EQ(d->WindowRect(), (Engine::Rect{0, 200, 640, 380}));
    // One warning, two errors and no info line give the counts 0, 1 and 2, all different, so a
    // swapped counter would show.
    Engine::Debug::LogWarning("careful");
    Engine::Debug::LogError("broken");
    Engine::Debug::LogError("broken again");
    // With the creation frame, 16 frames of 1/32 s: the first half second.
    for (int i = 0; i < 15; ++i) Step();
    const GuiCall* icon = nullptr;
    // Keeps the last window recorded, without searching by title, so that the title itself can be
    // checked below.
    for (const GuiCall& c : gui->Calls())
        if (c.kind == "Window") icon = &c;
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->text, "<b><color=#ffffffff><b>32.00</b></color></b>");
    EXPECT_EQ(icon->rect, (Engine::Rect{10, 120, 50, 50}));
    EXPECT_TRUE(gui->Has("DragWindow", ""));
    const GuiCall* fps = gui->Find("Label", "<color=#ffffffff><b>FPS</b></color>");
    ASSERT_NE(fps, nullptr);
    EXPECT_EQ(fps->options.fontSize, 10);
    EXPECT_EQ(fps->options.align, GuiAlign::LowerCenter);
    EXPECT_EQ(gui->Texts("IconButton"),
              (std::vector<std::string>{"<color=#ffffffff><b>0</b></color>",
                                        "<color=#ffeb04ff><b>1</b></color>",
                                        "<color=#ff0000ff><b>2</b></color>"}));
    EXPECT_EQ(gui->Find("IconButton", "<color=#ff0000ff><b>2</b></color>")->options.width, 30);

    Press("<color=#ffeb04ff><b>1</b></color>");
    EXPECT_TRUE(d->ShowFullWindow());
    // The press changed the flag during its own frame; this step gives a pass that starts with the
    // full window already open.
    Step();
    EXPECT_TRUE(gui->Has("Window", "<b>DEBUGGER</b>"));
    EXPECT_FALSE(gui->Has("Label", "<color=#ffffffff><b>FPS</b></color>"));
}

TEST_F(DebuggerShellTest, ADraggedWindowKeepsItsPlace) {
    Debugger* d = Make();
    // The rectangle reaches the debugger as the return value of Window in the next pass, and the
    // debugger has to store it.
    gui->DragWindowTo(0, {40, 300, 50, 50});
    Step();
    EXPECT_EQ(d->IconRect(), (Engine::Rect{40, 300, 50, 50}));
    // A second frame shows that the stored rectangle is handed back to Window; otherwise the icon
    // would jump to its old place.
    Step();
    EXPECT_EQ(gui->Find("Window", gui->Texts("Window").front())->rect,
              (Engine::Rect{40, 300, 50, 50}));
}

TEST_F(DebuggerShellTest, ToolbarListsThePagesAndCloseAndSwitchesPagesInOrder) {
    Debugger* d = Make();
    std::vector<std::string> journal;
    ProbePage probe("probe", &journal);
    d->RegisterDebuggerWindow("Probe", &probe, {});
    d->SetShowFullWindow(true);
    Step();
    const GuiCall* root = gui->Find(
        "Toolbar",
        "<b>Console</b>|<b>Debug</b>|<b>Billboard</b>|<b>Window</b>|<b>Probe</b>|<b>Close</b>");
    ASSERT_NE(root, nullptr);
    // Console is index 0 and Probe index 4. Close stands last at index 5 but is no page, so it
    // must never become the selection.
    EXPECT_EQ(root->selected, 0);
    EXPECT_EQ(root->options.height, 30);
    EXPECT_TRUE(gui->Has("Button", "Clear")) << "Console is the first page";

    // Into the Debug group: its own toolbar without Close, Button selected at first.
    Press("<b>Debug</b>");
    EXPECT_TRUE(gui->Has("Toolbar", "<b>Button</b>|<b>Code</b>|<b>Select</b>"));
    EXPECT_TRUE(gui->Has("Label", "<b>Button</b>"));

    Press("<b>Probe</b>");
    // Drops the entries from registration and from the press, so that the next frame shows a
    // selected page is only drawn, not entered again.
    journal.clear();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"probe.Draw"}));
    journal.clear();
    Press("<b>Window</b>");
    // The page being left gets Exit and no Draw in the same pass, so the switch happens before the
    // content is drawn.
    EXPECT_EQ(journal, (std::vector<std::string>{"probe.Exit"}));
    journal.clear();
    Press("<b>Probe</b>");
    // Enter comes before the first Draw, and both fall in the frame of the press, so a page can
    // prepare in Enter what it draws.
    EXPECT_EQ(journal, (std::vector<std::string>{"probe.Enter", "probe.Draw"}));

    // Close shows the icon again and leaves the selection on the last page.
    Press("<b>Close</b>");
    EXPECT_FALSE(d->ShowFullWindow());
    EXPECT_EQ(d->GetDebuggerManager().DebuggerWindowRoot().SelectedIndex(), 4);
    d->SetShowFullWindow(true);
    Step();
    EXPECT_EQ(gui->Find("Toolbar", root->text)->selected, 4);
}

TEST_F(DebuggerShellTest, TheStartStepRegistersTheSixPagesThenRunsTheHook) {
    struct Hooked : Debugger {
        std::vector<std::string> pagesAtHook;
        void StartForPartialCustomMethods() override {
            // The names are copied inside the hook because a check after Make could not tell
            // whether the pages were there before the hook ran.
            pagesAtHook = GetDebuggerManager().DebuggerWindowRoot().GetWindowNames();
        }
    };
    Hooked* d = Make<Hooked>();
    // Four names stand for six pages, since Button, Code and Select lie inside the Debug group.
    EXPECT_EQ(d->pagesAtHook,
              (std::vector<std::string>{"Console", "Debug", "Billboard", "Window"}));
}

TEST_F(DebuggerShellTest, TheMaskShowsOnlyWithTheFullWindow) {
    Engine::GameObject* mask = Engine::GameObject::Create("Mask");
    Engine::GameObject* g = Engine::GameObject::Create("Debugger");
    // The object stays inactive until the mask is assigned, because activation runs the creation
    // step that hides it. Make activates the object itself and leaves no room for this, so its
    // steps are written out here.
    g->SetActive(false);
    Debugger* d = g->AddComponent<Debugger>();
    d->m_maskCanvas = mask;
    g->SetActive(true);
    EXPECT_FALSE(mask->ActiveSelf()) << "hidden at creation";
    Step();
    d->SetShowFullWindow(true);
    Step();
    EXPECT_TRUE(mask->ActiveSelf());
    Press("<b>Close</b>");
    // Closing happens during the press's frame; one more frame starts with the window closed, and
    // by its end the mask must be hidden.
    Step();
    EXPECT_FALSE(mask->ActiveSelf());
}

TEST_F(DebuggerShellTest, TheClosedIconMakesANewPassOnlyWhenWhatItShowsChanges) {
    const struct {
        const char* change;
        std::function<void(Debugger*)> apply;
        // Whether the frame after the change must make one new pass; when false, the last pass
        // must be kept.
        bool newPass;
    } cases[] = {
        {"nothing", [](Debugger*) {}, false},
        {"an info line", [](Debugger*) { Engine::Debug::Log("hello"); }, true},
        {"a warning", [](Debugger*) { Engine::Debug::LogWarning("careful"); }, true},
        {"an error", [](Debugger*) { Engine::Debug::LogError("broken"); }, true},
        {"the pointer moved",
         [](Debugger*) {
             // The icon's right edge is at 60 * 1.6875 = 101.25 pixels, so x = 300 misses it:
             // pointer movement counts wherever it happens.
             Engine::Input::PointerMove({300, 900});
         },
         true},
        {"a press beside the icon",
         [](Debugger*) {
             Engine::Input::PointerDown({900, 300});
         },
         true},
        {"a wheel turn",
         [](Debugger*) {
             Engine::Input::Scroll({0, 1});
         },
         true},
        {"a key", [](Debugger*) { Engine::Input::PressKey(Engine::KeyCode::Space); }, true},
        {"typing", [](Debugger*) { Engine::Input::TextInput("a"); }, true},
        {"the screen's size", [](Debugger*) { Engine::Screen::SetResolution(720, 1280); }, true},
        {"the window scale", [](Debugger* d) { d->SetWindowScale(2); }, true},
        {"the icon's place",
         [](Debugger* d) {
             d->SetIconRect({40, 300, 50, 50});
         },
         true},
        {"the skin", [](Debugger* d) { d->m_skin = "dark"; }, true},
        {"the full window", [](Debugger* d) { d->SetShowFullWindow(true); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Each case starts from a fresh engine, so no earlier debugger or log count carries over.
        // The screen size and the GUI are then set again, and gui must point to the new fake
        // before Make draws with it.
        Engine::ResetContext();
        Engine::Screen::SetResolution(1080, 1920);
        auto fake = std::make_unique<RecordingGui>();
        gui = fake.get();
        DebuggerGui::Install(std::move(fake));
        Debugger* d = Make();
        // Past the frame rate's first refresh (32.00), then steady.
        for (int i = 0; i < 16; ++i) Step();
        // Make and the loop give 17 frames. The rate refreshes on the 16th and next on the 32nd,
        // so neither of the two steps that follow can bring a new pass by itself.
        const int passes = gui->Passes(), kept = gui->KeptPasses();
        Step();
        EXPECT_EQ(gui->Passes(), passes) << "a steady icon keeps its pass";
        // The kept count must rise as well, which tells a kept pass from a frame in which the GUI
        // was not asked at all.
        EXPECT_EQ(gui->KeptPasses(), kept + 1);
        c.apply(d);
        Step();
        // Exactly one pass is expected, so a change that caused two in one frame would fail too.
        EXPECT_EQ(gui->Passes(), passes + (c.newPass ? 1 : 0));
        // What the icon shows after a kept pass is still the last pass's.
        if (!c.newPass) {
            EXPECT_TRUE(gui->Has("Label", "<color=#ffffffff><b>FPS</b></color>"));
        }
    }
}

TEST_F(DebuggerShellTest, ANewFrameRateMakesANewPassAndScriptedPressesAreNeverKeptAway) {
    Debugger* d = Make();
    for (int i = 0; i < 15; ++i) Step();
    // The 16th frame has just closed a half second, so the next one starts with the following
    // step.
    const int passes = gui->Passes();
    // Frames of 1/16 s: the next refresh shows 16.00, once.
    for (int i = 0; i < 8; ++i) Step(1.0f / 16);
    // Eight frames of 1/16 s fill that half second and give 8 / 0.5 = 16. Seven of them keep the
    // old pass and only the last draws.
    EXPECT_EQ(gui->Passes(), passes + 1);
    EXPECT_EQ(gui->Texts("Window"),
              (std::vector<std::string>{"<b><color=#ffffffff><b>16.00</b></color></b>"}));
    // A press on a count opens the window even though nothing else changed.
    Press("<color=#ffffffff><b>0</b></color>");
    // Controls answer nothing in a kept pass, so the window can open only if the waiting press
    // forced a new one.
    EXPECT_TRUE(d->ShowFullWindow());
}

}  // namespace
}  // namespace Pellimorne::Debugger
