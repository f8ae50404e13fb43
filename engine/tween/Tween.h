#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/tween/Ease.h"

namespace Engine {

class Tween;
class Sequence;
using TweenPtr = std::shared_ptr<Tween>;
using SequencePtr = std::shared_ptr<Sequence>;

enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };

// A running change over time. It waits its delay, captures its start values, runs its loops
// (restarting, going back and forth, or adding up), calls its callbacks and then kills itself
// (unless auto-kill is off). A tween with a target stops silently, with no callbacks, once the
// target is destroyed. Tweens run on scaled time (or real time with SetUpdate(true)), both times
// the global tween time scale. The setters return the tween, so calls chain; a handle stays safe
// to use after the tween is killed.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    TweenPtr SetDelay(float seconds);
    TweenPtr SetEase(Ease ease, float overshoot = 1.70158f, float period = 0);
    // Loops -1 runs for ever.
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenPtr SetId(int id);
    TweenPtr SetId(std::string id);
    TweenPtr SetTarget(Object* target);
    // True: runs on real time, ignoring the engine's time scale.
    TweenPtr SetUpdate(bool ignoreTimeScale);
    TweenPtr SetAutoKill(bool autoKill);
    // Relative: the end value is added to the start value.
    TweenPtr SetRelative(bool relative = true);
    TweenPtr OnStart(std::function<void()> callback);
    TweenPtr OnUpdate(std::function<void()> callback);
    TweenPtr OnStepComplete(std::function<void()> callback);
    TweenPtr OnComplete(std::function<void()> callback);
    TweenPtr OnKill(std::function<void()> callback);

    // Stops it; with complete, it first jumps to its end (running its completion callback).
    void Kill(bool complete = false);
    // Jumps to the end of its last loop (of the current one when it loops for ever).
    void Complete();
    void Pause();
    void Play();
    // Moves it to a time from its start (delay included), as if it had run until then.
    void Goto(float seconds);

    bool IsActive() const { return m_active; }
    bool IsPlaying() const { return m_active && m_playing && !m_complete; }
    bool IsComplete() const { return m_complete; }
    float Delay() const { return m_delay; }
    // One loop, or all loops (a tween that loops for ever answers one loop).
    float Duration(bool includeLoops = true) const;
    // Time since the delay ended.
    float Elapsed(bool includeLoops = true) const;
    int Loops() const { return m_loops; }
    int CompletedLoops() const { return m_loopsDone; }
    bool IsIndependentUpdate() const { return m_ignoreTimeScale; }
    bool HasId(int id) const { return m_hasIntId && m_intId == id; }
    bool HasId(const std::string& id) const { return !m_stringId.empty() && m_stringId == id; }
    // The target it was given (null when none, or once it is destroyed).
    Object* Target() const { return m_target.Get(); }
    bool HasTarget() const { return m_hasTarget; }
    bool IsInSequence() const { return m_inSequence; }

    // Runs it on by a time step (the tween manager calls this).
    void Advance(float dt);

protected:
    Tween() = default;
    // Captures the start values; false when it cannot run (its target is gone).
    virtual bool Startup() { return true; }
    // Shows the state at `position` seconds into one loop (already reversed for a backward
    // yoyo pass); `loop` is the loop index, `callbacks` whether nested callbacks may run.
    virtual void ApplyLoop(float position, int loop, bool callbacks) = 0;
    virtual float LoopDuration() const = 0;
    float EasedFraction(float position) const;
    bool Relative() const { return m_relative; }
    LoopType GetLoopType() const { return m_loopType; }
    bool TargetLost() const { return m_hasTarget && m_target.Get() == nullptr; }

private:
    friend class Sequence;
    friend class Tweens;
    // Puts the tween at `total` seconds from its start, delay included.
    void GotoTotal(float total, bool callbacks);
    void Call(const std::function<void()>& callback);
    void Die(bool runOnKill);
    TweenPtr Self() { return shared_from_this(); }

    float m_delay = 0;
    Ease m_ease = Ease::OutQuad;
    float m_overshoot = 1.70158f;
    float m_period = 0;
    int m_loops = 1;
    LoopType m_loopType = LoopType::Restart;
    bool m_hasIntId = false;
    int m_intId = 0;
    std::string m_stringId;
    Ref<Object> m_target;
    bool m_hasTarget = false;
    bool m_ignoreTimeScale = false;
    bool m_autoKill = true;
    bool m_relative = false;
    std::function<void()> m_onStart, m_onUpdate, m_onStepComplete, m_onComplete, m_onKill;

    bool m_active = true;
    bool m_playing = true;
    bool m_started = false;
    bool m_complete = false;
    bool m_inSequence = false;
    float m_total = 0;
    int m_loopsDone = 0;
};

