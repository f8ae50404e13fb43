/*
 * Drives the daily-pick window. OnOpen holds off the board, draws the contents through FreshInfo
 * and reveals the close button after a delay; each daily-pick answer that arrives while the window
 * shows runs FreshInfo again. The close button and the back key share CloseWindow, which first
 * dismisses the help panel if it is open. As this window object can be opened again, delayed
 * callbacks compare the opening number they captured with the current one.
 */
#include "app/cash/GetMoneyEveryDayWindow.h"

#include "app/cash/GetMoneyEveryDay_GridView.h"
#include "app/cash/RewardWindowServices.h"
#include "app/net/HTTPMsgEvents.h"
#include "app/net/NetData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/views/Animator.h"
#include "engine/views/UIView.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {

namespace {

using Framework::UI::UIManager;
namespace Services = RewardWindowServices;

}  // namespace

void GetMoneyEveryDayWindow::OnInit() {
    UIWindowBase::OnInit();
    _panel = GetUIView("Go_Panel");
}

// Counts the opening animation as showing, so an answer or the reveal timer that lands during it
// is not lost.
bool GetMoneyEveryDayWindow::IsShowing() const {
    return windowStatus == WindowStatus::Open || windowStatus == WindowStatus::OpenAnim;
}

void GetMoneyEveryDayWindow::OnOpen() {
    ++m_opening;
    _rdyClose = false;
    Services::SetCanClickExtra(false);
    if (Engine::UIView* panel = _panel.Get()) panel->Show();
    // Hidden for the first 2 seconds of scaled time. CloseWindow requires this button to be
    // active, so the back key cannot close the window during that time either.
    SetActive("Btn_Close", false);
    FreshInfo();
    Engine::Ref<GetMoneyEveryDayWindow> self(this);
    const int32_t opening = m_opening;
    Services::PostScale(
        [self, opening] {
            GetMoneyEveryDayWindow* w = self.Get();
            // A timer left from an earlier opening must not reveal the button early: closed after
            // 1.5 seconds and reopened at once, the old timer would fire 0.5 seconds into the new
            // opening.
            if (w != nullptr && w->m_opening == opening && w->IsShowing())
                w->SetActive("Btn_Close", true);
        },
        2.0f);
    AddOnClickListener("Btn_WatchAds",
                       ClickHandler(this, &GetMoneyEveryDayWindow::On_Btn_WatchAds_Clicked));
    AddOnClickListener("Btn_GetOther",
                       ClickHandler(this, &GetMoneyEveryDayWindow::On_Btn_GetOther_Clicked));
    AddOnClickListener("Btn_wenhao",
                       ClickHandler(this, &GetMoneyEveryDayWindow::On_Btn_wenhao_Clicked));
    AddOnClickListener("Btn_Back",
                       ClickHandler(this, &GetMoneyEveryDayWindow::On_Btn_Back_Clicked));
    AddOnClickListener("Btn_Close",
                       ClickHandler(this, &GetMoneyEveryDayWindow::On_Btn_Close_Clicked));
    AddEventListener(HTTPMsgReceive_DailyPickEventArgs::EventId(),
                     AppEventHandler(this, &GetMoneyEveryDayWindow::OnDailyPickEvent));
}

void GetMoneyEveryDayWindow::OnDailyPickEvent(const std::any&, Framework::Event::AppEventArgs*) {
    if (IsShowing()) FreshInfo();
}

void GetMoneyEveryDayWindow::FreshInfo() {
    Engine::GameObject* gridObject = GetGameObject("Go_GridView");
    auto* grid = gridObject ? gridObject->GetComponent<GetMoneyEveryDay_GridView>() : nullptr;
    if (grid != nullptr) {
        grid->UpdateContents(Services::GetDailyPickProductList());
        // Only the first refresh of an opening selects and scrolls to the top row; later answers
        // update the rows and leave the player's scroll position alone.
        if (!_IsOpen) {
            _IsOpen = true;
            grid->Context().SelectedIndex = 0;
            grid->JumpTo(0, 0.5f);
        }
    }
    SetText("Txt_OtherMoney", NetData::Instance()->GetExtraCash());
    const bool canWatch = Services::CheckCanWatchDailyPickAds(GetText("Txt_LastTime"));
    Engine::GameObject* watch = GetGameObject("Btn_WatchAds");
    if (watch == nullptr) return;
    if (auto* button = watch->GetComponent<Engine::Button>()) button->SetInteractable(canWatch);
    auto* pulse = watch->GetComponent<Engine::Animator>();
    // Switching the animator off freezes the button at whatever angle it had reached, so the
    // rotation is set back to zero for the disabled state.
    if (!canWatch) watch->GetTransform()->SetLocalEulerAngles({0, 0, 0});
    if (pulse != nullptr) pulse->SetEnabled(canWatch);
}

void GetMoneyEveryDayWindow::On_Btn_WatchAds_Clicked(InputUIOnClickEvent* e) {
    BtnCanClickControl(e, 3.0f);
    Services::OnClickWatchAds_DailyPick();
}

void GetMoneyEveryDayWindow::On_Btn_GetOther_Clicked(InputUIOnClickEvent*) {
    // No request is sent from here; the tap only gets a message and the error sound.
    Services::Toast("当前进度未满，请继续观看视频");
    Services::ErrorSound();
}

void GetMoneyEveryDayWindow::On_Btn_wenhao_Clicked(InputUIOnClickEvent* e) {
    BtnCanClickControl(e, 1.0f);
    SetActive("Go_NoticePanel", true);
}

void GetMoneyEveryDayWindow::On_Btn_Back_Clicked(InputUIOnClickEvent*) {
    SetActive("Go_NoticePanel", false);
}

void GetMoneyEveryDayWindow::CloseWindow() {
    // The back button sits in the help panel: while it shows, the panel is open.
    Engine::GameObject* back = GetGameObject("Btn_Back");
    // A close request takes one step at a time: with the help panel open, the first press of the
    // back key hides the panel and the next one can close the window.
    if (back != nullptr && back->ActiveInHierarchy()) {
        SetActive("Go_NoticePanel", false);
        return;
    }
    Engine::GameObject* close = GetGameObject("Btn_Close");
    if (close == nullptr || !close->ActiveSelf() || windowStatus != WindowStatus::Open || _rdyClose)
        return;
    // The hidden button and _rdyClose each make a repeated request fail the check above while the
    // panel animates out.
    close->SetActive(false);
    _rdyClose = true;
    // Reset so that the next opening starts at the top row again.
    _IsOpen = false;
    Engine::Ref<GetMoneyEveryDayWindow> self(this);
    const int32_t opening = m_opening;
    Services::CloseUIView(_panel.Get(), [self, opening] {
        GetMoneyEveryDayWindow* w = self.Get();
        // Skips the close if the window was destroyed or reopened while the panel was closing.
        if (w != nullptr && w->m_opening == opening) UIManager::CloseUIWindow(w, true, nullptr, {});
    });
    // Stands outside the callback, so the board's gate is opened without waiting for the window to
    // be removed.
    Services::SetCanClickExtra(true);
}

void GetMoneyEveryDayWindow::On_Btn_Close_Clicked(InputUIOnClickEvent*) {
    CloseWindow();
}

bool GetMoneyEveryDayWindow::OnEscapeActive() {
    CloseWindow();
    return true;
}

}  // namespace Pellimorne::App
