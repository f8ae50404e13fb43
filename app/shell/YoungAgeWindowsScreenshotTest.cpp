// The anti-addiction windows as a player sees them over the running game, drawn by the off-screen
// renderer at the phone's size and written to build/screenshots/ for a look.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/shell/ShellTestSupport.h"
#include "app/shell/YoungAgeLimitBindIDCardWindow.h"
#include "app/shell/YoungAgeLimitWindow.h"
#include "app/shell/YoungAgeMgr.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {
namespace {

using Framework::UI::UIManager;

// The pictures are for a person to look at. The tests check that windows open and files are
// written, not what the pixels show.
class YoungAgeWindowsScreenshotTest : public Testing::GameTest {
protected:
    // The screen size and the renderer are in place before the game boots, so the windows are laid
    // out and drawn at 1080 by 1920 from the start.
    void SetUp() override {
        Engine::Screen::SetResolution(1080, 1920);
        ASSERT_TRUE(Engine::RenderSystem::Start(true));
        GameTest::SetUp();
        std::filesystem::create_directories(kDir);
        BootToPlay();
        ASSERT_TRUE(StepUntil([] { return UIManager::GetUI("MainWindow") != nullptr; }));
    }
    void TearDown() override {
        // Stopped while the game still exists, the reverse of the order in SetUp.
        Engine::RenderSystem::Stop();
        GameTest::TearDown();
    }
    void Shoot(const std::string& name) {
        // One second lets an opening window or a changed panel come to rest before the frame is
        // drawn and captured.
        Play(1);
        Engine::RenderSystem::RenderFrame();
        EXPECT_TRUE(Engine::ScreenCapture::CaptureScreenshot(kDir + name));
    }
    template <class W>
    W* OpenWindow(std::vector<std::any> params) {
        UIManager::OpenUIWindow<W>(nullptr, std::move(params));
        W* w = nullptr;
        // The window appears some frames after the request. After 30 frames without it the result
        // is null, which callers have to check.
        StepUntil([&] { return (w = UIManager::GetUI<W>()) != nullptr; }, 30);
        return w;
    }
    const std::string kDir = BLOKORA_BINARY_DIR "/screenshots/";
};

TEST_F(YoungAgeWindowsScreenshotTest, NoticesAndTheRealNameWindow) {
    // No server takes part: the age is set by hand, and the notice picks its panel from the age
    // and from whether it was given an action. Age 16 is refused, 30 without an action gets the
    // time notice, and 30 with one may continue.
    YoungAgeMgr* gate = YoungAgeMgr::Instance();
    gate->SetAge(16);
    auto* notice = OpenWindow<YoungAgeLimitWindow>({});
    ASSERT_NE(notice, nullptr);
    Shoot("young_age_refusal.png");
    UIManager::CloseUIWindow(notice, false, nullptr, {});
    gate->SetAge(30);
    notice = OpenWindow<YoungAgeLimitWindow>({});
    Shoot("young_age_time_notice.png");
    UIManager::CloseUIWindow(notice, false, nullptr, {});
    notice = OpenWindow<YoungAgeLimitWindow>({std::any(YoungAgeMgr::Action([] {}))});
    Shoot("young_age_continue.png");
    UIManager::CloseUIWindow(notice, false, nullptr, {});

    auto* bind = OpenWindow<YoungAgeLimitBindIDCardWindow>(
        {std::any(true), std::any(YoungAgeMgr::Action([] {}))});
    ASSERT_NE(bind, nullptr);
    Shoot("young_age_bind_notice.png");
    bind->GetButton("Btn_OpenNameInput")->onClick();
    Shoot("young_age_bind_form_empty.png");
    bind->GetInputField("Input_Name")->SetText("张三");
    // 16 characters, neither 15 nor 18, so the check fails offline and shows the wrong-result
    // panel.
    bind->GetInputField("Input_ID")->SetText("1101051949123100");
    Shoot("young_age_bind_form.png");
    bind->GetButton("Btn_Check")->onClick();
    Shoot("young_age_bind_wrong.png");
    bind->GetButton("Btn_WrongBack")->onClick();
    bind->GetInputField("Input_ID")->SetText("");
    // The name is still filled in, so one empty field is enough for the notice. It lasts only a
    // second, the time Shoot would let pass, so the frame is drawn and captured at once.
    bind->GetButton("Btn_Check")->onClick();
    Engine::RenderSystem::RenderFrame();
    EXPECT_TRUE(Engine::ScreenCapture::CaptureScreenshot(kDir + "young_age_bind_not_input.png"));
    // The success panel, as a successful binding shows it.
    bind->SetActive("Go_RightResult", true);
    Shoot("young_age_bind_right.png");
}

}  // namespace
}  // namespace Pellimorne::App