// Tweens and callbacks laid out on one timeline: Append puts one after the end, Join beside the
// last one added, Insert at a time. The nested tweens run only as part of the sequence.
class Sequence : public Tween {
public:
    // A new, empty sequence (Tweens::NewSequence is the same).
    static SequencePtr Create();

    SequencePtr Append(const TweenPtr& tween);
    SequencePtr Join(const TweenPtr& tween);
    SequencePtr Insert(float at, const TweenPtr& tween);
    SequencePtr Prepend(const TweenPtr& tween);
    SequencePtr AppendInterval(float seconds);
    SequencePtr PrependInterval(float seconds);
    SequencePtr AppendCallback(std::function<void()> callback);
    SequencePtr InsertCallback(float at, std::function<void()> callback);

protected:
    bool Startup() override { return true; }
    void ApplyLoop(float position, int loop, bool callbacks) override;
    float LoopDuration() const override { return m_length; }

private:
    Sequence() { m_ease = Ease::Linear; }
    struct Item {
        float at;
        TweenPtr tween;                  // or
        std::function<void()> callback;  // at a point
    };
    bool Adopt(const TweenPtr& tween);
    SequencePtr Me() { return std::static_pointer_cast<Sequence>(shared_from_this()); }
    static float FullLength(const Tween& t);

    std::vector<Item> m_items;
    float m_length = 0;
    float m_lastStart = 0;  // where the last added tween starts (for Join)
    float m_position = 0;   // where the timeline was shown last
    int m_lastLoop = 0;
    bool m_shownOnce = false;
};

// Blends of the values a tween can animate.
inline float LerpValue(float a, float b, float t) {
    return a + (b - a) * t;
}
inline int LerpValue(int a, int b, float t) {
    return static_cast<int>(std::lround(a + (b - a) * static_cast<double>(t)));
}
inline Vector2 LerpValue(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}
inline Vector3 LerpValue(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}
inline Color LerpValue(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
inline float AddValue(float a, float b) {
    return a + b;
}
inline int AddValue(int a, int b) {
    return a + b;
}
inline Vector2 AddValue(Vector2 a, Vector2 b) {
    return a + b;
}
inline Vector3 AddValue(Vector3 a, Vector3 b) {
    return a + b;
}
inline Color AddValue(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline float SubValue(float a, float b) {
    return a - b;
}
inline int SubValue(int a, int b) {
    return a - b;
}
inline Vector2 SubValue(Vector2 a, Vector2 b) {
    return a - b;
}
inline Vector3 SubValue(Vector3 a, Vector3 b) {
    return a - b;
}
inline Color SubValue(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}

// A tween of one value read and written through two functions.
template <class V>
class ValueTween : public Tween {
public:
    using Getter = std::function<V()>;
    using Setter = std::function<void(V)>;
    static TweenPtr Create(Getter get, Setter set, V end, float duration) {
        auto t = std::shared_ptr<ValueTween>(new ValueTween());
        t->m_get = std::move(get);
        t->m_set = std::move(set);
        t->m_end = end;
        t->m_duration = duration;
        return t;
    }

protected:
    bool Startup() override {
        if (TargetLost()) return false;
        m_start = m_get();
        m_to = Relative() ? AddValue(m_start, m_end) : m_end;
        return true;
    }
    void ApplyLoop(float position, int loop, bool) override {
        if (TargetLost()) return;
        V from = m_start, to = m_to;
        if (GetLoopType() == LoopType::Incremental && loop > 0) {
            V change = SubValue(m_to, m_start);
            for (int i = 0; i < loop; ++i) {
                from = AddValue(from, change);
                to = AddValue(to, change);
            }
        }
        m_set(LerpValue(from, to, EasedFraction(position)));
    }
    float LoopDuration() const override { return m_duration; }

private:
    ValueTween() = default;
    Getter m_get;
    Setter m_set;
    V m_end{}, m_start{}, m_to{};
    float m_duration = 0;
};

}  // namespace Engine
