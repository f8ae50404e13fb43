#pragma once

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "framework/core/MonoSingletonAttribute.h"
#include "framework/core/TMonoSingleton.h"
#include "framework/ui/AnimData.h"

namespace Pellimorne::Framework::UI {

using AnimDataPtr = std::shared_ptr<AnimData>;

// Keys of the key/value form of a tween; each names the record field it sets.
enum class AnimParamType : int32_t {
    GameObj = 0,
    FromV3 = 1,
    FromV2 = 2,
    FromFloat = 3,
    FromColor = 4,
    ToV3 = 5,
    ToV2 = 6,
    ToFloat = 7,
    ToColor = 8,
    DelayTime = 9,
    AnimType = 10,
    Time = 11,
    InteType = 12,
    IsIgnoreTimeScale = 13,
    PathType = 14,
    V3Control = 15,
    floatControl = 16,
    IsIncludeChild = 17,
    IsLocal = 18,
    RepeatType = 19,
    RepeatCount = 20,
    CustomMethodV3 = 21,
    CustomMethodV2 = 22,
    CustomMethodFloat = 23,
    Space = 24,
    CallBack = 25,
    CallBackParams = 26,
};

// The framework's tween engine: a scene singleton whose Update advances every running tween once
// per frame, applies its eased value, runs its callback at the end of each pass and repeats it as
// asked. Errors never stop it: a failing tween is logged and dropped.
class AnimSystem : public TMonoSingleton<AnimSystem> {
    PELLI_COMPONENT(AnimSystem, "Pellimorne.Framework.UI.AnimSystem")
    PELLI_MONO_SINGLETON("[PELLIMORNE]/UIManager/AnimSystem")
public:
    // A table of key/value pairs that builds a record.
    class AnimParamHash : public std::map<AnimParamType, std::any> {
    public:
        AnimParamHash() = default;
        // Alternating key (an AnimParamType) and value; a later key replaces an earlier one and
        // a trailing unpaired element is ignored.
        explicit AnimParamHash(const std::vector<std::any>& pairs) { SetData(pairs); }
        AnimParamHash& SetData(const std::vector<std::any>& pairs);
        // A new record with the field of each key present; throws std::bad_any_cast on a value
        // of the wrong kind.
        AnimDataPtr GetAnimData() const;
    };

    static AnimSystem* GetInstance() { return Instance(); }

    // Builds a record from a key/value table and starts it; null with a logged error when a value
    // has the wrong kind or there is no tween system.
    static AnimDataPtr ValueTo(const AnimParamHash& hash);

