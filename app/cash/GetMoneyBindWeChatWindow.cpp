/*
 * Runs the WeChat binding prompt. A tap on the bind button goes to CashMgr and leaves the window
 * open; the user-data refresh event, the close button and the back key each lead to
 * CloseSelfWinodw. That method plays the panel's exit and removes the window in a callback, which
 * acts only if the window still exists and is in the same opening.
 */
#include "app/cash/GetMoneyBindWeChatWindow.h"

#include "app/cash/CashMgr.h"
#include "app/cash/CashWindowSupport.h"
#include "app/net/RefreshUseInfoDataEventArgs.h"
#include "engine/GameObject.h"
#include "engine/views/UIView.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {

namespace {
using AppComponent::CashMgr;
namespace Support = CashWindowSupport;
}  // namespace

void GetMoneyBindWeChatWindow::OnInit() {
    UIWindowBase::OnInit();
    _panel = GetUIView("Go_Panel");
}

void GetMoneyBindWeChatWindow::OnOpen() {
    UIWindowBase::OnOpen();
    // Makes exit callbacks from an earlier opening stale, since they compare their stored number
    // with this one.
    ++m_opening;
    _rdyClose = false;
    Support::SetCanClickExtra(false);
    if (Engine::UIView* panel = _panel.Get()) panel->Show();
    AddOnClickListener("Btn_BindWechat",
                       ClickHandler(this, &GetMoneyBindWeChatWindow::On_Btn_BindWechat_Clicked));
    AddOnClickListener("Btn_Close",
                       ClickHandler(this, &GetMoneyBindWeChatWindow::On_Btn_Close_Clicked));
    AddEventListener(RefreshUseInfoDataEventArgs::EventId(),
                     AppEventHandler(this, &GetMoneyBindWeChatWindow::BindCallBack));
}

void GetMoneyBindWeChatWindow::On_Btn_BindWechat_Clicked(InputUIOnClickEvent*) {
    BtnCanClickControl(GetButton("Btn_BindWechat"), 5);
    CashMgr::Instance()->OnClickBindWechat();
}

void GetMoneyBindWeChatWindow::On_Btn_Close_Clicked(InputUIOnClickEvent*) {
    CloseSelfWinodw();
}

// Neither argument is read: any refresh closes the window, whether or not it reports a bound
// account.
void GetMoneyBindWeChatWindow::BindCallBack(const std::any&, Framework::Event::AppEventArgs*) {
    CloseSelfWinodw();
}

void GetMoneyBindWeChatWindow::CloseSelfWinodw() {
    // The template keeps the close button active: this window never shows or hides it.
    Engine::GameObject* close = GetGameObject("Btn_Close");
    // Applies to the refresh event and the back key as well as the tap, as all three come through
    // here. While the opening animation runs the status is not yet Open, so a close request is
    // dropped, not queued.
    if (close == nullptr || !close->ActiveSelf() || windowStatus != WindowStatus::Open || _rdyClose)
        return;
    _rdyClose = true;
    Engine::Ref<GetMoneyBindWeChatWindow> self(this);
    const int32_t opening = m_opening;
    CashMgr::Instance()->CloseUIView(_panel.Get(), [self, opening] {
        GetMoneyBindWeChatWindow* w = self.Get();
        // Checked again because the window may have been destroyed, reopened or closed by other
        // code while the panel was animating.
        if (w == nullptr || w->m_opening != opening || w->windowStatus != WindowStatus::Open)
            return;
        Framework::UI::UIManager::CloseUIWindow(w, true, nullptr, {});
        Support::ReleaseBoardIfNoCashWindow();
    });
}

bool GetMoneyBindWeChatWindow::OnEscapeActive() {
    CloseSelfWinodw();
    return true;
}

}  // namespace Pellimorne::App
