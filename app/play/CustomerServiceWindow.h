#pragma once

#include "engine/Object.h"
#include "framework/ui/UIDoozyWindowBase.h"

class InputUIOnClickEvent;

namespace Engine {
class UIView;
}

namespace Pellimorne::App {

// Customer service, opened from the settings window: step 1 offers to copy the maker's public
// account name, step 2 confirms it was copied.
class CustomerServiceWindow : public Framework::UI::UIDoozyWindowBase {
    PELLI_COMPONENT(CustomerServiceWindow, "Pellimorne.App.CustomerServiceWindow")
public:
    static constexpr const char* kAccountName = "SolvaneAPP";

    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    void OnCompleteEnterAnim() override {}
    void OnCompleteExitAnim() override {}
    bool Escape2CloseWindow() const override { return true; }
    bool OnEscapeActive() override;

    // Hides the visible step at once and closes 0.27 s later, when open.
    void CloseSelfWinodw();

    void On_Btn_CloseStep1_Clicked(InputUIOnClickEvent* e);
    void On_Btn_CloseStep2_Clicked(InputUIOnClickEvent* e);
    void On_Btn_Copy_Clicked(InputUIOnClickEvent* e);

private:
    void ResetValues();
    void RegisterEvents();

    Engine::Ref<Engine::UIView> _step1;
    Engine::Ref<Engine::UIView> _step2;
};

// The contact window; nothing opens it.
class ContackUsWindow : public Framework::UI::UIDoozyWindowBase {
    PELLI_COMPONENT(ContackUsWindow, "Pellimorne.App.ContackUsWindow")
public:
    void OnOpen() override;
    void OnClose() override {}
    void OnCompleteEnterAnim() override {}
    void OnCompleteExitAnim() override {}
    bool Escape2CloseWindow() const override { return true; }

    void On_Btn_Close_Clicked(InputUIOnClickEvent* e);
    void On_Btn_Contack_Clicked(InputUIOnClickEvent*) {}
    void On_Btn_Question_Clicked(InputUIOnClickEvent*) {}
};

// Sends the player to the notification settings; both buttons only close it.
class OpenNotifySettingWindow : public Framework::UI::UIDoozyWindowBase {
    PELLI_COMPONENT(OpenNotifySettingWindow, "Pellimorne.App.OpenNotifySettingWindow")
public:
    void OnOpen() override;
    void OnClose() override {}
    void OnCompleteEnterAnim() override {}
    void OnCompleteExitAnim() override {}
    bool Escape2CloseWindow() const override { return false; }
    bool OnEscapeActive() override { return false; }

    void On_Btn_Close_Clicked(InputUIOnClickEvent* e);
    void On_Btn_GoSetting_Clicked(InputUIOnClickEvent* e);
};

}  // namespace Pellimorne::App
