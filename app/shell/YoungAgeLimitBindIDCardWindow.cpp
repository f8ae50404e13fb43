/*
 * Runs the real-name form from explanation to outcome. OnOpen resets the panels and reads the
 * parameters; a press of the check button then shows the missing-input hint, shows the
 * wrong-result panel, or sends the binding request. Timer and request callbacks can arrive after
 * the window has closed or reopened, so they go through a reference and an opening number before
 * touching it. The done button on the success side closes the window where that is allowed and
 * runs the next step.
 */
#include "app/shell/YoungAgeLimitBindIDCardWindow.h"

#include <memory>

#include "app/shell/AppBoot.h"
#include "app/shell/AppHooks.h"
#include "app/shell/TimerComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/views/UIView.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {

namespace {
// Shared by the check button's pause and the missing-input hint, so both are given the same length
// of time.
constexpr float kNotInputSeconds = 1.0f;
}  // namespace

void YoungAgeLimitBindIDCardWindow::OnInit() {
    UIDoozyWindowBase::OnInit();
}

void YoungAgeLimitBindIDCardWindow::OnOpen() {
    UIDoozyWindowBase::OnOpen();
    // The manager drops a window's listeners when it closes: register them at every opening.
    using W = YoungAgeLimitBindIDCardWindow;
    AddOnClickListener("Btn_Close", ClickHandler(this, &W::On_Btn_Close_Clicked));
    AddOnClickListener("Btn_Check", ClickHandler(this, &W::On_Btn_Check_Clicked));
    AddOnClickListener("Btn_CheckDone", ClickHandler(this, &W::On_Btn_CheckDone_Clicked));
    AddOnClickListener("Btn_OpenNameInput", ClickHandler(this, &W::On_Btn_OpenNameInput_Clicked));
    AddOnClickListener("Btn_WrongBack", ClickHandler(this, &W::On_Btn_WrongBack_Clicked));
    ++m_opening;
    // Has to be reset here: the answer to a request sent under opening 1 no longer matches once
    // the window is at opening 2, so it will not clear the flag itself.
    m_binding = false;
    if (Engine::UIView* card = GetUIView("Go_Card")) card->Show();
    SetActive("Go_RealNameInput", false);
    SetActive("Go_RealNameNotice", true);
    SetActive("Go_NotInput", false);
    SetActive("Go_RightResult", false);
    SetActive("Go_WrongResult", false);
    _isInGame = false;
    // Defaults come first, and each parameter is read on its own: a missing or mistyped one leaves
    // its default and doesn't affect the other.
    _OnNextStep = nullptr;
    if (!m_OpenUIParams.empty()) {
        if (const bool* inGame = std::any_cast<bool>(&m_OpenUIParams[0])) _isInGame = *inGame;
    }
    if (m_OpenUIParams.size() > 1) {
        if (const auto* next = std::any_cast<YoungAgeMgr::Action>(&m_OpenUIParams[1]))
            _OnNextStep = *next;
    }
    SetInputText("Input_ID", "");
    SetInputText("Input_Name", "");
    // A successful binding leaves this button disabled, and so does a request overtaken by a new
    // opening.
    SetButtonInteractable("Btn_Check", true);
    SetActive("Btn_Close", _isInGame);
    // Held off while the form covers the game; CloseSelf turns it on again.
    if (_isInGame) AppHooks::Play()->SetCanClickExtra(false);
}

// A missing field reads as empty, so the check handler treats it like a blank entry.
std::string YoungAgeLimitBindIDCardWindow::InputText(const std::string& name) {
    Engine::InputField* field = GetInputField(name);
    return field != nullptr ? YoungAgeMgr::Trim(field->GetText()) : std::string();
}

void YoungAgeLimitBindIDCardWindow::On_Btn_OpenNameInput_Clicked(InputUIOnClickEvent*) {
    SetActive("Go_RealNameNotice", false);
    SetActive("Go_RealNameInput", true);
}

void YoungAgeLimitBindIDCardWindow::ShowWrong(const std::string& text) {
    SetText("Txt_WrongDesc", text);
    SetActive("Go_WrongResult", true);
}

