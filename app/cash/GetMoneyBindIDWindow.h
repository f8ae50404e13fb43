#pragma once

#include <cstdint>

#include "engine/Object.h"
#include "framework/ui/UIWindowBase.h"

class InputUIOnClickEvent;

namespace Engine {
class UIView;
}

namespace Pellimorne::App {

// Asks for the legal name and the ID card number before a withdrawal; the cash manager checks
// them and sends the binding. A bound ID closes the window.
class GetMoneyBindIDWindow : public Framework::UI::UIWindowBase {
    PELLI_COMPONENT(GetMoneyBindIDWindow, "Pellimorne.App.GetMoneyBindIDWindow")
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

    void OnBindSuccess();
    void CloseSelfWinodw();
    void On_Btn_Check_Clicked(InputUIOnClickEvent* e);
    void On_Btn_Close_Clicked(InputUIOnClickEvent* e);

private:
    Engine::Ref<Engine::UIView> _panel;
    bool _rdyClose = false;
    int32_t m_opening = 0;
};

}  // namespace Pellimorne::App
