/*
 * Drives the settings window from open to close. OnInit hooks up the sliders and the vibration
 * toggle; each OnOpen then blocks the board's taps, fills the controls from the saved settings and
 * the server's data, asks for the ads and registers the buttons. Changes to a control go straight
 * to the audio component or the data record, so there is no separate save step. The close button
 * and the back key both end in CloseWindowsSelf, which undoes what opening did to the board and
 * the ads.
 */
#include "app/play/SettingWindow.h"

#include "app/net/NetData.h"
#include "app/play/GameMgr.h"
#include "app/play/MainWindow.h"
#include "app/play/ShellWindowServices.h"
#include "app/shell/AppBoot.h"
#include "app/shell/AudioComponent.h"
#include "app/shell/AudioMgr.h"
#include "app/shell/DataAnalyzeComponent.h"
#include "app/shell/DataRecordComponent.h"
#include "app/shell/ReviewComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/views/UIView.h"
#include "framework/core/UtilityText.h"
#include "framework/data/AppConfig.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {

namespace {

using AppComponent::AppBoot;
using Framework::UI::UIManager;

// Without an analytics component the event is dropped, so callers need no check of their own.
void Report(const std::string& eventId) {
    if (auto* analytics = AppBoot::DataAnalyze()) analytics->CustomEventCount(eventId);
}

// Giving the taps back also resets the click type to Default, so the board does not resume in a
// special tap mode. Without a level controller this does nothing.
void SetBoardTaps(bool on) {
    if (GameMgr* level = GameMgr::Instance()) {
        level->SetCanClick(on);
        if (on) level->SetClickType(::ClickType::Default);
    }
}

// Takes a fraction, not a percentage, and shows no decimals: 0.5 gives "50%".
std::string Percent(float value) {
    return Framework::Utility::Text::Format("{0:F0}%", value * 100);
}

}  // namespace

void SettingWindow::OnInit() {
    // The value handlers are added with +=, so they belong here and not in OnOpen, where each open
    // would add them again. They are in place before ResetValues sets the controls.
    UIDoozyWindowBase::OnInit();
    _panel = GetUIView("Go_Panel");
    if (Engine::Slider* music = GetSlider("Slider_Music"))
        music->onValueChanged +=
            Engine::Delegate<void(float)>(this, &SettingWindow::On_Slider_bgm_Clicked);
    if (Engine::Slider* sound = GetSlider("Slider_Sound"))
        sound->onValueChanged +=
            Engine::Delegate<void(float)>(this, &SettingWindow::On_Slider_sound_Clicked);
    if (Engine::Toggle* shake = GetToggle("Tog_Shake"))
        shake->onValueChanged +=
            Engine::Delegate<void(bool)>(this, &SettingWindow::On_Btn_doudong_Clicked);
}

void SettingWindow::OnOpen() {
    UIDoozyWindowBase::OnOpen();
    ResetValues();
    RegisterEvents();
}

void SettingWindow::ResetValues() {
    if (Engine::UIView* panel = _panel.Get()) panel->Show();
    // Stays off until CloseWindowsSelf turns it on again.
    if (GameMgr* level = GameMgr::Instance()) level->SetCanClick(false);
    if (NetData::IsOpenFullModule == 1) ShowFullModule();
    if (Engine::Image* avatar = GetImage("Img_Avatar")) {
        // The main window's avatar (its head button shows it). Without one the template's default
        // face stays, rather than an empty white square.
        auto* main = UIManager::GetUI<MainWindow>();
        Engine::Image* head = main != nullptr ? main->GetImage("Btn_Head") : nullptr;
        if (head != nullptr && head->GetSprite()) avatar->SetSprite(head->GetSprite());
    }
    auto* record = AppBoot::DataRecord();
    // Vibration counts as on when nothing has been stored or there is no data record.
    if (Engine::Toggle* shake = GetToggle("Tog_Shake"))
        shake->SetIsOn(record != nullptr ? record->GetBool("IsVibration", true) : true);
    // Before the server has named the player (a visitor, or no answer yet) the row reads as a
    // guest's rather than blank.
    SetText("Txt_PlayerName", NetData::NickName.empty() ? "游客" : NetData::NickName);
    SetText("Txt_InviteCode", NetData::InviteCode.empty() ? "--" : NetData::InviteCode);
    // A slider whose value changes here runs its handler, which also writes the percent label and
    // may flip the enable switch.
    if (auto* audio = AppBoot::Audio()) {
        if (Engine::Slider* music = GetSlider("Slider_Music")) music->SetValue(audio->BgmVolume());
        if (Engine::Slider* sound = GetSlider("Slider_Sound"))
            sound->SetValue(audio->SoundVolume());
    }
    SetText("Txt_Version", Framework::AppConfig::Instance().MainVersion());
    AudioMgr::Sound_3();
    // The flag pairs one request with one removal: running this again while the window is open
    // asks for no second banner or native ad.
    if (!_isShowNativeAndBanner) {
        _isShowNativeAndBanner = true;
        ShellWindowServices::OpenBanner();
        ShellWindowServices::OpenNative();
    }
}

