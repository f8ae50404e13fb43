#pragma once

#include "engine/Object.h"
#include "engine/tween/Tween.h"
#include "framework/ui/UIDoozyWindowBase.h"

namespace Engine {
class Transform;
}

namespace Pellimorne::App {

// The level result: a won level counts the score up with a pulsing star and offers the next
// level; a lost one offers a restart or, without the full module, a retry. Nothing in the game
// opens it (a won level goes to the reward flow or straight on, a lost one is retried at once).
class LevelFinishWindow : public Framework::UI::UIDoozyWindowBase {
    PELLI_COMPONENT(LevelFinishWindow, "Pellimorne.App.LevelFinishWindow")
public:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    void OnCompleteEnterAnim() override {}
    void OnCompleteExitAnim() override {}
    bool Escape2CloseWindow() const override { return false; }
    bool OnEscapeActive() override { return true; }
    void Serialize(Engine::Archive& ar) override;

    void OnClickNextLevel();
    void OnClickFailedLevel();
    void OnClickFailedLevelContinue();

private:
    void Bind(bool on);

    Engine::Ref<Engine::Transform> _complete, _failed, _bigStar, _smallStar, _smallStarStartPoint;
    Engine::TweenPtr m_pulse, m_count;
};

}  // namespace Pellimorne::App
