/*
 * Shows a progress slider with three red pockets, and turns watched ads and claims into requests.
 * Each opening runs ResetWindow, which reads the degree and the pocket flags from the store; after
 * that, changes of the slider drive the text, glows and animators through FreshBtn. A rewarded ad
 * leads to a reward request, then a request for the new state, then a tween of the slider. During
 * that tween _process already holds the target while the slider trails behind, and claims go by
 * _process. Delayed callbacks hold a reference that they check before touching the window.
 */
#include "app/cash/GetMoneyLuckyCritWindow.h"

#include "app/cash/AdMgr.h"
#include "app/cash/RewardWindowServices.h"
#include "app/net/HTTPNetMgr.h"
#include "app/net/NetData.h"
#include "app/shell/AppBoot.h"
#include "app/shell/DataRecordComponent.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/views/Animator.h"
#include "engine/views/SkeletonFigure.h"
#include "engine/views/UIView.h"
#include "framework/core/Log.h"
#include "framework/core/UtilityNumber.h"
#include "framework/core/UtilityText.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {

namespace {

using AppComponent::AppBoot;
using AppComponent::HTTPNetMgr;
using Framework::UI::UIManager;
namespace Services = RewardWindowServices;

// A pocket's index, 0 to 2, picks the same place in these three tables and in kThresholds, so
// their order must stay in step. The toasts spell out the thresholds as text and need changing
// along with them.
constexpr const char* kSuffix[3] = {"10", "30", "60"};
constexpr const char* kLabels[3] = {"10元", "30元", "60元"};
constexpr const char* kBelowToasts[3] = {
    "暴击进度达到<color=#45BC00>25%</color>即可领取，快去暴击吧",
    "暴击进度达到<color=#45BC00>60%</color>即可领取，快去暴击吧",
    "暴击进度达到<color=#45BC00>100%</color>即可领取，快去暴击吧",
};

// Node("Go_", 0, "Pocket") gives "Go_10Pocket". The index is not checked and must be 0 to 2.
std::string Node(const char* prefix, int32_t index, const char* suffix = "") {
    return std::string(prefix) + kSuffix[index] + suffix;
}

}  // namespace

void GetMoneyLuckyCritWindow::OnInit() {
    UIDoozyWindowBase::OnInit();
    _panel = GetUIView("Go_Panel");
    _descPanel = GetUIView("Go_DescPanel");
    for (int32_t i = 0; i < 3; ++i) {
        // A missing node leaves an empty reference, which the users of these arrays test for.
        Engine::GameObject* pocket = GetGameObject(Node("Go_", i, "Pocket"));
        _figures[i] = pocket ? pocket->GetComponent<Engine::SkeletonFigure>() : nullptr;
        Engine::GameObject* button = GetGameObject(Node("Btn_", i));
        _animators[i] = button ? button->GetComponent<Engine::Animator>() : nullptr;
    }
    if (Engine::Slider* slider = GetSlider("Slider_jindu"))
        slider->onValueChanged +=
            Engine::Delegate<void(float)>(this, &GetMoneyLuckyCritWindow::OnSliderValueChanged);
}

void GetMoneyLuckyCritWindow::SetImageEnabled(const std::string& name, bool enabled) {
    if (Engine::Image* image = GetImage(name)) image->SetEnabled(enabled);
}

// False once the window is closing or closed. Timers ask this before they touch anything that only
// an open window may change.
bool GetMoneyLuckyCritWindow::IsShowing() const {
    return windowStatus == WindowStatus::Open || windowStatus == WindowStatus::OpenAnim;
}

