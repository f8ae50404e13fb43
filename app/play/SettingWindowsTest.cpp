// The settings, customer-service and quit windows as a player meets them over the booted game:
// what their controls change and keep, what they report, and how they look (written to
// build/screenshots/ for a look).
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "app/cash/H5Mgr.h"
#include "app/net/NetData.h"
#include "app/play/BoardTestSupport.h"
#include "app/play/CustomerServiceWindow.h"
#include "app/play/MainWindow.h"
#include "app/play/ReadyQuitWindow.h"
#include "app/play/SettingWindow.h"
#include "app/play/ShellWindowServices.h"
#include "app/shell/AudioComponent.h"
#include "app/shell/DataAnalyzeComponent.h"
#include "app/shell/DataRecordComponent.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/native/Clipboard.h"
#include "engine/native/NativeCalls.h"
#include "engine/native/SystemBrowser.h"
#include "engine/native/WebView.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App::Testing {
namespace {

using AppComponent::AppBoot;
using Framework::UI::UIManager;

// Boots the game with rendering on and the outside world replaced: external links land in `opened`
// and in-app pages load nothing. Tests open windows by name, let time pass with Run, and then read
// the windows, the saved record and the native call log.
class SettingWindowsTest : public BoardTest {
protected:
    void SetUp() override {
        Engine::Screen::SetResolution(1080, 1920);
        // A failed start ends SetUp here, before the game is booted.
        ASSERT_TRUE(Engine::RenderSystem::Start(true));
        BoardTest::SetUp();
        std::filesystem::create_directories(kDir);
        // Returning true reports a successful launch, so no real browser is needed. The lambda
        // keeps `this`, which is why TearDown has to take it out again.
        Engine::SystemBrowser::SetLauncherForTest([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        // In-app pages are not read from the web.
        Engine::WebView::SetPageLoaderForTest(
            [](const std::string&) { return std::optional<std::string>(); });
        game->Init();
        // Taps start out allowed, so a later false can be put down to the window under test.
        game->SetCanClick(true);
    }
    void TearDown() override {
        // These hooks are static and would outlive the fixture, leaving the launcher with a
        // dangling `this` in the next test.
        Engine::SystemBrowser::SetLauncherForTest(nullptr);
        Engine::WebView::SetPageLoaderForTest(nullptr);
        Engine::RenderSystem::Stop();
        BoardTest::TearDown();
    }
    // Gives the window half a second to open before looking it up. That time counts towards any
    // timer the window started in OnOpen. The result is null when no such window is open.
    template <class W>
    W* Open(const char* name) {
        UIManager::OpenUIWindow(name);
        Run(0.5f);
        return UIManager::GetUI<W>();
    }
    void Shoot(const std::string& name) {
        // A fresh frame is drawn first so that the capture shows the current state. Only the
        // writing of the picture is checked, not its look.
        Engine::RenderSystem::RenderFrame();
        EXPECT_TRUE(Engine::ScreenCapture::CaptureScreenshot(kDir + name));
    }
    static std::string Text(Framework::UI::UIBase* w, const char* node) {
        Engine::Text* t = w->GetText(node);
        // A missing node yields a text no test expects, so the comparison fails with a readable
        // message instead of a crash.
        return t ? t->GetText() : "<none>";
    }
    // The events the analytics services were sent under a name (Rangers tracks every one).
    static int Tracked(const std::string& eventId) {
        int n = 0;
        // The service and call names are tested first, so args[0] is read only for track calls.
        for (const auto& c : Engine::NativeCalls::Calls())
            if (c.sdk == "rangers" && c.call == "track" && c.args[0] == eventId) ++n;
        return n;
    }
    // Ends in a slash because Shoot appends the bare file name.
    const std::string kDir = BLOKORA_BINARY_DIR "/screenshots/";
    std::vector<std::string> opened;
};

TEST_F(SettingWindowsTest, TheVolumeSlidersSwitchSoundOffBelowTwoPercentAndKeepTheirValue) {
    auto* w = Open<SettingWindow>("SettingWindow");
    ASSERT_NE(w, nullptr);
    auto* audio = AppBoot::Audio();
    struct Case {
        const char* slider;
        const char* label;
        float value;
        bool enabledAfter;
        const char* text;
    };
    // Each row starts where the one before left off: 0.02 exactly changes no switch.
    for (const Case& c : {Case{"Slider_Music", "Txt_Music", 0.01f, false, "1%"},
                          Case{"Slider_Music", "Txt_Music", 0.02f, false, "2%"},
                          Case{"Slider_Music", "Txt_Music", 0.5f, true, "50%"},
                          Case{"Slider_Music", "Txt_Music", 0.02f, true, "2%"},
                          Case{"Slider_Sound", "Txt_Sound", 0.01f, false, "1%"},
                          Case{"Slider_Sound", "Txt_Sound", 0.75f, true, "75%"}}) {
        // Setting the value runs the window's handler just as a drag would, so the label and the
        // switch can be checked at once.
        w->GetSlider(c.slider)->SetValue(c.value);
        const bool music = std::string(c.slider) == "Slider_Music";
        EXPECT_EQ(music ? audio->IsBgmEnable() : audio->IsSoundEnable(), c.enabledAfter)
            << c.slider << " at " << c.value;
        EXPECT_EQ(Text(w, c.label), c.text);
    }
    auto* record = AppBoot::DataRecord();
    // These are the last values set for each slider, 0.02 and 0.75. The fallbacks differ from the
    // expected values, so a key that was never written fails the test.
    EXPECT_FLOAT_EQ(record->GetFloat(AppComponent::AudioComponent::kBgmVolumeKey, 0), 0.02f);
    EXPECT_FLOAT_EQ(record->GetFloat(AppComponent::AudioComponent::kSoundVolumeKey, 0), 0.75f);
    EXPECT_TRUE(record->GetBool(AppComponent::AudioComponent::kIsBgmEnableKey, false));
}

TEST_F(SettingWindowsTest, OpeningShowsTheProfileAndAsksForTheAdsOnceUntilTheClose) {
    // The server's answers are put in place before the window opens, because it reads the name and
    // the invite code only while opening.
    auto* store = NetData::Instance();
    store->MsgReceive_LoginVisitor = std::make_shared<AppComponent::NetRecords::LoginVisitorRoot>();
    store->MsgReceive_LoginVisitor->data =
        std::make_shared<AppComponent::NetRecords::LoginVisitorData>();
    store->MsgReceive_LoginVisitor->data->nick_name = "方块达人";
    store->MsgReceive_UserInfo = std::make_shared<AppComponent::NetRecords::UserInfoRoot>();
    store->MsgReceive_UserInfo->data = std::make_shared<AppComponent::NetRecords::UserInfoData>();
    store->MsgReceive_UserInfo->data->invite_code = "K7Q2M9";
    // The count falls again when a banner is removed, so it tells how many requests are
    // outstanding. The test compares against this starting value.
    const int before = ShellWindowServices::BannerRequests();
    auto* w = Open<SettingWindow>("SettingWindow");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Text(w, "Txt_PlayerName"), "方块达人");
    EXPECT_EQ(Text(w, "Txt_InviteCode"), "K7Q2M9");
    EXPECT_FALSE(game->CanClick()) << "the board takes no taps under the settings";
    EXPECT_EQ(ShellWindowServices::BannerRequests(), before + 1);
    Shoot("setting_window.png");

    w->GetButton("Btn_close")->onClick();
    // Checked before any time passes: the banner goes and the taps return within the click itself,
    // while the window is gone only after the run below.
    EXPECT_EQ(ShellWindowServices::BannerRequests(), before) << "the close removes the banner";
    EXPECT_TRUE(game->CanClick());
    Run(0.5f);
    EXPECT_EQ(UIManager::GetUI<SettingWindow>(), nullptr);
    // A close of a window that is not open removes nothing.
    w->CloseWindowsSelf();
    EXPECT_EQ(ShellWindowServices::BannerRequests(), before);

    ASSERT_NE(Open<SettingWindow>("SettingWindow"), nullptr);
    EXPECT_EQ(ShellWindowServices::BannerRequests(), before + 1) << "asked again at the next open";
}

TEST_F(SettingWindowsTest, TheFullModuleHidesMoreGamesAndRating) {
    // Has to be set before the open, which is when the window looks at it.
    NetData::IsOpenFullModule = 1;
    auto* w = Open<SettingWindow>("SettingWindow");
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->GetGameObject("Btn_more")->ActiveSelf());
    EXPECT_FALSE(w->GetGameObject("Btn_good")->ActiveSelf());
    // Feedback stays available: the full module hides just the other two buttons.
    EXPECT_TRUE(w->GetGameObject("Btn_lianxifankui")->ActiveSelf());
}

TEST_F(SettingWindowsTest, VibrationIsKeptAndReportedAndTheButtonsOpenTheirPages) {
    // Analytics start before the window opens, since this test counts the events they send.
    AppBoot::DataAnalyze()->Init();
    auto* w = Open<SettingWindow>("SettingWindow");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->GetToggle("Tog_Shake")->IsOn()) << "vibration is on by default";
    w->GetToggle("Tog_Shake")->SetIsOn(false);
    // The fallback is true, so false can only come from the stored choice.
    EXPECT_FALSE(AppBoot::DataRecord()->GetBool("IsVibration", true));
    EXPECT_EQ(Tracked("close_vibration"), 1);
    w->GetToggle("Tog_Shake")->SetIsOn(true);
    // Exactly one, so opening the window with vibration already on reported nothing by itself.
    EXPECT_EQ(Tracked("open_vibration"), 1);

