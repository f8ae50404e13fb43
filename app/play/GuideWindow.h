#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "framework/ui/GuideWindowBase.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

class InputUIOnClickEvent;

namespace Pellimorne::App {

// The game's guide window: the tip box without typing effect, a centre tip, the pointing hands
// (they bob while shown) and two skip buttons, either of which jumps to the guide's closing step.
class GuideWindow : public Framework::UI::GuideWindowBase {
    PELLI_COMPONENT(GuideWindow, "Pellimorne.App.GuideWindow")
public:
    void OnInit() override;
    void OnOpenUI() override;
    void OnClose() override;
    void ShowDefaultTips(const std::string& content, Engine::Vector3 pos) override;
    void ShowCustomTips(const std::vector<std::optional<std::string>>& textObjects,
                        const std::vector<std::optional<std::string>>& textContents) override;
    bool Escape2CloseWindow() const override { return false; }
    bool OnEscapeActive() override { return false; }

    void HideSkipBtn();
    void ShowSkipBtn();
    void OnSkipClicked(InputUIOnClickEvent* e);

    void Serialize(Engine::Archive& ar) override;

    Engine::Ref<Engine::GameObject> m_MidTips;
    Engine::Ref<Engine::Text> mt_Text_midTip;
    Engine::Ref<Engine::Button> _skipBtn;
    Engine::Ref<Engine::Button> _skipBtn2;

private:
    void StartHandBob();
};

}  // namespace Pellimorne::App
