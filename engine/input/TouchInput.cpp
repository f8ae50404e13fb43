/*
 * Turns the single pointer into finger events: down, up, and a tap or swipe judged at the release
 * by time and distance. Input calls PointerDown, PointerMove and PointerUp, and one Finger in the
 * context's TouchState carries the press between them. Listeners get a pointer to that same
 * Finger, so the next press overwrites what they saw.
 */
#include "engine/input/TouchInput.h"

#include <algorithm>
#include <vector>

#include "engine/EngineContextState.h"
#include "engine/Time.h"
#include "engine/input/Input.h"

namespace Engine {

struct TouchState {
    std::vector<TouchInput*> enabled;
    Finger finger;
    MulticastDelegate<void(Finger*)> down, up, tap, swipe;
};
ENGINE_CONTEXT_STATE(TouchState);

namespace {
TouchState& T() {
    return *Context().touch;
}
}  // namespace

MulticastDelegate<void(Finger*)>& TouchInput::OnFingerDown() {
    return T().down;
}
MulticastDelegate<void(Finger*)>& TouchInput::OnFingerUp() {
    return T().up;
}
MulticastDelegate<void(Finger*)>& TouchInput::OnFingerTap() {
    return T().tap;
}
MulticastDelegate<void(Finger*)>& TouchInput::OnFingerSwipe() {
    return T().swipe;
}

TouchInput* TouchInput::Instance() {
    // The component enabled first supplies the thresholds; when it is disabled, the next in line
    // takes over.
    return T().enabled.empty() ? nullptr : T().enabled.front();
}

void TouchInput::OnEnable() {
    T().enabled.push_back(this);
    Input::EnsureFrameHook();
}

void TouchInput::OnDisable() {
    std::erase(T().enabled, this);
}

void TouchInput::PointerDown(Vector2 screen) {
    if (Instance() == nullptr) return;
    Finger& f = T().finger;
    f.m_set = true;
    f.m_tap = f.m_swipe = false;
    f.m_downTime = Time::UnscaledTime();
    f.m_age = 0;
    f.m_start = f.m_position = f.m_last = screen;
    T().down.Invoke(&f);
}

void TouchInput::PointerMove(Vector2 screen) {
    Finger& f = T().finger;
    if (!f.m_set) return;
    f.m_last = f.m_position;
    f.m_position = screen;
    f.m_age = static_cast<float>(Time::UnscaledTime() - f.m_downTime);
}

void TouchInput::PointerUp(Vector2 screen) {
    TouchInput* settings = Instance();
    Finger& f = T().finger;
    if (!f.m_set) return;
    f.m_last = f.m_position;
    f.m_position = screen;
    const double now = Time::UnscaledTime();
    f.m_age = static_cast<float>(now - f.m_downTime);
    f.m_set = false;
    // If no component is enabled any more, the press ends without telling the listeners.
    if (settings == nullptr) return;
    // A press held longer than the threshold is neither tap nor swipe and raises only the up
    // event.
    if (f.m_age <= settings->m_tapThreshold) {
        if (f.SwipeScreenDelta().Magnitude() >= settings->m_swipeThreshold) {
            f.m_swipe = true;
        } else {
            f.m_tap = true;
            // The tap threshold also limits the gap between releases: at 0.2, taps released at 1.0
            // and 1.15 count as 2, and one at 1.5 starts again from 1.
            bool chained =
                f.m_lastTapTime >= 0 && now - f.m_lastTapTime <= settings->m_tapThreshold;
            f.m_tapCount = chained ? f.m_tapCount + 1 : 1;
            f.m_lastTapTime = now;
        }
    }
    T().up.Invoke(&f);
    if (f.m_tap) T().tap.Invoke(&f);
    if (f.m_swipe) T().swipe.Invoke(&f);
}

void TouchInput::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Value("tapThreshold", m_tapThreshold);
    ar.Value("swipeThreshold", m_swipeThreshold);
}

}  // namespace Engine
