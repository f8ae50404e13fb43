#pragma once

#include <any>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "framework/ui/UIWindowBase.h"

namespace Engine {
class Image;
class Slider;
class Sprite;
}  // namespace Engine

namespace Pellimorne::Framework::Event {
class UpdateEventArgs;
}

namespace Pellimorne::App {

// A loading screen for a scene change: a tip, "加载ing..." and a bar that follows the scene
// module's progress at one bar a second, letting the loaded scene activate once it shows 100 %.
class SceneLoadingWindow : public Framework::UI::UIWindowBase {
    PELLI_COMPONENT(SceneLoadingWindow, "Pellimorne.App.SceneLoadingWindow")
public:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

    void SetBgImage(const std::string& nameImage);
    std::shared_ptr<Engine::Sprite> GetBgImage();
    void MyFixedUpdate(const std::any& sender, Framework::Event::UpdateEventArgs* e);
    void LoadingFinished();

    float m_realProgressValue = 0;
    float m_sceneSliderLerpSpeed = 1;
    bool hasOpen = false;

private:
    Engine::Image* BgImage();

    Engine::Ref<Engine::Slider> m_slider;
    bool m_activated = false;
};

}  // namespace Pellimorne::App
