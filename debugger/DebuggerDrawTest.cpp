#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "debugger/Debugger.h"
#include "debugger/DebuggerGameSupport.h"
#include "debugger/DebuggerGui.h"
#include "debugger/DebuggerPages.h"
#include "engine/EngineContext.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"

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

TEST_F(DebuggerDrawTest, TheConsoleOverTheGameReadsAsText) {
    Engine::ResetContext();
    ASSERT_TRUE(Testing::BootGameToPlay());
    Engine::RenderSystem::SetDrawEveryFrame(true);
    Debugger* d = MakeDebugger();
    Engine::Debug::Log("Level 1 started: target 1000");
    Engine::Debug::LogWarning("Reward video not ready, retrying in 5 s");
    Engine::Debug::LogError("Request /user/info failed: timeout");
    Engine::Debug::Log("广告信息: 今日统计 0");
    d->SetShowFullWindow(true);
    for (int i = 0; i < 3; ++i) Engine::Player::Step(1.0f / 30);
    const std::string path = BLOKORA_BINARY_DIR "/debugger-console.png";
    ASSERT_TRUE(Engine::ScreenCapture::CaptureScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
}

}  // namespace
}  // namespace Pellimorne::Debugger
