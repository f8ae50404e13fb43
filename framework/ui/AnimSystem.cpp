/*
 * Builds tweens and runs them frame by frame. The builders fill an AnimData, and Start hands it to
 * the AnimSystem instance, which initialises it and appends it to m_animList; the returned pointer
 * is the handle for stopping or finishing it later. Update feeds Tick, which advances the tweens
 * in list order, runs the callbacks of those that are done and then replays or drops them.
 * Callbacks may start, stop or clear tweens in the middle of a pass, so during Tick a removed
 * tween is only marked by m_stopped and swept out when the outermost pass ends.
 */
#include "framework/ui/AnimSystem.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Log.h"

namespace Pellimorne::Framework::UI {

namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

// Fills in what the builders share. The from and to values, control points and local and child
// flags stay at AnimData's defaults until the builder sets them, which has to happen before Start,
// because Start leads to Init.
AnimDataPtr Make(Engine::GameObject* animObject, AnimType type, float time, float delayTime,
                 InterpType interp, RepeatType repeatType, int32_t repeatCount,
                 bool ignoreTimeScale, AnimCallBack callBack, std::vector<std::any> parameter) {
    auto data = std::make_shared<AnimData>();
    data->m_animGameObejct = animObject;
    data->m_animType = type;
    data->m_totalTime = time;
    data->m_delayTime = delayTime;
    data->m_interpolationType = interp;
    data->m_repeatType = repeatType;
    data->m_repeatCount = repeatCount;
    data->m_ignoreTimeScale = ignoreTimeScale;
    data->m_callBack = std::move(callBack);
    data->m_parameter = std::move(parameter);
    return data;
}

// any_cast wants the exact stored type and converts nothing: a table holding 1 or 1.0 where a
// float is read throws std::bad_any_cast, while 1.0f passes.
template <class T>
T Value(const std::any& value) {
    return std::any_cast<T>(value);
}

}  // namespace

// Reads the list as key, value, key, value. Old entries are dropped first, and a key given twice
// keeps its last value. A key that is not an AnimParamType throws std::bad_any_cast from here,
// outside the catch in ValueTo.
AnimSystem::AnimParamHash& AnimSystem::AnimParamHash::SetData(const std::vector<std::any>& pairs) {
    clear();
    // Stepping while i + 1 is in range leaves out a last key without a value: of 5 elements, 0 to
    // 3 are used. It also holds for an empty list, where size() - 1 would wrap round.
    for (size_t i = 0; i + 1 < pairs.size(); i += 2)
        (*this)[std::any_cast<AnimParamType>(pairs[i])] = pairs[i + 1];
    return *this;
}

