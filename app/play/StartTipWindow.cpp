/*
 * Runs the window that offers to continue at the reached level or to restart. Each opening clears
 * the last choice, turns the board's taps off and hooks up the buttons; closing turns the taps on
 * again. Both choice buttons share one flag, so the first click wins: it starts its board work and
 * then fires its event. CloseSelfWinodw is a separate call that the click handlers do not make
 * directly.
 */
#include "app/play/StartTipWindow.h"

#include "app/play/AppPlayMgr.h"
#include "app/play/GameMgr.h"
#include "app/play/GameplayEventArgs.h"
#include "app/play/PlayMgrStandIns.h"
#include "app/shell/AppBoot.h"
#include "app/shell/DataRecordComponent.h"
#include "app/shell/EventComponent.h"
#include "engine/ui/Button.h"
#include "engine/views/UIView.h"
#include "framework/core/UtilityText.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {

namespace {

using AppComponent::AppBoot;

void Fire(Framework::Event::AppEventArgs* e) {
    if (AppBoot::Event() != nullptr) AppBoot::Event()->Fire(std::any(e->Id()), e);
}

// Turning the taps on also sets the click type back to Default, so another type set earlier does
// not carry on; turning them off leaves the type as it is.
void SetBoardTaps(bool on) {
    if (GameMgr* level = GameMgr::Instance()) {
        level->SetCanClick(on);
        if (on) level->SetClickType(::ClickType::Default);
    }
}

}  // namespace

void StartTipWindow::OnInit() {
    UIDoozyWindowBase::OnInit();
    // Set once per window object: the pooled window keeps the level it first showed.
    const int32_t level =
        AppBoot::DataRecord() != nullptr ? AppBoot::DataRecord()->GetInt("PlayerLevelCount", 1) : 1;
    SetText("Txt_Tip", Framework::Utility::Text::Format(
                           "上次您达到第<size=70><color=#FC3A80>{0}</color></size>关", level));
}

void StartTipWindow::OnOpen() {
    UIDoozyWindowBase::OnOpen();
    ResetValues();
    RegisterEvents();
}

// Undoes LockChoice at each opening: a reused window object still has the flag set and both
// buttons disabled from its last choice.
void StartTipWindow::ResetValues() {
    if (Engine::UIView* panel = GetUIView("Go_Panel")) panel->Show();
    SetBoardTaps(false);
    m_choiceMade = false;
    SetButtonInteractable("Btn_Continue", true);
    SetButtonInteractable("Btn_ReStart", true);
}

void StartTipWindow::LockChoice() {
    // One choice per opening: continue and then restart within the close would build two boards.
    m_choiceMade = true;
    SetButtonInteractable("Btn_Continue", false);
    SetButtonInteractable("Btn_ReStart", false);
}

void StartTipWindow::RegisterEvents() {
    AddOnClickListener("Btn_Continue",
                       ClickHandler(this, &StartTipWindow::On_Btn_Continue_Clicked));
    AddOnClickListener("Btn_ReStart", ClickHandler(this, &StartTipWindow::On_Btn_ReStart_Clicked));
    AddOnClickListener("Btn_SoundOff",
                       ClickHandler(this, &StartTipWindow::On_Btn_SoundOff_Clicked));
    AddOnClickListener("Btn_SoundOn", ClickHandler(this, &StartTipWindow::On_Btn_SoundOn_Clicked));
}

void StartTipWindow::OnClose() {
    SetBoardTaps(true);
    PlayAudio::PlaySound("Sound_4");
}

void StartTipWindow::On_Btn_Continue_Clicked(InputUIOnClickEvent*) {
    // LockChoice sets this flag for both buttons, so a second click on either returns before any
    // board work.
    if (m_choiceMade) return;
    AppPlayMgr::Instance()->BtnClickDelay(GetButton("Btn_Continue"), 1);
    LockChoice();
    AppPlayMgr::Instance()->StartCreateBlock();
    Fire(ClickContinueButtonEventArgs::Create());
}

void StartTipWindow::On_Btn_ReStart_Clicked(InputUIOnClickEvent*) {
    if (m_choiceMade) return;
    LockChoice();
    if (GameMgr* level = GameMgr::Instance()) level->RestartLevel();
    Fire(ClickRestartButtonEventArgs::Create());
}

void StartTipWindow::CloseSelfWinodw() {
    // In any status other than Open this neither holds the buttons nor asks for a close.
    if (windowStatus != WindowStatus::Open) return;
    BtnCanClickControl(GetButton("Btn_ReStart"), 3);
    BtnCanClickControl(GetButton("Btn_Continue"), 3);
    Framework::UI::UIManager::CloseUIWindow(this, true, nullptr, {});
}

}  // namespace Pellimorne::App