    // Transparency of the UI graphics of an object (and its children unless isChild is false);
    // without `from`, the alpha of its own graphic (1 without one).
    static AnimDataPtr UguiAlpha(Engine::GameObject* animObject, std::optional<float> from,
                                 float to, float time = 0.5f, float delayTime = 0,
                                 InterpType interp = InterpType::Default, bool isChild = true,
                                 RepeatType repeatType = RepeatType::Once, int32_t repeatCount = -1,
                                 bool IsIgnoreTimeScale = false, AnimCallBack callBack = nullptr,
                                 std::vector<std::any> parameter = {});
    static AnimDataPtr UguiColor(Engine::GameObject* animObject, std::optional<Engine::Color> from,
                                 Engine::Color to, float time = 0.5f, float delayTime = 0,
                                 InterpType interp = InterpType::Default, bool isChild = true,
                                 RepeatType repeatType = RepeatType::Once, int32_t repeatCount = -1,
                                 bool IsIgnoreTimeScale = false, AnimCallBack callBack = nullptr,
                                 std::vector<std::any> parameter = {});
    static AnimDataPtr UguiMove(Engine::GameObject* animObject, std::optional<Engine::Vector3> from,
                                Engine::Vector3 to, float time = 0.5f, float delayTime = 0,
                                InterpType interp = InterpType::Default,
                                RepeatType repeatType = RepeatType::Once, int32_t repeatCount = -1,
                                bool IsIgnoreTimeScale = false, AnimCallBack callBack = nullptr,
                                std::vector<std::any> parameter = {});
    static AnimDataPtr UguiSizeDelta(Engine::GameObject* animObject,
                                     std::optional<Engine::Vector2> from, Engine::Vector2 to,
                                     float time = 0.5f, float delayTime = 0,
                                     InterpType interp = InterpType::Default,
                                     RepeatType repeatType = RepeatType::Once,
                                     int32_t repeatCount = -1, bool IsIgnoreTimeScale = false,
                                     AnimCallBack callBack = nullptr,
                                     std::vector<std::any> parameter = {});
    // Sprite renderers' colour.
    static AnimDataPtr ColorTo(Engine::GameObject* animObject, Engine::Color from, Engine::Color to,
                               float time = 0.5f, float delayTime = 0,
                               InterpType interp = InterpType::Default, bool isChild = true,
                               RepeatType repeatType = RepeatType::Once, int32_t repeatCount = -1,
                               bool IsIgnoreTimeScale = false, AnimCallBack callBack = nullptr,
                               std::vector<std::any> parameter = {});
    // Sprite renderers' and text meshes' alpha (isChild comes after the repeat count here).
    static AnimDataPtr AlphaTo(Engine::GameObject* animObject, float from, float to,
                               float time = 0.5f, float delayTime = 0,
                               InterpType interp = InterpType::Default,
                               RepeatType repeatType = RepeatType::Once, int32_t repeatCount = -1,
                               bool isChild = true, bool IsIgnoreTimeScale = false,
                               AnimCallBack callBack = nullptr,
                               std::vector<std::any> parameter = {});
    // Local (or world) position; the delay comes before the time here. With toTransform the world
    // move follows that object's current position.
    static AnimDataPtr Move(Engine::GameObject* animObject, std::optional<Engine::Vector3> from,
                            Engine::Vector3 to, float delayTime = 0, float time = 0.5f,
                            InterpType interp = InterpType::Default,
                            RepeatType repeatType = RepeatType::Once, int32_t repeatCount = -1,
                            bool IsIgnoreTimeScale = false, bool isLocal = true,
                            Engine::Transform* toTransform = nullptr,
                            AnimCallBack callBack = nullptr, std::vector<std::any> parameter = {});
    // Euler angles.
    static AnimDataPtr Rotate(Engine::GameObject* animObject, std::optional<Engine::Vector3> from,
                              Engine::Vector3 to, float time = 0.5f, float delayTime = 0,
                              InterpType interp = InterpType::Default,
                              RepeatType repeatType = RepeatType::Once, int32_t repeatCount = -1,
                              bool IsIgnoreTimeScale = false, bool isLocal = true,
                              AnimCallBack callBack = nullptr,
                              std::vector<std::any> parameter = {});
    static AnimDataPtr Rotation(Engine::GameObject* animObject,
                                std::optional<Engine::Quaternion> from, Engine::Quaternion to,
                                float time = 0.5f, float delayTime = 0,
                                InterpType interp = InterpType::Default,
                                RepeatType repeatType = RepeatType::Once, int32_t repeatCount = -1,
                                bool IsIgnoreTimeScale = false, bool isLocal = true,
                                AnimCallBack callBack = nullptr,
                                std::vector<std::any> parameter = {});
    // The Euler form: both ends made rotations.
    static AnimDataPtr Rotation(Engine::GameObject* animObject, std::optional<Engine::Vector3> from,
                                Engine::Vector3 to, float time = 0.5f, float delayTime = 0,
                                InterpType interp = InterpType::Default,
                                RepeatType repeatType = RepeatType::Once, int32_t repeatCount = -1,
                                bool IsIgnoreTimeScale = false, bool isLocal = true,
                                AnimCallBack callBack = nullptr,
                                std::vector<std::any> parameter = {});
    // Local scale; the delay comes last here.
    static AnimDataPtr Scale(Engine::GameObject* animObject, std::optional<Engine::Vector3> from,
                             Engine::Vector3 to, float time = 0.5f,
                             InterpType interp = InterpType::Default,
                             RepeatType repeatType = RepeatType::Once, int32_t repeatCount = -1,
                             bool IsIgnoreTimeScale = false, AnimCallBack callBack = nullptr,
                             std::vector<std::any> parameter = {}, float delayTime = 0);

    static AnimDataPtr CustomMethodToFloat(AnimCustomMethodFloat method, float from, float to,
                                           float time = 0.5f, float delayTime = 0,
                                           InterpType interp = InterpType::Default,
                                           RepeatType repeatType = RepeatType::Once,
                                           int32_t repeatCount = -1, bool IsIgnoreTimeScale = false,
                                           AnimCallBack callBack = nullptr,
                                           std::vector<std::any> parameter = {});
    static AnimDataPtr CustomMethodToVector2(
        AnimCustomMethodVector2 method, Engine::Vector2 from, Engine::Vector2 to, float time = 0.5f,
        float delayTime = 0, InterpType interp = InterpType::Default,
        RepeatType repeatType = RepeatType::Once, int32_t repeatCount = -1,
        bool IsIgnoreTimeScale = false, AnimCallBack callBack = nullptr,
        std::vector<std::any> parameter = {});
    static AnimDataPtr CustomMethodToVector3(
        AnimCustomMethodVector3 method, Engine::Vector3 from, Engine::Vector3 to, float time = 0.5f,
        float delayTime = 0, InterpType interp = InterpType::Default,
        RepeatType repeatType = RepeatType::Once, int32_t repeatCount = -1,
        bool IsIgnoreTimeScale = false, AnimCallBack callBack = nullptr,
        std::vector<std::any> parameter = {});
    static AnimDataPtr CustomMethodToVector4(
        AnimCustomMethodVector4 method, Engine::Vector4 from, Engine::Vector4 to, float time = 0.5f,
        float delayTime = 0, InterpType interp = InterpType::Default,
        RepeatType repeatType = RepeatType::Once, int32_t repeatCount = -1,
        bool IsIgnoreTimeScale = false, AnimCallBack callBack = nullptr,
        std::vector<std::any> parameter = {});

