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

// Asks the player to bind a WeChat account before a withdrawal. Its button only reports the
// tap; the window closes at the next user-data refresh, and a withdrawal goes through once the
// server reports the account as bound.
class GetMoneyBindWeChatWindow : public Framework::UI::UIWindowBase {
    PELLI_COMPONENT(GetMoneyBindWeChatWindow, "Pellimorne.App.GetMoneyBindWeChatWindow")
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

    // RefreshUseInfoDataEventArgs: closes the window.
    void BindCallBack(const std::any& sender, Framework::Event::AppEventArgs* e);
    void CloseSelfWinodw();
    void On_Btn_BindWechat_Clicked(InputUIOnClickEvent* e);
    void On_Btn_Close_Clicked(InputUIOnClickEvent* e);

private:
    Engine::Ref<Engine::UIView> _panel;
    bool _rdyClose = false;
    int32_t m_opening = 0;
};

}  // namespace Pellimorne::App
