/*
 * Binds the four buttons of the consent window at each opening and turns each press into its
 * effect. OnOpen must come before a press, since it both takes the opener's action and registers
 * the handlers. Agreeing stores the consent, reports it, hides the window and then queues the
 * action, in that order. The two agreement links report the press and leave showing the page to a
 * system window hook.
 */
#include "app/shell/UserPrivacyAgreeWindow.h"

#include "app/shell/AppBoot.h"
#include "app/shell/AppData.h"
#include "app/shell/ComponentBoot.h"
#include "app/shell/DataAnalyzeComponent.h"
#include "app/shell/SystemWindowHooks.h"
#include "engine/GameObject.h"
#include "framework/content/UniUpdater.h"

namespace Pellimorne::App {

using AppComponent::AppBoot;

namespace {
void Report(const char* eventId) {
    if (AppBoot::DataAnalyze() != nullptr) AppBoot::DataAnalyze()->CustomEventCount(eventId);
}
}  // namespace

void UserPrivacyAgreeWindow::OnInit() {
    UIWindowBase::OnInit();
}

void UserPrivacyAgreeWindow::OnOpen() {
    UIWindowBase::OnOpen();
    // Cleared first, so an opening without an action, or with a first parameter of another type,
    // can't run the one left by an earlier opening. The pointer form of any_cast gives null on a
    // mismatch instead of throwing.
    OnAgreeBtnClickAction = Action();
    if (!m_OpenUIParams.empty()) {
        if (const auto* action = std::any_cast<Action>(&m_OpenUIParams[0]))
            OnAgreeBtnClickAction = *action;
    }
    AddOnClickListener("Btn_Agree",
                       ClickHandler(this, &UserPrivacyAgreeWindow::On_Btn_Agree_Clicked));
    AddOnClickListener("Btn_DisAgree",
                       ClickHandler(this, &UserPrivacyAgreeWindow::On_Btn_DisAgree_Clicked));
    AddOnClickListener("Btn_privacyXieyi",
                       ClickHandler(this, &UserPrivacyAgreeWindow::On_Btn_privacyXieyi_Clicked));
    AddOnClickListener("Btn_userXieyi",
                       ClickHandler(this, &UserPrivacyAgreeWindow::On_Btn_userXieyi_Clicked));
}

void UserPrivacyAgreeWindow::On_Btn_Agree_Clicked(InputUIOnClickEvent*) {
    if (CoreDataController* core = AppData::CoreData()) {
        // The flag has to be set before SaveData, or the save would miss it.
        core->SetIsPrivacyAgree(true);
        core->SaveData();
    }
    Report("click_agree_private");
    Report("privacy_btn");
    GetGameObject()->SetActive(false);
    if (OnAgreeBtnClickAction)
        Framework::UniUpdater::Instance()->ExecuteUpdateAction(OnAgreeBtnClickAction);
}

void UserPrivacyAgreeWindow::On_Btn_DisAgree_Clicked(InputUIOnClickEvent*) {
    AppComponent::ComponentBoot::Shutdown(AppComponent::ShutdownType::Quit);
}

void UserPrivacyAgreeWindow::On_Btn_privacyXieyi_Clicked(InputUIOnClickEvent*) {
    Report("privacy_agree");
    SystemWindowHooks::Call(SystemWindowHooks::OpenYinsi);
}

void UserPrivacyAgreeWindow::On_Btn_userXieyi_Clicked(InputUIOnClickEvent*) {
    Report("acount_agree");
    SystemWindowHooks::Call(SystemWindowHooks::OpenYonghu);
}

}  // namespace Pellimorne::App