    const auto& links = ShellWindowServices::GetLinks();
    w->GetButton("Btn_good")->onClick();
    EXPECT_TRUE(AppBoot::DataRecord()->GetBool("hasClickGood", false));
    w->GetButton("Btn_more")->onClick();
    // The order matters as well: the review page from the rating button comes first, then the
    // more-games page.
    EXPECT_EQ(opened, (std::vector<std::string>{links.taptapReviewUrl, links.moreGamesUrl}))
        << "without the store app the review page opens in the browser";
    // The agreements open in the app.
    w->GetButton("Btn_yonghuxieyi")->onClick();
    ASSERT_NE(H5Mgr::Instance()->GetWebView(), nullptr);
    EXPECT_EQ(H5Mgr::Instance()->GetWebView()->Url(), links.webOrigin + "/blkr/yonghu.html");
    w->GetButton("Btn_yinsixieyi")->onClick();
    EXPECT_EQ(H5Mgr::Instance()->GetWebView()->Url(), links.webOrigin + "/blkr/yinsi.html");
    // Still the two links from before, so neither agreement went to the external browser.
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(Tracked("player_click_yonghuxieyi"), 1);
    EXPECT_EQ(Tracked("player_click_yingsixieyi"), 1);

    w->GetButton("Btn_close")->onClick();
    EXPECT_EQ(Tracked("ui_SettingWindow_end"), 1);
}

