/*
 * Presents a reward in two states: a pocket still to be opened by watching an ad, or the amount
 * received. OnOpen reads the amount, the ad flag, a follow-up action and the pocket type from the
 * open parameters and picks the state. Btn_Open sends PaidStep to the cash manager, and once that
 * runs, OnWatchAdsSuccess takes the new amount from NetData and switches to the second state.
 * CloseSelfWinodw hands over the follow-up action and closes after the panel's exit. Callbacks
 * compare m_opening to make sure they belong to the current opening.
 */
#include "app/cash/GetMoneyTakeItWindow.h"

#include <string>

#include "app/cash/CashWindowSupport.h"
#include "app/net/HTTPMsgEvents.h"
#include "app/net/HTTPNetMgr.h"
#include "app/net/NetData.h"
#include "app/net/RefreshUseInfoDataEventArgs.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/views/UIView.h"
#include "framework/content/UniUpdater.h"
#include "framework/core/UtilityText.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {

namespace {

using AppComponent::CashMgr;
using AppComponent::PocketMoneyType;
using Framework::UI::UIManager;
namespace Support = CashWindowSupport;

// std::any_cast matches the exact type only, so both integer widths are tried. A missing parameter
// or another type gives 0.
int32_t IntParam(const std::vector<std::any>& params, size_t i) {
    if (i >= params.size()) return 0;
    if (const auto* v = std::any_cast<int32_t>(&params[i])) return *v;
    if (const auto* v = std::any_cast<int64_t>(&params[i])) return static_cast<int32_t>(*v);
    return 0;
}

bool BoolParam(const std::vector<std::any>& params, size_t i) {
    if (i >= params.size()) return false;
    const auto* v = std::any_cast<bool>(&params[i]);
    return v != nullptr && *v;
}

// A missing or unreadable type counts as LuckPocket, so Btn_Open still has something to do. An
// integer is cast without a range check.
PocketMoneyType TypeParam(const std::vector<std::any>& params, size_t i) {
    if (i >= params.size()) return PocketMoneyType::LuckPocket;
    if (const auto* v = std::any_cast<PocketMoneyType>(&params[i])) return *v;
    if (const auto* v = std::any_cast<int32_t>(&params[i])) return static_cast<PocketMoneyType>(*v);
    return PocketMoneyType::LuckPocket;
}

}  // namespace

void GetMoneyTakeItWindow::OnInit() {
    UIWindowBase::OnInit();
    _panel = GetUIView("Go_Panel");
    // The window manager's close hook of the cash manager's failure step.
    CashMgr::s_closeTakeItWindow = [] {
        // The window is looked up at the time of the call, so the static hook holds no pointer to
        // a window that may be gone.
        if (auto* w = UIManager::GetUI<GetMoneyTakeItWindow>()) w->CloseSelfWinodw();
    };
}

void GetMoneyTakeItWindow::OnOpen() {
    UIWindowBase::OnOpen();
    ResetValues();
    RegisterEvents();
}