// Builds a fresh AnimData on each call, so one table can start several tweens. Each key writes a
// field of its own, so the order of the walk doesn't matter, and a key left out keeps the AnimData
// default. A missing from value is not looked up on the object here, as UguiAlpha or Move would
// do.
AnimDataPtr AnimSystem::AnimParamHash::GetAnimData() const {
    auto data = std::make_shared<AnimData>();
    for (const auto& [key, value] : *this) {
        switch (key) {
            case AnimParamType::GameObj:
                data->m_animGameObejct = Value<Engine::GameObject*>(value);
                break;
            case AnimParamType::FromV3:
                data->m_fromV3 = Value<Vector3>(value);
                break;
            case AnimParamType::FromV2:
                data->m_fromV2 = Value<Vector2>(value);
                break;
            case AnimParamType::FromFloat:
                data->m_fromFloat = Value<float>(value);
                break;
            case AnimParamType::FromColor:
                data->m_fromColor = Value<Color>(value);
                break;
            case AnimParamType::ToV3:
                data->m_toV3 = Value<Vector3>(value);
                break;
            case AnimParamType::ToV2:
                data->m_toV2 = Value<Vector2>(value);
                break;
            case AnimParamType::ToFloat:
                data->m_toFloat = Value<float>(value);
                break;
            case AnimParamType::ToColor:
                data->m_toColor = Value<Color>(value);
                break;
            case AnimParamType::DelayTime:
                data->m_delayTime = Value<float>(value);
                break;
            case AnimParamType::AnimType:
                data->m_animType = Value<UI::AnimType>(value);
                break;
            case AnimParamType::Time:
                data->m_totalTime = Value<float>(value);
                break;
            case AnimParamType::InteType:
                data->m_interpolationType = Value<InterpType>(value);
                break;
            case AnimParamType::IsIgnoreTimeScale:
                data->m_ignoreTimeScale = Value<bool>(value);
                break;
            case AnimParamType::PathType:
                data->m_pathType = Value<UI::PathType>(value);
                break;
            case AnimParamType::V3Control:
                data->m_v3Contral = Value<std::vector<Vector3>>(value);
                break;
            case AnimParamType::floatControl:
                data->m_floatContral = Value<std::vector<float>>(value);
                break;
            case AnimParamType::IsIncludeChild:
                data->m_isChild = Value<bool>(value);
                break;
            case AnimParamType::IsLocal:
                // Sets the flag alone. Move also derives LocalPosition or Position from it, so a
                // table has to name the AnimType it wants as well.
                data->m_isLocal = Value<bool>(value);
                break;
            case AnimParamType::RepeatType:
                data->m_repeatType = Value<UI::RepeatType>(value);
                break;
            case AnimParamType::RepeatCount:
                data->m_repeatCount = Value<int32_t>(value);
                break;
            case AnimParamType::CustomMethodV3:
                // A lambda put straight into the table is stored under its own type and fails this
                // cast; it has to be wrapped as the method type first. The same goes for the other
                // custom methods and CallBack below.
                data->m_customMethodV3 = Value<AnimCustomMethodVector3>(value);
                break;
            case AnimParamType::CustomMethodV2:
                data->m_customMethodV2 = Value<AnimCustomMethodVector2>(value);
                break;
            case AnimParamType::CustomMethodFloat:
                data->m_customMethodFloat = Value<AnimCustomMethodFloat>(value);
                break;
            case AnimParamType::Space:
                data->m_space = Value<float>(value);
                break;
            case AnimParamType::CallBack:
                data->m_callBack = Value<AnimCallBack>(value);
                break;
            case AnimParamType::CallBackParams:
                data->m_parameter = Value<std::vector<std::any>>(value);
                break;
        }
    }
    return data;
}

// Starts a tween from a table, or returns null when a value has the wrong type or there is no
// AnimSystem instance. The data is built in full before Start, so a bad table leaves the running
// list untouched.
AnimDataPtr AnimSystem::ValueTo(const AnimParamHash& hash) {
    AnimDataPtr data;
    try {
        data = hash.GetAnimData();
    } catch (const std::bad_any_cast&) {
        Log::Error("AnimSystem ValueTo: a value of the table has the wrong kind");
        return nullptr;
    }
    return Start(std::move(data));
}

// The builders end here. Without an instance the data is not listed and the result is null, so
// callers have to allow for a null handle. Otherwise the list and the caller share the same
// object.
AnimDataPtr AnimSystem::Start(AnimDataPtr data) {
    AnimSystem* system = GetInstance();
    if (system == nullptr) return nullptr;
    system->StartAnim(data);
    return data;
}

// Init comes first, so a tween enters the list already initialised. The append may happen while
// Tick walks the list, which Tick allows for by going by index.
void AnimSystem::StartAnim(const AnimDataPtr& data) {
    data->Init();
    m_animList.push_back(data);
}

// A start alpha that is not given is read when the tween is built, before any delay has passed. It
// comes from the object's own Graphic, even with isChild set, and is 1 when there is no object or
// no Graphic. UguiColor follows the same rule with white as its fallback.
AnimDataPtr AnimSystem::UguiAlpha(Engine::GameObject* animObject, std::optional<float> from,
                                  float to, float time, float delayTime, InterpType interp,
                                  bool isChild, RepeatType repeatType, int32_t repeatCount,
                                  bool IsIgnoreTimeScale, AnimCallBack callBack,
                                  std::vector<std::any> parameter) {
    auto data = Make(animObject, AnimType::UGUI_Alpha, time, delayTime, interp, repeatType,
                     repeatCount, IsIgnoreTimeScale, std::move(callBack), std::move(parameter));
    if (!from) {
        Engine::Graphic* own = animObject ? animObject->GetComponent<Engine::Graphic>() : nullptr;
        from = own != nullptr ? own->GetColor().a : 1.0f;
    }
    data->m_fromFloat = *from;
    data->m_toFloat = to;
    data->m_isChild = isChild;
    return Start(data);
}

