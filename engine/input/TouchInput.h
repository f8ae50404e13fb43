#pragma once

#include "engine/Behaviour.h"
#include "engine/Delegate.h"
#include "engine/Math.h"

namespace Engine {

// One finger on the screen (the pointer). Positions are screen pixels, origin bottom left.
class Finger {
public:
    int Index() const { return m_index; }
    bool IsSet() const { return m_set; }
    // Seconds of real time since it went down.
    float Age() const { return m_age; }
    Vector2 StartScreenPosition() const { return m_start; }
    Vector2 ScreenPosition() const { return m_position; }
    Vector2 LastScreenPosition() const { return m_last; }
    Vector2 ScreenDelta() const { return m_position - m_last; }
    // From where it went down to where it is.
    Vector2 SwipeScreenDelta() const { return m_position - m_start; }
    // Set when it went up as a tap or a swipe.
    bool Tap() const { return m_tap; }
    bool Swipe() const { return m_swipe; }
    int TapCount() const { return m_tapCount; }

private:
    friend class TouchInput;
    int m_index = 0;
    bool m_set = false;
    float m_age = 0;
    double m_downTime = 0;
    double m_lastTapTime = -1;
    Vector2 m_start, m_position, m_last;
    bool m_tap = false;
    bool m_swipe = false;
    int m_tapCount = 0;
};

// The touch-input stand-in: reports a finger going down, and on release a tap (a short press that
// barely moved) or a swipe (a short press that moved at least the swipe threshold). It works
// while an enabled TouchInput is in the scene, with that one's thresholds.
class TouchInput : public Behaviour {
    PELLI_COMPONENT(TouchInput, "Engine.TouchInput")
public:
    static MulticastDelegate<void(Finger*)>& OnFingerDown();
    static MulticastDelegate<void(Finger*)>& OnFingerUp();
    static MulticastDelegate<void(Finger*)>& OnFingerTap();
    static MulticastDelegate<void(Finger*)>& OnFingerSwipe();

    // The first enabled instance, or null.
    static TouchInput* Instance();

    // The longest press, in seconds of real time, that counts as a tap or swipe.
    float TapThreshold() const { return m_tapThreshold; }
    void SetTapThreshold(float s) { m_tapThreshold = s; }
    // The pixels a finger must travel for a swipe.
    float SwipeThreshold() const { return m_swipeThreshold; }
    void SetSwipeThreshold(float px) { m_swipeThreshold = px; }

    // The pointer, fed by the input module.
    static void PointerDown(Vector2 screen);
    static void PointerMove(Vector2 screen);
    static void PointerUp(Vector2 screen);

    void OnEnable() override;
    void OnDisable() override;
    void Serialize(Archive& ar) override;

private:
    float m_tapThreshold = 0.2f;
    float m_swipeThreshold = 50;
};

}  // namespace Engine
