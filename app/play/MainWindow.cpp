/*
 * Drives the main play screen: level number, score and progress bar, prop counts, cash buttons and
 * a ticker of withdrawal messages. OnOpen publishes the window through IMainWindowView, fills the
 * display and registers the handlers, which pass clicks on to the managers or reread NetData and
 * the data record. Score changes go through DisplayZongfen, which counts from the number on screen
 * to the recorded one and draws each step with ShowProgress. Callbacks that capture the window
 * itself also carry m_alive and test it first; tweens on single widgets hold Ref handles instead.
 */
#include "app/play/MainWindow.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/cash/CashMgr.h"
#include "app/cash/PromotionAppsWindow.h"
#include "app/cash/PromotionMgr.h"
#include "app/net/HTTPMsgReceive_SavingBoxEventArgs.h"
#include "app/net/NetData.h"
#include "app/net/RefreshUseInfoDataEventArgs.h"
#include "app/play/AppPlayMgr.h"
#include "app/play/GameMgr.h"
#include "app/play/OnFreshUserAvatarEventArgs.h"
#include "app/play/PlayMgrStandIns.h"
#include "app/play/RefreshPropaEventArgsEventArgs.h"
#include "app/shell/AppBoot.h"
#include "app/shell/CorvelFreshBtnEventArgs.h"
#include "app/shell/DataRecordComponent.h"
#include "app/shell/EventComponent.h"
#include "app/shell/IsOpenPromotionAppsWindowEventArgs.h"
#include "app/shell/NameTableConfigCategory.h"
#include "app/shell/TableConfigComponent.h"
#include "app/shell/TimerComponent.h"
#include "engine/Archive.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/core/RandomService.h"
#include "framework/core/UtilityText.h"
#include "framework/ui/MessageBroadcasting.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {

namespace {

using AppComponent::AppBoot;
using AppComponent::CashMgr;
using Framework::UI::UIManager;
using Text = Framework::Utility::Text;

// The buttons ButtonsCanClick switches together. Btn_more and Btn_rank also get click listeners
// but aren't listed, so they keep their state.
constexpr const char* kButtons[] = {
    "Btn_Head",         "Btn_Refresh",      "Btn_RemevoBlock",   "Btn_ReplaceBlock", "Btn_star",
    "Btn_Suipian",      "Btn_OpenTiXian",   "Btn_MeiRiLingQian", "Btn_ChuXuGuan",    "Btn_FenXiang",
    "Btn_FenHongJinDu", "Btn_BaoJiHongBao", "Btn_YoungAge",      "Btn_DaiLingQu",
};

// Hidden by OnOpen, then shown or hidden by MainWindowIsOpenFullModule according to the module
// flag.
constexpr const char* kPropButtons[] = {"Btn_RemevoBlock", "Btn_ReplaceBlock", "Btn_Refresh",
                                        "Btn_Suipian"};

int32_t Record(const char* key) {
    return AppBoot::DataRecord() != nullptr ? AppBoot::DataRecord()->GetInt(key, 0) : 0;
}

// The integer a text shows; 0 when it shows none.
int32_t ParseShown(const std::string& text) {
    int32_t value = 0;
    // std::from_chars doesn't skip leading blanks by itself, so they are stepped over first.
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && *begin == ' ') ++begin;
    // Parsing stops at the first character that is no digit, so "3100 x" still gives 3100. Text
    // without a leading number, or one too large for int32_t, ends here with 0.
    if (std::from_chars(begin, end, value).ec != std::errc()) return 0;
    return value;
}

// Adapts a plain function to the timer's callback type and ignores the integer it is given.
// Without a timer the call is dropped, so nothing may rely on f having run.
void PostScale(std::function<void()> f, float delay) {
    if (AppBoot::Timer() == nullptr) return;
    AppBoot::Timer()->Post2Scale(
        Framework::Timer::TimerCallback([f = std::move(f)](int32_t) { f(); }), delay);
}