AnimDataPtr AnimSystem::UguiColor(Engine::GameObject* animObject, std::optional<Color> from,
                                  Color to, float time, float delayTime, InterpType interp,
                                  bool isChild, RepeatType repeatType, int32_t repeatCount,
                                  bool IsIgnoreTimeScale, AnimCallBack callBack,
                                  std::vector<std::any> parameter) {
    auto data = Make(animObject, AnimType::UGUI_Color, time, delayTime, interp, repeatType,
                     repeatCount, IsIgnoreTimeScale, std::move(callBack), std::move(parameter));
    if (!from) {
        Engine::Graphic* own = animObject ? animObject->GetComponent<Engine::Graphic>() : nullptr;
        from = own != nullptr ? own->GetColor() : Color::White();
    }
    data->m_fromColor = *from;
    data->m_toColor = to;
    data->m_isChild = isChild;
    return Start(data);
}

AnimDataPtr AnimSystem::UguiMove(Engine::GameObject* animObject, std::optional<Vector3> from,
                                 Vector3 to, float time, float delayTime, InterpType interp,
                                 RepeatType repeatType, int32_t repeatCount, bool IsIgnoreTimeScale,
                                 AnimCallBack callBack, std::vector<std::any> parameter) {
    auto data =
        Make(animObject, AnimType::UGUI_AnchoredPosition, time, delayTime, interp, repeatType,
             repeatCount, IsIgnoreTimeScale, std::move(callBack), std::move(parameter));
    if (!from) {
        // A plain Transform fails the cast and gives null, so such an object starts from zero, not
        // from its current position. UguiSizeDelta treats a missing size the same way.
        auto* rect =
            animObject ? dynamic_cast<Engine::RectTransform*>(animObject->GetTransform()) : nullptr;
        // The anchored position supplies only x and y, so z comes from the local position; a zero
        // there would move the start off the object's own depth.
        from = rect != nullptr ? Vector3(rect->AnchoredPosition().x, rect->AnchoredPosition().y,
                                         rect->LocalPosition().z)
                               : Vector3::Zero();
    }
    data->m_fromV3 = *from;
    data->m_toV3 = to;
    return Start(data);
}

AnimDataPtr AnimSystem::UguiSizeDelta(Engine::GameObject* animObject, std::optional<Vector2> from,
                                      Vector2 to, float time, float delayTime, InterpType interp,
                                      RepeatType repeatType, int32_t repeatCount,
                                      bool IsIgnoreTimeScale, AnimCallBack callBack,
                                      std::vector<std::any> parameter) {
    auto data = Make(animObject, AnimType::UGUI_SizeDetal, time, delayTime, interp, repeatType,
                     repeatCount, IsIgnoreTimeScale, std::move(callBack), std::move(parameter));
    if (!from) {
        auto* rect =
            animObject ? dynamic_cast<Engine::RectTransform*>(animObject->GetTransform()) : nullptr;
        from = rect != nullptr ? rect->SizeDelta() : Vector2::Zero();
    }
    data->m_fromV2 = *from;
    data->m_toV2 = to;
    return Start(data);
}

AnimDataPtr AnimSystem::ColorTo(Engine::GameObject* animObject, Color from, Color to, float time,
                                float delayTime, InterpType interp, bool isChild,
                                RepeatType repeatType, int32_t repeatCount, bool IsIgnoreTimeScale,
                                AnimCallBack callBack, std::vector<std::any> parameter) {
    auto data = Make(animObject, AnimType::Color, time, delayTime, interp, repeatType, repeatCount,
                     IsIgnoreTimeScale, std::move(callBack), std::move(parameter));
    data->m_fromColor = from;
    data->m_toColor = to;
    data->m_isChild = isChild;
    return Start(data);
}

