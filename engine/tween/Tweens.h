#pragma once

#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/tween/Tween.h"

namespace Engine {

class CanvasGroup;
class Graphic;
class Object;
class RectTransform;
class SpriteRenderer;
class Text;
class Transform;

// The tweening stand-in: makes tweens of values, transforms, UI rectangles, colours and fades,
// runs them once per frame (after the routines, before the late update) and finds them again by
// target or id. A tween of a component has that component as its target.
class Tweens {
public:
    // Multiplies the speed of every tween (not of timers or routines); 1 by default.
    static float TimeScale();
    static void SetTimeScale(float scale);

    // Values through a getter and a setter.
    static TweenPtr To(std::function<float()> get, std::function<void(float)> set, float end,
                       float duration);
    static TweenPtr ToInt(std::function<int()> get, std::function<void(int)> set, int end,
                          float duration);
    static TweenPtr To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
                       float duration);
    static TweenPtr To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
                       float duration);
    // A float from one value to another, handed to a function each step.
    static TweenPtr Float(float from, float to, float duration, std::function<void(float)> onValue);
    // Runs the callback after a delay (real time unless ignoreTimeScale is false).
    static TweenPtr DelayedCall(float delay, std::function<void()> callback,
                                bool ignoreTimeScale = true);
    static SequencePtr NewSequence();

    // Transforms (world or local position, scale, rotation as Euler angles in degrees).
    static TweenPtr Move(Transform* t, Vector3 to, float duration);
    static TweenPtr MoveX(Transform* t, float to, float duration);
    static TweenPtr MoveY(Transform* t, float to, float duration);
    static TweenPtr LocalMove(Transform* t, Vector3 to, float duration);
    static TweenPtr LocalMoveX(Transform* t, float to, float duration);
    static TweenPtr LocalMoveY(Transform* t, float to, float duration);
    static TweenPtr Scale(Transform* t, Vector3 to, float duration);
    static TweenPtr Scale(Transform* t, float to, float duration);
    static TweenPtr Rotate(Transform* t, Vector3 eulerTo, float duration);
    static TweenPtr LocalRotate(Transform* t, Vector3 eulerTo, float duration);
    // Shakes the local rotation about its start and comes back to it: `vibrato` swings a second,
    // each up to `strength` degrees (per axis), their direction varied by up to `randomness`
    // degrees, fading out when asked. The float form shakes about z.
    static TweenPtr ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                                  float randomness = 90, bool fadeOut = true);
    static TweenPtr ShakeRotation(Transform* t, float duration, float strength = 90,
                                  int vibrato = 10, float randomness = 90, bool fadeOut = true);

    // UI rectangles.
    static TweenPtr AnchorPos(RectTransform* r, Vector2 to, float duration);
    static TweenPtr AnchorPosX(RectTransform* r, float to, float duration);
    static TweenPtr AnchorPosY(RectTransform* r, float to, float duration);
    static TweenPtr SizeDelta(RectTransform* r, Vector2 to, float duration);

    // Colours and fades.
    static TweenPtr Fade(Graphic* g, float alpha, float duration);
    static TweenPtr ColorTo(Graphic* g, Color to, float duration);
    static TweenPtr Fade(CanvasGroup* group, float alpha, float duration);
    static TweenPtr Fade(SpriteRenderer* r, float alpha, float duration);
    static TweenPtr ColorTo(SpriteRenderer* r, Color to, float duration);
    // Types a text in, character by character (rich-text tags count as no characters).
    static TweenPtr TypeText(Text* text, std::string to, float duration, bool richText = true);

    // Kills (optionally completing first) every tween with that target or id; returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(int id, bool complete = false);
    static int Kill(const std::string& id, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const Object* target);
    static int Complete(int id);
    static bool IsTweening(const Object* target);
    static bool IsTweening(int id);
    static bool IsTweening(const std::string& id);
    // Tweens alive and not nested in a sequence.
    static int ActiveCount();

    // Runs every tween by the given scaled and real steps (times the tween time scale). The
    // frame loop calls it with the frame's deltas.
    static void Update(float scaledDelta, float unscaledDelta);
    // Adds a new tween to the running ones.
    static void Register(const TweenPtr& tween);
};

}  // namespace Engine
