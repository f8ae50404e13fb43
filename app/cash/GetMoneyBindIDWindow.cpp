/*
 * Runs the ID card dialog from opening to animated close. The check button hands both inputs to
 * CashMgr, whose success callback leads to OnBindSuccess; that, the close button and the back key
 * all end in CloseSelfWinodw. Late callbacks are filtered by a weak Ref and the opening number,
 * and _rdyClose lets a close start only once per opening.
 */
#include "app/cash/GetMoneyBindIDWindow.h"

#include "app/cash/CashMgr.h"
#include "app/cash/CashWindowSupport.h"
#include "engine/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/views/UIView.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {

namespace {
using AppComponent::CashMgr;
namespace Support = CashWindowSupport;

// A missing field reads as empty text, so the caller needs no null check.
std::string InputText(Engine::InputField* field) {
    return field != nullptr ? field->GetText() : std::string();
}
}  // namespace

void GetMoneyBindIDWindow::OnInit() {
    UIWindowBase::OnInit();
    _panel = GetUIView("Go_Panel");
}

void GetMoneyBindIDWindow::OnOpen() {
    UIWindowBase::OnOpen();
    // Numbers this opening for the callbacks. One created in opening 1 still holds 1 when the
    // window is reopened and the count is 2, so it is ignored.
    ++m_opening;
    if (Engine::UIView* panel = _panel.Get()) panel->Show();
    _rdyClose = false;
    Support::SetCanClickExtra(false);
    AddOnClickListener("Btn_Check",
                       ClickHandler(this, &GetMoneyBindIDWindow::On_Btn_Check_Clicked));
    AddOnClickListener("Btn_Close",
                       ClickHandler(this, &GetMoneyBindIDWindow::On_Btn_Close_Clicked));
}

void GetMoneyBindIDWindow::On_Btn_Check_Clicked(InputUIOnClickEvent*) {
    BtnCanClickControl(GetButton("Btn_Check"), 5);
    Engine::Ref<GetMoneyBindIDWindow> self(this);
    const int32_t opening = m_opening;
    // A binding answered after the window closed, or for an earlier opening, closes nothing.
    CashMgr::Instance()->OnClickBindIDCard(InputText(GetInputField("Input_Name")),
                                           InputText(GetInputField("Input_ID")), [self, opening] {
                                               GetMoneyBindIDWindow* w = self.Get();
                                               if (w != nullptr && w->m_opening == opening)
                                                   w->OnBindSuccess();
                                           });
}

void GetMoneyBindIDWindow::OnBindSuccess() {
    // The answer may arrive while the panel is already closing; then there is neither a toast nor
    // a second close.
    if (windowStatus != WindowStatus::Open || _rdyClose) return;
    Support::Toast("身份证绑定成功");
    CloseSelfWinodw();
}

void GetMoneyBindIDWindow::On_Btn_Close_Clicked(InputUIOnClickEvent*) {
    CloseSelfWinodw();
}

void GetMoneyBindIDWindow::CloseSelfWinodw() {
    if (windowStatus != WindowStatus::Open || _rdyClose) return;
    // Set before the animation starts, because the status stays Open until the callback below;
    // without it a second tap would start another close.
    _rdyClose = true;
    Engine::Ref<GetMoneyBindIDWindow> self(this);
    const int32_t opening = m_opening;
    CashMgr::Instance()->CloseUIView(_panel.Get(), [self, opening] {
        GetMoneyBindIDWindow* w = self.Get();
        if (w == nullptr || w->m_opening != opening || w->windowStatus != WindowStatus::Open)
            return;
        Framework::UI::UIManager::CloseUIWindow(w, true, nullptr, {});
        // If the withdrawal window is still open beneath, this leaves the board held off.
        Support::ReleaseBoardIfNoCashWindow();
    });
}

bool GetMoneyBindIDWindow::OnEscapeActive() {
    // The key press is reported as handled even when the guard refuses the close.
    CloseSelfWinodw();
    return true;
}

}  // namespace Pellimorne::App
