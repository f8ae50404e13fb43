#pragma once

#include "app/shell/YoungAgeMgr.h"
#include "engine/Object.h"
#include "framework/ui/UIDoozyWindowBase.h"

class InputUIOnClickEvent;

namespace Pellimorne::App {

// The anti-addiction notices: the refusal of a minor, the time notice outside the hours a bound
// but unverified adult may play, and the continue notice inside them. The refusal and the time
// notice end the app; the continue notice closes and lets the player in.
class YoungAgeLimitWindow : public Framework::UI::UIDoozyWindowBase {
    PELLI_COMPONENT(YoungAgeLimitWindow, "Pellimorne.App.YoungAgeLimitWindow")
public:
    static constexpr const char* kRefusalText =
        "根据国家相关法律规定，未满{0}周岁的用户限制进入游戏。";

    void OnInit() override;
    void OnOpen() override;
    void OnClose() override {}
    void OnCompleteEnterAnim() override {}
    void OnCompleteExitAnim() override {}
    // The back key is not taken: the player answers the notice.
    bool Escape2CloseWindow() const override { return false; }
    bool OnEscapeActive() override { return false; }

    void On_Btn_Age16LimitOk_Clicked(InputUIOnClickEvent* e);
    void On_Btn_Age8LimitOk_Clicked(InputUIOnClickEvent* e);
    void On_Btn_timeLimitOk_Clicked(InputUIOnClickEvent* e);

private:
    YoungAgeMgr::Action _toDoNextAction;
};

}  // namespace Pellimorne::App
