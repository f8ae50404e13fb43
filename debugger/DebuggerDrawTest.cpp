#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/play/ReadyQuitWindow.h"
#include "debugger/Debugger.h"
#include "debugger/DebuggerGameSupport.h"
#include "debugger/DebuggerGui.h"
#include "debugger/DebuggerPages.h"
#include "debugger/ImGuiGui.h"
#include "debugger/RuntimeDebugTool.h"
#include "engine/Application.h"
#include "engine/EngineContext.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Button.h"
#include "framework/content/SDKTools.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::Debugger {
namespace {

constexpr uint32_t kGrey = 0x00404040;

class DebuggerDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleOutput(false);
        Engine::Screen::SetResolution(1080, 1920);
        DebuggerGui::Reset();  // the engine's own GUI
        ASSERT_TRUE(Engine::RenderSystem::Start(true));
        Engine::RenderSystem::SetDrawEveryFrame(true);
    }
    void TearDown() override {
        Engine::ResetContext();
        DebuggerGui::Reset();
    }
    Debugger* MakeDebugger() {
        Engine::GameObject* g = Engine::GameObject::Create("Debugger");
        Debugger* d = g->AddComponent<Debugger>();
        Engine::Player::Step(1.0f / 30);
        return d;
    }
    // Pixels of the frame (top-left origin) that differ from the grey scene inside a box.
    static int Drawn(int x0, int y0, int x1, int y1) {
        Engine::Draw::Target* frame = Engine::Display::Frame();
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += (frame->Pixels()[y * frame->Stride() + x] & 0xFFFFFF) != kGrey;
        return n;
    }
};

TEST_F(DebuggerDrawTest, TheIconAndTheWindowAreDrawnOverTheSceneAndDragWithThePointer) {
    Engine::RenderSystem::SetSceneDraw(
        [](Engine::Draw::Target& t) { t.Clear(Engine::Color::FromRGBA32(0x404040FF)); });
    Debugger* d = MakeDebugger();
    Engine::Player::Step(1.0f / 30);
    // The icon sits at (10, 120) GUI units, 1.6875 pixels each.
    EXPECT_GT(Drawn(17, 203, 100, 285), 2000) << "the icon is drawn";
    EXPECT_EQ(Drawn(300, 600, 1000, 1900), 0) << "and nothing else";

    // Dragging its title strip moves it by the pointer's way in GUI units.
    const float screenH = 1920;
    Engine::Input::PointerDown({40, screenH - 212});
    Engine::Player::Step(1.0f / 30);
    Engine::Input::PointerMove({140, screenH - 212});
    Engine::Player::Step(1.0f / 30);
    Engine::Input::PointerUp({140, screenH - 212});
    Engine::Player::Step(1.0f / 30);
    // Dear ImGui reads the pointer in whole GUI units.
    EXPECT_NEAR(d->IconRect().x, 10 + 100 / 1.6875f, 1.0);
    EXPECT_EQ(d->IconRect().y, 120);

    d->SetShowFullWindow(true);
    Engine::Debug::Log("a line for the console");
    Engine::Player::Step(1.0f / 30);
    Engine::Player::Step(1.0f / 30);
    // The full window: 640 x 380 GUI units at (0, 200), the screen's whole width.
    EXPECT_GT(Drawn(0, 340, 1080, 980), 400000);
    EXPECT_TRUE(DebuggerGui::Current().CoversScreenPoint({540, 600}));
    EXPECT_FALSE(DebuggerGui::Current().CoversScreenPoint({540, 1500}));
}

TEST_F(DebuggerDrawTest, AClosedIconThatDoesNotChangeIsNotDescribedAgainYetStaysLive) {
    Engine::RenderSystem::SetSceneDraw(
        [](Engine::Draw::Target& t) { t.Clear(Engine::Color::FromRGBA32(0x404040FF)); });
    Debugger* d = MakeDebugger();
    auto& gui = dynamic_cast<ImGuiGui&>(DebuggerGui::Current());
    for (int i = 0; i < 5; ++i) Engine::Player::Step(1.0f / 30);
    const int passes = gui.PassCount();
    const int drawn = Drawn(17, 203, 100, 285);
    // Between two refreshes of the frame rate nothing the icon shows changes.
    for (int i = 0; i < 5; ++i) Engine::Player::Step(1.0f / 30);
    EXPECT_EQ(gui.PassCount(), passes);
    EXPECT_EQ(Drawn(17, 203, 100, 285), drawn) << "the kept pass is still on the screen";
    // Its windows still take presses, and its counts still open the console.
    const Engine::Vector2 info{50, 285};
    EXPECT_TRUE(gui.CoversScreenPoint(info));
    Engine::Input::PointerDown({info.x, 1920 - info.y});
    Engine::Player::Step(1.0f / 30);
    Engine::Input::PointerUp({info.x, 1920 - info.y});
    Engine::Player::Step(1.0f / 30);
    EXPECT_TRUE(d->ShowFullWindow());
    // Open, every frame is described again.
    const int open = gui.PassCount();
    for (int i = 0; i < 3; ++i) Engine::Player::Step(1.0f / 30);
    EXPECT_EQ(gui.PassCount(), open + 3);
}

