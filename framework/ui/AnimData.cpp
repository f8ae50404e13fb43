/*
 * Runs one tween, moving a value from its start to its end and writing it to the target. Init
 * comes first, with the from and to values already set, because it finds the targets and builds
 * the curve from them. ExecuteUpdate then advances m_currentTime, and ApplyValue picks the
 * property by m_animType and computes it through the GetInterpolation methods. A lost target
 * raises an exception in Live, which ExecuteUpdate turns into a logged failure. After a finished
 * pass, AnimReplayLogic rewinds the same record for another one or reports that it is over.
 */
#include "framework/ui/AnimData.h"

#include <exception>
#include <stdexcept>

#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/SpriteRenderer.h"
#include "framework/core/Log.h"
#include "framework/core/RandomService.h"

namespace Pellimorne::Framework::UI {

namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

bool OnMaskObject(const Engine::Component* c) {
    return c->GetGameObject()->GetComponent<Engine::Mask>() != nullptr;
}

// Throws for a handle that was never filled as well as for a destroyed target, so callers can use
// the result without a null check. ExecuteUpdate catches the exception; a direct caller of
// ApplyValue has to expect it.
template <class T>
T* Live(const Engine::Ref<T>& ref) {
    T* object = ref.Get();
    if (object == nullptr) throw std::runtime_error("the target was destroyed");
    return object;
}

// A point inside the unit sphere from the framework's random source (rejection sampling; the
// centre after too many misses, which a fixed source could otherwise cause without end).
Vector3 InsideUnitSphere() {
    for (int i = 0; i < 32; ++i) {
        // Each coordinate is stretched from 0..1 to -1..1. A source fixed at 1 gives (1, 1, 1),
        // whose squared length of 3 misses every time, while one fixed at 0.5 gives the centre on
        // the first try.
        const Vector3 p(RandomService::Range01() * 2 - 1, RandomService::Range01() * 2 - 1,
                        RandomService::Range01() * 2 - 1);
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1) return p;
    }
    return Vector3::Zero();
}

// Relies on the numbering of AnimType, where LocalPosition to Rotation are 0 to 6. A new transform
// kind outside that range would get no m_transform from Init.
bool IsTransformType(AnimType type) {
    return static_cast<int32_t>(type) >= 0 && static_cast<int32_t>(type) <= 6;
}

}  // namespace

float AnimData::GetInterpolation(float oldValue, float aimValue) const {
    return AnimInterpolation::Evaluate(m_interpolationType, oldValue, aimValue, m_currentTime,
                                       m_totalTime);
}

Vector2 AnimData::GetInterpolationV2(Vector2 oldValue, Vector2 aimValue) const {
    if (m_pathType != PathType::Line) return GetBezierInterpolationV3(oldValue, aimValue);
    return {GetInterpolation(oldValue.x, aimValue.x), GetInterpolation(oldValue.y, aimValue.y)};
}

Vector3 AnimData::GetInterpolationV3(Vector3 oldValue, Vector3 aimValue) const {
    if (m_pathType != PathType::Line) return GetBezierInterpolationV3(oldValue, aimValue);
    return {GetInterpolation(oldValue.x, aimValue.x), GetInterpolation(oldValue.y, aimValue.y),
            GetInterpolation(oldValue.z, aimValue.z)};
}

Engine::Vector4 AnimData::GetInterpolationV4(Engine::Vector4 oldValue,
                                             Engine::Vector4 aimValue) const {
    return {GetInterpolation(oldValue.x, aimValue.x), GetInterpolation(oldValue.y, aimValue.y),
            GetInterpolation(oldValue.z, aimValue.z), GetInterpolation(oldValue.w, aimValue.w)};
}

// Eases the four components separately, as for a vector, rather than turning along an arc.
Engine::Quaternion AnimData::GetInterpolationQ4(Engine::Quaternion oldValue,
                                                Engine::Quaternion aimValue) const {
    return {GetInterpolation(oldValue.x, aimValue.x), GetInterpolation(oldValue.y, aimValue.y),
            GetInterpolation(oldValue.z, aimValue.z), GetInterpolation(oldValue.w, aimValue.w)};
}

Color AnimData::GetInterpolationColor(Color oldValue, Color aimValue) const {
    return {GetInterpolation(oldValue.r, aimValue.r), GetInterpolation(oldValue.g, aimValue.g),
            GetInterpolation(oldValue.b, aimValue.b), GetInterpolation(oldValue.a, aimValue.a)};
}