void PostReal(std::function<void()> f, float delay) {
    if (AppBoot::Timer() == nullptr) return;
    AppBoot::Timer()->Post2Real(
        Framework::Timer::TimerCallback([f = std::move(f)](int32_t) { f(); }), delay);
}

}  // namespace

void MainWindow::Serialize(Engine::Archive& ar) {
    UIDoozyWindowBase::Serialize(ar);
    ar.Value("Coupon", m_coupon);
    ar.Value("Coin", m_coin);
    ar.Value("completeImg", completeImg);
    ar.Value("levelCompleteImg", levelCompleteImg);
    ar.Value("test1", test1);
    ar.Value("test2", test2);
}

void MainWindow::OnDestroy() {
    // Withdraws the window only while it is still the published one, so a newer window that has
    // taken the place stays reachable.
    if (IMainWindowView::Open() == this) IMainWindowView::SetOpen(nullptr);
    UIDoozyWindowBase::OnDestroy();
}

// Creation and opening ---------------------------------------------------------------------------

void MainWindow::OnInit() {
    UIDoozyWindowBase::OnInit();
    InitializeValues();
}

void MainWindow::InitializeValues() {
    if (AppBoot::DataRecord() != nullptr) (void)AppBoot::DataRecord()->GetBool("IsVibration", true);
    // Starts m_avatar off with the picture the button already shows; OnFreshUserAvatar replaces
    // both later.
    if (Engine::Image* head = GetImage("Btn_Head")) m_avatar = head->GetSprite();
}

void MainWindow::OnOpen() {
    UIDoozyWindowBase::OnOpen();
    // The board and the level controller reach the window through its view while it is open.
    IMainWindowView::SetOpen(this);
    ResetValues();
    RegisterEvents();
    // Rolls the running score back to the saved one before anything is displayed: with 3100
    // running and 2000 saved, the window opens on 2000.
    if (auto* record = AppBoot::DataRecord())
        record->SetInt("PlayerZongFen", record->GetInt("PlayerZongFenSave", 0));
    DisplayPropCount();
    DisplayZongfen();
    // The prop buttons and the user area start hidden. The event fired at the end of this method
    // leads to MainWindowIsOpenFullModule, which sets them by the flag, so RegisterEvents has to
    // come before the Fire.
    for (const char* name : kPropButtons) SetActive(name, false);
    SetActive("Go_User", false);
    if (AppBoot::Event() != nullptr) {
        auto* e = RefreshPropaEventArgsEventArgs::Create();
        AppBoot::Event()->Fire(std::any(e->Id()), e);
    }
}

void MainWindow::ResetValues() {
    // The event handlers called in this method double as plain refresh functions. They ignore both
    // arguments, which is why an empty any and a null pointer will do; a handler that starts to
    // read its arguments can't be called this way.
    CheckIsOpenPromotionApps({}, nullptr);
    const int32_t level = Record("PlayerLevelCount");
    CashMgr::Instance()->CheckCanClickDaiLingqu(GetText("Txt_CountTimer"),
                                                GetImage("Img_CanClickRed"));
    SetLevelNumber(level);
    OnRefreshUseInfoDataEvent({}, nullptr);
    FreshStorageInfo({}, nullptr);
    // The callback owns its own share of the flag, so the flag can still be read when the timer
    // fires after the window is gone. It has to be tested before any member is used.
    std::shared_ptr<bool> alive = m_alive;
    PostReal(
        [this, alive] {
            if (*alive) CorvelFreshBtn({}, nullptr);
        },
        0.5f);
    if (NetData::IsOpenFullModule == 1) StartTicker();
}

