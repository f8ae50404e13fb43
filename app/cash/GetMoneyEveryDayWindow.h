#pragma once

#include <any>
#include <cstdint>

#include "engine/Object.h"
#include "framework/core/AppEventArgs.h"
#include "framework/ui/UIWindowBase.h"

class InputUIOnClickEvent;

namespace Engine {
class UIView;
}

namespace Pellimorne::App {

// Daily pick: rows of cash rewards whose progress rises with watched videos, the remaining
// views of today and the extra cash. It redraws on every daily-pick answer while open.
class GetMoneyEveryDayWindow : public Framework::UI::UIWindowBase {
    PELLI_COMPONENT(GetMoneyEveryDayWindow, "Pellimorne.App.GetMoneyEveryDayWindow")
public:
    void OnInit() override;
    bool IsAutoFixNotchScreen() const override { return true; }
    float OffsetIfNotchScreen() const override { return 0; }
    void OnOpen() override;
    void OnClose() override {}
    void OnCompleteEnterAnim() override {}
    void OnCompleteExitAnim() override {}
    bool Escape2CloseWindow() const override { return true; }
    bool OnEscapeActive() override;

    void FreshInfo();
    void OnDailyPickEvent(const std::any& sender, Framework::Event::AppEventArgs* e);

    void On_Btn_WatchAds_Clicked(InputUIOnClickEvent* e);
    void On_Btn_GetOther_Clicked(InputUIOnClickEvent* e);
    void On_Btn_wenhao_Clicked(InputUIOnClickEvent* e);
    void On_Btn_Back_Clicked(InputUIOnClickEvent* e);
    void On_Btn_Close_Clicked(InputUIOnClickEvent* e);

private:
    void CloseWindow();
    bool IsShowing() const;

    Engine::Ref<Engine::UIView> _panel;
    bool _rdyClose = false;
    bool _IsOpen = false;
    int32_t m_opening = 0;
};

}  // namespace Pellimorne::App
