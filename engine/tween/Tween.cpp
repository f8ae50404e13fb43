/*
 * Drives tweens from a single number, the total time since the start with the delay included.
 * Advance, Complete and Goto all end in GotoTotal, which turns that time into a loop and a
 * position, has the virtual ApplyLoop show it and then runs the callbacks. A Sequence is itself a
 * tween whose ApplyLoop calls GotoTotal on its nested tweens, so sequences can nest. Callbacks may
 * kill the tween they belong to, so m_active is tested again after they run.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/tween/Tweens.h"

namespace Engine {

namespace {
// Limits the step callbacks of one move: a very short loop advanced by a long time step could
// otherwise call back a huge number of times.
constexpr int kMaxStepCallbacks = 10000;
}

TweenPtr Tween::SetDelay(float seconds) {
    m_delay = seconds > 0 ? seconds : 0;
    return Self();
}

TweenPtr Tween::SetEase(Ease ease, float overshoot, float period) {
    m_ease = ease;
    m_overshoot = overshoot;
    m_period = period;
    return Self();
}

TweenPtr Tween::SetLoops(int loops, LoopType type) {
    // Leaves m_loops at -1 or at least 1, which the m_loops > 0 tests elsewhere rely on.
    m_loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    m_loopType = type;
    return Self();
}

TweenPtr Tween::SetId(int id) {
    m_hasIntId = true;
    m_intId = id;
    return Self();
}

TweenPtr Tween::SetId(std::string id) {
    m_stringId = std::move(id);
    return Self();
}

TweenPtr Tween::SetTarget(Object* target) {
    m_target = target;
    // Kept apart from m_target, which reads null once the target is destroyed; TargetLost needs
    // both to tell that from never having had one.
    m_hasTarget = target != nullptr;
    return Self();
}

TweenPtr Tween::SetUpdate(bool ignoreTimeScale) {
    m_ignoreTimeScale = ignoreTimeScale;
    return Self();
}

TweenPtr Tween::SetAutoKill(bool autoKill) {
    m_autoKill = autoKill;
    return Self();
}

TweenPtr Tween::SetRelative(bool relative) {
    m_relative = relative;
    return Self();
}

TweenPtr Tween::OnStart(std::function<void()> cb) {
    m_onStart = std::move(cb);
    return Self();
}
TweenPtr Tween::OnUpdate(std::function<void()> cb) {
    m_onUpdate = std::move(cb);
    return Self();
}
TweenPtr Tween::OnStepComplete(std::function<void()> cb) {
    m_onStepComplete = std::move(cb);
    return Self();
}
TweenPtr Tween::OnComplete(std::function<void()> cb) {
    m_onComplete = std::move(cb);
    return Self();
}
TweenPtr Tween::OnKill(std::function<void()> cb) {
    m_onKill = std::move(cb);
    return Self();
}

float Tween::Duration(bool includeLoops) const {
    float d = LoopDuration();
    return includeLoops && m_loops > 0 ? d * static_cast<float>(m_loops) : d;
}

float Tween::Elapsed(bool includeLoops) const {
    float t = std::max(0.0f, m_total - m_delay);
    // m_total can run past the end, since the last time step seldom lands on it exactly, so the
    // answer is capped.
    if (includeLoops) return std::min(t, m_loops > 0 ? Duration(true) : t);
    float d = LoopDuration();
    return m_complete ? d : std::max(0.0f, t - d * static_cast<float>(m_loopsDone));
}

float Tween::EasedFraction(float position) const {
    float d = LoopDuration();
    // A loop without length counts as being at its end.
    return EaseValue(m_ease, d > 0 ? position / d : 1.0f, m_overshoot, m_period);
}

void Tween::Call(const std::function<void()>& callback) {
    if (callback) callback();
}

void Tween::Die(bool runOnKill) {
    if (!m_active) return;
    // Cleared before the callback runs, so a Kill from inside it does nothing and OnKill runs at
    // most once.
    m_active = false;
    if (runOnKill) {
        std::function<void()> onKill = std::move(m_onKill);
        Call(onKill);
    }
}

void Tween::Advance(float dt) {
    if (!m_active || !m_playing || m_complete || m_inSequence) return;
    if (TargetLost()) return Die(false);
    GotoTotal(m_total + dt, true);
}

void Tween::GotoTotal(float total, bool callbacks) {
    if (!m_active) return;
    // Written as a negation so that NaN becomes 0 too.
    if (!(total >= 0)) total = 0;
    m_total = total;
    if (total < m_delay) {
        if (m_started) {  // rewound into its delay
            m_loopsDone = 0;
            m_complete = false;
            // Shows the start values again; otherwise a replayed sequence would leave a delayed
            // tween showing its old end value until the delay had passed.
            ApplyLoop(0, 0, false);
        }
        return;
    }
    if (!m_started) {
        // Runs once, when the delay is over, so the start values are those of that moment and
        // later loops and rewinds reuse them.
        if (!Startup()) return Die(false);
        m_started = true;
        if (callbacks) {
            Call(m_onStart);
            if (!m_active) return;
        }
    }
    const float d = LoopDuration();
    const float t = total - m_delay;
    int done, loop;
    float position;
    bool finished;
    if (d <= 0) {
        done = m_loops > 0 ? m_loops : 1;
        loop = done - 1;
        position = 0;
        finished = true;
    } else {
        double passes = std::floor(static_cast<double>(t) / d);
        // Capped before the cast, because a double beyond the range of int has no defined
        // conversion.
        done = static_cast<int>(std::min(passes, 1e9));
        finished = m_loops > 0 && done >= m_loops;
        if (finished) {
            // Ends on the last loop's end, not on the start of one more: with d = 2 and 3 loops, t
            // = 7 gives loop 2 at position 2, while t = 5 gives loop 2 at position 1.
            done = m_loops;
            loop = m_loops - 1;
            position = d;
        } else {
            loop = done;
            position = t - d * static_cast<float>(done);
        }
    }
    // Odd yoyo loops run backwards: 0.5 s into a 2 s loop shows position 1.5, and an even number
    // of loops finishes at the start.
    if (m_loopType == LoopType::Yoyo && loop % 2 == 1) position = (d > 0 ? d : 0) - position;
    int crossed = std::clamp(done - m_loopsDone, 0, kMaxStepCallbacks);
    bool wasComplete = m_complete;
    // Stored before ApplyLoop and the callbacks, so that code they call sees the new state.
    m_loopsDone = done;
    m_complete = finished;
    ApplyLoop(position, loop, callbacks);
    // A silent move stops here, so it does not auto-kill even when it reaches the end.
    if (!callbacks || !m_active) return;
    Call(m_onUpdate);
    for (int i = 0; i < crossed && m_active; ++i) Call(m_onStepComplete);
    if (!m_active || !finished || wasComplete) return;
    Call(m_onComplete);
    // Nested tweens stay active because their sequence may rewind and replay them.
    if (m_active && m_autoKill && !m_inSequence) Die(true);
}

void Tween::Complete() {
    if (!m_active || m_complete || m_inSequence) return;
    if (TargetLost()) return Die(false);
    // With 4 loops done it becomes a tween of 5, giving Duration(true) a finite end.
    if (m_loops < 0) m_loops = m_loopsDone + 1;  // a tween that loops for ever ends this loop
    GotoTotal(m_delay + Duration(true), true);
}

void Tween::Kill(bool complete) {
    if (!m_active) return;
    if (complete) Complete();
    // Does nothing if completing has already auto-killed the tween.
    Die(true);
}

void Tween::Pause() {
    // Only Advance looks at this flag, so pausing a nested tween does not hold it back in its
    // sequence.
    m_playing = false;
}

void Tween::Play() {
    m_playing = true;
}

void Tween::Goto(float seconds) {
    if (m_inSequence) return;
    GotoTotal(seconds, false);
}

// ---- Sequence ----

SequencePtr Sequence::Create() {
    SequencePtr s(new Sequence());
    Tweens::Register(s);
    return s;
}

// Measured when the tween is added: a delay of 0.5 and 3 loops of 2 s take 6.5. Changing the delay
// or loops afterwards does not update the sequence's length.
float Sequence::FullLength(const Tween& t) {
    return t.m_delay + t.LoopDuration() * static_cast<float>(t.m_loops > 0 ? t.m_loops : 1);
}

// On false the calling method leaves the timeline as it was and still returns the sequence, so
// chains go on.
bool Sequence::Adopt(const TweenPtr& t) {
    if (!t || t.get() == this || t->m_inSequence || !t->m_active || t->m_started || m_shownOnce) {
        Debug::LogError("A tween can join a sequence only once, before either has started.");
        return false;
    }
    if (t->m_loops < 0) t->m_loops = 1;  // a nested tween cannot loop for ever
    t->m_inSequence = true;
    return true;
}

SequencePtr Sequence::Append(const TweenPtr& t) {
    if (Adopt(t)) {
        m_items.push_back({m_length, t, nullptr});
        // With a length of 3, a 2 s tween starts at 3 and the length becomes 5; a Join that
        // follows also starts at 3.
        m_lastStart = m_length;
        m_length += FullLength(*t);
    }
    return Me();
}

SequencePtr Sequence::Join(const TweenPtr& t) {
    if (Adopt(t)) {
        m_items.push_back({m_lastStart, t, nullptr});
        m_length = std::max(m_length, m_lastStart + FullLength(*t));
    }
    return Me();
}

SequencePtr Sequence::Insert(float at, const TweenPtr& t) {
    at = std::max(0.0f, at);
    if (Adopt(t)) {
        m_items.push_back({at, t, nullptr});
        m_lastStart = at;
        m_length = std::max(m_length, at + FullLength(*t));
    }
    return Me();
}

SequencePtr Sequence::Prepend(const TweenPtr& t) {
    if (Adopt(t)) {
        float len = FullLength(*t);
        for (Item& i : m_items) i.at += len;
        m_items.insert(m_items.begin(), {0, t, nullptr});
        m_length += len;
        m_lastStart = 0;
    }
    return Me();
}

SequencePtr Sequence::AppendInterval(float s) {
    // Only the length grows. m_lastStart stays, so a Join after the interval still goes beside the
    // last tween.
    if (s > 0) m_length += s;
    return Me();
}

SequencePtr Sequence::PrependInterval(float s) {
    if (s > 0) {
        for (Item& i : m_items) i.at += s;
        m_length += s;
    }
    return Me();
}

SequencePtr Sequence::AppendCallback(std::function<void()> cb) {
    m_items.push_back({m_length, nullptr, std::move(cb)});
    return Me();
}

SequencePtr Sequence::InsertCallback(float at, std::function<void()> cb) {
    at = std::max(0.0f, at);
    m_items.push_back({at, nullptr, std::move(cb)});
    m_length = std::max(m_length, at);
    return Me();
}

void Sequence::ApplyLoop(float position, int loop, bool callbacks) {
    // The sequence's own ease bends the whole timeline before the nested tweens apply theirs.
    const float s = m_length > 0 ? EasedFraction(position) * m_length : 0;
    float after = m_position;  // callbacks fire for points after this and up to s
    if (!m_shownOnce) {
        m_shownOnce = true;
        m_lastLoop = loop;
        // Below every item's time, so that callbacks at 0 pass the strict "after" test.
        after = -1;
    } else if (loop != m_lastLoop) {
        // Yoyo passes continue from where the last one ended and need no rewind. The others rewind
        // in reverse order, so where two tweens write the same value the earlier one's start is
        // what remains.
        if (GetLoopType() != LoopType::Yoyo) {
            // A new pass starts from the beginning: put every tween back to its start.
            for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
                if (it->tween && it->tween->m_active && it->tween->m_started)
                    it->tween->GotoTotal(0, false);
            after = -1;
        }
        m_lastLoop = loop;
    }
    // Keeps the sequence alive if a callback drops the last handle to it.
    TweenPtr self = shared_from_this();
    if (s >= m_position || after < 0) {
        for (size_t i = 0; i < m_items.size() && IsActive(); ++i) {
            // Copied, with the size read again each time round, because a callback may add items
            // and so move the vector's storage.
            Item item = m_items[i];
            if (item.tween) {
                float local = s - item.at;
                // A tween not yet reached is left alone, so it captures its start values only when
                // its turn comes.
                if (item.tween->m_active && (local >= 0 || item.tween->m_started))
                    item.tween->GotoTotal(std::max(0.0f, local), callbacks);
            } else if (callbacks && item.callback && item.at > after && item.at <= s) {
                item.callback();
            }
        }
    } else {
        // Going back, later items are undone first and no callbacks run. The clamp holds tweens at
        // their ends: at s = 2, one placed at 3 goes to 0, and a 1 s tween placed at 0.5 stays at
        // 1.
        for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
            if (it->tween && it->tween->m_active && it->tween->m_started)
                it->tween->GotoTotal(std::clamp(s - it->at, 0.0f, FullLength(*it->tween)), false);
    }
    m_position = s;
}

}  // namespace Engine
