/*
 * Drives two windows that frame a web page: each takes its title from the first open parameter and
 * shows its panel. The close button and the back key share one handler per window, which first
 * closes the page through a hook and then asks the manager to close the frame. The second window
 * also passes share and rename calls on to hooks.
 */
#include "app/shell/XieyiWindow.h"

#include <string>

#include "app/shell/SystemWindowHooks.h"
#include "engine/ui/Button.h"
#include "engine/views/UIView.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {

using Framework::UI::UIManager;

namespace {
// A std::any matches only the exact stored type, so a std::string and a string literal, held as
// const char*, are tried separately. No parameter, or one of another type, gives an empty title.
std::string TitleOf(const std::vector<std::any>& params) {
    if (params.empty()) return {};
    if (const auto* s = std::any_cast<std::string>(&params[0])) return *s;
    if (const auto* c = std::any_cast<const char*>(&params[0])) return *c;
    return {};
}
}  // namespace

void XieyiWindow::OnInit() {
    UIDoozyWindowBase::OnInit();
}

void XieyiWindow::OnOpen() {
    UIDoozyWindowBase::OnOpen();
    if (Engine::UIView* panel = GetUIView("Go_Panel")) panel->Show();
    SetText("Txt_title", TitleOf(m_OpenUIParams));
    AddOnClickListener("Btn_close", ClickHandler(this, &XieyiWindow::OnCloseBtnClick), "Btn_close");
}

void XieyiWindow::OnCloseBtnClick(InputUIOnClickEvent*) {
    // The hook runs whether or not the manager still finds the window below, so the page is told
    // to close in either case.
    SystemWindowHooks::Call(SystemWindowHooks::CloseUrlInternal);
    if (UIManager::GetUI("XieyiWindow") != nullptr)
        UIManager::CloseUIWindow(this, true, nullptr, {});
}

bool XieyiWindow::OnEscapeActive() {
    // The handler doesn't use its event, so null will do here. Returning true reports the key as
    // handled.
    OnCloseBtnClick(nullptr);
    return true;
}

void WebBroserWindow::OnInit() {
    UIDoozyWindowBase::OnInit();
}

void WebBroserWindow::OnOpen() {
    UIDoozyWindowBase::OnOpen();
    if (Engine::UIView* panel = GetUIView("Go_Panel")) panel->Show();
    SetText("Txt_title", TitleOf(m_OpenUIParams));
    if (Engine::Button* close = GetButton("Btn_close"))
        AddOnClickListener(close, ClickHandler(this, &WebBroserWindow::OnCloseBtnClick));
}

void WebBroserWindow::OnClose() {
    // Takes back the listener that OnOpen adds, naming the same object and method.
    RemoveOnClickListener("Btn_close", ClickHandler(this, &WebBroserWindow::OnCloseBtnClick));
}

void WebBroserWindow::OnCloseBtnClick(InputUIOnClickEvent*) {
    SystemWindowHooks::Call(SystemWindowHooks::CloseUrlInternal);
    UIManager::CloseUIWindow(this, true, nullptr, {});
}

bool WebBroserWindow::OnEscapeActive() {
    OnCloseBtnClick(nullptr);
    return true;
}

void WebBroserWindow::OnClickShare() {
    ShareGame();
}

void WebBroserWindow::ShareGame() {
    SystemWindowHooks::Call(SystemWindowHooks::TempHide);
}

void WebBroserWindow::OnChangeName() {
    SystemWindowHooks::Call(SystemWindowHooks::SendGameRankUserRequest);
}

}  // namespace Pellimorne::App