TEST_F(DebuggerDrawTest, TheConsoleOverTheGameReadsAsText) {
    Engine::ResetContext();
    ASSERT_TRUE(Testing::BootGameToPlay());
    Engine::RenderSystem::SetDrawEveryFrame(true);
    Debugger* d = RuntimeDebugTool::Instance();
    Engine::Player::Step(1.0f / 30);
    // More lines than the list holds: it shows the newest (Lock Scroll is on).
    for (int i = 1; i <= 30; ++i) Engine::Debug::Log("Frame step " + std::to_string(i));
    Engine::Debug::Log("Level 1 started: target 1000");
    Engine::Debug::LogWarning("Reward video not ready, retrying in 5 s");
    Engine::Debug::LogError("Request /user/info failed: timeout");
    Engine::Debug::Log("广告信息: 今日统计 0");
    d->SetShowFullWindow(true);
    for (int i = 0; i < 3; ++i) Engine::Player::Step(1.0f / 30);
    const std::string path = BLOKORA_BINARY_DIR "/debugger-console.png";
    ASSERT_TRUE(Engine::ScreenCapture::CaptureScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 10000u);

    // The other pages, for a look (the build folder keeps them).
    WindowGroup& root = d->GetDebuggerManager().DebuggerWindowRoot();
    const struct {
        int root, nested;
        const char* name;
    } pages[] = {
        {1, 0, "button"}, {1, 1, "code"}, {1, 2, "select"}, {2, 0, "billboard"}, {3, 0, "window"}};
    for (const auto& p : pages) {
        root.SetSelectedIndex(p.root);
        if (auto* group = dynamic_cast<WindowGroup*>(root.SelectedWindow()))
            group->SetSelectedIndex(p.nested);
        for (int i = 0; i < 3; ++i) Engine::Player::Step(1.0f / 30);
        EXPECT_TRUE(Engine::ScreenCapture::CaptureScreenshot(BLOKORA_BINARY_DIR "/debugger-" +
                                                             std::string(p.name) + ".png"));
    }
    d->SetShowFullWindow(false);
    for (int i = 0; i < 3; ++i) Engine::Player::Step(1.0f / 30);
    EXPECT_TRUE(Engine::ScreenCapture::CaptureScreenshot(BLOKORA_BINARY_DIR "/debugger-icon.png"));
}

TEST_F(DebuggerDrawTest, ClosedOverThePlayingGameItsIconIsNotDrawnAgain) {
    Engine::ResetContext();
    ASSERT_TRUE(Testing::BootGameToPlay());
    Engine::RenderSystem::SetDrawEveryFrame(true);
    MakeDebugger();
    for (int i = 0; i < 30; ++i) Engine::Player::Step(1.0f / 30);
    // The icon's pixels, as drawn.
    auto icon = [] {
        Engine::Draw::Target* frame = Engine::Display::Frame();
        std::vector<uint32_t> px;
        for (int y = 203; y < 285; ++y)
            for (int x = 17; x < 100; ++x) px.push_back(frame->Pixels()[y * frame->Stride() + x]);
        return px;
    };
    const std::vector<uint32_t> drawn = icon();
    const Engine::Draw::Box iconBox{17, 203, 100, 285};
    int frames = 0;
    for (int i = 0; i < 60; ++i) {
        Engine::Player::Step(1.0f / 30);
        // The board's idle tip shakes tiles further down; nothing is drawn again at the icon.
        for (const Engine::Draw::Box& b : Engine::RenderSystem::LastDamage())
            EXPECT_TRUE(b.Intersect(iconBox).Empty()) << "frame " << i;
        EXPECT_EQ(icon(), drawn) << "the icon stays on the screen at frame " << i;
        ++frames;
    }
    EXPECT_EQ(frames, 60);
}

