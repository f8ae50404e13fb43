/*
 * Fills the update prompt from its open parameters and answers its two buttons. The forced flag
 * chooses between the short panel without a decline button and the long one with it. Updating runs
 * the caller's action and leaves the window open, while declining closes it. The extra clicks are
 * turned off shortly after opening and on again when the window closes itself.
 */
#include "app/shell/UpdateGameVersionWindow.h"

#include <string>

#include "app/shell/SystemWindowHooks.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/views/UIView.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {

namespace {

// An open parameter shown as text: whatever text object was passed.
std::string AsText(const std::vector<std::any>& params, size_t i) {
    if (i >= params.size()) return {};
    // any_cast needs the exact type, so a string literal, stored as const char*, takes the second
    // try.
    if (const auto* s = std::any_cast<std::string>(&params[i])) return *s;
    if (const auto* c = std::any_cast<const char*>(&params[i])) return *c;
    return {};
}

template <class T>
T Param(const std::vector<std::any>& params, size_t i) {
    // A missing parameter or one of another type gives T's default: an int 1 passed as the flag
    // reads as false, an absent action is empty.
    if (i < params.size())
        if (const auto* v = std::any_cast<T>(&params[i])) return *v;
    return T();
}

void ShowNode(Engine::GameObject* go, bool active) {
    if (go != nullptr) go->SetActive(active);
}

}  // namespace

void UpdateGameVersionWindow::OnInit() {
    UIDoozyWindowBase::OnInit();
}

void UpdateGameVersionWindow::OnOpen() {
    UIDoozyWindowBase::OnOpen();
    if (Engine::UIView* panel = GetUIView("Go_Panel")) panel->Show();
    // The delayed calls can fire after the window is gone, so they ask this reference for it and
    // do nothing when it gives null.
    Engine::Ref<UpdateGameVersionWindow> self(this);
    Engine::Tweens::DelayedCall(
        0.1f,
        [self] {
            if (UpdateGameVersionWindow* w = self.Get()) w->GetTransform()->SetAsLastSibling();
        },
        false);
    Engine::Tweens::DelayedCall(
        0.3f,
        [self] {
            if (self.Get() != nullptr) SystemWindowHooks::CanClickExtra(false);
        },
        false);
    _isForceUpdate = Param<bool>(m_OpenUIParams, 2);
    _openUpdate = Param<Action>(m_OpenUIParams, 3);
    _shutDown = Param<Action>(m_OpenUIParams, 4);
    ShowNode(GetGameObject("Img_ShortPanel"), _isForceUpdate);
    ShowNode(GetGameObject("Img_LongPanel"), !_isForceUpdate);
    ShowNode(GetGameObject("Btn_NoUpdate"), !_isForceUpdate);
    SetText("Txt_Title", AsText(m_OpenUIParams, 0));
    SetText("Txt_Desc", AsText(m_OpenUIParams, 1));
    AddOnClickListener("Btn_Update",
                       ClickHandler(this, &UpdateGameVersionWindow::On_Btn_Update_Clicked));
    AddOnClickListener("Btn_NoUpdate",
                       ClickHandler(this, &UpdateGameVersionWindow::On_Btn_NoUpdate_Clicked));
}

void UpdateGameVersionWindow::On_Btn_Update_Clicked(InputUIOnClickEvent*) {
    // Locked for a second before the action runs, so a quick second tap does not start it twice.
    BtnCanClickControl(GetButton("Btn_Update"), 1);
    if (_openUpdate) _openUpdate();
}

void UpdateGameVersionWindow::On_Btn_NoUpdate_Clicked(InputUIOnClickEvent*) {
    BtnCanClickControl(GetButton("Btn_NoUpdate"), 1);
    CloseSelfWinodw();
}

void UpdateGameVersionWindow::CloseSelfWinodw() {
    // Clicks are given back before the close, and the count-down is started only after the close
    // has been requested.
    SystemWindowHooks::CanClickExtra(true);
    Framework::UI::UIManager::CloseUIWindow(this, true, nullptr, {});
    SystemWindowHooks::NormalCountDown();
}

}  // namespace Pellimorne::App
