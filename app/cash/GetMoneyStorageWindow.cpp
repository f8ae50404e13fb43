/*
 * Shows the savings-box amounts from NetData and requests the release of the part that can be
 * received. OnOpen draws them, asks for a banner and subscribes to the savings-box event, which
 * redraws the window while it shows. CloseWindow undoes this: it removes the banner, gives taps
 * back and closes the window once the panel has left. _rdyClose admits one close per opening, and
 * m_opening makes callbacks of earlier openings harmless.
 */
#include "app/cash/GetMoneyStorageWindow.h"

#include <string>

#include "app/cash/RewardWindowServices.h"
#include "app/net/HTTPMsgReceive_SavingBoxEventArgs.h"
#include "app/net/NetData.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/views/UIView.h"
#include "framework/core/UtilityNumber.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {

namespace {

using Framework::UI::UIManager;
namespace Services = RewardWindowServices;

}  // namespace

void GetMoneyStorageWindow::OnInit() {
    UIWindowBase::OnInit();
    _panel = GetUIView("Go_Panel");
}

bool GetMoneyStorageWindow::IsShowing() const {
    return windowStatus == WindowStatus::Open || windowStatus == WindowStatus::OpenAnim;
}

void GetMoneyStorageWindow::OnOpen() {
    ++m_opening;
    SetActive("Btn_Close", false);
    Engine::Ref<GetMoneyStorageWindow> self(this);
    const int32_t opening = m_opening;
    // The button appears after 2 s, provided the window still exists, is in the same opening and
    // is showing.
    Services::PostScale(
        [self, opening] {
            GetMoneyStorageWindow* w = self.Get();
            if (w != nullptr && w->m_opening == opening && w->IsShowing())
                w->SetActive("Btn_Close", true);
        },
        2.0f);
    if (Engine::UIView* panel = _panel.Get()) panel->Show();
    _rdyClose = false;
    Services::SetCanClickExtra(false);
    FreshInfo();
    // The flag pairs each OpenBanner with one RemoveBanner; an opening that finds it still set
    // asks for no second banner.
    if (!_hasShowBanner) {
        _hasShowBanner = true;
        Services::OpenBanner();
    }
    AddOnClickListener("Btn_AdsGet",
                       ClickHandler(this, &GetMoneyStorageWindow::On_Btn_AdsGet_Clicked));
    AddOnClickListener("Btn_Close",
                       ClickHandler(this, &GetMoneyStorageWindow::On_Btn_Close_Clicked));
    AddEventListener(HTTPMsgReceive_SavingBoxEventArgs::EventId(),
                     AppEventHandler(this, &GetMoneyStorageWindow::OnSavingBoxEvent));
}

void GetMoneyStorageWindow::OnSavingBoxEvent(const std::any&, Framework::Event::AppEventArgs*) {
    if (IsShowing()) FreshInfo();
}

void GetMoneyStorageWindow::FreshInfo() {
    NetData* net = NetData::Instance();
    // The amount is read once, so the text and the button's state cannot disagree.
    const int32_t canGet = net->TodayCanReceiveCoin();
    SetText("Txt_CanGetGold", std::to_string(canGet));
    SetText("Txt_Gold", std::to_string(net->TodayHasgCoin()));
    SetButtonInteractable("Btn_AdsGet", canGet > 0);
}

void GetMoneyStorageWindow::On_Btn_AdsGet_Clicked(InputUIOnClickEvent*) {
    Engine::Text* shown = GetText("Txt_CanGetGold");
    int32_t amount = 0;
    // The amount comes from the text on screen, so the request matches what the player saw.
    // FreshInfo must therefore write a bare integer there. Empty text, other text and 0 all end
    // here without a request.
    if (shown == nullptr || !Framework::Utility::Number::TryParseInt32(shown->GetText(), amount) ||
        amount <= 0)
        return;
    Services::OnClickGetStorageGold(amount);
}

void GetMoneyStorageWindow::CloseWindow() {
    Engine::GameObject* close = GetGameObject("Btn_Close");
    if (close == nullptr || !close->ActiveSelf() || windowStatus != WindowStatus::Open || _rdyClose)
        return;
    // This stands after the guard, so a refused close keeps the banner.
    if (_hasShowBanner) {
        _hasShowBanner = false;
        Services::RemoveBanner();
    }
    close->SetActive(false);
    Services::SetCanClickExtra(true);
    _rdyClose = true;
    Engine::Ref<GetMoneyStorageWindow> self(this);
    const int32_t opening = m_opening;
    // The number is checked again because the window may have been reopened by the time the panel
    // has left.
    Services::CloseUIView(_panel.Get(), [self, opening] {
        GetMoneyStorageWindow* w = self.Get();
        if (w != nullptr && w->m_opening == opening) UIManager::CloseUIWindow(w, true, nullptr, {});
    });
}

void GetMoneyStorageWindow::On_Btn_Close_Clicked(InputUIOnClickEvent*) {
    CloseWindow();
}

bool GetMoneyStorageWindow::OnEscapeActive() {
    CloseWindow();
    return true;
}

}  // namespace Pellimorne::App