void GetMoneyLuckyCritWindow::OnOpen() {
    UIDoozyWindowBase::OnOpen();
    // Raised before the timers below are made, so that they carry this opening's number.
    ++m_opening;
    // While the button is hidden CloseWindow refuses too, so the back key has to wait the same 2
    // s.
    SetActive("Btn_Close", false);
    const int32_t opening = m_opening;
    Engine::Ref<GetMoneyLuckyCritWindow> self(this);
    Services::PostScale(
        [self, opening] {
            // If the window is closed and opened again within 2 s, the first timer holds the old
            // number and does nothing; otherwise the button would show too early in the second
            // opening.
            GetMoneyLuckyCritWindow* w = self.Get();
            if (w != nullptr && w->m_opening == opening && w->IsShowing())
                w->SetActive("Btn_Close", true);
        },
        2.0f);
    ResetWindow();
    // Bound once per opening: the reset after a pocket opens runs again without binding twice.
    AddOnClickListener("Btn_adbaoji",
                       ClickHandler(this, &GetMoneyLuckyCritWindow::On_Btn_adbaoji_Clicked));
    AddOnClickListener("Btn_Close",
                       ClickHandler(this, &GetMoneyLuckyCritWindow::On_Btn_Close_Clicked));
    AddOnClickListener("Btn_wenhao",
                       ClickHandler(this, &GetMoneyLuckyCritWindow::On_Btn_wenhao_Clicked));
    AddOnClickListener("Btn_Back",
                       ClickHandler(this, &GetMoneyLuckyCritWindow::On_Btn_Back_Clicked));
    AddOnClickListener("Btn_60", ClickHandler(this, &GetMoneyLuckyCritWindow::On_Btn_60_Clicked));
    AddOnClickListener("Btn_30", ClickHandler(this, &GetMoneyLuckyCritWindow::On_Btn_30_Clicked));
    AddOnClickListener("Btn_10", ClickHandler(this, &GetMoneyLuckyCritWindow::On_Btn_10_Clicked));
}

void GetMoneyLuckyCritWindow::ResetWindow() {
    // Runs at each opening and again shortly after a pocket has been paid, so every step here must
    // bear repeating.
    Services::DespawnStars();
    if (auto* record = AppBoot::DataRecord()) record->SetBool("AutoWindows_Crit", true);
    if (Engine::UIView* panel = _panel.Get()) panel->Show();
    SetActive("Go_Desc", false);
    // Stops the board from taking taps; CloseWindow gives them back.
    Services::SetCanClickExtra(false);
    FreshInfo();
    // Comes after FreshInfo, which can start flashes for thresholds already reached. Hiding the
    // white marks here keeps those from showing on a reset, while their timers still switch the
    // yellow marks on.
    SetActive("Go_25White", false);
    SetActive("Go_60White", false);
    SetActive("Go_100White", false);
}

void GetMoneyLuckyCritWindow::FreshInfo() {
    _process = NetData::Instance()->CurrentCritDegree();
    if (Engine::Slider* slider = GetSlider("Slider_jindu")) {
        slider->SetValue(_process);
        // A tween still running from before would push the slider up again from zero.
        if (_process == 0) Engine::Tweens::Kill(slider);
    }
    // The pocket flags must be fresh before the display runs, as FreshBtn reads them. A display
    // run set off by SetValue above still saw the old flags, hence the explicit call below.
    FreshPockets();
    if (Engine::Slider* slider = GetSlider("Slider_jindu")) OnSliderValueChanged(slider->Value());
}

void GetMoneyLuckyCritWindow::OnSliderValueChanged(float value) {
    // The slider runs from 0 to 1 and the text has no decimals: 0.256 shows as "26%".
    SetText("Txt_dangqianjindu",
            Framework::Utility::Text::Format(
                "{0}%", Framework::Utility::Number::ToString(value * 100, "f0")));
    if (value >= 1) {
        SetActive("Btn_adbaoji", false);
        SetActive("Txt_Done", true);
    }
    // Sets the same two nodes for every value, so the ad button comes back when the value is below
    // 1 again.
    FreshBtn(value);
}

// An index other than 0 or 1 reads the last pocket's flag.
bool GetMoneyLuckyCritWindow::PocketOpened(int32_t index) const {
    return index == 0 ? _pocket10IsOpened : index == 1 ? _pocket30IsOpened : _pocket60IsOpened;
}

Engine::Animator* GetMoneyLuckyCritWindow::PocketAnimator(int32_t index) const {
    return _animators[static_cast<size_t>(index)].Get();
}