Vector3 AnimData::GetBezierInterpolationV3(Vector3 start, Vector3 end) const {
    // Progress along a curve is the plain share of time, so m_interpolationType has no effect
    // here: 0.25 of 0.5 seconds gives 0.5. A total of zero counts as the end and avoids dividing
    // by zero.
    const float u = m_totalTime > 0 ? m_currentTime / m_totalTime : 1;
    switch (m_pathType) {
        case PathType::Bezier2:
            return AnimInterpolation::Bezier2(start, end, u, m_v3Contral);
        case PathType::Bezier3:
            return AnimInterpolation::Bezier3(start, end, u, m_v3Contral);
        // The vector methods handle straight paths themselves and don't come here for them; a
        // direct call with Line gets zero.
        case PathType::Line:
            break;
    }
    return Vector3::Zero();
}

void AnimData::Init() {
    Engine::GameObject* go = m_animGameObejct.Get();
    gameObjectName = go != nullptr ? go->Name() : "customMethod";
    if (go != nullptr) {
        if (IsTransformType(m_animType)) m_transform = go->GetTransform();
        // The cast yields null for an object with a plain Transform, which ApplyValue has to cope
        // with.
        if (m_animType == AnimType::UGUI_AnchoredPosition || m_animType == AnimType::UGUI_SizeDetal)
            m_rectRransform = dynamic_cast<Engine::RectTransform*>(go->GetTransform());
        CollectTargets();
    }
    if (m_pathType != PathType::Line) BezierInit();
}

// Fills the target lists and, for the alpha kinds, m_oldColor in the same order, which ApplyAlpha
// depends on. The lists are appended to and not cleared, so a second Init on the same record would
// collect the targets again.
void AnimData::CollectTargets() {
    Engine::GameObject* go = m_animGameObejct.Get();
    switch (m_animType) {
        case AnimType::UGUI_Alpha: {
            std::vector<Engine::Graphic*> graphics;
            if (m_isChild) {
                // Masked objects are left out only when children are included; a single object's
                // graphic is taken either way.
                for (Engine::Graphic* g : go->GetComponentsInChildren<Engine::Graphic>(true))
                    if (!OnMaskObject(g)) graphics.push_back(g);
            } else if (Engine::Graphic* g = go->GetComponent<Engine::Graphic>()) {
                graphics.push_back(g);
            }
            for (Engine::Graphic* g : graphics) {
                m_graphicList_Image.emplace_back(g);
                m_oldColor.push_back(g->GetColor());
            }
            // Shows the starting alpha right away instead of leaving the old one visible until the
            // first update.
            ApplyAlpha(GetInterpolation(m_fromFloat, m_toFloat));
            break;
        }
        // The colour kinds replace all four channels, so unlike the alpha kinds they save nothing
        // in m_oldColor.
        case AnimType::UGUI_Color: {
            auto graphics = m_isChild ? go->GetComponentsInChildren<Engine::Graphic>(false)
                                      : go->GetComponents<Engine::Graphic>();
            for (Engine::Graphic* g : graphics)
                if (!OnMaskObject(g)) m_graphicList_Image.emplace_back(g);
            for (auto& g : m_graphicList_Image) g->SetColor(m_fromColor);
            break;
        }
        case AnimType::Color: {
            auto sprites = m_isChild ? go->GetComponentsInChildren<Engine::SpriteRenderer>(false)
                                     : go->GetComponents<Engine::SpriteRenderer>();
            for (Engine::SpriteRenderer* s : sprites) {
                m_animObjectList_Sprite.emplace_back(s);
                s->SetColor(m_fromColor);
            }
            break;
        }
        case AnimType::Alpha: {
            auto sprites = m_isChild ? go->GetComponentsInChildren<Engine::SpriteRenderer>(false)
                                     : go->GetComponents<Engine::SpriteRenderer>();
            auto texts = m_isChild ? go->GetComponentsInChildren<Engine::Text>(false)
                                   : go->GetComponents<Engine::Text>();
            for (Engine::SpriteRenderer* s : sprites) {
                m_animObjectList_Sprite.emplace_back(s);
                m_oldColor.push_back(s->GetColor());
            }
            // Texts must follow the sprites in m_oldColor, since ApplyAlpha reads the colours back
            // in that order.
            for (Engine::Text* t : texts) {
                m_animObjectList_TextMeshList.emplace_back(t);
                m_oldColor.push_back(t->GetColor());
            }
            ApplyAlpha(GetInterpolation(m_fromFloat, m_toFloat));
            break;
        }
        default:
            break;
    }
}