// isChild comes after repeatCount here, but before repeatType in UguiAlpha and ColorTo. It stands
// next to another bool, so swapped flags still compile.
AnimDataPtr AnimSystem::AlphaTo(Engine::GameObject* animObject, float from, float to, float time,
                                float delayTime, InterpType interp, RepeatType repeatType,
                                int32_t repeatCount, bool isChild, bool IsIgnoreTimeScale,
                                AnimCallBack callBack, std::vector<std::any> parameter) {
    auto data = Make(animObject, AnimType::Alpha, time, delayTime, interp, repeatType, repeatCount,
                     IsIgnoreTimeScale, std::move(callBack), std::move(parameter));
    data->m_fromFloat = from;
    data->m_toFloat = to;
    data->m_isChild = isChild;
    return Start(data);
}

// delayTime stands before time, the reverse of UguiMove and Rotate. Both are floats, so a swapped
// pair compiles: 0.5 followed by 2 means a delay of 0.5 and a length of 2.
AnimDataPtr AnimSystem::Move(Engine::GameObject* animObject, std::optional<Vector3> from,
                             Vector3 to, float delayTime, float time, InterpType interp,
                             RepeatType repeatType, int32_t repeatCount, bool IsIgnoreTimeScale,
                             bool isLocal, Engine::Transform* toTransform, AnimCallBack callBack,
                             std::vector<std::any> parameter) {
    // isLocal picks the type here and, below, the space in which a missing start is read. The two
    // must agree, or the tween would begin at a point measured in the wrong space.
    auto data = Make(animObject, isLocal ? AnimType::LocalPosition : AnimType::Position, time,
                     delayTime, interp, repeatType, repeatCount, IsIgnoreTimeScale,
                     std::move(callBack), std::move(parameter));
    if (!from && animObject != nullptr) {
        Engine::Transform* t = animObject->GetTransform();
        from = isLocal ? t->LocalPosition() : t->Position();
    }
    data->m_fromV3 = from.value_or(Vector3::Zero());
    data->m_toV3 = to;
    data->m_isLocal = isLocal;
    data->m_toTransform = toTransform;
    return Start(data);
}

// Keeps both ends as Euler angles, so more than one full turn can be expressed. A missing start is
// the current local or world angles, or zero without an object.
AnimDataPtr AnimSystem::Rotate(Engine::GameObject* animObject, std::optional<Vector3> from,
                               Vector3 to, float time, float delayTime, InterpType interp,
                               RepeatType repeatType, int32_t repeatCount, bool IsIgnoreTimeScale,
                               bool isLocal, AnimCallBack callBack,
                               std::vector<std::any> parameter) {
    auto data = Make(animObject, isLocal ? AnimType::LocalRotate : AnimType::Rotate, time,
                     delayTime, interp, repeatType, repeatCount, IsIgnoreTimeScale,
                     std::move(callBack), std::move(parameter));
    if (!from && animObject != nullptr) {
        Engine::Transform* t = animObject->GetTransform();
        from = isLocal ? t->LocalEulerAngles() : t->EulerAngles();
    }
    data->m_fromV3 = from.value_or(Vector3::Zero());
    data->m_toV3 = to;
    data->m_isLocal = isLocal;
    return Start(data);
}

AnimDataPtr AnimSystem::Rotation(Engine::GameObject* animObject,
                                 std::optional<Engine::Quaternion> from, Engine::Quaternion to,
                                 float time, float delayTime, InterpType interp,
                                 RepeatType repeatType, int32_t repeatCount, bool IsIgnoreTimeScale,
                                 bool isLocal, AnimCallBack callBack,
                                 std::vector<std::any> parameter) {
    auto data = Make(animObject, isLocal ? AnimType::LocalRotation : AnimType::Rotation, time,
                     delayTime, interp, repeatType, repeatCount, IsIgnoreTimeScale,
                     std::move(callBack), std::move(parameter));
    if (!from && animObject != nullptr) {
        Engine::Transform* t = animObject->GetTransform();
        from = isLocal ? t->LocalRotation() : t->Rotation();
    }
    data->m_fromQ4 = from.value_or(Engine::Quaternion::Identity());
    data->m_toQ4 = to;
    data->m_isLocal = isLocal;
    return Start(data);
}

