/*
 * Runs the withdrawal window from opening to close. Opening hides the close button for 2 s, shows
 * the panel, draws the balances and the product grid, then listens for user-data refreshes that
 * redraw them. The close button and the back key share one close path, which hides the panel
 * before the manager closes the window. One flag marks a close under way, and a count of openings
 * lets delayed callbacks recognise that they belong to an earlier one.
 */
#include "app/cash/GetMoneyWatchAdsWindow.h"

#include "app/cash/CashMgr.h"
#include "app/cash/CashWindowSupport.h"
#include "app/cash/GetMoneyWatchAdsGrid.h"
#include "app/net/RefreshUseInfoDataEventArgs.h"
#include "engine/GameObject.h"
#include "engine/views/UIView.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {

namespace {
using AppComponent::CashMgr;
namespace Support = CashWindowSupport;
}  // namespace

void GetMoneyWatchAdsWindow::OnInit() {
    UIWindowBase::OnInit();
    _panel = GetUIView("Go_Panel");
    if (Engine::GameObject* go = GetGameObject("Go_GridView"))
        m_grid = go->GetComponent<GetMoneyWatchAds_GridView>();
}

void GetMoneyWatchAdsWindow::OnOpen() {
    UIWindowBase::OnOpen();
    ++m_opening;
    SetActive("Btn_Close", false);
    Engine::Ref<GetMoneyWatchAdsWindow> self(this);
    // Copied into the callback by value, so a timer started by an earlier opening finds a
    // different count and leaves the button alone.
    const int32_t opening = m_opening;
    Support::PostScale(
        [self, opening] {
            GetMoneyWatchAdsWindow* w = self.Get();
            if (w != nullptr && w->m_opening == opening && !w->_rdyClose)
                w->SetActive("Btn_Close", true);
        },
        2.0f);
    _rdyClose = false;
    if (Engine::UIView* panel = _panel.Get()) panel->Show();
    // The null event marks a draw made by the opening itself, which the closing check in FresnInfo
    // lets through.
    FresnInfo({}, nullptr);
    AddOnClickListener("Btn_Close",
                       ClickHandler(this, &GetMoneyWatchAdsWindow::On_Btn_Close_Clicked));
    AddEventListener(RefreshUseInfoDataEventArgs::EventId(),
                     AppEventHandler(this, &GetMoneyWatchAdsWindow::FresnInfo));
}

void GetMoneyWatchAdsWindow::FresnInfo(const std::any&, Framework::Event::AppEventArgs* e) {
    // A refresh while the window closes would take the board's taps away again after the close
    // gave them back.
    if (e != nullptr && _rdyClose) return;
    _rdyClose = false;
    Support::SetCanClickExtra(false);
    CashMgr::Instance()->FreshGoldAndMoney(GetText("Txt_Money"), GetText("Txt_GoldNum"));
    if (GetMoneyWatchAds_GridView* grid = m_grid.Get()) {
        grid->UpdateContents(CashMgr::Instance()->GetProductList());
        // The first product is the only one that can be acted on, so each redraw selects it and
        // brings it back into view.
        grid->UpdateSelection(0);
        grid->JumpTo(0, ListGridScrollTo::MED);
    }
}

void GetMoneyWatchAdsWindow::On_Btn_Close_Clicked(InputUIOnClickEvent*) {
    CloseSelfWinodw();
}

void GetMoneyWatchAdsWindow::CloseSelfWinodw() {
    Engine::GameObject* close = GetGameObject("Btn_Close");
    // The visible close button is the permission to close, for the back key too. The other tests
    // refuse a second close while one is running.
    if (close == nullptr || !close->ActiveSelf() || windowStatus != WindowStatus::Open || _rdyClose)
        return;
    SetActive("Btn_Close", false);
    _rdyClose = true;
    Engine::Ref<GetMoneyWatchAdsWindow> self(this);
    const int32_t opening = m_opening;
    // The window closes only after the panel has hidden, so the callback checks again that it is
    // the same opening and still open.
    CashMgr::Instance()->CloseUIView(_panel.Get(), [self, opening] {
        GetMoneyWatchAdsWindow* w = self.Get();
        if (w != nullptr && w->m_opening == opening && w->windowStatus == WindowStatus::Open)
            Framework::UI::UIManager::CloseUIWindow(w, true, nullptr, {});
    });
    // Runs without waiting for the panel, so the board takes taps while it is still hiding.
    Support::SetCanClickExtra(true);
}

bool GetMoneyWatchAdsWindow::OnEscapeActive() {
    CloseSelfWinodw();
    return true;
}

}  // namespace Pellimorne::App