void MainWindow::RegisterEvents() {
    AddOnClickListener("Btn_BaoJiHongBao",
                       ClickHandler(this, &MainWindow::On_Btn_BaoJiHongBao_Clicked));
    AddOnClickListener("Btn_ChuXuGuan", ClickHandler(this, &MainWindow::On_Btn_ChuXuGuan_Clicked));
    AddOnClickListener("Btn_DaiLingQu", ClickHandler(this, &MainWindow::On_Btn_DaiLingQu_Clicked));
    AddOnClickListener("Btn_FenXiang", ClickHandler(this, &MainWindow::On_Btn_FenXiang_Clicked));
    AddOnClickListener("Btn_MeiRiLingQian",
                       ClickHandler(this, &MainWindow::On_Btn_MeiRiLingQian_Clicked));
    AddOnClickListener("Btn_OpenTiXian",
                       ClickHandler(this, &MainWindow::On_Btn_OpenTiXian_Clicked));
    AddOnClickListener("Btn_YoungAge", ClickHandler(this, &MainWindow::On_Btn_YoungAge_Clicked));
    AddOnClickListener("Btn_Head", ClickHandler(this, &MainWindow::On_Btn_Head_Clicked));
    AddOnClickListener("Btn_more", ClickHandler(this, &MainWindow::On_Btn_more_Clicked));
    AddOnClickListener("Btn_star", ClickHandler(this, &MainWindow::On_Btn_star_Clicked));
    // These six buttons get a handler with an empty body, so a click on them has no effect through
    // this window.
    for (const char* name : {"Btn_FenHongJinDu", "Btn_rank", "Btn_Refresh", "Btn_RemevoBlock",
                             "Btn_ReplaceBlock", "Btn_Suipian"})
        AddOnClickListener(name, ClickHandler(this, &MainWindow::On_Nothing_Clicked));

    AddEventListener(RefreshUseInfoDataEventArgs::EventId(),
                     AppEventHandler(this, &MainWindow::OnRefreshUseInfoDataEvent));
    AddEventListener(RefreshPropaEventArgsEventArgs::EventId(),
                     AppEventHandler(this, &MainWindow::MainWindowIsOpenFullModule));
    AddEventListener(OnFreshUserAvatarEventArgs::EventId(),
                     AppEventHandler(this, &MainWindow::OnFreshUserAvatar));
    AddEventListener(CorvelFreshBtnEventArgs::EventId(),
                     AppEventHandler(this, &MainWindow::CorvelFreshBtn));
    AddEventListener(HTTPMsgReceive_SavingBoxEventArgs::EventId(),
                     AppEventHandler(this, &MainWindow::FreshStorageInfo));
    AddEventListener(IsOpenPromotionAppsWindowEventArgs::EventId(),
                     AppEventHandler(this, &MainWindow::CheckIsOpenPromotionApps));
}

bool MainWindow::OnEscapeActive() {
    UIManager::OpenUIWindow("ReadyQuitWindow");
    return true;
}

// Display operations -----------------------------------------------------------------------------

void MainWindow::SetLevelNumber(int32_t number) {
    SetText("Txt_GuanqiaNumber", Text::Format("关卡{0}", number));
}

void MainWindow::DisplayPropCount() {
    SetText("Txt_ReplaceBlockCount", std::to_string(Record("PropReplaceCount")));
    SetText("Txt_RemoveBlockCount", std::to_string(Record("PropRemoveCount")));
    SetText("Txt_RefreshCount", std::to_string(Record("PropRefreshCount")));
    SetText("Txt_SuiPianCount", std::to_string(Record("SuiPianCount")));
}