void GetMoneyTakeItWindow::ResetValues() {
    ++m_opening;
    // Cleared first, so an action left from an earlier opening cannot run when this one passes
    // none.
    _nextAction = nullptr;
    _goldNum = IntParam(m_OpenUIParams, 0);
    _needAds = BoolParam(m_OpenUIParams, 1);
    if (m_OpenUIParams.size() > 2) {
        // The parameter must hold exactly an Action. A bare lambda in the std::any has a type of
        // its own and would be passed over.
        if (const auto* action = std::any_cast<Action>(&m_OpenUIParams[2])) _nextAction = *action;
    }
    _pocketType = TypeParam(m_OpenUIParams, 3);

    SetActive("Go_RedPocket", _needAds);
    SetActive("Go_GetMoney", !_needAds);
    Support::PlaySound(_needAds ? "Sound_23" : "Sound_22");

    SetActive("Btn_Close", false);
    Engine::Ref<GetMoneyTakeItWindow> self(this);
    const int32_t opening = m_opening;
    Support::PostScale(
        [self, opening] {
            GetMoneyTakeItWindow* w = self.Get();
            // A close already begun keeps the button hidden when the timer fires.
            if (w != nullptr && w->m_opening == opening && !w->_rdyClose)
                w->SetActive("Btn_Close", true);
        },
        2.0f);

    _rdyClose = false;
    SetButtonInteractable("Btn_Open", true);
    if (Engine::UIView* panel = _panel.Get()) panel->Show();
    Support::SetCanClickExtra(false);
    // The banner and native ads of this window have no provider in this configuration.
    CashMgr::Instance()->CheckIfPlayHalfIns();
    // FreshInfo is also the handler of the user-info event and ignores its arguments, so empty
    // ones will do.
    FreshInfo({}, nullptr);
    Support::FireRefreshUseInfoData();
    // The request does not depend on the window and goes out even if it has closed by then. While
    // the window listens, the answer redraws it through FreshInfo.
    Support::PostScale(
        [] { AppComponent::HTTPNetMgr::Instance()->SendUserInfoRequest(nullptr, nullptr); }, 2.0f);

    // Go_dianjianniu is hidden only for a level pocket while the level total is still 0.
    const bool firstLevelPacket =
        _pocketType == PocketMoneyType::LevelPass && NetData::Instance()->TotalLevelNum() <= 0;
    SetActive("Go_dianjianniu", !firstLevelPacket);
}

void GetMoneyTakeItWindow::RegisterEvents() {
    AddOnClickListener("Btn_Open", ClickHandler(this, &GetMoneyTakeItWindow::On_Btn_Open_Clicked));
    AddOnClickListener("Btn_OpenWindows",
                       ClickHandler(this, &GetMoneyTakeItWindow::On_Btn_OpenWindows_Clicked));
    AddOnClickListener("Btn_Close",
                       ClickHandler(this, &GetMoneyTakeItWindow::On_Btn_Close_Clicked));
    AddOnClickListener("Btn_Back", ClickHandler(this, &GetMoneyTakeItWindow::On_Btn_Close_Clicked));
    AddOnClickListener("Btn_WatchAds",
                       ClickHandler(this, &GetMoneyTakeItWindow::On_Btn_WatchAds_Clicked));
    AddEventListener(HTTPMsgReceive_UserInfoEventArgs::EventId(),
                     AppEventHandler(this, &GetMoneyTakeItWindow::FreshInfo));
}

void GetMoneyTakeItWindow::FreshInfo(const std::any&, Framework::Event::AppEventArgs*) {
    CashMgr::Instance()->GetFreshProcess(GetImage("Img_Process"), GetText("Txt_Process"));
    SetText("Txt_GetMoney", std::to_string(_goldNum));
    SetText("Txt_AccountMoney", Framework::Utility::Text::Format(
                                    "当前余额≈{0}元", NetData::Instance()->PlayerAccountMoney()));
}

// Builds the step the cash manager runs after payment. It may come late: a step made in opening 4
// finds 5 after a reopening and returns, so it cannot change the new pocket's amount. It also does
// nothing once a close has begun.
GetMoneyTakeItWindow::Action GetMoneyTakeItWindow::PaidStep() {
    Engine::Ref<GetMoneyTakeItWindow> self(this);
    const int32_t opening = m_opening;
    return [self, opening] {
        GetMoneyTakeItWindow* w = self.Get();
        if (w == nullptr || w->m_opening != opening || w->_rdyClose) return;
        if (w->windowStatus != WindowStatus::Open && w->windowStatus != WindowStatus::OpenAnim)
            return;
        w->OnWatchAdsSuccess();
    };
}

