#pragma once

#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "framework/ui/UIDoozyWindowBase.h"

namespace Engine {
class UIView;
}

namespace Pellimorne::App {

// A form for the inviter's code: the code goes to the server; success closes the form, a failure
// shows the server's text.
class InputInviteCodeWindow : public Framework::UI::UIDoozyWindowBase {
    PELLI_COMPONENT(InputInviteCodeWindow, "Pellimorne.App.InputInviteCodeWindow")
public:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    void OnCompleteEnterAnim() override {}
    void OnCompleteExitAnim() override {}
    bool Escape2CloseWindow() const override { return true; }
    bool OnEscapeActive() override;

    void OnClickBindInvite();
    void OnClickClose();

private:
    void OnBindSuccess(int32_t opening);
    void CloseWindow();

    Engine::Ref<Engine::UIView> _panel;
    int32_t m_opening = 0;
};

}  // namespace Pellimorne::App