// Brings score, bar and target tip in line with the data record. The start of the count is read
// back from the label, so it goes on from what the player sees: a label of 2000 and a record of
// 2300 count from 2000 to 2300 in 2 s. An empty label counts from 0.
void MainWindow::DisplayZongfen() {
    const int32_t score = Record("PlayerZongFen");
    const int32_t saved = Record("PlayerZongFenSave");
    GameMgr* level = GameMgr::Instance();
    const int32_t target = level != nullptr ? level->TargetNumber() : 0;
    Engine::Text* scoreText = GetText("Txt_ZongJiFen");
    const int32_t shown = scoreText != nullptr ? ParseShown(scoreText->GetText()) : 0;

    // The flag makes the sound and flash play once per reached target. Later calls with the score
    // still at or above the target skip them, and a call that finds the score below it, for
    // instance after the target has risen, arms them again.
    if (score < target) {
        SetActive("Txt_TargetTip", false);
        _isJingDuImageShiny = false;
    } else {
        SetActive("Txt_TargetTip", true);
        if (!_isJingDuImageShiny) {
            PlayAudio::PlaySound("Sound_21");
            // Six yoyo legs of 0.4 s, an even number, so the image ends at the alpha it started
            // with after 2.4 s.
            if (Engine::Image* fill = GetImage("Img_JingDu"))
                Engine::Tweens::Fade(fill, 0, 0.4f)->SetLoops(6, Engine::LoopType::Yoyo);
            _isJingDuImageShiny = true;
        }
    }

    Engine::Slider* slider = GetSlider("Slider_JingDu");
    // ShowProgress leaves the bar alone when the target isn't above the saved score, so for a
    // completed target the slider is filled here by a tween of its own, from 0 to 1 in 2 s. A
    // slider already at 1 isn't played again.
    if (target - saved <= 0 && level != nullptr && level->HasCompleteTarget() &&
        slider != nullptr && slider->Value() != 1) {
        Engine::Ref<Engine::Slider> handle(slider);
        Engine::Tweens::Float(0, 1, 2, [handle](float v) {
            if (Engine::Slider* s = handle.Get()) s->SetValue(v);
        })->OnComplete([handle] {
            if (Engine::Slider* s = handle.Get()) s->SetValue(1);
        });
    }

    std::shared_ptr<bool> alive = m_alive;
    // The getter and setter below share this integer on the heap, because the tween goes on using
    // it after this method has returned.
    auto value = std::make_shared<int32_t>(shown);
    Engine::Tweens::ToInt([value] { return *value; },
                          [this, alive, value, saved, target](int v) {
                              *value = v;
                              // The saved score and target are captured as they were when the
                              // count began, so a change in the record or the level doesn't shift
                              // the bar's scale midway.
                              if (*alive) ShowProgress(v, saved, target, true);
                          },
                          score, 2)
        ->SetId(_tweenIdJingdu)
        ->OnComplete([this, alive, score, saved, target] {
            // Writes the final figures once more without the glow, so the effect keeps the state
            // the last step gave it.
            if (*alive) ShowProgress(score, saved, target, false);
        });
}

// Draws one step of the count. With 2000 saved, a target of 3000 and a value of 2300, x is 300 /
// 1000 = 0.3: the bar stands at 30 % and the effect is turned to 108 degrees.
void MainWindow::ShowProgress(int32_t value, int32_t saved, int32_t target, bool glow) {
    SetText("Txt_ZongJiFen", std::to_string(value));
    // Keeps the divisor below positive. In this case only the number changes, and DisplayZongfen
    // looks after the slider.
    if (target - saved <= 0) return;
    const float x = static_cast<float>(value - saved) / static_cast<float>(target - saved);
    SetSlider("Slider_JingDu", x);
    SetImageFillAmount("Img_JingDu", x);
    // x goes beyond 1 once the score passes the target, so the percentage gives way to the pass
    // message instead of climbing over 100.
    if (x >= 1) {
        SetText("Txt_JingDu", "过关!");
    } else {
        // Below the saved score the bar reads 0 %, never a negative figure.
        SetText("Txt_JingDu", Text::Format("{0:F0}%", std::max(0.0f, 100 * x)));
    }
    if (!glow) return;
    if (Engine::Transform* effect = GetTransform("Go_JingduEffect")) {
        // The effect turns with the bar, a full circle for a full bar, and is hidden as soon as
        // the target is reached.
        effect->SetLocalEulerAngles({0, 0, x >= 1 ? 0 : x * 360});
        effect->GetGameObject()->SetActive(x < 1);
    }
}

// Sets the same label as DisplayZongfen, whose next call decides it anew from score and target.
void MainWindow::SetIsComplete(bool isComplete) {
    SetActive("Txt_TargetTip", isComplete);
}

void MainWindow::DisplayComplete() {
    PlayBadge(completeImg.Get());
}