TEST_F(DebuggerDrawTest, KeysAndTypingStayInTheDebuggerWhileItHasTheKeyboard) {
    Engine::ResetContext();
    ASSERT_TRUE(Testing::BootGameToPlay());
    RuntimeDebugTool* d = RuntimeDebugTool::Instance();
    Engine::Player::Step(1.0f / 30);
    d->SetShowFullWindow(true);
    WindowGroup& root = d->GetDebuggerManager().DebuggerWindowRoot();
    root.SetSelectedIndex(1);
    auto* debug = dynamic_cast<WindowGroup*>(root.SelectedWindow());
    ASSERT_NE(debug, nullptr);
    debug->SetSelectedIndex(1);
    auto* code = dynamic_cast<Debugger::Code*>(debug->SelectedWindow());
    ASSERT_NE(code, nullptr);
    auto run = [](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 30 + 0.5f); ++i)
            Engine::Player::Step(1.0f / 30);
    };
    // Points of the screen from its top left: the code page's text field, and the floor under
    // the board, where a press does nothing in the game.
    const Engine::Vector2 field{527, 1920 - 567}, beside{540, 1920 - 1860};
    auto quitHint = [] {
        return Framework::UI::UIManager::GetUI<App::ReadyQuitWindow>() != nullptr;
    };
    run(0.2f);

    // Open, it does not take the keyboard by itself: the back key is the game's.
    Engine::Input::PressKey(Engine::KeyCode::Escape);
    run(0.3f);
    EXPECT_TRUE(quitHint());
    run(2.5f);
    ASSERT_FALSE(quitHint());

    // A press on its field gives it the keyboard: typing fills the field, the back key stays.
    Engine::Input::Tap(field);
    run(0.2f);
    Engine::Input::TextInput("HelloWorld");
    run(0.2f);
    EXPECT_EQ(code->DisplayedCode(), "HelloWorld");
    Engine::Input::PressKey(Engine::KeyCode::Escape);
    run(0.3f);
    EXPECT_FALSE(quitHint()) << "the back key went to the game under the debugger";
    Engine::Input::PressKey(Engine::KeyCode::Escape);
    run(0.3f);
    EXPECT_FALSE(Engine::Application::IsQuitRequested());

    // A press beside its windows gives the keyboard back.
    Engine::Input::Tap(beside);
    run(0.2f);
    Engine::Input::PressKey(Engine::KeyCode::Escape);
    run(0.3f);
    EXPECT_TRUE(quitHint());
    Engine::Input::TextInput("x");
    run(0.2f);
    EXPECT_NE(code->DisplayedCode(), "x") << "typing is the game's again";
}

TEST_F(DebuggerDrawTest,
       TheStarOpensTheAppDebugToolAfterTwentyOneTapsInFiveSecondsOnTheTestChannel) {
    Engine::ResetContext();
    ASSERT_TRUE(Testing::BootGameToPlay());
    RuntimeDebugTool::Install();
    Engine::GameObject* star = Engine::GameObject::Find("Btn_star");
    ASSERT_NE(star, nullptr);
    Engine::Button* button = star->GetComponent<Engine::Button>();
    ASSERT_NE(button, nullptr);
    auto frames = [](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 30 + 0.5f); ++i)
            Engine::Player::Step(1.0f / 30);
    };
    // Once made, the tool stays: the cases that open it come last.
    const struct {
        const char* channel;
        int taps;      // at once
        int lateTaps;  // 5.2 s after the first, past the gesture's end
        bool opens;
    } cases[] = {
        {"official", 40, 0, false}, {"Test", 40, 0, false}, {"test ", 40, 0, false},
        {"test", 20, 0, false},  // the first tap starts the gesture; 19 count
        {"test", 20, 1, false},  // the 21st comes too late
        {"test", 21, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.channel) + " " + std::to_string(c.taps));
        Framework::SDKTools::Instance()->SetChannelIdForTest(c.channel);
        for (int i = 0; i < c.taps; ++i) button->onClick();
        frames(5.2f);
        for (int i = 0; i < c.lateTaps; ++i) button->onClick();
        frames(5.2f);
        EXPECT_EQ(RuntimeDebugTool::Existing() != nullptr, c.opens);
    }
    RuntimeDebugTool* first = RuntimeDebugTool::Existing();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GetGameObject()->ActiveInHierarchy());
    for (int i = 0; i < 21; ++i) button->onClick();
    frames(5.2f);
    EXPECT_EQ(RuntimeDebugTool::Existing(), first) << "a second gesture finds the same one";
    EXPECT_EQ(Engine::FindObjectsOfType<RuntimeDebugTool>(true).size(), 1u);
    Framework::SDKTools::Instance()->SetChannelIdForTest(std::nullopt);
}

}  // namespace
}  // namespace Pellimorne::Debugger
