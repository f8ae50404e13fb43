/*
 * Sends a typed invite code to the server and closes the form when the server accepts it. OnOpen
 * raises a counter, and both the request and the panel's closing step carry the value they began
 * with, so neither can close a later opening of the same window. The close button, the escape
 * action and a successful answer meet in CloseWindow, which first hands the panel to the closing
 * service and closes the window itself in the callback.
 */
#include "app/cash/InputInviteCodeWindow.h"

#include "app/cash/RewardWindowServices.h"
#include "app/net/HTTPMsgEvents.h"
#include "app/net/HTTPNetMgr.h"
#include "app/shell/AppBoot.h"
#include "app/shell/EventComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/views/UIView.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {

namespace {

using AppComponent::AppBoot;
using Framework::UI::UIManager;
namespace Services = RewardWindowServices;

}  // namespace

void InputInviteCodeWindow::OnInit() {
    UIDoozyWindowBase::OnInit();
    _panel = GetUIView("Go_Panel");
}

void InputInviteCodeWindow::OnOpen() {
    UIDoozyWindowBase::OnOpen();
    ++m_opening;
    if (Engine::UIView* panel = _panel.Get()) panel->Show();
    if (Engine::Button* close = GetButton("Btn_Close"))
        close->onClick += Engine::Delegate<void()>(this, &InputInviteCodeWindow::OnClickClose);
    if (Engine::Button* bind = GetButton("Btn_BindInvite"))
        bind->onClick += Engine::Delegate<void()>(this, &InputInviteCodeWindow::OnClickBindInvite);
}

// The delegates name the same object and method pairs as in OnOpen; left in place, they would be
// added a second time when the window opens again.
void InputInviteCodeWindow::OnClose() {
    if (Engine::Button* close = GetButton("Btn_Close"))
        close->onClick -= Engine::Delegate<void()>(this, &InputInviteCodeWindow::OnClickClose);
    if (Engine::Button* bind = GetButton("Btn_BindInvite"))
        bind->onClick -= Engine::Delegate<void()>(this, &InputInviteCodeWindow::OnClickBindInvite);
}

void InputInviteCodeWindow::OnClickBindInvite() {
    Services::BtnClickDelay(GetButton("Btn_BindInvite"), 1.0f);
    Engine::InputField* input = GetInputField("Input_InviteCode");
    const std::string code = input ? input->GetText() : std::string();
    // The answer may come after the window is gone, so the callback tests this reference before it
    // uses the window.
    Engine::Ref<InputInviteCodeWindow> self(this);
    const int32_t opening = m_opening;
    AppComponent::HTTPNetMgr::Instance()->SendUserInviteRequest(
        code,
        [self, opening] {
            if (InputInviteCodeWindow* w = self.Get()) w->OnBindSuccess(opening);
        },
        [](const std::string& error) { Services::Toast(error); });
}

void InputInviteCodeWindow::OnBindSuccess(int32_t opening) {
    // A request sent in opening 1 and answered in opening 2 closes nothing, yet the event below
    // still fires, since the code was accepted either way.
    if (opening == m_opening) CloseWindow();
    if (auto* events = AppBoot::Event())
        events->Fire(this, FreshInviteContributionEventArgs::Create());
}

void InputInviteCodeWindow::OnClickClose() {
    CloseWindow();
}

void InputInviteCodeWindow::CloseWindow() {
    if (windowStatus != WindowStatus::Open) return;
    Engine::Ref<InputInviteCodeWindow> self(this);
    const int32_t opening = m_opening;
    Services::CloseUIView(_panel.Get(), [self, opening] {
        InputInviteCodeWindow* w = self.Get();
        if (w != nullptr && w->m_opening == opening) UIManager::CloseUIWindow(w, true, nullptr, {});
    });
}

bool InputInviteCodeWindow::OnEscapeActive() {
    CloseWindow();
    return true;
}

}  // namespace Pellimorne::App