void SettingWindow::RegisterEvents() {
    AddOnClickListener("Btn_close", ClickHandler(this, &SettingWindow::On_Btn_close_Clicked));
    AddOnClickListener("Btn_good", ClickHandler(this, &SettingWindow::On_Btn_Good_Clicked));
    AddOnClickListener("Btn_lianxifankui",
                       ClickHandler(this, &SettingWindow::On_Btn_FanKui_Clicked));
    AddOnClickListener("Btn_more", ClickHandler(this, &SettingWindow::On_Btn_More_Clicked));
    AddOnClickListener("Btn_yinsixieyi", ClickHandler(this, &SettingWindow::On_Btn_YinSi_Clicked));
    AddOnClickListener("Btn_yonghuxieyi",
                       ClickHandler(this, &SettingWindow::On_Btn_YongHu_Clicked));
}

void SettingWindow::ShowFullModule() {
    SetActive("Btn_more", false);
    SetActive("Btn_good", false);
}

// Keeps the enable switch in step with the volume. Both comparisons are strict, so exactly
// kAudioOffBelow leaves the switch as it was: from on, 0.01 turns music off, 0.02 keeps it off and
// 0.5 turns it on again. The switch is set only when it has to change.
void SettingWindow::On_Slider_bgm_Clicked(float value) {
    auto* audio = AppBoot::Audio();
    if (audio == nullptr) return;
    audio->SetBgmVolume(value);
    SetText("Txt_Music", Percent(value));
    if (audio->IsBgmEnable() && value < kAudioOffBelow)
        audio->SetIsBgmEnable(false);
    else if (!audio->IsBgmEnable() && value > kAudioOffBelow)
        audio->SetIsBgmEnable(true);
}

// Follows the same threshold rule as the music slider, but on the sound volume and its own switch,
// so silencing one leaves the other alone.
void SettingWindow::On_Slider_sound_Clicked(float value) {
    auto* audio = AppBoot::Audio();
    if (audio == nullptr) return;
    audio->SetSoundVolume(value);
    SetText("Txt_Sound", Percent(value));
    if (audio->IsSoundEnable() && value < kAudioOffBelow)
        audio->SetIsSoundEnable(false);
    else if (!audio->IsSoundEnable() && value > kAudioOffBelow)
        audio->SetIsSoundEnable(true);
}

void SettingWindow::On_Btn_doudong_Clicked(bool isOn) {
    // The report does not depend on the data record; without a record the choice is reported but
    // not kept.
    Report(isOn ? "open_vibration" : "close_vibration");
    if (auto* record = AppBoot::DataRecord()) record->SetBool("IsVibration", isOn);
}

bool SettingWindow::OnEscapeActive() {
    CloseWindowsSelf();
    // True claims the back key, so it does not go on to the windows below.
    return true;
}

void SettingWindow::On_Btn_close_Clicked(InputUIOnClickEvent*) {
    CloseWindowsSelf();
}

void SettingWindow::CloseWindowsSelf() {
    // Only an open window has anything to undo, so a call on a closed one skips to the count-down
    // request at the end.
    if (windowStatus == WindowStatus::Open) {
        // The window itself closes in the callback, once the panel has been hidden. The callback
        // holds a Ref because the window could be gone by then. The steps after this call do not
        // wait for it.
        ShellWindowServices::CloseUIView(_panel.Get(), [self = Engine::Ref<SettingWindow>(this)] {
            if (SettingWindow* window = self.Get())
                UIManager::CloseUIWindow(window, true, nullptr, {});
        });
        Report("ui_SettingWindow_end");
        SetBoardTaps(true);
        AudioMgr::Sound_4();
        // Clearing the flag first means the ads are removed once per request, and the next open
        // may ask for them again.
        if (_isShowNativeAndBanner) {
            _isShowNativeAndBanner = false;
            ShellWindowServices::RemoveBanner();
            ShellWindowServices::RemoveNative();
        }
    }
    // Outside the status check, so the level controller is asked even when the window was not
    // open.
    if (GameMgr* level = GameMgr::Instance()) level->TryOpenNormalCountDown();
}

void SettingWindow::On_Btn_FanKui_Clicked(InputUIOnClickEvent*) {
    UIManager::OpenUIWindow("CustomerServiceWindow");
}

void SettingWindow::On_Btn_Good_Clicked(InputUIOnClickEvent*) {
    const auto& links = ShellWindowServices::GetLinks();
    auto* review = AppBoot::Review();
    // The web page is the fallback, used when there is no review component or when it reports that
    // it could not open the store app.
    if (review == nullptr || !review->ReviewInTaptap_android(links.taptapAppId))
        ShellWindowServices::OpenUrlExternal(links.taptapReviewUrl);
    // Records that the button was used, whichever way the review page opened; later clicks write
    // nothing.
    if (auto* record = AppBoot::DataRecord(); record && !record->GetBool("hasClickGood", false))
        record->SetBool("hasClickGood", true);
}

void SettingWindow::On_Btn_More_Clicked(InputUIOnClickEvent*) {
    ShellWindowServices::OpenUrlExternal(ShellWindowServices::GetLinks().moreGamesUrl);
}

void SettingWindow::On_Btn_YongHu_Clicked(InputUIOnClickEvent*) {
    ShellWindowServices::OpenYonghu();
    Report("player_click_yonghuxieyi");
}

void SettingWindow::On_Btn_YinSi_Clicked(InputUIOnClickEvent*) {
    ShellWindowServices::OpenYinsi();
    Report("player_click_yingsixieyi");
}

}  // namespace Pellimorne::App
