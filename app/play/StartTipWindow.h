#pragma once

#include "engine/Object.h"
#include "framework/ui/UIDoozyWindowBase.h"

class InputUIOnClickEvent;

namespace Pellimorne::App {

// Shown at a start that resumes a level above 1: "you reached level N last time", with continue
// (builds the board of that level) and restart (back to level 1). The board's taps are off while
// it is open.
class StartTipWindow : public Framework::UI::UIDoozyWindowBase {
    PELLI_COMPONENT(StartTipWindow, "Pellimorne.App.StartTipWindow")
public:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    void OnCompleteEnterAnim() override {}
    void OnCompleteExitAnim() override {}
    bool Escape2CloseWindow() const override { return false; }
    bool OnEscapeActive() override { return false; }

    // Locks both buttons for 3 seconds and closes, when open.
    void CloseSelfWinodw();

    void On_Btn_Continue_Clicked(InputUIOnClickEvent* e);
    void On_Btn_ReStart_Clicked(InputUIOnClickEvent* e);
    void On_Btn_SoundOff_Clicked(InputUIOnClickEvent*) {}
    void On_Btn_SoundOn_Clicked(InputUIOnClickEvent*) {}

private:
    void ResetValues();
    void RegisterEvents();
    void LockChoice();

    bool m_choiceMade = false;
};

}  // namespace Pellimorne::App