void YoungAgeLimitBindIDCardWindow::On_Btn_Check_Clicked(InputUIOnClickEvent*) {
    if (m_binding) return;
    // What is sent is what was checked: blanks around either value are dropped.
    const std::string name = InputText("Input_Name");
    const std::string id = InputText("Input_ID");
    if (name.empty() || id.empty()) {
        SetActive("Go_NotInput", true);
        BtnCanClickControl(GetButton("Btn_Check"), kNotInputSeconds);
        // The number is copied now, so the timer of an earlier opening can't hide a hint shown in
        // a later one.
        const int32_t opening = m_opening;
        Engine::Ref<YoungAgeLimitBindIDCardWindow> self(this);
        if (auto* timer = AppComponent::AppBoot::Timer()) {
            timer->Post2Scale(Framework::Timer::TimerCallback([self, opening](int32_t) {
                                  if (auto* w = self.Get(); w && w->m_opening == opening)
                                      w->SetActive("Go_NotInput", false);
                              }),
                              kNotInputSeconds);
        }
        return;
    }
    // Comes before the request state is set, so a malformed number leaves the button usable and
    // costs no request.
    if (!YoungAgeMgr::IsIdCardValidOffline(id)) {
        ShowWrong(kOfflineWrongText);
        return;
    }
    m_binding = true;
    SetButtonInteractable("Btn_Check", false);
    const int32_t opening = m_opening;
    Engine::Ref<YoungAgeLimitBindIDCardWindow> self(this);
    // Gives the window only if it still exists and is in the opening that sent the request,
    // otherwise null. Both answers below use it before changing any panel.
    auto live = [self, opening]() -> YoungAgeLimitBindIDCardWindow* {
        YoungAgeLimitBindIDCardWindow* w = self.Get();
        return w != nullptr && w->m_opening == opening ? w : nullptr;
    };
    AppHooks::Net()->SendTask_YoungAgeLimit_PostRequest(
        [live] {
            // Stands outside the window check because the account is bound even if the form has
            // since closed or reopened.
            AppHooks::Play()->OnRealNameBound();
            if (auto* w = live()) {
                w->m_binding = false;
                w->SetActive("Go_RightResult", true);
            }
        },
        [live](const std::string& text) {
            if (auto* w = live()) {
                w->m_binding = false;
                // Lets the player correct the entry and send it again after going back from the
                // wrong-result panel.
                w->SetButtonInteractable("Btn_Check", true);
                w->ShowWrong(text);
            }
        },
        name, id);
}

void YoungAgeLimitBindIDCardWindow::On_Btn_WrongBack_Clicked(InputUIOnClickEvent*) {
    SetActive("Go_WrongResult", false);
}

void YoungAgeLimitBindIDCardWindow::On_Btn_CheckDone_Clicked(InputUIOnClickEvent*) {
    // Copied before closing, so the step doesn't depend on the member afterwards. Outside the game
    // CloseSelf returns at once, and the step runs with this window still open.
    YoungAgeMgr::Action next = _OnNextStep;
    CloseSelf();
    if (next) next();
}

void YoungAgeLimitBindIDCardWindow::On_Btn_Close_Clicked(InputUIOnClickEvent*) {
    CloseSelf();
}

bool YoungAgeLimitBindIDCardWindow::OnEscapeActive() {
    CloseSelf();
    return true;
}

void YoungAgeLimitBindIDCardWindow::CloseSelf() {
    if (!_isInGame) return;
    Engine::GameObject* close = GetGameObject("Btn_Close");
    if (close == nullptr || !close->ActiveSelf()) return;
    // A further press or back key while the window is already closing stops here, so the play
    // hooks below run once per close.
    if (windowStatus != WindowStatus::Open) return;
    AppHooks::Play()->SetCanClickExtra(true);
    AppHooks::Play()->TryOpenNormalCountDown();
    Framework::UI::UIManager::CloseUIWindow(this, true, nullptr, {});
}

}  // namespace Pellimorne::App