    // A move along a Bezier curve through the given control points.
    static AnimDataPtr BezierMove(Engine::GameObject* animObject,
                                  std::optional<Engine::Vector3> from, Engine::Vector3 to,
                                  std::vector<Engine::Vector3> v3Contral, float time = 0.5f,
                                  float delayTime = 0, RepeatType repeatType = RepeatType::Once,
                                  int32_t repeatCount = -1, InterpType interp = InterpType::Default,
                                  bool isLocal = true, PathType bezierMoveType = PathType::Bezier2,
                                  AnimCallBack callBack = nullptr,
                                  std::vector<std::any> parameter = {});
    // The same with control points picked at random within radii of the ends.
    static AnimDataPtr BezierMove(
        Engine::GameObject* animObject, std::optional<Engine::Vector3> from, Engine::Vector3 to,
        float time, std::vector<float> floatContral, RepeatType repeatType = RepeatType::Once,
        int32_t repeatCount = -1, float delayTime = 0, InterpType interp = InterpType::Default,
        bool isLocal = true, PathType bezierMoveType = PathType::Bezier2,
        AnimCallBack callBack = nullptr, std::vector<std::any> parameter = {});

    // The shorter forms: no delay, and (with no start given) from the current position; the
    // radius forms run once.
    static AnimDataPtr BezierMove(Engine::GameObject* animObject,
                                  std::optional<Engine::Vector3> from, Engine::Vector3 to,
                                  std::vector<Engine::Vector3> v3Contral, float time,
                                  InterpType interp, bool isLocal = true,
                                  PathType bezierMoveType = PathType::Bezier2,
                                  AnimCallBack callBack = nullptr,
                                  std::vector<std::any> parameter = {});
    static AnimDataPtr BezierMove(Engine::GameObject* animObject, Engine::Vector3 to,
                                  std::vector<Engine::Vector3> v3Contral, float time,
                                  InterpType interp = InterpType::Default,
                                  RepeatType repeatType = RepeatType::Once, bool isLocal = true,
                                  PathType bezierMoveType = PathType::Bezier2,
                                  AnimCallBack callBack = nullptr,
                                  std::vector<std::any> parameter = {});
    static AnimDataPtr BezierMove(Engine::GameObject* animObject,
                                  std::optional<Engine::Vector3> from, Engine::Vector3 to,
                                  float time, std::vector<float> floatContral, float delayTime,
                                  InterpType interp = InterpType::Default, bool isLocal = true,
                                  PathType bezierMoveType = PathType::Bezier2,
                                  AnimCallBack callBack = nullptr,
                                  std::vector<std::any> parameter = {});
    static AnimDataPtr BezierMove(Engine::GameObject* animObject, Engine::Vector3 to, float time,
                                  RepeatType repeatType, std::vector<float> floatContral,
                                  InterpType interp = InterpType::Default, float delayTime = 0,
                                  bool isLocal = true, PathType bezierMoveType = PathType::Bezier2,
                                  AnimCallBack callBack = nullptr,
                                  std::vector<std::any> parameter = {});

    // Toggles the object's active state every `space` seconds for `time` seconds.
    static AnimDataPtr Blink(Engine::GameObject* animObject, float space, float time,
                             bool IsIgnoreTimeScale = false, AnimCallBack callBack = nullptr,
                             std::vector<std::any> parameter = {});

    // Stops every tween of the object, running each one's callback first when asked.
    static void StopAnim(Engine::GameObject* animObject, bool isCallBack = false);
    static void StopAnim(const AnimDataPtr& animData, bool isCallBack = false);
    // Jumps the tween to its end value, runs its callback and stops it.
    static void FinishAnim(const AnimDataPtr& animData);
    static void ClearAllAnim(bool isCallBack = false);

    // Starts a record built elsewhere (Init, then on the running list).
    void StartAnim(const AnimDataPtr& animData);

    // One frame of every running tween, in start order; tweens started by a callback take their
    // first step in the same pass.
    void Tick(float deltaTime, float unscaledDeltaTime);
    void Update() override;

    const std::vector<AnimDataPtr>& animList() const { return m_animList; }

private:
    static AnimDataPtr Start(AnimDataPtr data);
    void Remove(const AnimDataPtr& data);

    std::vector<AnimDataPtr> m_animList;
    std::vector<AnimDataPtr> m_removeList;
    bool m_updating = false;
};

}  // namespace Pellimorne::Framework::UI