void MainWindow::DisplayLevelComplete() {
    PlayBadge(levelCompleteImg.Get());
}

// Plays a badge in stages chained by callbacks: it grows from nothing in 0.5 s, stands for 2 s,
// fades for 2 s and is then scaled back to zero, about 4.5 s in all.
void MainWindow::PlayBadge(Engine::Transform* badge) {
    if (badge == nullptr) return;
    // Stops tweens still running on the badge, which would otherwise compete with the new ones for
    // its scale.
    Engine::Tweens::Kill(badge);
    badge->SetLocalScale({0, 0, 1});
    auto* image = badge->GetGameObject()->GetComponent<Engine::Image>();
    if (image != nullptr) {
        Engine::Tweens::Kill(image);
        // An earlier play ends with the image at alpha 0, so the badge would grow unseen without
        // this.
        Engine::Tweens::Fade(image, 1, 0.1f);
    }
    // The later stages run long after this method returns, so they hold handles and look the
    // objects up again each time.
    Engine::Ref<Engine::Transform> handle(badge);
    Engine::Ref<Engine::Image> imageHandle(image);
    Engine::Tweens::Scale(badge, 1, 0.5f)->OnComplete([handle, imageHandle] {
        PostScale(
            [handle, imageHandle] {
                Engine::Image* img = imageHandle.Get();
                if (img == nullptr) return;
                Engine::Tweens::Fade(img, 0, 2)->OnComplete([handle] {
                    if (Engine::Transform* t = handle.Get()) t->SetLocalScale({0, 0, 1});
                });
            },
            2);
    });
}

void MainWindow::ReSetSliderJingDu() {
    SetSlider("Slider_JingDu", 0);
}

// Falls back to the zero vector when the label isn't there, so a caller can't tell a missing label
// from one at the origin.
Engine::Vector3 MainWindow::GetStarVector() {
    Engine::Transform* t = GetTransform("Txt_JingDu");
    return t != nullptr ? t->Position() : Engine::Vector3{};
}

void MainWindow::ButtonsCanClick(bool flag) {
    // Names the layout lacks are skipped, so the list may hold more than is on screen.
    for (const char* name : kButtons) {
        if (Engine::Button* button = GetButton(name)) button->SetEnabled(flag);
    }
}

void MainWindow::CloseYoungAgeBtn() {
    SetActive("Btn_YoungAge", false);
}

void MainWindow::CloseLiuguagn() {
    // The prop glow sweeps come with the prop buttons' effects.
}

void MainWindow::DisplayTest1(int32_t i) {
    if (Engine::Text* t = test1.Get()) t->SetText(std::to_string(i));
}

void MainWindow::DisplayTest2(int32_t i) {
    if (Engine::Text* t = test2.Get()) t->SetText(std::to_string(i));
}

// Event handlers ---------------------------------------------------------------------------------

void MainWindow::OnRefreshUseInfoDataEvent(const std::any&, Framework::Event::AppEventArgs*) {
    NetData* store = NetData::Instance();
    // The balance is written only with the full module on and a player logged in; otherwise the
    // label keeps its earlier text.
    if (NetData::IsOpenFullModule == 1 && store->IsLogin())
        SetText("Txt_AccountMoney", Text::Format("{0}元", store->PlayerAccountMoney()));
    SetText("Txt_UserName", store->NickName());
    SetUserAvatarAndNameState();
    // This only ever hides the button; showing it is left to CorvelFreshBtn.
    if (store->IsBindIdCard()) SetActive("Btn_YoungAge", false);
}

void MainWindow::SetUserAvatarAndNameState() {
    AppPlayMgr* play = AppPlayMgr::Instance();
    const std::string avatar = NetData::Instance()->AvatarAddress();
    // Nothing is loaded for an empty address or for the one AppPlayMgr already reports as its
    // temporary avatar, so repeated refreshes don't start the same load again.
    if (avatar.empty() || avatar == play->TempUserAvatarAdress()) return;
    StartRoutine(play->LoadImage_userIcon(avatar, nullptr, true, nullptr));
}