void GetMoneyLuckyCritWindow::FreshPockets() {
    NetData* net = NetData::Instance();
    _pocket10IsOpened = net->LuckyCritPocket1_IsOpened();
    _pocket30IsOpened = net->LuckyCritPocket2_IsOpened();
    _pocket60IsOpened = net->LuckyCritPocket3_IsOpened();
    // The yellow marks follow the slider; set both ways, so a held window opened on a new day
    // with less progress shows no stale marks.
    const Engine::Slider* slider = GetSlider("Slider_jindu");
    // Without a slider the marks follow the stored degree.
    const float v = slider ? slider->Value() : _process;
    SetImageEnabled("Img_25Yellow", v >= 0.25f);
    SetImageEnabled("Img_60Yellow", v >= 0.6f);
    SetImageEnabled("Img_100Yellow", v >= 1);
    for (int32_t i = 0; i < 3; ++i) {
        SetText(Node("Txt_", i, "NotOpened"), kLabels[i]);
        const bool opened = PocketOpened(i);
        if (opened) {
            // A paid pocket's amount comes as "amount;unit" ("300;红包券"): the number goes on the
            // pocket, the unit under it.
            const std::string money = net->GetLuckCritPockMoney(i);
            // "300;红包券" is cut to "300". Without a semicolon find returns npos, and substr then
            // keeps the whole text.
            const size_t cut = money.find(';');
            SetText(Node("Txt_Opened", i), money.substr(0, cut));
            SetText(Node("Txt_", i, "Type"), "红包券");
        }
        SetActive(Node("Go_Opened", i), opened);
        SetImageEnabled(Node("Img_", i, "Pocket"), !opened);
        // A provisional state: the second and third animators go off here, and FreshBtn, which
        // FreshInfo reaches next, sets all three by progress.
        if (Engine::Animator* animator = PocketAnimator(i)) animator->SetEnabled(!opened && i == 0);
    }
}

// Shows the white mark for 0.6 s and then leaves the yellow one on. The names are captured by
// value, since the caller's strings are gone when the timer runs.
void GetMoneyLuckyCritWindow::Flash(const std::string& white, const std::string& yellow) {
    SetActive(white, true);
    Engine::Ref<GetMoneyLuckyCritWindow> self(this);
    Services::PostScale(
        [self, white, yellow] {
            if (GetMoneyLuckyCritWindow* w = self.Get()) {
                w->SetActive(white, false);
                w->SetImageEnabled(yellow, true);
            }
        },
        0.6f);
}

void GetMoneyLuckyCritWindow::FreshBtn(float v) {
    SetActive("Btn_adbaoji", v < 1);
    SetActive("Txt_Done", v >= 1);
    // The overlay shows while the slider trails its target by more than 0.002 and has reached 0.2.
    // With a target of 0.5 it is on at 0.3 and off at 0.499.
    SetActive("Go_ProcessWhit", _process > v + 0.002f && v >= 0.2f);
    // A value within float rounding of a threshold is taken as that threshold, so a tween that
    // ends a hair below 0.6 still counts as 0.6.
    float a = v;
    for (float t : kThresholds)
        if (Engine::Mathf::Approximately(v, t)) a = t;

    Engine::GameObject* glow10 = GetGameObject("Go_10Glow");
    // A glow is touched only while it is off, and nothing in this method turns it off again. The
    // first pocket's flash therefore starts just once, on the refresh that lights the glow.
    if (glow10 != nullptr && !glow10->ActiveSelf()) {
        glow10->SetActive(a >= 0.25f);
        if (a >= 0.25f) Flash("Go_25White", "Img_25Yellow");
    }
    // Goes by the target and not by the slider, so the first pocket can start moving while the
    // slider is still climbing; the other two wait for the slider.
    if (Engine::Animator* animator = PocketAnimator(0))
        animator->SetEnabled(_process >= 0.25f && !_pocket10IsOpened);

    Engine::GameObject* glow30 = GetGameObject("Go_30Glow");
    if (glow30 != nullptr && !glow30->ActiveSelf()) {
        // Lights only while the pocket was already claimable: one refresh after its animator.
        const Engine::Animator* animator = PocketAnimator(1);
        glow30->SetActive(animator != nullptr && animator->Enabled());
        if (a >= 0.6f) Flash("Go_60White", "Img_60Yellow");
    }
    // Must stay below the glow, which reads the animator's state from the previous refresh.
    if (Engine::Animator* animator = PocketAnimator(1))
        animator->SetEnabled(a >= 0.6f && !_pocket30IsOpened);

    Engine::GameObject* glow60 = GetGameObject("Go_60Glow");
    if (glow60 != nullptr && !glow60->ActiveSelf()) {
        // Needs a full slider, and as with the first pocket the flash goes with the switch from
        // off to on.
        glow60->SetActive(a >= 1);
        if (a >= 1) Flash("Go_100White", "Img_100Yellow");
    }
    if (Engine::Animator* animator = PocketAnimator(2))
        animator->SetEnabled(a >= 1 && !_pocket60IsOpened);
}

