#pragma once

#include <functional>

#include "engine/Behaviour.h"
#include "engine/Delegate.h"
#include "engine/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Engine {

class CanvasGroup;

// The animated-view stand-in: a panel that shows and hides with an animation (a fade, and a scale
// and a slide from its rest state when set). Its visibility progress runs from 0 (hidden) to 1
// (shown) and is reported every step. Hidden, it is transparent and lets the pointer through;
// while it hides it takes no input. The finished callbacks run when an animated show or hide
// completes; an instant show or hide (or a new animation) cancels a pending one. It animates on
// real time unless told otherwise, through the tweening stand-in.
class UIView : public Behaviour {
    PELLI_COMPONENT(UIView, "Engine.UIView")
public:
    MulticastDelegate<void(float)> onVisibilityChanged;
    MulticastDelegate<void()> onShowFinished;
    MulticastDelegate<void()> onHideFinished;

    void Show(bool instant = false);
    void Hide(bool instant = false);
    // One step run when the next show or hide finishes (replacing an earlier one); it stays set
    // for the following ones too until replaced or cleared.
    void SetShowFinishedAction(std::function<void()> action) { m_showAction = std::move(action); }
    void SetHideFinishedAction(std::function<void()> action) { m_hideAction = std::move(action); }

    float VisibilityProgress() const { return m_progress; }
    bool IsVisible() const { return m_state == State::Shown; }
    bool IsHidden() const { return m_state == State::Hidden; }
    bool IsShowing() const { return m_state == State::Showing; }
    bool IsHiding() const { return m_state == State::Hiding; }

    float ShowDuration() const { return m_showDuration; }
    void SetShowDuration(float s) { m_showDuration = s; }
    float HideDuration() const { return m_hideDuration; }
    void SetHideDuration(float s) { m_hideDuration = s; }
    Ease ShowEase() const { return m_showEase; }
    void SetShowEase(Ease e) { m_showEase = e; }
    Ease HideEase() const { return m_hideEase; }
    void SetHideEase(Ease e) { m_hideEase = e; }
    bool FadeEnabled() const { return m_fade; }
    void SetFadeEnabled(bool v) { m_fade = v; }
    // The scale, times the rest scale, it grows from when shown ((1, 1, 1): no scaling).
    Vector3 StartScale() const { return m_startScale; }
    void SetStartScale(Vector3 s) { m_startScale = s; }
    // The offset from its rest position it slides in from ((0, 0): no slide).
    Vector2 StartOffset() const { return m_startOffset; }
    void SetStartOffset(Vector2 o) { m_startOffset = o; }
    bool StartHidden() const { return m_startHidden; }
    void SetStartHidden(bool v) { m_startHidden = v; }
    bool IgnoreTimeScale() const { return m_ignoreTimeScale; }
    void SetIgnoreTimeScale(bool v) { m_ignoreTimeScale = v; }
    // Deactivate the object when hidden (it is activated again by a show).
    bool DeactivateWhenHidden() const { return m_deactivateWhenHidden; }
    void SetDeactivateWhenHidden(bool v) { m_deactivateWhenHidden = v; }

    void Awake() override;
    void OnDestroy() override;
    void Serialize(Archive& ar) override;

private:
    enum class State { Shown, Showing, Hidden, Hiding };
    CanvasGroup* Group();
    void CaptureRest();
    void Apply(float progress, bool showing);
    void Finish(bool shown);
    void Animate(bool show);

    float m_showDuration = 0.25f;
    float m_hideDuration = 0.25f;
    Ease m_showEase = Ease::OutQuad;
    Ease m_hideEase = Ease::InQuad;
    bool m_fade = true;
    Vector3 m_startScale{1, 1, 1};
    Vector2 m_startOffset;
    bool m_startHidden = false;
    bool m_ignoreTimeScale = true;
    bool m_deactivateWhenHidden = false;

    State m_state = State::Shown;
    float m_progress = 1;
    bool m_restKnown = false;
    Vector3 m_restScale{1, 1, 1};
    Vector2 m_restPosition;
    TweenPtr m_tween;
    std::function<void()> m_showAction, m_hideAction;
};

}  // namespace Engine
