#pragma once

#include <string>

#include "engine/Object.h"
#include "framework/ui/UIWindowBase.h"

namespace Engine {
class Slider;
}

namespace Pellimorne::App {

// The content-update window: download progress, the manifest version, a message line, and the
// main scene's load once the update is done (its bar gives the play manager a start signal when
// it first passes 95 % while version checking is on).
class CheckVersionWindow : public Framework::UI::UIWindowBase {
    PELLI_COMPONENT(CheckVersionWindow, "Pellimorne.App.CheckVersionWindow")
public:
    // Download progress, 0 to 1: the bar jumps there and the corner shows the percentage.
    void SetProgressValue(float progress);
    // The main scene's load progress: the bar follows it from now on.
    void SetLoadSceneProgressValue(float progress);
    void SetVersionString(const std::string& version);
    void SetMessageString(const std::string& msg);

    void OnInit() override;
    void OnOpen() override;
    void Update() override;

private:
    bool _isLoadingScene = false;
    float _realTargetProcessValue = 0;
    float _seeCurrentProcesValue = 0.3f;
    float _progressAnimationMultiplier = 0.7f;
    bool _progressBarOk = false;
    Engine::Ref<Engine::Slider> m_slider;
};

}  // namespace Pellimorne::App
