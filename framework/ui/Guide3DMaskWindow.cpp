/*
 * Runs one spotlight step at a time: setting a target by hand type shows the background, passes
 * the target's rectangle to the circle controller, starts the glow and starts a tween that serves
 * only as a timer for the hand event. Clearing undoes all of this, and opening the window clears
 * first, so it starts with the mask hidden. The hand timer sits in one member and is killed before
 * a new one is stored, so at most one hand is due.
 */
#include "framework/ui/Guide3DMaskWindow.h"

#include <any>

#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/IEventManager.h"
#include "framework/ui/CircleGuidanceController.h"
#include "framework/ui/GuideEventArgs.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::Framework::UI {

namespace {

// Fires the event under its own id. Without an event manager nobody else would take the event
// over, so it goes back to the pool here.
template <class T>
void FireWithId(T* e, bool now = false) {
    Event::IEventManager* events = UIManager::EventMgr();
    if (events == nullptr)
        ReferencePool::Release(e);
    else if (now)
        events->FireNow(std::any(e->Id()), e);
    else
        events->Fire(std::any(e->Id()), e);
}

// The optional glow child of the target node pulses while the spotlight is on it.
Engine::GameObject* Glow(Engine::GameObject* target) {
    if (target == nullptr) return nullptr;
    for (const auto& child : target->Children())
        if (child->Name() == "Img_Glow") return child.get();
    return nullptr;
}

void SetGlow(Engine::GameObject* target, bool on) {
    Engine::GameObject* glow = Glow(target);
    if (glow == nullptr) return;
    Engine::Transform* t = glow->GetTransform();
    // The old tween goes before the scale is reset, or it would keep writing its own values.
    // Without the reset a new pulse would start from wherever the last one stopped.
    Engine::Tweens::Kill(t);
    t->SetLocalScale({1, 1, 1});
    glow->SetActive(on);
    // Half a second up from 1 to 1.12 and half a second back, repeated until the tween is killed.
    if (on)
        Engine::Tweens::Scale(t, 1.12f, 0.5f)
            ->SetEase(Engine::Ease::InOutSine)
            ->SetLoops(-1, Engine::LoopType::Yoyo);
}

}  // namespace

void Guide3DMaskWindow::OnInit() {
    UIDoozyWindowBase::OnInit();
    m_Btn_test = GetGameObject("Btn_test");
    m_Img_bg = GetGameObject("Img_bg");
    if (Engine::GameObject* bg = m_Img_bg.Get())
        _circleGuide = bg->GetComponent<CircleGuidanceController>();
}

void Guide3DMaskWindow::OnOpen() {
    UIDoozyWindowBase::OnOpen();
    ClearCircleTarget();
}

void Guide3DMaskWindow::OnClose() {
    // A hand due after the window has gone would point at nothing.
    KillHandDelay();
}

void Guide3DMaskWindow::KillHandDelay() {
    if (_sendShowHandEventTweener) _sendShowHandEventTweener->Kill();
    _sendShowHandEventTweener = nullptr;
}

void Guide3DMaskWindow::SetCircleTarget(GuideHand3dMaskType hand2Point, bool isPauseGame,
                                        float timer) {
    if (Engine::GameObject* bg = m_Img_bg.Get()) bg->SetActive(true);
    Engine::GameObject* target = m_Btn_test.Get();
    auto* rect =
        target != nullptr ? dynamic_cast<Engine::RectTransform*>(target->GetTransform()) : nullptr;
    if (CircleGuidanceController* circle = _circleGuide.Get())
        circle->SetTarget(rect, isPauseGame, timer);
    KillHandDelay();
    SetGlow(target, true);
    // The callback holds its own share of the flag, so it can still read it once the window is
    // gone.
    std::shared_ptr<bool> alive = m_alive;
    // The values from 0 to 20 are dropped; only the duration counts, so the hand comes after the
    // same time the hole is given.
    _sendShowHandEventTweener = Engine::Tweens::Float(0, 20, timer, [](float) {});
    // A paused game has a time scale of 0, on which the timer would never end.
    if (isPauseGame) _sendShowHandEventTweener->SetUpdate(true);
    _sendShowHandEventTweener->OnComplete([this, alive, hand2Point] {
        if (!*alive) return;
        _sendShowHandEventTweener = nullptr;
        const char* hand = nullptr;
        if (hand2Point == GuideHand3dMaskType::Point2TopRight) hand = "Hand2RTop";
        if (hand2Point == GuideHand3dMaskType::Point2TopLeft) hand = "Hand2LeftTop";
        // NoHand leaves the name null, so the timer ends without an event.
        if (hand != nullptr) FireWithId(ShowGuideHandEventArgs::Create(hand, kName, "Btn_test"));
    });
}

void Guide3DMaskWindow::SetCircleTarget(Engine::RectTransform* target, bool isPauseGame,
                                        float timer) {
    if (Engine::GameObject* bg = m_Img_bg.Get()) bg->SetActive(true);
    if (CircleGuidanceController* circle = _circleGuide.Get())
        circle->SetTarget(target, isPauseGame, timer);
}

void Guide3DMaskWindow::SetTargetPosition(Engine::Vector3 pos) {
    if (Engine::GameObject* target = m_Btn_test.Get()) target->GetTransform()->SetPosition(pos);
}

void Guide3DMaskWindow::ClearCircleTarget() {
    // At once: a hide delivered later would hide the hand the next step has just shown.
    FireWithId(HideGuideHandEventArgs::Create("Hand2LeftTop"), true);
    FireWithId(HideGuideHandEventArgs::Create("Hand2RTop"), true);
    // A hand still waiting for its timer would otherwise appear after the clear.
    KillHandDelay();
    if (CircleGuidanceController* circle = _circleGuide.Get()) circle->ClearTaget();
    if (Engine::GameObject* bg = m_Img_bg.Get()) bg->SetActive(false);
    SetGlow(m_Btn_test.Get(), false);
}

}  // namespace Pellimorne::Framework::UI
