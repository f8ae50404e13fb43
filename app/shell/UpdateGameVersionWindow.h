#pragma once

#include "engine/Delegate.h"
#include "framework/ui/UIDoozyWindowBase.h"

class InputUIOnClickEvent;

namespace Pellimorne::App {

// The app-update prompt: title, description and an update button; a prompt that is not forced
// can also be declined. The update button stays usable (locked for a second after each press).
class UpdateGameVersionWindow : public Framework::UI::UIDoozyWindowBase {
    PELLI_COMPONENT(UpdateGameVersionWindow, "Pellimorne.App.UpdateGameVersionWindow")
public:
    using Action = Engine::Delegate<void()>;

    void OnInit() override;
    void OnOpen() override;
    void OnClose() override {}
    void OnCompleteEnterAnim() override {}
    void OnCompleteExitAnim() override {}
    bool Escape2CloseWindow() const override { return false; }
    bool OnEscapeActive() override { return false; }

    void On_Btn_Update_Clicked(InputUIOnClickEvent* e);
    void On_Btn_NoUpdate_Clicked(InputUIOnClickEvent* e);
    void CloseSelfWinodw();

    bool _isForceUpdate = false;
    Action _openUpdate;
    Action _shutDown;  // kept, never run
};

}  // namespace Pellimorne::App
