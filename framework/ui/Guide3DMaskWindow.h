#pragma once

#include <cstdint>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/tween/Tween.h"
#include "framework/ui/UIDoozyWindowBase.h"

namespace Engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Pellimorne::Framework::UI {

class CircleGuidanceController;

enum class GuideHand3dMaskType : int32_t { NoHand = 0, Point2TopRight = 1, Point2TopLeft = 2 };

// The spotlight window of the guide: a dark mask whose circular hole shrinks onto the target node
// "Btn_test" (which the game moves onto whatever the player must touch, a board tile for
// instance) and, once the hole has closed in, the guide window's pointing hand over it.
class Guide3DMaskWindow : public UIDoozyWindowBase {
    PELLI_COMPONENT(Guide3DMaskWindow, "Pellimorne.Framework.UI.Guide3DMaskWindow")
public:
    static constexpr const char* kName = "Guide3DMaskWindow";

    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

    void SetCircleTarget(GuideHand3dMaskType hand2Point, bool isPauseGame, float timer);
    void SetCircleTarget(Engine::RectTransform* target, bool isPauseGame, float timer);
    void SetTargetPosition(Engine::Vector3 pos);
    void ClearCircleTarget();

    CircleGuidanceController* CircleGuide() const { return _circleGuide.Get(); }

    Engine::Ref<Engine::GameObject> m_Btn_test;
    Engine::Ref<Engine::GameObject> m_Img_bg;

private:
    void KillHandDelay();

    Engine::Ref<CircleGuidanceController> _circleGuide;
    Engine::TweenPtr _sendShowHandEventTweener;
};

}  // namespace Pellimorne::Framework::UI
