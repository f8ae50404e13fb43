#pragma once

#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "framework/ui/UIWindowBase.h"

class InputUIOnClickEvent;

namespace Engine {
class UIView;
}

namespace Pellimorne::App {

// After a successful withdrawal order: the amount, "￥10" for a product named "10元".
//
// Open parameters: [std::string cash].
class GetMoneySuccessWindow : public Framework::UI::UIWindowBase {
    PELLI_COMPONENT(GetMoneySuccessWindow, "Pellimorne.App.GetMoneySuccessWindow")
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

    void CloseSelfWinodw();
    void On_Btn_Close_Clicked(InputUIOnClickEvent* e);

    // "￥" and the cash text with every "元" taken out.
    static std::string CashText(const std::string& reward);

private:
    Engine::Ref<Engine::UIView> _panel;
    bool _rdyClose = false;
    bool _hasShowBanner = false;
    std::string _reward;
    int32_t m_opening = 0;
};

}  // namespace Pellimorne::App