// Converts Euler angles and hands over to the quaternion form, which also looks up a missing
// start. Angles a full turn apart give the same orientation, so an end one full turn from the
// start describes no turn; Rotate keeps such angles.
AnimDataPtr AnimSystem::Rotation(Engine::GameObject* animObject, std::optional<Vector3> from,
                                 Vector3 to, float time, float delayTime, InterpType interp,
                                 RepeatType repeatType, int32_t repeatCount, bool IsIgnoreTimeScale,
                                 bool isLocal, AnimCallBack callBack,
                                 std::vector<std::any> parameter) {
    std::optional<Engine::Quaternion> fromQ;
    if (from) fromQ = Engine::Quaternion::Euler(from->x, from->y, from->z);
    return Rotation(animObject, fromQ, Engine::Quaternion::Euler(to.x, to.y, to.z), time, delayTime,
                    interp, repeatType, repeatCount, IsIgnoreTimeScale, isLocal,
                    std::move(callBack), std::move(parameter));
}

// delayTime comes last here, after parameter. Without an object the start is one, the neutral
// scale, where Move falls back to zero.
AnimDataPtr AnimSystem::Scale(Engine::GameObject* animObject, std::optional<Vector3> from,
                              Vector3 to, float time, InterpType interp, RepeatType repeatType,
                              int32_t repeatCount, bool IsIgnoreTimeScale, AnimCallBack callBack,
                              std::vector<std::any> parameter, float delayTime) {
    auto data = Make(animObject, AnimType::LocalScale, time, delayTime, interp, repeatType,
                     repeatCount, IsIgnoreTimeScale, std::move(callBack), std::move(parameter));
    if (!from && animObject != nullptr) from = animObject->GetTransform()->LocalScale();
    data->m_fromV3 = from.value_or(Vector3::One());
    data->m_toV3 = to;
    return Start(data);
}

// A custom tween has no object, so Make gets null. StopAnim by object returns at once for null and
// cannot reach it; keep the returned handle to stop or finish this tween alone. The same holds for
// the vector forms.
AnimDataPtr AnimSystem::CustomMethodToFloat(AnimCustomMethodFloat method, float from, float to,
                                            float time, float delayTime, InterpType interp,
                                            RepeatType repeatType, int32_t repeatCount,
                                            bool IsIgnoreTimeScale, AnimCallBack callBack,
                                            std::vector<std::any> parameter) {
    auto data = Make(nullptr, AnimType::Custom_Float, time, delayTime, interp, repeatType,
                     repeatCount, IsIgnoreTimeScale, std::move(callBack), std::move(parameter));
    data->m_customMethodFloat = std::move(method);
    data->m_fromFloat = from;
    data->m_toFloat = to;
    return Start(data);
}

AnimDataPtr AnimSystem::CustomMethodToVector2(AnimCustomMethodVector2 method, Vector2 from,
                                              Vector2 to, float time, float delayTime,
                                              InterpType interp, RepeatType repeatType,
                                              int32_t repeatCount, bool IsIgnoreTimeScale,
                                              AnimCallBack callBack,
                                              std::vector<std::any> parameter) {
    auto data = Make(nullptr, AnimType::Custom_Vector2, time, delayTime, interp, repeatType,
                     repeatCount, IsIgnoreTimeScale, std::move(callBack), std::move(parameter));
    data->m_customMethodV2 = std::move(method);
    data->m_fromV2 = from;
    data->m_toV2 = to;
    return Start(data);
}

AnimDataPtr AnimSystem::CustomMethodToVector3(AnimCustomMethodVector3 method, Vector3 from,
                                              Vector3 to, float time, float delayTime,
                                              InterpType interp, RepeatType repeatType,
                                              int32_t repeatCount, bool IsIgnoreTimeScale,
                                              AnimCallBack callBack,
                                              std::vector<std::any> parameter) {
    auto data = Make(nullptr, AnimType::Custom_Vector3, time, delayTime, interp, repeatType,
                     repeatCount, IsIgnoreTimeScale, std::move(callBack), std::move(parameter));
    data->m_customMethodV3 = std::move(method);
    data->m_fromV3 = from;
    data->m_toV3 = to;
    return Start(data);
}

