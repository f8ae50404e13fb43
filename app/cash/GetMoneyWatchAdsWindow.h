#pragma once

#include <any>
#include <cstdint>

#include "engine/Object.h"
#include "framework/ui/UIWindowBase.h"

class InputUIOnClickEvent;

namespace Engine {
class UIView;
}

namespace Pellimorne::App {

class GetMoneyWatchAds_GridView;

// The withdrawal window: the balances and the grid of withdrawal products, redrawn from the
// response store at open and at every user-data refresh. The board takes no taps while it is
// open.
class GetMoneyWatchAdsWindow : public Framework::UI::UIWindowBase {
    PELLI_COMPONENT(GetMoneyWatchAdsWindow, "Pellimorne.App.GetMoneyWatchAdsWindow")
public:
    void OnInit() override;
    bool IsAutoFixNotchScreen() const override { return true; }
    float OffsetIfNotchScreen() const override { return 0; }
    void OnOpen() override;
    void OnClose() override {}
    void OnCompleteEnterAnim() override {}
    void OnCompleteExitAnim() override {}
    bool Escape2CloseWindow() const override { return true; }
    // Closes when it may; the key is spent either way.
    bool OnEscapeActive() override;

    // RefreshUseInfoDataEventArgs, and the open: balances and the product grid.
    void FresnInfo(const std::any& sender, Framework::Event::AppEventArgs* e);
    void CloseSelfWinodw();
    void On_Btn_Close_Clicked(InputUIOnClickEvent* e);

    GetMoneyWatchAds_GridView* Grid() const { return m_grid.Get(); }

private:
    Engine::Ref<Engine::UIView> _panel;
    Engine::Ref<GetMoneyWatchAds_GridView> m_grid;
    bool _rdyClose = false;
    int32_t m_opening = 0;
};

}  // namespace Pellimorne::App
