#pragma once

#include "engine/Object.h"
#include "framework/ui/UIDoozyWindowBase.h"

class InputUIOnClickEvent;

namespace Engine {
class UIView;
}

namespace Pellimorne::App {

// The settings window: music and sound volume, vibration, the player's name and invite code,
// the agreements, feedback (the customer-service window) and rating. The board takes no taps
// while it is open.
class SettingWindow : public Framework::UI::UIDoozyWindowBase {
    PELLI_COMPONENT(SettingWindow, "Pellimorne.App.SettingWindow")
public:
    static constexpr float kAudioOffBelow = 0.02f;

    void OnInit() override;
    void OnOpen() override;
    void OnClose() override {}
    void OnCompleteEnterAnim() override {}
    void OnCompleteExitAnim() override {}
    bool Escape2CloseWindow() const override { return true; }
    bool OnEscapeActive() override;

    // Closes the window (when open), gives the board its taps back and removes the ads it asked
    // for; always asks the level controller for its count-down.
    void CloseWindowsSelf();
    // The more-games and rating buttons are hidden with the full module on.
    void ShowFullModule();

    void On_Slider_bgm_Clicked(float value);
    void On_Slider_sound_Clicked(float value);
    void On_Btn_doudong_Clicked(bool isOn);
    void On_Btn_close_Clicked(InputUIOnClickEvent* e);
    void On_Btn_FanKui_Clicked(InputUIOnClickEvent* e);
    void On_Btn_Good_Clicked(InputUIOnClickEvent* e);
    void On_Btn_More_Clicked(InputUIOnClickEvent* e);
    void On_Btn_YongHu_Clicked(InputUIOnClickEvent* e);
    void On_Btn_YinSi_Clicked(InputUIOnClickEvent* e);

private:
    void ResetValues();
    void RegisterEvents();

    Engine::Ref<Engine::UIView> _panel;
    bool _isShowNativeAndBanner = false;
};

}  // namespace Pellimorne::App