AnimDataPtr AnimSystem::CustomMethodToVector4(AnimCustomMethodVector4 method, Engine::Vector4 from,
                                              Engine::Vector4 to, float time, float delayTime,
                                              InterpType interp, RepeatType repeatType,
                                              int32_t repeatCount, bool IsIgnoreTimeScale,
                                              AnimCallBack callBack,
                                              std::vector<std::any> parameter) {
    auto data = Make(nullptr, AnimType::Custom_Vector4, time, delayTime, interp, repeatType,
                     repeatCount, IsIgnoreTimeScale, std::move(callBack), std::move(parameter));
    data->m_customMethodV4 = std::move(method);
    data->m_fromV4 = from;
    data->m_toV4 = to;
    return Start(data);
}

// The other control-point overloads forward to this form. It takes no ignoreTimeScale and passes
// false to Make, and its repeat arguments come before interp, unlike in Move.
AnimDataPtr AnimSystem::BezierMove(Engine::GameObject* animObject, std::optional<Vector3> from,
                                   Vector3 to, std::vector<Vector3> v3Contral, float time,
                                   float delayTime, RepeatType repeatType, int32_t repeatCount,
                                   InterpType interp, bool isLocal, PathType bezierMoveType,
                                   AnimCallBack callBack, std::vector<std::any> parameter) {
    auto data =
        Make(animObject, isLocal ? AnimType::LocalPosition : AnimType::Position, time, delayTime,
             interp, repeatType, repeatCount, false, std::move(callBack), std::move(parameter));
    if (!from && animObject != nullptr) {
        Engine::Transform* t = animObject->GetTransform();
        from = isLocal ? t->LocalPosition() : t->Position();
    }
    data->m_fromV3 = from.value_or(Vector3::Zero());
    data->m_toV3 = to;
    data->m_isLocal = isLocal;
    data->m_pathType = bezierMoveType;
    // The number of points is not checked against bezierMoveType here: AnimInterpolation's Bezier2
    // reads one and Bezier3 two, and both accept a shorter list.
    data->m_v3Contral = std::move(v3Contral);
    return Start(data);
}

// The argument order tells the overloads apart: here time stands before the float list, in the
// control-point form it follows the point list. The floats go to m_floatContral, and m_v3Contral
// stays at its default.
AnimDataPtr AnimSystem::BezierMove(Engine::GameObject* animObject, std::optional<Vector3> from,
                                   Vector3 to, float time, std::vector<float> floatContral,
                                   RepeatType repeatType, int32_t repeatCount, float delayTime,
                                   InterpType interp, bool isLocal, PathType bezierMoveType,
                                   AnimCallBack callBack, std::vector<std::any> parameter) {
    auto data =
        Make(animObject, isLocal ? AnimType::LocalPosition : AnimType::Position, time, delayTime,
             interp, repeatType, repeatCount, false, std::move(callBack), std::move(parameter));
    if (!from && animObject != nullptr) {
        Engine::Transform* t = animObject->GetTransform();
        from = isLocal ? t->LocalPosition() : t->Position();
    }
    data->m_fromV3 = from.value_or(Vector3::Zero());
    data->m_toV3 = to;
    data->m_isLocal = isLocal;
    data->m_pathType = bezierMoveType;
    data->m_floatContral = std::move(floatContral);
    return Start(data);
}

AnimDataPtr AnimSystem::BezierMove(Engine::GameObject* animObject, std::optional<Vector3> from,
                                   Vector3 to, std::vector<Vector3> v3Contral, float time,
                                   InterpType interp, bool isLocal, PathType bezierMoveType,
                                   AnimCallBack callBack, std::vector<std::any> parameter) {
    return BezierMove(animObject, from, to, std::move(v3Contral), time, 0, RepeatType::Once, -1,
                      interp, isLocal, bezierMoveType, std::move(callBack), std::move(parameter));
}