void AnimData::BezierInit() {
    if (!m_v3Contral.empty()) {
        // given points are used as they are
    } else if (!m_floatContral.empty()) {
        const float r0 = m_floatContral[0];
        // The floats are radii for random control points; a single one serves both ends.
        const float r1 = m_floatContral.size() > 1 ? m_floatContral[1] : r0;
        m_v3Contral.assign(3, Vector3::Zero());
        m_v3Contral[0] = m_fromV3 + InsideUnitSphere() * r0;
        m_v3Contral[1] = m_toV3 + InsideUnitSphere() * r1;
        // A quadratic curve bends around one point, so the first is replaced by one near the
        // middle. From (0, 0, 0) to (10, 0, 0) with a radius of 2, it lies within 2 of (5, 0, 0).
        if (m_pathType == PathType::Bezier2)
            m_v3Contral[0] = (m_fromV3 + m_toV3) * 0.5f + InsideUnitSphere() * r0;
    } else {
        Log::Error("bezierInit(): v3Contral && floatContral == null");
        // Leaves before the code below, which would index an empty list.
        return;
    }
    // With both ends at the same depth the curve is kept flat: for ends at z 3, a control point at
    // z 4.2 is moved to 3. This changes points given by the caller too.
    if (m_fromV3.z == m_toV3.z) {
        m_v3Contral[0].z = m_fromV3.z;
        if (m_v3Contral.size() >= 2) m_v3Contral[1].z = m_fromV3.z;
    }
}

void AnimData::ApplyAlpha(float alpha) {
    size_t i = 0;
    if (m_animType == AnimType::UGUI_Alpha) {
        for (auto& ref : m_graphicList_Image) {
            // Red, green and blue come from the colour saved by Init, so changes made to them
            // elsewhere during the tween are overwritten.
            Color c = m_oldColor[i++];
            c.a = alpha;
            Live(ref)->SetColor(c);
        }
        return;
    }
    for (auto& ref : m_animObjectList_Sprite) {
        Color c = m_oldColor[i++];
        c.a = alpha;
        Live(ref)->SetColor(c);
    }
    // The index runs on from the sprites: after two sprites, the first text reads m_oldColor[2].
    for (auto& ref : m_animObjectList_TextMeshList) {
        Color c = m_oldColor[i++];
        c.a = alpha;
        Live(ref)->SetColor(c);
    }
}

void AnimData::ApplyValue(float deltaTime) {
    // Every kind but the custom values works on its object.
    const bool custom =
        m_animType >= AnimType::Custom_Vector4 && m_animType <= AnimType::Custom_Float;
    // Checked up front because a kind that loops over collected targets would never notice the
    // loss if its list were empty. An object that was never set passes.
    if (!custom && m_animGameObejct.WasSet()) Live(m_animGameObejct);
    switch (m_animType) {
        case AnimType::LocalPosition:
            Live(m_transform)->SetLocalPosition(GetInterpolationV3(m_fromV3, m_toV3));
            break;
        case AnimType::Position: {
            Vector3 to = m_toV3;
            // Read again on each step, so the tween follows a moving destination. If that is unset
            // or destroyed, the fixed m_toV3 is used and the tween goes on.
            if (Engine::Transform* target = m_toTransform.Get()) to = target->Position();
            Live(m_transform)->SetPosition(GetInterpolationV3(m_fromV3, to));
            break;
        }
        case AnimType::LocalScale:
            Live(m_transform)->SetLocalScale(GetInterpolationV3(m_fromV3, m_toV3));
            break;
        case AnimType::LocalRotate:
            Live(m_transform)->SetLocalEulerAngles(GetInterpolationV3(m_fromV3, m_toV3));
            break;
        case AnimType::Rotate: {
            const Vector3 e = GetInterpolationV3(m_fromV3, m_toV3);
            Live(m_transform)->SetRotation(Engine::Quaternion::Euler(e.x, e.y, e.z));
            break;
        }
        case AnimType::LocalRotation:
            Live(m_transform)->SetLocalRotation(GetInterpolationQ4(m_fromQ4, m_toQ4));
            break;
        case AnimType::Rotation:
            Live(m_transform)->SetRotation(GetInterpolationQ4(m_fromQ4, m_toQ4));
            break;
        case AnimType::Color: {
            const Color c = GetInterpolationColor(m_fromColor, m_toColor);
            for (auto& ref : m_animObjectList_Sprite) Live(ref)->SetColor(c);
            break;
        }
        case AnimType::Alpha:
        case AnimType::UGUI_Alpha:
            ApplyAlpha(GetInterpolation(m_fromFloat, m_toFloat));
            break;
        case AnimType::UGUI_Color: {
            const Color c = GetInterpolationColor(m_fromColor, m_toColor);
            for (auto& ref : m_graphicList_Image) Live(ref)->SetColor(c);
            break;
        }
        case AnimType::UGUI_AnchoredPosition: {
            Engine::RectTransform* rect = Live(m_rectRransform);
            const Vector3 p = GetInterpolationV3(m_fromV3, m_toV3);
            rect->SetAnchoredPosition({p.x, p.y});
            // Read after the anchored position is set, because that moves the local x and y. An
            // earlier copy would put the old ones back when z is written.
            Vector3 local = rect->LocalPosition();
            local.z = p.z;
            rect->SetLocalPosition(local);
            break;
        }
        case AnimType::UGUI_SizeDetal:
            // A rectangle that was never set is logged on each step and the tween goes on, while
            // one destroyed later raises in Live and fails the update.
            if (m_rectRransform.WasSet()) {
                Live(m_rectRransform)->SetSizeDelta(GetInterpolationV2(m_fromV2, m_toV2));
            } else {
                Log::Error(gameObjectName + "缺少RectTransform组件，不能进行sizeDelta变换！！");
            }
            break;
        case AnimType::Custom_Vector4:
        case AnimType::Custom_Vector3:
        case AnimType::Custom_Vector2:
        case AnimType::Custom_Float:
            // Caught here so that a throwing custom method costs one step; in ExecuteUpdate the
            // same exception would count as a failed update.
            try {
                if (m_animType == AnimType::Custom_Vector4 && m_customMethodV4)
                    m_customMethodV4(GetInterpolationV4(m_fromV4, m_toV4));
                else if (m_animType == AnimType::Custom_Vector3 && m_customMethodV3)
                    m_customMethodV3(GetInterpolationV3(m_fromV3, m_toV3));
                else if (m_animType == AnimType::Custom_Vector2 && m_customMethodV2)
                    m_customMethodV2(GetInterpolationV2(m_fromV2, m_toV2));
                else if (m_animType == AnimType::Custom_Float && m_customMethodFloat)
                    m_customMethodFloat(GetInterpolation(m_fromFloat, m_toFloat));
            } catch (const std::exception& e) {
                Log::Error(e.what());
            }
            break;
        case AnimType::Blink:
            // The object is toggled only once the timer has dropped below zero. With m_space 0.1
            // and steps of 0.04 it goes 0.1, 0.06, 0.02, -0.02, and the next update toggles, so
            // the real interval is rounded up to whole frames.
            if (m_timer < 0) {
                m_timer = m_space;
                Engine::GameObject* go = Live(m_animGameObejct);
                go->SetActive(!go->ActiveSelf());
            } else {
                m_timer -= deltaTime;
            }
            break;
    }
}