void MainWindow::OnFreshUserAvatar(const std::any&, Framework::Event::AppEventArgs* e) {
    auto* args = dynamic_cast<OnFreshUserAvatarEventArgs*>(e);
    // The cast gives null both for a null argument and for another event type. These, and an event
    // without a picture, leave the current avatar in place.
    if (args == nullptr || !args->Avatar) return;
    m_avatar = args->Avatar;
    if (Engine::Image* head = GetImage("Btn_Head")) head->SetSprite(m_avatar);
}

// Reads the flag from NetData rather than from the event, so the event serves purely as a signal
// to look again.
void MainWindow::MainWindowIsOpenFullModule(const std::any&, Framework::Event::AppEventArgs*) {
    const bool on = NetData::IsOpenFullModule == 1;
    for (const char* name : kPropButtons) SetActive(name, on);
    SetActive("Go_User", on);
}

void MainWindow::CorvelFreshBtn(const std::any&, Framework::Event::AppEventArgs*) {
    SetActive("Btn_YoungAge", NetData::IsOpenFullModule == 1);
    CashMgr::Instance()->FreshMainBtn(GetGameObject("Go_MainWindowCash"));
}

void MainWindow::FreshStorageInfo(const std::any&, Framework::Event::AppEventArgs*) {
    // CashMgr writes the label first, and the text is then read back to decide on the frame. The
    // order matters, as the test must see the new amount. Only an empty text or exactly "0" hides
    // the frame.
    Engine::Text* gold = GetText("Txt_DisplayGold");
    CashMgr::Instance()->SetMainWindowStorageGold(gold);
    const std::string shown = gold != nullptr ? gold->GetText() : std::string();
    SetActive("Go_DiplayGoldFrame", !shown.empty() && shown != "0");
}

void MainWindow::CheckIsOpenPromotionApps(const std::any&, Framework::Event::AppEventArgs*) {
    // Values other than 1 and 0 leave the button as it is.
    if (NetData::IsOpenPromotionAppsWindow == 1)
        SetActive("Btn_more", true);
    else if (NetData::IsOpenPromotionAppsWindow == 0)
        SetActive("Btn_more", false);
}

// Withdrawal ticker ------------------------------------------------------------------------------

std::vector<std::string> MainWindow::RandomList(std::vector<std::string> source) {
    std::vector<std::string> out;
    // The count is fixed beforehand because source shrinks with each round; a loop against
    // source.size() would stop about halfway.
    const size_t count = source.size();
    for (size_t i = 0; i < count; ++i) {
        // The upper bound has to be exclusive, since the result is used directly as an index.
        const int32_t index =
            Framework::RandomService::GetRand(0, static_cast<int32_t>(source.size()));
        const std::string picked = source[static_cast<size_t>(index)];
        out.push_back(picked);
        // Erasing by value removes the first equal entry. With duplicates that may be another
        // position than the one drawn, but the names left over are the same, so the result is
        // still a full shuffle of the input.
        source.erase(std::find(source.begin(), source.end(), picked));
    }
    return out;
}

// Turns a draw from 1 to 100 into an amount by cumulative limits: 40 in 100 give 0.3, 20 give 0.5,
// 15 give 0.8, 10 give 1, 10 give 5 and the last 5 give 100.
double MainWindow::RadomRMB(int32_t r) {
    if (r <= 40) return 0.3;
    if (r <= 60) return 0.5;
    if (r <= 75) return 0.8;
    if (r <= 85) return 1;
    if (r <= 95) return 5;
    return 100;
}

// Makes one message per name, in shuffled order. The amount is drawn at random for each line and
// has no link to any account data.
std::vector<std::string> MainWindow::WithdrawalLines(std::vector<std::string> names) {
    std::vector<std::string> lines;
    for (const std::string& name : RandomList(std::move(names))) {
        const double amount = RadomRMB(Framework::RandomService::GetRand(1, 101));
        lines.push_back(
            Text::Format("恭喜玩家<color=#FF384B>{0}</color>成功提现<color=#FF384B>{1}</color>元",
                         name, amount));
    }
    return lines;
}

