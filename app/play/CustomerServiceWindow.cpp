/*
 * Runs the two-step customer service window and two simpler windows with one panel each. Copying
 * the account name in step 1 switches the first window to step 2, and both its close buttons and
 * escape go through CloseSelfWinodw, which hides the visible step before the window closes. Its
 * click listeners are added on opening and removed on closing. The other two windows close
 * themselves directly from their buttons.
 */
#include "app/play/CustomerServiceWindow.h"

#include "app/play/GameMgr.h"
#include "app/play/ShellWindowServices.h"
#include "engine/GameObject.h"
#include "engine/native/Clipboard.h"
#include "engine/views/UIView.h"
#include "framework/ui/FloatMessage.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {

using Framework::UI::UIManager;

void CustomerServiceWindow::OnInit() {
    UIDoozyWindowBase::OnInit();
    _step1 = GetUIView("Go_step1");
    _step2 = GetUIView("Go_step2");
}

void CustomerServiceWindow::OnOpen() {
    UIDoozyWindowBase::OnOpen();
    ResetValues();
    RegisterEvents();
}

void CustomerServiceWindow::ResetValues() {
    if (GameMgr* level = GameMgr::Instance(); level && level->CanClick()) level->SetCanClick(false);
    // A pooled window opens at step 1 again.
    SetActive("Go_step1", true);
    // Comes after the activation above, as step 1 may have been left inactive by a copy during the
    // previous opening.
    if (Engine::UIView* step1 = _step1.Get()) step1->Show();
}

void CustomerServiceWindow::RegisterEvents() {
    AddOnClickListener("Btn_CloseStep1",
                       ClickHandler(this, &CustomerServiceWindow::On_Btn_CloseStep1_Clicked));
    AddOnClickListener("Btn_CloseStep2",
                       ClickHandler(this, &CustomerServiceWindow::On_Btn_CloseStep2_Clicked));
    AddOnClickListener("Btn_Copy", ClickHandler(this, &CustomerServiceWindow::On_Btn_Copy_Clicked));
}

// Mirrors RegisterEvents entry by entry; a button added there needs its counterpart here, because
// the pooled window registers again at its next opening.
void CustomerServiceWindow::OnClose() {
    RemoveOnClickListener("Btn_CloseStep1",
                          ClickHandler(this, &CustomerServiceWindow::On_Btn_CloseStep1_Clicked));
    RemoveOnClickListener("Btn_CloseStep2",
                          ClickHandler(this, &CustomerServiceWindow::On_Btn_CloseStep2_Clicked));
    RemoveOnClickListener("Btn_Copy",
                          ClickHandler(this, &CustomerServiceWindow::On_Btn_Copy_Clicked));
}

void CustomerServiceWindow::On_Btn_Copy_Clicked(InputUIOnClickEvent*) {
    Engine::Clipboard::SetText(kAccountName);
    Framework::UI::FloatMessage::Show("公众号消息已复制到剪贴板", 2);
    if (Engine::UIView* step1 = _step1.Get()) step1->Hide();
    // Deactivated as well as hidden, since CloseSelfWinodw takes step 2 for the visible one only
    // when Go_step1 is inactive or absent.
    SetActive("Go_step1", false);
    if (Engine::UIView* step2 = _step2.Get()) step2->Show();
}

void CustomerServiceWindow::CloseSelfWinodw() {
    if (windowStatus != WindowStatus::Open) return;
    Engine::GameObject* step1 = GetGameObject("Go_step1");
    Engine::UIView* visible = step1 != nullptr && step1->ActiveSelf() ? _step1.Get() : _step2.Get();
    // The close runs later, so the callback holds a Ref instead of a bare this and does nothing if
    // the window is gone by then.
    ShellWindowServices::CloseUIView(visible, [self = Engine::Ref<CustomerServiceWindow>(this)] {
        if (CustomerServiceWindow* window = self.Get())
            UIManager::CloseUIWindow(window, true, nullptr, {});
    });
}

// Returns true even when the window is not in the Open status and CloseSelfWinodw has done
// nothing.
bool CustomerServiceWindow::OnEscapeActive() {
    CloseSelfWinodw();
    return true;
}

void CustomerServiceWindow::On_Btn_CloseStep1_Clicked(InputUIOnClickEvent*) {
    CloseSelfWinodw();
}

void CustomerServiceWindow::On_Btn_CloseStep2_Clicked(InputUIOnClickEvent*) {
    CloseSelfWinodw();
}

// Looks its panel up at each opening instead of keeping a reference from OnInit. The contact and
// question handlers are empty, so only Btn_Close has an effect.
void ContackUsWindow::OnOpen() {
    UIDoozyWindowBase::OnOpen();
    if (Engine::UIView* panel = GetUIView("Go_Panel")) panel->Show();
    AddOnClickListener("Btn_Close", ClickHandler(this, &ContackUsWindow::On_Btn_Close_Clicked));
    AddOnClickListener("Btn_Contack", ClickHandler(this, &ContackUsWindow::On_Btn_Contack_Clicked));
    AddOnClickListener("Btn_Question",
                       ClickHandler(this, &ContackUsWindow::On_Btn_Question_Clicked));
}

void ContackUsWindow::On_Btn_Close_Clicked(InputUIOnClickEvent*) {
    UIManager::CloseUIWindow(this, true, nullptr, {});
}

// Both escape overrides of this window return false, so the player leaves through one of the two
// buttons registered here.
void OpenNotifySettingWindow::OnOpen() {
    UIDoozyWindowBase::OnOpen();
    if (Engine::UIView* panel = GetUIView("Go_Panel")) panel->Show();
    AddOnClickListener("Btn_Close",
                       ClickHandler(this, &OpenNotifySettingWindow::On_Btn_Close_Clicked));
    AddOnClickListener("Btn_GoSetting",
                       ClickHandler(this, &OpenNotifySettingWindow::On_Btn_GoSetting_Clicked));
}

void OpenNotifySettingWindow::On_Btn_Close_Clicked(InputUIOnClickEvent*) {
    UIManager::CloseUIWindow(this, true, nullptr, {});
}

void OpenNotifySettingWindow::On_Btn_GoSetting_Clicked(InputUIOnClickEvent*) {
    UIManager::CloseUIWindow(this, true, nullptr, {});
}

}  // namespace Pellimorne::App