void GetMoneyLuckyCritWindow::On_Btn_adbaoji_Clicked(InputUIOnClickEvent*) {
    Services::BtnClickDelay(GetButton("Btn_adbaoji"), 1.0f);
    // Cleared before each ad, so a reward from an earlier one can't count for this one.
    _adsDone = false;
    Engine::Ref<GetMoneyLuckyCritWindow> self(this);
    // The ad reports its reward and its closing separately. The reward only sets the flag and
    // OnAdClose reads it, so the reward has to be reported before the close to count.
    AdMgr::Instance()->ShowReward(
        AdRewardRealSlotEnum::ad_baoji, AdSlotEnum::OneReward, nullptr, nullptr, nullptr, nullptr,
        nullptr,
        [self] {
            if (GetMoneyLuckyCritWindow* w = self.Get()) w->OnAdClose();
        },
        nullptr,
        [self] {
            if (GetMoneyLuckyCritWindow* w = self.Get()) w->_adsDone = true;
        });
}

void GetMoneyLuckyCritWindow::OnAdClose() {
    // An ad closed without its reward sends nothing.
    if (!_adsDone) return;
    Engine::Ref<GetMoneyLuckyCritWindow> self(this);
    HTTPNetMgr::Instance()->SendTaskLuckyCritAdRewardRequest(
        [self] {
            if (GetMoneyLuckyCritWindow* w = self.Get()) w->OnCritAdRewarded();
        },
        nullptr);
    // Does not wait for the reward request to succeed and captures no window, so it goes out even
    // if this window closes meanwhile.
    Services::PostScale([] { HTTPNetMgr::Instance()->SendSavingBoxRequest(nullptr, nullptr); },
                        0.4f);
}

void GetMoneyLuckyCritWindow::OnCritAdRewarded() {
    Engine::Ref<GetMoneyLuckyCritWindow> self(this);
    Services::PostScale(
        [self] {
            // The request is sent whether or not the window still exists; only the slider's update
            // depends on that.
            HTTPNetMgr::Instance()->SendTaskLucky_critRequest(
                [self] {
                    if (GetMoneyLuckyCritWindow* w = self.Get()) w->OnCritTaskFresh();
                },
                nullptr);
        },
        0.1f);
}

void GetMoneyLuckyCritWindow::OnCritTaskFresh() {
    // The target is set before the slider moves, so a pocket newly within reach can be claimed
    // during the tween.
    _process = NetData::Instance()->CurrentCritDegree();
    Engine::Slider* slider = GetSlider("Slider_jindu");
    if (slider != nullptr) {
        Engine::Ref<Engine::Slider> handle(slider);
        // Stops the previous tween, or two of them would pull the slider to different values.
        // SetTarget below ties the new tween to the slider, which is how this call and the one in
        // FreshInfo find it.
        Engine::Tweens::Kill(slider);
        // The getter and setter go through a reference, so the tween does no harm if the slider is
        // destroyed within its 2 s.
        Engine::Tweens::To([handle] { return handle.Get() ? handle.Get()->Value() : 0.0f; },
                           [handle](float v) {
                               if (Engine::Slider* s = handle.Get()) s->SetValue(v);
                           },
                           _process, 2.0f)
            ->SetTarget(slider);
    }
    Services::BtnClickDelay(GetButton("Btn_adbaoji"), 2.0f);
}

void GetMoneyLuckyCritWindow::ClaimPocket(int32_t index) {
    const float t = kThresholds[index];
    // A degree that misses the threshold only by float rounding counts as reached, and _process is
    // set to the exact value.
    if (Engine::Mathf::Approximately(_process, t)) {
        _process = t;
    } else if (_process < t) {
        Services::ErrorSound();
        Services::Toast(kBelowToasts[index]);
        return;
    }
    // Has to come before the amount is parsed: a paid pocket's text carries a unit, as in
    // "300;红包券", and is no whole number.
    if (PocketOpened(index)) {
        Services::Toast("此红包已领取");
        return;
    }
    // The server sends the amount as text; only a whole number of coupons can be claimed.
    const std::string text = NetData::Instance()->GetLuckCritPockMoney(index);
    int32_t amount = 0;
    // "300" and "0" pass, while "12.5", an empty text and a negative number end here with a log
    // entry and a toast.
    if (!Framework::Utility::Number::TryParseInt32(text, amount) || amount < 0) {
        Framework::Log::Error("lucky crit: pocket " + std::to_string(index) +
                              " has no whole amount: \"" + text + "\"");
        Services::Toast("数据请求失败，请重试");
        return;
    }
    CurrentPocketIndex = index;
    Engine::Ref<GetMoneyLuckyCritWindow> self(this);
    // The pocket opens only when this callback runs, not at the click.
    Services::OnClickGetMoney_LuckyCrit(index, amount, [self, index] {
        if (GetMoneyLuckyCritWindow* w = self.Get()) w->OnGetMoney(index);
    });
}

