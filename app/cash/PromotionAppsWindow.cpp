/*
 * Fills a grid with the games held by PromotionMgr and pauses the board's extra clicks until
 * CloseWindow lifts the pause. The list must be held before the window opens, because OnOpen only
 * reads it and does not ask the server; without one the grid gets no items. The close button and
 * the escape action share CloseWindow.
 */
#include "app/cash/PromotionAppsWindow.h"

#include <vector>

#include "app/cash/PromotionAppsWindowScrollView.h"
#include "app/cash/PromotionMgr.h"
#include "app/shell/AppHooks.h"
#include "engine/GameObject.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {

using Framework::UI::UIManager;
using View::Promotion::PromotionAppsWindowItemData;
using View::Promotion::PromotionAppsWindowScrollView;

void PromotionAppsWindow::OnInit() {
    UIWindowBase::OnInit();
}

PromotionAppsWindowScrollView* PromotionAppsWindow::ScrollView() const {
    return GetGameObject()->GetComponentInChildren<PromotionAppsWindowScrollView>(true);
}

void PromotionAppsWindow::OnOpen() {
    UIWindowBase::OnOpen();
    AppHooks::Play()->SetCanClickExtra(false);
    std::vector<PromotionAppsWindowItemData> items;
    for (const PromotionApp& app : PromotionMgr::Instance()->PromotionAppsInfo())
        items.push_back({app});
    // The items are copies, so a list rebuilt or dropped by the manager later does not change a
    // grid that is already open.
    if (PromotionAppsWindowScrollView* grid = ScrollView()) grid->UpdateContents(std::move(items));
    AddOnClickListener("Btn_close", ClickHandler(this, &PromotionAppsWindow::On_Btn_close_Clicked));
}

void PromotionAppsWindow::OnClose() {
    RemoveOnClickListener("Btn_close",
                          ClickHandler(this, &PromotionAppsWindow::On_Btn_close_Clicked));
}

void PromotionAppsWindow::CloseWindow() {
    // A close during the opening animation is accepted too; in any other status the call leaves
    // the window, the clicks and the countdown alone.
    if (windowStatus != WindowStatus::Open && windowStatus != WindowStatus::OpenAnim) return;
    UIManager::CloseUIWindow(this, true, nullptr, {});
    AppHooks::Play()->SetCanClickExtra(true);
    AppHooks::Play()->TryOpenNormalCountDown();
}

void PromotionAppsWindow::On_Btn_close_Clicked(InputUIOnClickEvent*) {
    CloseWindow();
}

bool PromotionAppsWindow::OnEscapeActive() {
    CloseWindow();
    return true;
}

}  // namespace Pellimorne::App
