/*
 * Shows the friend and dividend figures held by NetData and passes the two action buttons on to
 * the shared reward services. OnOpen resets the state, draws the figures and binds the buttons and
 * the dividend event, whose answers run FreshInfo again. The close button and the back key meet in
 * CloseWindow, which lets the panel leave before UIManager closes the window. Each opening has its
 * number in m_opening, so a delayed callback from an earlier one does nothing.
 */
#include "app/cash/GetMoneyShareWindow.h"

#include "app/cash/RewardWindowServices.h"
#include "app/net/HTTPMsgEvents.h"
#include "app/net/NetData.h"
#include "engine/GameObject.h"
#include "engine/views/UIView.h"
#include "framework/core/UtilityText.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {

namespace {

using Framework::UI::UIManager;
using Framework::Utility::Text;
namespace Services = RewardWindowServices;

}  // namespace

void GetMoneyShareWindow::OnInit() {
    UIWindowBase::OnInit();
    _panel = GetUIView("Go_Panel");
}

bool GetMoneyShareWindow::IsShowing() const {
    // The enter animation counts as showing, so an answer that arrives during it still redraws the
    // figures.
    return windowStatus == WindowStatus::Open || windowStatus == WindowStatus::OpenAnim;
}

void GetMoneyShareWindow::OnOpen() {
    ++m_opening;
    SetActive("Btn_Close", false);
    Engine::Ref<GetMoneyShareWindow> self(this);
    const int32_t opening = m_opening;
    // The timer may outlast the window or this opening. If opening 1 ends early and opening 2
    // begins, the first timer finds 1 against 2 and leaves the button hidden for the second one's
    // full 2 s.
    Services::PostScale(
        [self, opening] {
            GetMoneyShareWindow* w = self.Get();
            if (w != nullptr && w->m_opening == opening && w->IsShowing())
                w->SetActive("Btn_Close", true);
        },
        2.0f);
    // The object is reused between openings; a flag left set by the last close would make
    // CloseWindow return every time.
    _rdyClose = false;
    Services::SetCanClickExtra(false);
    if (Engine::UIView* panel = _panel.Get()) panel->Show();
    FreshInfo();
    AddOnClickListener("Btn_GetMoney",
                       ClickHandler(this, &GetMoneyShareWindow::On_Btn_GetMoney_Clicked));
    AddOnClickListener("Btn_InviteFriend",
                       ClickHandler(this, &GetMoneyShareWindow::On_Btn_InviteFriend_Clicked));
    AddOnClickListener("Btn_Close", ClickHandler(this, &GetMoneyShareWindow::On_Btn_Close_Clicked));
    AddEventListener(HTTPMsgRecieve_UserFriendDividendEventArgs::EventId(),
                     AppEventHandler(this, &GetMoneyShareWindow::OnDividendEvent));
}

void GetMoneyShareWindow::OnDividendEvent(const std::any&, Framework::Event::AppEventArgs*) {
    if (IsShowing()) FreshInfo();
}

void GetMoneyShareWindow::FreshInfo() {
    NetData* net = NetData::Instance();
    const auto dividend = net->GetWithdraw_dividend_Data();
    SetText("Txt_PlayerFriend", Text::Format("好友人数:{0}", net->GetFriendNum()));
    SetText("Txt_PlayerInviteCode", Text::Format("玩家ID:{0}", net->GetMyInviteCode()));
    // Without dividend data the friends' total reads 0, while the three amounts below stay blank.
    SetText("Txt_FriendGetMoney",
            Text::Format("好友累计提现:{0}元", dividend ? dividend->friend_withdraw_amount : "0"));
    SetText("Txt_TotalMoney", dividend ? dividend->total_money : "");
    SetText("Txt_HasGetMoney", dividend ? dividend->has_withdraw_amount : "");
    SetText("Txt_CanGetMoney", dividend ? dividend->balance : "");
}

void GetMoneyShareWindow::On_Btn_GetMoney_Clicked(InputUIOnClickEvent* e) {
    BtnCanClickControl(e, 1.0f);
    Services::OnClickUserDividendGetMoney();
}

void GetMoneyShareWindow::On_Btn_InviteFriend_Clicked(InputUIOnClickEvent* e) {
    BtnCanClickControl(e, 1.0f);
    Services::OnClickInviteFriend();
}

void GetMoneyShareWindow::CloseWindow() {
    Engine::GameObject* close = GetGameObject("Btn_Close");
    // The hidden button blocks the back key too, so neither way closes the window in its first 2
    // s. _rdyClose turns away a second request during the exit.
    if (close == nullptr || !close->ActiveSelf() || windowStatus != WindowStatus::Open || _rdyClose)
        return;
    close->SetActive(false);
    _rdyClose = true;
    Engine::Ref<GetMoneyShareWindow> self(this);
    const int32_t opening = m_opening;
    Services::CloseUIView(_panel.Get(), [self, opening] {
        GetMoneyShareWindow* w = self.Get();
        if (w != nullptr && w->m_opening == opening) UIManager::CloseUIWindow(w, true, nullptr, {});
    });
    // Taps are given back right after the exit is started, not in its callback.
    Services::SetCanClickExtra(true);
}

void GetMoneyShareWindow::On_Btn_Close_Clicked(InputUIOnClickEvent*) {
    CloseWindow();
}

bool GetMoneyShareWindow::OnEscapeActive() {
    CloseWindow();
    // The result is true even when CloseWindow refused, so it does not tell whether the window is
    // closing.
    return true;
}

}  // namespace Pellimorne::App