// The result tells of failure, not of completion, which is shown by m_isDone.
bool AnimData::ExecuteUpdate(float deltaTime, float unscaledDeltaTime) {
    try {
        const float dt = m_ignoreTimeScale ? unscaledDeltaTime : deltaTime;
        // A frame spends its time on either the delay or the tween, and what is left over is not
        // carried across. A delay of 0.05 with steps of 0.04 takes two frames, and the third
        // starts the clock. The value is still applied meanwhile, which holds the target at its
        // start.
        if (m_delayTime > 0) {
            m_delayTime -= dt;
        } else {
            m_currentTime += dt;
        }
        if (m_currentTime >= m_totalTime) {
            // Clamped before the value is applied, so the last step lands on the end: 0.48 plus
            // 0.04 becomes 0.5, not 0.52.
            m_currentTime = m_totalTime;
            m_isDone = true;
        }
        ApplyValue(deltaTime);
        return false;
    } catch (const std::exception& e) {
        Log::Error("AnimSystem Error ! GameObjectName: " + gameObjectName +
                   " Exception: " + e.what());
        return true;
    }
}

void AnimData::ExecuteCallBack() {
    if (!m_callBack) return;
    try {
        m_callBack(m_parameter);
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
}

// Rewinds the clock and clears m_isDone before the count is checked, so the caller must go by the
// result to know whether the tween is over.
bool AnimData::AnimReplayLogic() {
    switch (m_repeatType) {
        case RepeatType::Once:
            return false;
        case RepeatType::PingPang:
            std::swap(m_fromFloat, m_toFloat);
            std::swap(m_fromV3, m_toV3);
            std::swap(m_fromV2, m_toV2);
            // The way back needs the same rewind as a loop.
            [[fallthrough]];
        case RepeatType::Loop:
            m_isDone = false;
            m_currentTime = 0;
            break;
    }
    // A count of -1 repeats without end. Otherwise it is the total number of passes: 3 drops to 2
    // and 1, which go on, then to 0, which stops after the third pass.
    if (m_repeatCount == -1) return true;
    --m_repeatCount;
    return m_repeatCount > 0;
}

}  // namespace Pellimorne::Framework::UI