// Sets the flag at once, so another click gets the "already claimed" toast without waiting for the
// store. The reset 0.1 s later replaces the flag with the store's own value.
void GetMoneyLuckyCritWindow::OnGetMoney(int32_t index) {
    (index == 0 ? _pocket10IsOpened : index == 1 ? _pocket30IsOpened : _pocket60IsOpened) = true;
    Engine::SkeletonFigure* figure = _figures[static_cast<size_t>(index)].Get();
    if (figure != nullptr) {
        figure->GetGameObject()->SetActive(true);
        figure->Initialize();
        figure->SetAnimation(0, "baoji", false);
    }
    SetImageEnabled(Node("Img_", index, "Pocket"), false);
    Engine::Ref<GetMoneyLuckyCritWindow> self(this);
    const std::string opened = Node("Go_Opened", index);
    Services::PostScale(
        [self, index, opened] {
            GetMoneyLuckyCritWindow* w = self.Get();
            if (w == nullptr) return;
            // Fetched again through its reference, because the figure may have gone during the
            // wait.
            if (Engine::SkeletonFigure* f = w->_figures[static_cast<size_t>(index)].Get())
                f->GetGameObject()->SetActive(false);
            w->SetActive(opened, true);
        },
        kOpenAnimSeconds);
    // The reset gives the board's gate to this window again: it must not run once the window has
    // closed, or the board would take no taps until the next reward window.
    const int32_t opening = m_opening;
    Services::PostScale(
        [self, opening] {
            GetMoneyLuckyCritWindow* w = self.Get();
            if (w != nullptr && w->m_opening == opening && w->IsShowing()) w->ResetWindow();
        },
        0.1f);
}

void GetMoneyLuckyCritWindow::On_Btn_wenhao_Clicked(InputUIOnClickEvent*) {
    // The node is switched on before its view is shown. While it is active, CloseWindow takes the
    // help to be open.
    SetActive("Go_Desc", true);
    if (Engine::UIView* desc = _descPanel.Get()) desc->Show();
}

void GetMoneyLuckyCritWindow::CloseDesc() {
    Engine::Ref<GetMoneyLuckyCritWindow> self(this);
    // The node goes off only in the callback, once the view has closed; hiding it first would cut
    // the closing short.
    Services::CloseUIView(_descPanel.Get(), [self] {
        if (GetMoneyLuckyCritWindow* w = self.Get()) w->SetActive("Go_Desc", false);
    });
}

void GetMoneyLuckyCritWindow::On_Btn_Back_Clicked(InputUIOnClickEvent*) {
    CloseDesc();
}

void GetMoneyLuckyCritWindow::CloseWindow() {
    Engine::GameObject* close = GetGameObject("Btn_Close");
    // The button is hidden early in an opening and again once closing has begun, so this one test
    // covers both.
    if (close == nullptr || !close->ActiveSelf()) return;
    Engine::GameObject* desc = GetGameObject("Go_Desc");
    // An open help takes the request first, and the window needs another one to close.
    if (desc != nullptr && desc->ActiveSelf()) {
        CloseDesc();
        return;
    }
    Services::BtnClickDelay(GetButton("Btn_Close"), 1.0f);
    // A window still in its opening animation is not closed.
    if (windowStatus != WindowStatus::Open) return;
    // From here on a second tap or back key stops at the first check of this method.
    close->SetActive(false);
    Engine::Ref<GetMoneyLuckyCritWindow> self(this);
    const int32_t opening = m_opening;
    // The window manager gets the window only after its panel has closed, and only if it has not
    // been opened again since.
    Services::CloseUIView(_panel.Get(), [self, opening] {
        GetMoneyLuckyCritWindow* w = self.Get();
        if (w != nullptr && w->m_opening == opening) UIManager::CloseUIWindow(w, true, nullptr, {});
    });
    // The board takes taps again right away, without waiting for the panel's callback.
    Services::SetCanClickExtra(true);
}

void GetMoneyLuckyCritWindow::On_Btn_Close_Clicked(InputUIOnClickEvent*) {
    CloseWindow();
}

bool GetMoneyLuckyCritWindow::OnEscapeActive() {
    // The back key follows the close button's rules. The result is true even when CloseWindow
    // refused, for instance in the first 2 s.
    CloseWindow();
    return true;
}

}  // namespace Pellimorne::App
