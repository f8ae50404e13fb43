/*
 * Shows and hides a UI element by moving one progress value between 0 (hidden) and 1 (shown). Show
 * and Hide set the state and either apply the end value at once or let Animate run a tween. Apply
 * turns progress into alpha, input, scale and position relative to a captured rest pose. Finish
 * sends the end events, for animated changes only.
 */
#include "engine/views/UIView.h"

#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

CanvasGroup* UIView::Group() {
    CanvasGroup* g = GetComponent<CanvasGroup>();
    if (g == nullptr && GetGameObject()) g = GetGameObject()->AddComponent<CanvasGroup>();
    return g;
}

// Must run only when the transform is at rest: captured halfway through an animation, the offset
// and scale would build up.
void UIView::CaptureRest() {
    m_restScale = GetTransform()->LocalScale();
    if (auto* rt = dynamic_cast<RectTransform*>(GetTransform()))
        m_restPosition = rt->AnchoredPosition();
    m_restKnown = true;
}

void UIView::Awake() {
    if (!m_restKnown) CaptureRest();
    // A view that is already showing or hiding keeps its state.
    if (m_startHidden && m_state == State::Shown) {
        m_state = State::Hidden;
        Apply(0, false);
    }
}

void UIView::OnDestroy() {
    if (m_tween) m_tween->Kill();
}

void UIView::Apply(float p, bool showing) {
    m_progress = p;
    // Hiding runs its ease forwards from the shown end. With an ease that squares its input, p =
    // 0.75 gives 1 - 0.0625 = 0.9375.
    float e = showing ? EaseValue(m_showEase, p) : 1 - EaseValue(m_hideEase, 1 - p);
    if (CanvasGroup* g = Group()) {
        g->SetAlpha(m_fade ? e : (p > 0 ? 1.0f : 0.0f));
        // Input stops as soon as hiding begins, not when it ends.
        bool live = p > 0 && (m_state == State::Shown || m_state == State::Showing);
        g->SetBlocksRaycasts(live);
        g->SetInteractable(live);
    }
    if (m_startScale != Vector3{1, 1, 1})
        GetTransform()->SetLocalScale(LerpValue(m_restScale.Scale(m_startScale), m_restScale, e));
    if (m_startOffset != Vector2{})
        if (auto* rt = dynamic_cast<RectTransform*>(GetTransform()))
            rt->SetAnchoredPosition(m_restPosition + m_startOffset * (1 - e));
    onVisibilityChanged.Invoke(p);
}

void UIView::Finish(bool shown) {
    Ref<UIView> self(this);
    if (shown) {
        onShowFinished.Invoke();
        // The view is checked again because a listener may have destroyed it. The action is copied
        // so that it can replace itself while running.
        if (self && m_showAction) {
            std::function<void()> action = m_showAction;
            action();
        }
    } else {
        if (m_deactivateWhenHidden && GetGameObject()) GetGameObject()->SetActive(false);
        if (!self) return;
        onHideFinished.Invoke();
        if (self && m_hideAction) {
            std::function<void()> action = m_hideAction;
            action();
        }
    }
}

void UIView::Animate(bool show) {
    if (m_tween) m_tween->Kill();
    float duration = (show ? m_showDuration : m_hideDuration);
    // Only the distance left is timed: a 0.5 second show starting from progress 0.4 takes 0.3
    // seconds.
    float remaining = duration * (show ? 1 - m_progress : m_progress);
    Ref<UIView> self(this);
    // Applies the new state's input setting now instead of at the first tween step.
    Apply(m_progress, show);
    m_tween =
        Tweens::To([self] { return self->m_progress; },
                   [self, show](float p) { self->Apply(p, show); }, show ? 1.0f : 0.0f, remaining)
            ->SetTarget(this)
            ->SetEase(Ease::Linear)
            ->SetUpdate(m_ignoreTimeScale)
            ->OnComplete([self, show] {
                // The state comes before Apply, which reads it, and the tween is released before
                // Finish, whose listeners may start a new one.
                self->m_state = show ? State::Shown : State::Hidden;
                self->m_tween.reset();
                self->Apply(show ? 1.0f : 0.0f, show);
                self->Finish(show);
            });
}

void UIView::Show(bool instant) {
    // Activating comes first, so that if Awake runs now and hides the view, the state checks below
    // see it.
    if (GameObject* g = GetGameObject(); g && !g->ActiveSelf()) g->SetActive(true);
    if (!m_restKnown) CaptureRest();
    if (instant) {
        if (m_tween) m_tween->Kill();
        m_tween.reset();
        m_state = State::Shown;
        Apply(1, true);
        return;
    }
    if (m_state == State::Shown || m_state == State::Showing) return;
    m_state = State::Showing;
    Animate(true);
}

void UIView::Hide(bool instant) {
    // Takes up any move or rescale made while the view was shown, so the next show returns there.
    if (m_state == State::Shown) CaptureRest();
    if (instant) {
        if (m_tween) m_tween->Kill();
        m_tween.reset();
        m_state = State::Hidden;
        Apply(0, false);
        if (m_deactivateWhenHidden && GetGameObject()) GetGameObject()->SetActive(false);
        return;
    }
    if (m_state == State::Hidden || m_state == State::Hiding) return;
    m_state = State::Hiding;
    Animate(false);
}

// Only settings are stored; state, progress and rest pose are worked out at run time.
void UIView::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Value("showDuration", m_showDuration);
    ar.Value("hideDuration", m_hideDuration);
    ar.Value("showEase", m_showEase);
    ar.Value("hideEase", m_hideEase);
    ar.Value("fade", m_fade);
    ar.Value("startScale", m_startScale);
    ar.Value("startOffset", m_startOffset);
    ar.Value("startHidden", m_startHidden);
    ar.Value("ignoreTimeScale", m_ignoreTimeScale);
    ar.Value("deactivateWhenHidden", m_deactivateWhenHidden);
}

}  // namespace Engine
