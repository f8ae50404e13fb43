#pragma once

#include <cstdint>

#include "framework/ui/UIDoozyWindowBase.h"

class InputUIOnClickEvent;

namespace Pellimorne::App {

// "Press again to quit": a second back press while it shows ends the app; it closes by itself
// after 2 s of real time, or on a tap.
class ReadyQuitWindow : public Framework::UI::UIDoozyWindowBase {
    PELLI_COMPONENT(ReadyQuitWindow, "Pellimorne.App.ReadyQuitWindow")
public:
    static constexpr float kShowSeconds = 2.0f;

    void OnOpen() override;
    void OnClose() override;
    void OnCompleteEnterAnim() override {}
    void OnCompleteExitAnim() override {}
    bool Escape2CloseWindow() const override { return true; }
    // Quits the app.
    bool OnEscapeActive() override;

    void OnBgBtnClicked(InputUIOnClickEvent* e);

private:
    void CancelTimer();

    int32_t _timerId = -1;
};

}  // namespace Pellimorne::App