void MainWindow::StartTicker() {
    std::vector<std::string> names;
    if (AppBoot::TableConfig() != nullptr) {
        if (auto* category =
                AppBoot::TableConfig()->GetCategoryType<NameTableConfig, NameTableConfigCategory>())
            names = category->GetNames();
    }
    // An empty name table leaves the ticker off: it needs at least one line.
    if (names.empty()) return;
    Framework::UI::MessageBroadcasting::ShowOneX(WithdrawalLines(std::move(names)), 10, true, this);
}

// Buttons ----------------------------------------------------------------------------------------

void MainWindow::On_Btn_BaoJiHongBao_Clicked(InputUIOnClickEvent*) {
    BtnCanClickControl(GetButton("Btn_BaoJiHongBao"), 1);
    CashMgr::Instance()->OnClickLuckyCrit();
}

void MainWindow::On_Btn_ChuXuGuan_Clicked(InputUIOnClickEvent*) {
    BtnCanClickControl(GetButton("Btn_ChuXuGuan"), 1);
    CashMgr::Instance()->OnClickStorage();
}

void MainWindow::On_Btn_DaiLingQu_Clicked(InputUIOnClickEvent*) {
    BtnCanClickControl(GetButton("Btn_DaiLingQu"), 1);
    CashMgr::Instance()->OnClickDaiLingQu(GetText("Txt_CountTimer"), GetImage("Img_CanClickRed"));
}

void MainWindow::On_Btn_FenXiang_Clicked(InputUIOnClickEvent*) {
    CashMgr::Instance()->OnClickInvite();
}

void MainWindow::On_Btn_MeiRiLingQian_Clicked(InputUIOnClickEvent*) {
    BtnCanClickControl(GetButton("Btn_MeiRiLingQian"), 1);
    CashMgr::Instance()->OnClick_OpenGetMoneyEveryDayWindow();
}

void MainWindow::On_Btn_OpenTiXian_Clicked(InputUIOnClickEvent*) {
    BtnCanClickControl(GetButton("Btn_OpenTiXian"), 1);
    CashMgr::Instance()->OnClickOpen_GetMoneyWatchAdsWindow();
}

void MainWindow::On_Btn_YoungAge_Clicked(InputUIOnClickEvent*) {
    CashMgr::Instance()->OnClickBindID_Main();
}

void MainWindow::On_Btn_Head_Clicked(InputUIOnClickEvent*) {
    UIManager::OpenUIWindow("SettingWindow");
}

void MainWindow::On_Btn_more_Clicked(InputUIOnClickEvent*) {
    // The window opens from the callback, so when it appears, if at all, is up to PromotionMgr.
    PromotionMgr::Instance()->TryGetPromotionAppsInfo(
        [] { UIManager::OpenUIWindow<PromotionAppsWindow>(); });
}

// Opens the debug tool on the "test" channel after a quick series of clicks. The first click
// starts a 5 s span and isn't counted itself, so it takes 21 clicks in all to reach the 20 asked
// for.
void MainWindow::On_Btn_star_Clicked(InputUIOnClickEvent*) {
    if (PlayChannel::GetChannelID() != "test") return;
    if (_debugTimerStart) {
        ++_debugClickNum;
        return;
    }
    _debugTimerStart = true;
    _debugClickNum = 0;
    std::shared_ptr<bool> alive = m_alive;
    PostScale(
        [this, alive] {
            if (!*alive) return;
            // Cleared before the count is checked, so a series that falls short can be started
            // again with the next click.
            _debugTimerStart = false;
            if (_debugClickNum < 20) return;
            ++m_debugToolRequests;
            if (s_debugToolOpener) s_debugToolOpener();
        },
        5);
}

void MainWindow::On_Nothing_Clicked(InputUIOnClickEvent*) {}

}  // namespace Pellimorne::App
