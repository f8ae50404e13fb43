#pragma once

#include <cstdint>
#include <functional>

#include "framework/ui/UIDoozyWindowBase.h"

class InputUIOnClickEvent;

namespace Pellimorne::App {

// "An ad in 3 seconds": a count-down of real seconds before the idle ad. At 0 it closes and runs
// the action it was opened with; a tap on the background or the back key closes it without.
class RewardCountDownWindow : public Framework::UI::UIDoozyWindowBase {
    PELLI_COMPONENT(RewardCountDownWindow, "Pellimorne.App.RewardCountDownWindow")
public:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    bool OnEscapeActive() override;
    void OnCompleteEnterAnim() override {}
    void OnCompleteExitAnim() override {}

    void On_Btn_bg_Clicked(InputUIOnClickEvent* e);

private:
    void OnTick(int32_t count);
    void CancelTimer();
    void CloseEarly();
    // Open, or still playing its enter animation.
    bool IsShowing() const;

    int32_t _countDownSecondInt = 3;
    int32_t m_timerId = -1;
    // Counts openings, so a tick of an earlier opening finds its window gone.
    int32_t m_opening = 0;
    std::function<void()> m_action;
};

}  // namespace Pellimorne::App
