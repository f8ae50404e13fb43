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

// Friend dividend: the player's invite code and friends, the dividend from the friends'
// withdrawals and its cash-out. It redraws on every friend-dividend answer while open.
class GetMoneyShareWindow : public Framework::UI::UIWindowBase {
    PELLI_COMPONENT(GetMoneyShareWindow, "Pellimorne.App.GetMoneyShareWindow")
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
    void OnDividendEvent(const std::any& sender, Framework::Event::AppEventArgs* e);
    void On_Btn_GetMoney_Clicked(InputUIOnClickEvent* e);
    void On_Btn_InviteFriend_Clicked(InputUIOnClickEvent* e);
    void On_Btn_Close_Clicked(InputUIOnClickEvent* e);

private:
    void CloseWindow();
    bool IsShowing() const;

    Engine::Ref<Engine::UIView> _panel;
    bool _rdyClose = false;
    int32_t m_opening = 0;
};

}  // namespace Pellimorne::App
