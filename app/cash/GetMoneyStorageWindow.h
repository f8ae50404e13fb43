/*
 * Declares a window object that is reused: OnOpen resets its state, and the private close path and
 * the delayed callbacks check that state before they act.
 */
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

// Savings box: the coupons saved today and those a video releases. It redraws on every
// savings-box answer while open.
class GetMoneyStorageWindow : public Framework::UI::UIWindowBase {
    PELLI_COMPONENT(GetMoneyStorageWindow, "Pellimorne.App.GetMoneyStorageWindow")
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
    void OnSavingBoxEvent(const std::any& sender, Framework::Event::AppEventArgs* e);
    void On_Btn_AdsGet_Clicked(InputUIOnClickEvent* e);
    void On_Btn_Close_Clicked(InputUIOnClickEvent* e);

private:
    void CloseWindow();
    bool IsShowing() const;

    // Looked up once in OnInit and tested for null before it is shown.
    Engine::Ref<Engine::UIView> _panel;
    // Set when a close begins, cleared by the next OnOpen.
    bool _rdyClose = false;
    // True from the banner request until its removal.
    bool _hasShowBanner = false;
    // Raised by each OnOpen; callbacks keep a copy to recognise their own opening.
    int32_t m_opening = 0;
};

}  // namespace Pellimorne::App