TEST_F(SettingWindowsTest, CopyingTheAccountShowsTheSecondStepAndTheCloseWaitsForTheHide) {
    // The customer-service window is opened through the feedback button, so the settings window
    // stays open beneath it for the checks at the end.
    auto* settings = Open<SettingWindow>("SettingWindow");
    ASSERT_NE(settings, nullptr);
    settings->GetButton("Btn_lianxifankui")->onClick();
    Run(0.5f);
    auto* w = UIManager::GetUI<CustomerServiceWindow>();
    ASSERT_NE(w, nullptr);
    Shoot("customer_service_step1.png");
    w->GetButton("Btn_Copy")->onClick();
    EXPECT_EQ(Engine::Clipboard::GetText(), "SolvaneAPP");
    EXPECT_FALSE(w->GetGameObject("Go_step1")->ActiveSelf()) << "step 1 cannot be tapped again";
    Run(0.5f);
    Shoot("customer_service_step2.png");

    w->GetButton("Btn_CloseStep2")->onClick();
    // 0.2 s is short of the 0.27 s delay, so the window must still be there; the next run brings
    // the total to 0.7 s, well past it.
    Run(0.2f);
    EXPECT_NE(UIManager::GetUI<CustomerServiceWindow>(), nullptr) << "closes 0.27 s later";
    Run(0.5f);
    EXPECT_EQ(UIManager::GetUI<CustomerServiceWindow>(), nullptr);
    EXPECT_NE(UIManager::GetUI<SettingWindow>(), nullptr);
    EXPECT_FALSE(game->CanClick()) << "the settings window gives the taps back, not this one";
}