// Has no from: nullopt makes the full form start at the object's current local or world position.
// repeatType follows interp here but precedes it in the full form, so the call reorders them.
AnimDataPtr AnimSystem::BezierMove(Engine::GameObject* animObject, Vector3 to,
                                   std::vector<Vector3> v3Contral, float time, InterpType interp,
                                   RepeatType repeatType, bool isLocal, PathType bezierMoveType,
                                   AnimCallBack callBack, std::vector<std::any> parameter) {
    return BezierMove(animObject, std::nullopt, to, std::move(v3Contral), time, 0, repeatType, -1,
                      interp, isLocal, bezierMoveType, std::move(callBack), std::move(parameter));
}

AnimDataPtr AnimSystem::BezierMove(Engine::GameObject* animObject, std::optional<Vector3> from,
                                   Vector3 to, float time, std::vector<float> floatContral,
                                   float delayTime, InterpType interp, bool isLocal,
                                   PathType bezierMoveType, AnimCallBack callBack,
                                   std::vector<std::any> parameter) {
    return BezierMove(animObject, from, to, time, std::move(floatContral), RepeatType::Once, -1,
                      delayTime, interp, isLocal, bezierMoveType, std::move(callBack),
                      std::move(parameter));
}

AnimDataPtr AnimSystem::BezierMove(Engine::GameObject* animObject, Vector3 to, float time,
                                   RepeatType repeatType, std::vector<float> floatContral,
                                   InterpType interp, float delayTime, bool isLocal,
                                   PathType bezierMoveType, AnimCallBack callBack,
                                   std::vector<std::any> parameter) {
    // The full radius form with this repeat type, from the current position.
    return BezierMove(animObject, std::nullopt, to, time, std::move(floatContral), repeatType, -1,
                      delayTime, interp, isLocal, bezierMoveType, std::move(callBack),
                      std::move(parameter));
}

// A blink has no from or to, only a spacing and a total time. With no end value to apply,
// FinishAnim skips ApplyValue for this type.
AnimDataPtr AnimSystem::Blink(Engine::GameObject* animObject, float space, float time,
                              bool IsIgnoreTimeScale, AnimCallBack callBack,
                              std::vector<std::any> parameter) {
    auto data = Make(animObject, AnimType::Blink, time, 0, InterpType::Default, RepeatType::Once,
                     -1, IsIgnoreTimeScale, std::move(callBack), std::move(parameter));
    data->m_space = space;
    return Start(data);
}

// Takes a tween out of play; data must not be null. Outside a pass it is erased at once. During a
// pass, erasing would shift the list under Tick's index: with A, B, C and A erased at index 0, B
// moves to 0 and the next step reads C.
void AnimSystem::Remove(const AnimDataPtr& data) {
    // Set on both paths, because Tick, StopAnim and FinishAnim go by this mark to skip a tween
    // that is still in the list.
    data->m_stopped = true;
    if (m_updating) {
        m_removeList.push_back(data);
        return;
    }
    auto it = std::find(m_animList.begin(), m_animList.end(), data);
    if (it != m_animList.end()) m_animList.erase(it);
}

// Stops the object's running tweens one by one through the handle form. A null object is refused,
// since it would match the custom tweens, which are stored without one.
void AnimSystem::StopAnim(Engine::GameObject* animObject, bool isCallBack) {
    AnimSystem* system = GetInstance();
    if (system == nullptr || animObject == nullptr) return;
    // Collected first because stopping erases from m_animList outside a pass and a callback may
    // add to it; either would break the loop's iterators. The copies also keep the tweens alive
    // until their callbacks have run.
    std::vector<AnimDataPtr> matches;
    for (const AnimDataPtr& data : system->m_animList)
        if (!data->m_stopped && data->m_animGameObejct == animObject) matches.push_back(data);
    for (const AnimDataPtr& data : matches) StopAnim(data, isCallBack);
}