void GetMoneyTakeItWindow::On_Btn_Open_Clicked(InputUIOnClickEvent*) {
    BtnCanClickControl(GetButton("Btn_Open"), 1);
    switch (_pocketType) {
        case PocketMoneyType::LevelPass:
            // The close button appears at once, ahead of its 2 s timer, so the window can be left
            // even if the paid step never runs.
            SetActive("Btn_Close", true);
            CashMgr::Instance()->OnClickWatchTv_TakeIt(PaidStep());
            break;
        case PocketMoneyType::LuckPocket:
            SetActive("Btn_Close", true);
            CashMgr::Instance()->OnClickWatchTv_LuckPocket(PaidStep());
            break;
        default:
            break;
    }
}

void GetMoneyTakeItWindow::OnWatchAdsSuccess() {
    NetData* net = NetData::Instance();
    // The reward is read again after payment and replaces the amount passed at opening. LuckyCrit
    // alone keeps that amount. A level pocket takes GetLevelRewardGold while the level total is 0
    // and GetLevelPocketReward from 1 on.
    switch (_pocketType) {
        case PocketMoneyType::WatchTv:
            _goldNum = net->GetWithDrawAdReward();
            break;
        case PocketMoneyType::LevelPass:
            _goldNum =
                net->TotalLevelNum() <= 0 ? net->GetLevelRewardGold() : net->GetLevelPocketReward();
            break;
        case PocketMoneyType::LuckPocket:
            _goldNum = net->GetLuckPocketReward();
            break;
        case PocketMoneyType::LuckyCrit:
            break;
    }
    Support::FireRefreshUseInfoData();
    FreshInfo({}, nullptr);
    // The same state that an opening without the ad flag starts in.
    SetActive("Go_RedPocket", false);
    SetActive("Go_GetMoney", true);
}

void GetMoneyTakeItWindow::On_Btn_OpenWindows_Clicked(InputUIOnClickEvent*) {
    // The close may be refused by its guard; the lines below run all the same.
    CloseSelfWinodw();
    // If the watch-ads window exists already, a refresh event is enough and no second opening is
    // requested.
    if (UIManager::GetUI(AppComponent::CashWindows::kWatchAds) == nullptr)
        CashMgr::Instance()->OnClickOpen_GetMoneyWatchAdsWindow();
    else
        Support::FireRefreshUseInfoData();
}

void GetMoneyTakeItWindow::On_Btn_Close_Clicked(InputUIOnClickEvent*) {
    CloseSelfWinodw();
}

bool GetMoneyTakeItWindow::CloseShown() {
    Engine::GameObject* close = GetGameObject("Btn_Close");
    return close != nullptr && close->ActiveSelf();
}

void GetMoneyTakeItWindow::CloseSelfWinodw() {
    // Past this guard the code runs once per opening, and so does the follow-up action.
    if (!CloseShown() || windowStatus != WindowStatus::Open || _rdyClose) return;
    if (_nextAction) {
        // The action is moved out and the member set to null, because a move alone does not
        // guarantee an empty member. The updater runs the local copy, which no longer depends on
        // this window.
        Action next = std::move(_nextAction);
        _nextAction = nullptr;
        Framework::UniUpdater::Instance()->ExecuteUpdateAction(
            Framework::UniUpdater::Action([next] { next(); }));
    }
    Support::FireRefreshUseInfoData();
    SetActive("Btn_Close", false);
    _rdyClose = true;
    Engine::Ref<GetMoneyTakeItWindow> self(this);
    const int32_t opening = m_opening;
    CashMgr::Instance()->CloseUIView(_panel.Get(), [self, opening] {
        GetMoneyTakeItWindow* w = self.Get();
        if (w != nullptr && w->m_opening == opening && w->windowStatus == WindowStatus::Open)
            UIManager::CloseUIWindow(w, true, nullptr, {});
    });
    Support::SetCanClickExtra(true);
}

bool GetMoneyTakeItWindow::OnEscapeActive() {
    // While the close button is hidden the key is reported as not handled. After that the result
    // is true even if CloseSelfWinodw refuses because of the window's status.
    if (!CloseShown()) return false;
    CloseSelfWinodw();
    return true;
}

}  // namespace Pellimorne::App
