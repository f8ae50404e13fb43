#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/ui/AnimInterpolation.h"

namespace Engine {
class Graphic;
class RectTransform;
class SpriteRenderer;
class Text;
class Transform;
}  // namespace Engine

namespace Pellimorne::Framework::UI {

// What a tween changes and how.
enum class AnimType : int32_t {
    LocalPosition = 0,
    Position = 1,
    LocalScale = 2,
    LocalRotate = 3,
    Rotate = 4,
    LocalRotation = 5,
    Rotation = 6,
    Color = 7,
    Alpha = 8,
    UGUI_Color = 9,
    UGUI_Alpha = 10,
    UGUI_AnchoredPosition = 11,
    UGUI_SizeDetal = 12,
    Custom_Vector4 = 13,
    Custom_Vector3 = 14,
    Custom_Vector2 = 15,
    Custom_Float = 16,
    Blink = 17,
};

enum class RepeatType : int32_t { Once = 0, Loop = 1, PingPang = 2 };

using AnimCallBack = Engine::Delegate<void(const std::vector<std::any>&)>;
using AnimCustomMethodFloat = Engine::Delegate<void(float)>;
using AnimCustomMethodVector2 = Engine::Delegate<void(Engine::Vector2)>;
using AnimCustomMethodVector3 = Engine::Delegate<void(Engine::Vector3)>;
using AnimCustomMethodVector4 = Engine::Delegate<void(Engine::Vector4)>;

// One running tween. Its targets are weak handles: a target destroyed while the tween runs makes
// the next update fail (logged, the record dropped) instead of touching a dead object.
class AnimData {
public:
    Engine::Ref<Engine::GameObject> m_animGameObejct;
    AnimType m_animType = AnimType::LocalPosition;
    InterpType m_interpolationType = InterpType::Default;
    PathType m_pathType = PathType::Line;
    RepeatType m_repeatType = RepeatType::Once;
    bool m_ignoreTimeScale = false;
    float m_delayTime = 0;
    bool m_isDone = false;
    float m_currentTime = 0;
    float m_totalTime = 0.5f;
    int32_t m_repeatCount = -1;

    Engine::Quaternion m_fromQ4, m_toQ4;
    Engine::Vector4 m_fromV4, m_toV4;
    Engine::Vector3 m_fromV3, m_toV3;
    Engine::Vector2 m_fromV2, m_toV2;
    float m_fromFloat = 0, m_toFloat = 0;
    Engine::Color m_fromColor, m_toColor;
    Engine::Ref<Engine::Transform> m_toTransform;

    std::vector<Engine::Color> m_oldColor;
    std::vector<std::any> m_parameter;
    AnimCallBack m_callBack;

    float m_space = 0;
    float m_timer = 0;
    bool m_isChild = true;
    bool m_isLocal = false;

    std::vector<Engine::Vector3> m_v3Contral;
    std::vector<float> m_floatContral;

    AnimCustomMethodVector4 m_customMethodV4;
    AnimCustomMethodVector3 m_customMethodV3;
    AnimCustomMethodVector2 m_customMethodV2;
    AnimCustomMethodFloat m_customMethodFloat;

    Engine::Ref<Engine::RectTransform> m_rectRransform;
    Engine::Ref<Engine::Transform> m_transform;
    std::string gameObjectName;
    std::vector<Engine::Ref<Engine::Graphic>> m_graphicList_Image;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> m_animObjectList_Sprite;
    // 3D text meshes: the engine's text stands in for them.
    std::vector<Engine::Ref<Engine::Text>> m_animObjectList_TextMeshList;

    // Takes the target's transform or rectangle, collects the graphics to colour (applying the
    // start value at once) and prepares the Bezier control points.
    void Init();
    // Advances by one frame and applies the value; true when it failed (logged).
    bool ExecuteUpdate(float deltaTime, float unscaledDeltaTime);
    // Applies the value for the current time (used by a finish as well).
    void ApplyValue(float deltaTime);
    // Runs the callback with the parameters; a throw is logged.
    void ExecuteCallBack();
    // After a completed pass: true when the tween goes on (looped or ping-ponged).
    bool AnimReplayLogic();

    // Stopped, finished or cleared: the running list drops it and it takes no more steps.
    bool IsStopped() const { return m_stopped; }

    // Easing at the current time (see AnimInterpolation).
    float GetInterpolation(float oldValue, float aimValue) const;
    Engine::Vector2 GetInterpolationV2(Engine::Vector2 oldValue, Engine::Vector2 aimValue) const;
    Engine::Vector3 GetInterpolationV3(Engine::Vector3 oldValue, Engine::Vector3 aimValue) const;
    Engine::Vector4 GetInterpolationV4(Engine::Vector4 oldValue, Engine::Vector4 aimValue) const;
    Engine::Quaternion GetInterpolationQ4(Engine::Quaternion oldValue,
                                          Engine::Quaternion aimValue) const;
    Engine::Color GetInterpolationColor(Engine::Color oldValue, Engine::Color aimValue) const;
    Engine::Vector3 GetBezierInterpolationV3(Engine::Vector3 start, Engine::Vector3 end) const;

private:
    friend class AnimSystem;
    void CollectTargets();
    void BezierInit();
    void ApplyAlpha(float alpha);
    bool m_stopped = false;
};

}  // namespace Pellimorne::Framework::UI