TEST_F(SettingWindowsTest, TheQuitHintClosesAfterTwoSecondsOrOnATap) {
    auto* w = Open<ReadyQuitWindow>("ReadyQuitWindow");
    ASSERT_NE(w, nullptr);
    Shoot("ready_quit_window.png");
    // Open has already used 0.5 s, so this check falls at 1.7 s, just inside the hint's 2 s. The
    // next one falls at 2.9 s.
    Run(1.2f);
    EXPECT_NE(UIManager::GetUI<ReadyQuitWindow>(), nullptr);
    Run(1.2f);
    EXPECT_EQ(UIManager::GetUI<ReadyQuitWindow>(), nullptr) << "gone 2 s after it opened";

    w = Open<ReadyQuitWindow>("ReadyQuitWindow");
    ASSERT_NE(w, nullptr);
    w->GetButton("Btn_bg")->onClick();
    Run(0.5f);
    EXPECT_EQ(UIManager::GetUI<ReadyQuitWindow>(), nullptr);
    // The first hint's timer was cancelled with it: a new hint gets its full 2 s.
    w = Open<ReadyQuitWindow>("ReadyQuitWindow");
    // This hint is now 1.7 s old. The tapped one opened 1.0 s before it, so a timer left over from
    // that hint would have fired about 1.0 s into this one, and the check below would find the
    // window closed early.
    Run(1.2f);
    EXPECT_NE(UIManager::GetUI<ReadyQuitWindow>(), nullptr);
    // Neither the timeout nor a tap may quit the app; that takes a back press.
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
}

TEST_F(SettingWindowsTest, BackOnTheMainWindowAsksFirstAndASecondBackWithinTwoSecondsQuits) {
    ASSERT_NE(Open<MainWindow>("MainWindow"), nullptr);
    Engine::Input::PressKey(Engine::KeyCode::Escape);
    Run(0.5f);
    ASSERT_NE(UIManager::GetUI<ReadyQuitWindow>(), nullptr) << "the first press only asks";
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
    // Brings the hint to about 1.5 s, so it is still open and the second press goes to it and not
    // to the main window.
    Run(1.0f);
    Engine::Input::PressKey(Engine::KeyCode::Escape);
    Run(0.1f);
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
}

TEST_F(SettingWindowsTest, BackPressesTwoSecondsApartOnlyAskAgain) {
    ASSERT_NE(Open<MainWindow>("MainWindow"), nullptr);
    Engine::Input::PressKey(Engine::KeyCode::Escape);
    // Longer than the hint's 2 s, so the next press meets the main window again and opens a new
    // hint instead of quitting.
    Run(2.5f);
    EXPECT_EQ(UIManager::GetUI<ReadyQuitWindow>(), nullptr);
    Engine::Input::PressKey(Engine::KeyCode::Escape);
    Run(0.5f);
    EXPECT_NE(UIManager::GetUI<ReadyQuitWindow>(), nullptr);
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
}

TEST_F(SettingWindowsTest, TheSettingsOverTheMainWindowShowTheMainWindowsAvatar) {
    // The main window has to be open first, because the settings copy its avatar while they open.
    auto* main = Open<MainWindow>("MainWindow");
    ASSERT_NE(main, nullptr);
    auto* w = Open<SettingWindow>("SettingWindow");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetImage("Img_Avatar")->GetSprite(), main->GetImage("Btn_Head")->GetSprite());
    Shoot("setting_window_over_main.png");
}

TEST_F(SettingWindowsTest, TheNotificationHintClosesOnEitherButtonAndLeavesTheBackKeyBelow) {
    // Each button gets a window of its own, since the click closes it.
    for (const char* button : {"Btn_Close", "Btn_GoSetting"}) {
        auto* w = Open<OpenNotifySettingWindow>("OpenNotifySettingWindow");
        ASSERT_NE(w, nullptr);
        if (std::string(button) == "Btn_Close") {
            Shoot("open_notify_setting_window.png");
            // Calls the handler directly instead of pressing the key. It must leave the window
            // open, as the button is still clicked afterwards.
            EXPECT_FALSE(w->OnEscapeActive()) << "the back key is for the windows below";
        }
        w->GetButton(button)->onClick();
        Run(0.5f);
        EXPECT_EQ(UIManager::GetUI<OpenNotifySettingWindow>(), nullptr) << button;
    }
    auto* contact = Open<ContackUsWindow>("ContackUsWindow");
    ASSERT_NE(contact, nullptr);
    Shoot("contack_us_window.png");
    // Unlike the notification hint, this window does close on the back key, so a real key press is
    // used.
    Engine::Input::PressKey(Engine::KeyCode::Escape);
    Run(0.5f);
    EXPECT_EQ(UIManager::GetUI<ContackUsWindow>(), nullptr);
}

}  // namespace
}  // namespace Pellimorne::App::Testing
