/*
 * Shows one of three notices, chosen from the gate's age result and from whether the opener passed
 * an action. Too young gives the refusal; otherwise an action gives the continue notice and no
 * action gives the time notice. The gate must therefore hold its latest answer before this window
 * opens. The continue button hands the action to the close callback, while the other two buttons
 * quit.
 */
#include "app/shell/YoungAgeLimitWindow.h"

#include "engine/Application.h"
#include "engine/views/UIView.h"
#include "framework/core/UtilityText.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {

namespace {

void QuitApp() {
    Engine::Application::Quit();
}

}  // namespace

void YoungAgeLimitWindow::OnInit() {
    UIDoozyWindowBase::OnInit();
}

void YoungAgeLimitWindow::OnOpen() {
    UIDoozyWindowBase::OnOpen();
    // The manager drops a window's listeners when it closes: register them at every opening.
    AddOnClickListener("Btn_Age16LimitOk",
                       ClickHandler(this, &YoungAgeLimitWindow::On_Btn_Age16LimitOk_Clicked));
    AddOnClickListener("Btn_Age8LimitOk",
                       ClickHandler(this, &YoungAgeLimitWindow::On_Btn_Age8LimitOk_Clicked));
    AddOnClickListener("Btn_timeLimitOk",
                       ClickHandler(this, &YoungAgeLimitWindow::On_Btn_timeLimitOk_Clicked));
    if (Engine::UIView* card = GetUIView("Go_Card")) card->Show();
    // Without this, an action from an earlier opening would turn a time notice into a continue
    // notice.
    _toDoNextAction = nullptr;
    if (!m_OpenUIParams.empty()) {
        if (const auto* action = std::any_cast<YoungAgeMgr::Action>(&m_OpenUIParams[0]))
            _toDoNextAction = *action;
    }
    const YoungAgeMgr* gate = YoungAgeMgr::Instance();
    // A press on the continue notice disables this button, so a reopened window has to enable it
    // again.
    SetButtonInteractable("Btn_Age16LimitOk", true);
    if (!gate->IsNotEnoughAge()) {
        SetActive("Go_Age8Limit", false);
        // These two conditions are opposites, so one of the two panels shows and the other hides.
        SetActive("Go_Age16Limit", static_cast<bool>(_toDoNextAction));
        SetActive("Go_TimeLimitPanel", !_toDoNextAction);
    } else {
        SetText("Txt_8Desc", Framework::Utility::Text::Format(kRefusalText, gate->AgeLimit));
        SetActive("Go_Age8Limit", true);
        SetActive("Go_Age16Limit", false);
        SetActive("Go_TimeLimitPanel", false);
    }
}

void YoungAgeLimitWindow::On_Btn_Age16LimitOk_Clicked(InputUIOnClickEvent*) {
    // One pass per notice: a second press during the close would start play twice.
    SetButtonInteractable("Btn_Age16LimitOk", false);
    // Taken out of the member and captured by value, so the callback doesn't read the window's
    // state when it runs.
    YoungAgeMgr::Action next = std::move(_toDoNextAction);
    _toDoNextAction = nullptr;
    Framework::UI::UIManager::CloseUIWindow(
        this, true,
        Framework::UI::UICallBack(
            [next](Framework::UI::UIWindowBase*, const std::vector<std::any>&) {
                if (next) next();
            }),
        {});
}

void YoungAgeLimitWindow::On_Btn_Age8LimitOk_Clicked(InputUIOnClickEvent*) {
    QuitApp();
}

void YoungAgeLimitWindow::On_Btn_timeLimitOk_Clicked(InputUIOnClickEvent*) {
    QuitApp();
}

}  // namespace Pellimorne::App