// Ends a tween where it stands: no end value is applied, in contrast to FinishAnim, and a
// repeating tween gets no further round. A null or already stopped handle does nothing.
void AnimSystem::StopAnim(const AnimDataPtr& animData, bool isCallBack) {
    AnimSystem* system = GetInstance();
    if (system == nullptr || !animData || animData->m_stopped) return;
    // Stopped before its callback runs, so a callback that stops it again does nothing.
    system->Remove(animData);
    if (isCallBack) animData->ExecuteCallBack();
}

// Jumps a tween to its end and runs its callback, with no flag to leave the callback out.
// AnimReplayLogic is not asked, so a repeating tween ends too. Removal comes first, so a callback
// run from here that stops or finishes the tween again returns at once.
void AnimSystem::FinishAnim(const AnimDataPtr& animData) {
    AnimSystem* system = GetInstance();
    if (system == nullptr || !animData || animData->m_stopped) return;
    system->Remove(animData);
    // Delay, clock and done flag are set before ApplyValue, so it meets the tween in its final
    // state: with a total of 2 the clock stands at 2, however far the tween had come.
    animData->m_delayTime = 0;
    animData->m_currentTime = animData->m_totalTime;
    animData->m_isDone = true;
    if (animData->m_animType != AnimType::Blink) {
        // A std::exception thrown while applying is logged and goes no further, so the callback
        // below still runs and code waiting for it can go on.
        try {
            animData->ApplyValue(0);
        } catch (const std::exception& e) {
            Log::Error("AnimSystem Error ! GameObjectName: " + animData->gameObjectName +
                       " Exception: " + e.what());
        }
    }
    animData->ExecuteCallBack();
}

// Empties the system without applying end values. The removals are finished before the first
// callback, so a tween started by one of these callbacks is not cleared with the rest.
void AnimSystem::ClearAllAnim(bool isCallBack) {
    AnimSystem* system = GetInstance();
    if (system == nullptr) return;
    // A copy, because Remove erases from m_animList outside a pass; it also keeps the data alive
    // for the callbacks.
    std::vector<AnimDataPtr> all = system->m_animList;
    for (const AnimDataPtr& data : all) system->Remove(data);
    if (isCallBack)
        for (const AnimDataPtr& data : all) data->ExecuteCallBack();
}

// One pass over the list: update a tween, run its callback when it is done, then let
// AnimReplayLogic decide whether it stays. Both times are handed over because ignoreTimeScale is
// set per tween.
void AnimSystem::Tick(float deltaTime, float unscaledDeltaTime) {
    // A callback may lead to another Tick. Only the outermost call clears m_updating and sweeps;
    // an inner one doing so would shift the list under the outer loop.
    const bool outer = !m_updating;
    m_updating = true;
    // The count is read anew each step: tweens started by a callback run in this pass.
    for (size_t i = 0; i < m_animList.size(); ++i) {
        // A copy of the pointer, not a reference: a callback that starts a tween can make the
        // vector move its storage, which would leave a reference dangling.
        AnimDataPtr data = m_animList[i];
        if (data->m_stopped) continue;
        // A true result drops the tween without running its callback, whatever m_isDone says.
        if (data->ExecuteUpdate(deltaTime, unscaledDeltaTime)) {
            Remove(data);
            continue;
        }
        if (!data->m_isDone) continue;
        // Runs before the replay decision, so a repeating tween's callback is called each time a
        // pass finds it done, not only after the last round.
        data->ExecuteCallBack();
        // The callback may have stopped or finished it.
        if (data->m_stopped) continue;
        if (!data->AnimReplayLogic()) Remove(data);
    }
    if (!outer) return;
    m_updating = false;
    if (m_removeList.empty()) return;
    // The sweep goes by m_stopped, not by the queue, which only shows that a sweep is due. The
    // rest keep their order: A, B, C with B stopped becomes A, C.
    std::erase_if(m_animList, [](const AnimDataPtr& d) { return d->m_stopped; });
    m_removeList.clear();
}

void AnimSystem::Update() {
    Tick(Engine::Time::DeltaTime(), Engine::Time::UnscaledDeltaTime());
}

}  // namespace Pellimorne::Framework::UI
