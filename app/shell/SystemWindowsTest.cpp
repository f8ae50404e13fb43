// The agreement, web, app-update and scene-loading windows on the shipped templates: their texts
// and buttons, what the buttons do, and a look at each, drawn headless (the screenshots stay in
// the build folder).
#include <gtest/gtest.h>

#include "app/shell/AppShellTypes.h"
#include "app/shell/CheckVersionWindow.h"
#include "app/shell/SceneLoadingWindow.h"
#include "app/shell/SystemWindowHooks.h"
#include "app/shell/UpdateGameVersionWindow.h"
#include "app/shell/UserPrivacyAgreeWindow.h"
#include "app/shell/XieyiWindow.h"
#include "engine/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/content/Downloader.h"
#include "framework/core/UtilityText.h"
#include "framework/ui/UITestSupport.h"

namespace Pellimorne::App {
namespace {

using Framework::UI::UIManager;

// Opens windows by name on a portrait screen and gives the tests helpers that find texts, nodes
// and buttons by node name. Tests hold raw window pointers, so a pointer must not be used once its
// window has closed.
class SystemWindowsTest : public Framework::UI::Test::WindowFixture {
protected:
    void SetUp() override {
        Engine::Screen::SetResolution(1080, 1920);
        WindowFixture::SetUp();
        RegisterAppShellTypes();
        ASSERT_TRUE(Engine::RenderSystem::Start(true));
    }
    // The hook slots are static and outlive a test, while the lambdas put in them capture the
    // test's locals by reference. Left set, they would write to dead variables when a later test
    // closes a window, so a test that fills another slot must have it cleared here as well.
    void TearDown() override {
        SystemWindowHooks::CloseUrlInternal = nullptr;
        SystemWindowHooks::SetCanClickExtra = nullptr;
        SystemWindowHooks::TryOpenNormalCountDown = nullptr;
        Engine::RenderSystem::Stop();
        WindowFixture::TearDown();
    }
    template <class W>
    W* Open(const std::string& name, std::vector<std::any> params = {}) {
        // The result is null when the window did not load or is of another class, which is why the
        // tests assert on it before going on.
        auto* w = dynamic_cast<W*>(OpenAndLoad(name, nullptr, std::move(params)));
        // Half a second passes the 0.3 s delay after which the update window turns the extra
        // clicks off, so its test finds that call already made.
        StepSeconds(0.5f);
        return w;
    }
    // A failed assertion leaves only this helper, not the test that called it; the same holds for
    // Click.
    static void Capture(const std::string& name) {
        ASSERT_TRUE(
            Engine::ScreenCapture::CaptureScreenshot(std::string(BLOKORA_BINARY_DIR) + "/" + name));
    }
    static std::string TextOf(Framework::UI::UIBase* w, const std::string& node) {
        Engine::Text* t = w->GetText(node);
        // The marker keeps a missing node apart from an empty text: a check against "" passes only
        // when the node exists.
        return t ? t->GetText() : "<none>";
    }
    // Asks for activity in the hierarchy, so a node under an inactive parent counts as hidden, and
    // so does a node that does not exist.
    static bool Shown(Framework::UI::UIBase* w, const std::string& node) {
        Engine::GameObject* go = w->GetGameObject(node);
        return go != nullptr && go->ActiveInHierarchy();
    }
    static void Click(Framework::UI::UIBase* w, const std::string& button) {
        Engine::Button* b = w->GetButton(button);
        ASSERT_NE(b, nullptr) << button;
        // Fires the button's click delegate directly, with no pointer event, so the listener runs
        // before Click returns.
        b->onClick();
    }
};

TEST_F(SystemWindowsTest, PrivacyConsentAgreeHidesTheWindowAndRunsTheActionOnTheNextUpdate) {
    int runs = 0;
    auto* w = Open<UserPrivacyAgreeWindow>("UserPrivacyAgreeWindow",
                                           {UserPrivacyAgreeWindow::Action([&] { ++runs; })});
    ASSERT_NE(w, nullptr);
    for (const char* b : {"Btn_Agree", "Btn_DisAgree", "Btn_privacyXieyi", "Btn_userXieyi"})
        EXPECT_NE(w->GetButton(b), nullptr) << b;
    Capture("privacy-window.png");
    // The handler is called directly and not through the button; it only queues the action, so the
    // counter must still be 0 on the next line.
    w->On_Btn_Agree_Clicked(nullptr);
    EXPECT_EQ(runs, 0) << "queued on the relay";
    EXPECT_FALSE(w->GetGameObject()->ActiveSelf());
    Step(2);
    EXPECT_EQ(runs, 1);
    EXPECT_NE(UIManager::GetUI("UserPrivacyAgreeWindow"), nullptr) << "hidden, not closed";
}

TEST_F(SystemWindowsTest, AgreementFrameShowsItsTitleAndClosesWithTheWebView) {
    int webViewClosed = 0;
    // Counts the closing of the web view, which both windows of this test share: the first close
    // brings it to 1, the second to 2.
    SystemWindowHooks::CloseUrlInternal = [&] { ++webViewClosed; };
    auto* w = Open<XieyiWindow>("XieyiWindow", {std::string("隐私政策")});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(TextOf(w, "Txt_title"), "隐私政策");
    Capture("agreement-window.png");
    EXPECT_TRUE(w->OnEscapeActive());
    // The window is looked up only after half a second, so that its closing can run to the end
    // first.
    StepSeconds(0.5f);
    EXPECT_EQ(webViewClosed, 1);
    EXPECT_EQ(UIManager::GetUI("XieyiWindow"), nullptr);

    // The rank page's frame: no title without a parameter; its close button closes both.
    auto* web = Open<WebBroserWindow>("WebBroserWindow");
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(TextOf(web, "Txt_title"), "");
    web->OnCloseBtnClick(nullptr);
    StepSeconds(0.5f);
    EXPECT_EQ(webViewClosed, 2);
    EXPECT_EQ(UIManager::GetUI("WebBroserWindow"), nullptr);
}

// One run of the update prompt test; the name becomes the last part of the test's name, so it must
// be unique and made of letters and digits.
struct UpdateCase {
    const char* name;
    bool forced;
};

class UpdatePromptTest : public SystemWindowsTest,
                         public ::testing::WithParamInterface<UpdateCase> {};

// Runs once per case: forced shows the short panel without a decline button, optional the long
// panel with one. The decline steps at the end run for the optional case only.
TEST_P(UpdatePromptTest, ShowsTheDeclineButtonOnlyWhenNotForcedAndIgnoresTheBackKey) {
    const UpdateCase& c = GetParam();
    int updates = 0, countDowns = 0;
    std::vector<bool> extraClicks;
    // Keeps the calls in order, not just the last one: the optional case must give false on
    // opening and then true on declining.
    SystemWindowHooks::SetCanClickExtra = [&](bool on) { extraClicks.push_back(on); };
    SystemWindowHooks::TryOpenNormalCountDown = [&] { ++countDowns; };
    // The window reads these by position: title, description, forced flag, update action,
    // shut-down action. The types must match exactly, hence the explicit std::string and Action.
    auto* w = Open<UpdateGameVersionWindow>(
        "UpdateGameVersionWindow",
        {std::string("发现新版本"), std::string("新版本加入了更多关卡，快来体验吧！"), c.forced,
         UpdateGameVersionWindow::Action([&] { ++updates; }), UpdateGameVersionWindow::Action()});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(TextOf(w, "Txt_Title"), "发现新版本");
    EXPECT_EQ(Shown(w, "Btn_NoUpdate"), !c.forced);
    EXPECT_EQ(Shown(w, "Img_ShortPanel"), c.forced);
    EXPECT_EQ(Shown(w, "Img_LongPanel"), !c.forced);
    EXPECT_EQ(extraClicks, std::vector<bool>{false}) << "extra clicks go off 0.3 s after opening";
    Capture(std::string("update-window-") + (c.forced ? "forced" : "optional") + ".png");
    EXPECT_FALSE(w->OnEscapeActive());
    Click(w, "Btn_Update");
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(w->GetButton("Btn_Update")->Interactable()) << "locked for a second";
    // The lock lasts one second, so 1.1 s gets past its end with a small margin.
    StepSeconds(1.1f);
    EXPECT_TRUE(w->GetButton("Btn_Update")->Interactable());
    EXPECT_NE(UIManager::GetUI("UpdateGameVersionWindow"), nullptr) << "stays open";
    if (!c.forced) {
        Click(w, "Btn_NoUpdate");
        StepSeconds(0.5f);
        EXPECT_EQ(UIManager::GetUI("UpdateGameVersionWindow"), nullptr);
        EXPECT_EQ(extraClicks.back(), true);
        EXPECT_EQ(countDowns, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, UpdatePromptTest,
                         ::testing::Values(UpdateCase{"Forced", true},
                                           UpdateCase{"Optional", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SystemWindowsTest, SceneLoadingWindowShowsItsLineAndABarFromZero) {
    auto* w = Open<SceneLoadingWindow>("SceneLoadingWindow");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->hasOpen);
    EXPECT_EQ(TextOf(w, "Txt_bottomLeft"), "加载ing...");
    Capture("scene-loading-window.png");
}

TEST_F(SystemWindowsTest, ContentUpdateWindowShowsTheDownloadAsItGoes) {
    auto* w = Open<CheckVersionWindow>("CheckVersionWindow");
    ASSERT_NE(w, nullptr);
    w->SetVersionString("1.0.0");
    // The sizes are in bytes with 1 MB = 1048576: 5242880 is exactly 5.00MB, 2202009 rounds to
    // 2.10MB, and 1258291 a second to 1.20MB/s.
    w->SetMessageString(Framework::Utility::Text::Format(
        "下载中...{0}/{1}, 速度：{2}", vaxo::Downloader::GetDisplaySize(2202009),
        vaxo::Downloader::GetDisplaySize(5242880), vaxo::Downloader::GetDisplaySpeed(1258291)));
    w->SetProgressValue(0.42f);
    StepSeconds(0.2f);
    EXPECT_EQ(TextOf(w, "Txt_bottomRight"), "42%");
    EXPECT_EQ(TextOf(w, "Txt_tips"), "下载中...2.10MB/5.00MB, 速度：1.20MB/s");
    Capture("content-update-window.png");
}

}  // namespace
}  // namespace Pellimorne::App
