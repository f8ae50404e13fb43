/*
 * Moves the hole of a spotlight mask onto a target rectangle, as a circle or as a rectangle.
 * SetTarget measures the target in canvas units, widens the hole to reach the canvas corners and
 * hands the target to the object's event filter. From there one of two paths shrinks the hole: a
 * routine on unscaled time if the game is paused, otherwise Update with a smoothed ease on scaled
 * time. Both write the hole's size to the material of the GuideMaskImage on the same object.
 * ClearTaget opens the hole wide and drops the target.
 */
#include "framework/ui/CircleGuidanceController.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/ui/GuidanceEventPenetrate.h"
#include "framework/ui/GuideMaskImage.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::Framework::UI {

namespace {

// The size written when there is no target to frame.
constexpr float kClearedSlider = 1500;

// Null both for a missing canvas and for one whose transform is not a RectTransform, so callers
// need a single test.
Engine::RectTransform* CanvasRect(Engine::Canvas* canvas) {
    return canvas != nullptr
               ? dynamic_cast<Engine::RectTransform*>(canvas->GetGameObject()->GetTransform())
               : nullptr;
}

float Distance(Engine::Vector2 a, Engine::Vector2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The target's centre and its corners, in canvas units.
struct TargetOnCanvas {
    Engine::Vector2 corners[4];
    Engine::Vector2 centre;
};

// Also fills the caller's world corners. The centre takes x from corners 0 and 3 and y from
// corners 0 and 1, so it expects those edges to lie along the world axes. Corners (0,0), (0,20),
// (40,20) and (40,0) give the centre (20,10).
TargetOnCanvas Measure(Engine::RectTransform* target, Engine::Vector3 (&world)[4]) {
    TargetOnCanvas out;
    Engine::Canvas* canvas = UIManager::GetCanvas();
    target->GetWorldCorners(world);
    for (int i = 0; i < 4; ++i) out.corners[i] = GuideWorldToCanvasPos(canvas, world[i]);
    Engine::Vector3 mid{world[0].x + (world[3].x - world[0].x) / 2,
                        world[0].y + (world[1].y - world[0].y) / 2, world[0].z};
    out.centre = GuideWorldToCanvasPos(canvas, mid);
    return out;
}

// The canvas's own corners in canvas units.
bool CanvasCorners(Engine::Vector2 (&out)[4]) {
    Engine::Canvas* canvas = UIManager::GetCanvas();
    Engine::RectTransform* rt = CanvasRect(canvas);
    if (rt == nullptr) return false;
    Engine::Vector3 world[4];
    rt->GetWorldCorners(world);
    for (int i = 0; i < 4; ++i) out[i] = GuideWorldToCanvasPos(canvas, world[i]);
    return true;
}

// The pointer leads into the image component, which owns the material. It is looked up at each use
// and is null without a GuideMaskImage, hence the test around each write.
GuideMaskMaterial* MaterialOf(Engine::Behaviour* self) {
    auto* image = self->GetGameObject()->GetComponent<GuideMaskImage>();
    return image != nullptr ? &image->Material() : nullptr;
}

}  // namespace

// A canvas without an event camera gives null here. The window manager's own camera is used only
// when there is no canvas at all.
Engine::Camera* GuideUICamera() {
    Engine::Canvas* canvas = UIManager::GetCanvas();
    return canvas != nullptr ? canvas->EventCamera() : UIManager::GetCamera();
}

Engine::Vector2 GuideWorldToCanvasPos(Engine::Canvas* canvas, Engine::Vector3 world) {
    Engine::Camera* camera = canvas != nullptr ? canvas->EventCamera() : GuideUICamera();
    Engine::Vector2 screen = Engine::RectTransformUtility::WorldToScreenPoint(camera, world);
    Engine::RectTransform* rt = CanvasRect(canvas);
    // Starts as the screen point, so without a canvas rectangle the result is in screen pixels.
    Engine::Vector2 local{screen.x, screen.y};
    if (rt != nullptr)
        Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screen, camera,
                                                                         local);
    return local;
}

// The caller keeps velocity between calls, one variable per eased value, and resets it for a new
// target. From 10 to 0 with smoothTime 1, dt 0.5 and no velocity: omega = 2, x = 1, exp is about
// 0.368, temp = 10, so the result is about 7.37.
float GuideSmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below finite when a caller passes a time of zero.
    smoothTime = std::max(0.0001f, smoothTime);
    // A frozen clock changes neither the value nor the velocity, so the ease resumes where it was.
    if (dt <= 0) return current;
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never past the target.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

// Circle -----------------------------------------------------------------------------------------

GuideMaskMaterial* CircleGuidanceController::Material() {
    return MaterialOf(this);
}

void CircleGuidanceController::Awake() {
    if (GuideMaskMaterial* m = Material()) m->SetFloat("_Slider", kClearedSlider);
}

// A null target still reaches the event filter, but then the mask and the sizes are left as they
// are.
void CircleGuidanceController::SetTarget(Engine::RectTransform* target, bool pause, float timer) {
    isPauseGame = pause;
    Target = target;
    _shrinkTime = timer;
    _eventPenetrate = GetGameObject()->GetComponent<GuidanceEventPenetrate>();
    if (GuidanceEventPenetrate* filter = _eventPenetrate.Get()) filter->SetTarget(target);
    if (target == nullptr) return;
    TargetOnCanvas t = Measure(target, _corners);
    // Half the diagonal, so that the circle encloses the whole rectangle: a 60 by 80 target gives
    // 50.
    _radius = Distance(t.corners[0], t.corners[2]) / 2;
    if (GuideMaskMaterial* m = Material()) m->SetVector("_Center", {t.centre.x, t.centre.y, 0, 0});
    Engine::Vector2 canvas[4];
    if (CanvasCorners(canvas))
        for (const auto& corner : canvas)
            _currentRadius = std::max(_currentRadius, Distance(corner, t.centre));
    if (GuideMaskMaterial* m = Material()) m->SetFloat("_Slider", _currentRadius);
    _shrinkVelocity = 0;
    // Two shrink routines would write different sizes to the same slider, so the old one goes
    // first.
    if (mShink.IsRunning()) StopRoutine(mShink);
    mShink = {};
    if (isPauseGame) mShink = StartRoutine(StartShink());
}

// Runs from the full size to the target's radius in a straight line: from 500 to 50 over 0.5 s,
// the slider is 275 at 0.25 s. _currentRadius stays at the starting size throughout, since the
// formula measures from it. With a time of zero the loop is skipped and the last line sets the
// final size.
Engine::Routine CircleGuidanceController::StartShink() {
    const float length = _currentRadius - _radius;
    float t = 0;
    while (t < _shrinkTime) {
        if (GuideMaskMaterial* m = Material())
            m->SetFloat("_Slider", _currentRadius - std::min(t / _shrinkTime, 1.0f) * length);
        co_await Engine::NextFrame();
        t += Engine::Time::UnscaledDeltaTime();
    }
    if (GuideMaskMaterial* m = Material()) m->SetFloat("_Slider", _radius);
}

void CircleGuidanceController::Update() {
    if (isPauseGame || Target.Get() == nullptr) return;
    float next = GuideSmoothDamp(_currentRadius, _radius, _shrinkVelocity, _shrinkTime,
                                 Engine::Time::DeltaTime());
    // Once the ease has all but settled, steps this small are dropped and the material is not
    // written again.
    if (std::fabs(next - _currentRadius) > 1e-4f) {
        _currentRadius = next;
        if (GuideMaskMaterial* m = Material()) m->SetFloat("_Slider", _currentRadius);
    }
}

void CircleGuidanceController::ClearTaget() {
    if (GuideMaskMaterial* m = Material()) m->SetFloat("_Slider", kClearedSlider);
    // Without a target Update returns early, so it does not pull the opened hole back in.
    Target = nullptr;
    if (GuidanceEventPenetrate* filter = _eventPenetrate.Get()) filter->SetTarget(nullptr);
}

// Rectangle --------------------------------------------------------------------------------------

GuideMaskMaterial* RectGuidanceController::Material() {
    return MaterialOf(this);
}

void RectGuidanceController::Apply() {
    if (GuideMaskMaterial* m = Material()) {
        m->SetFloat("_SliderX", _currentOffsetX);
        m->SetFloat("_SliderY", _currentOffsetY);
    }
}

void RectGuidanceController::SetTarget(Engine::RectTransform* rectTransform, bool pause,
                                       float timer) {
    isPauseGame = pause;
    Target = rectTransform;
    _shrinkTime = timer;
    _eventPenetrate = GetGameObject()->GetComponent<GuidanceEventPenetrate>();
    if (GuidanceEventPenetrate* filter = _eventPenetrate.Get()) filter->SetTarget(rectTransform);
    if (rectTransform == nullptr) return;
    TargetOnCanvas t = Measure(rectTransform, _corners);
    // Half the width from corners 0 and 3, half the height from corners 0 and 1.
    _targetOffsetX = Distance(t.corners[0], t.corners[3]) / 2;
    _targetOffsetY = Distance(t.corners[0], t.corners[1]) / 2;
    if (GuideMaskMaterial* m = Material()) m->SetVector("_Center", {t.centre.x, t.centre.y, 0, 0});
    Engine::Vector2 canvas[4];
    if (CanvasCorners(canvas)) {
        // Opposite corners cover both sides of an axis. The straight distance to a corner is at
        // least as long as its share along the axis, so the hole starts beyond the canvas edge: on
        // an 800 by 600 canvas with a centred target it is 500, where 400 would reach the side.
        _currentOffsetX = std::max(
            {_currentOffsetX, Distance(canvas[0], t.centre), Distance(canvas[2], t.centre)});
        _currentOffsetY = std::max(
            {_currentOffsetY, Distance(canvas[1], t.centre), Distance(canvas[3], t.centre)});
    }
    Apply();
    _shrinkVelocityX = _shrinkVelocityY = 0;
    if (mShink.IsRunning()) StopRoutine(mShink);
    mShink = {};
    if (isPauseGame) mShink = StartRoutine(StartShink());
}

// Both axes share the fraction u, so they arrive together however different their lengths are. The
// offset fields keep the starting size, as both lines measure from them.
Engine::Routine RectGuidanceController::StartShink() {
    const float lengthX = _currentOffsetX - _targetOffsetX;
    const float lengthY = _currentOffsetY - _targetOffsetY;
    float t = 0;
    while (t < _shrinkTime) {
        const float u = std::min(t / _shrinkTime, 1.0f);
        if (GuideMaskMaterial* m = Material()) {
            m->SetFloat("_SliderX", _currentOffsetX - u * lengthX);
            m->SetFloat("_SliderY", _currentOffsetY - u * lengthY);
        }
        co_await Engine::NextFrame();
        t += Engine::Time::UnscaledDeltaTime();
    }
    if (GuideMaskMaterial* m = Material()) {
        m->SetFloat("_SliderX", _targetOffsetX);
        m->SetFloat("_SliderY", _targetOffsetY);
    }
}

void RectGuidanceController::Update() {
    // Eases only while it has a target, so that a cleared hole stays open.
    if (isPauseGame || Target.Get() == nullptr) return;
    const float dt = Engine::Time::DeltaTime();
    float x = GuideSmoothDamp(_currentOffsetX, _targetOffsetX, _shrinkVelocityX, _shrinkTime, dt);
    float y = GuideSmoothDamp(_currentOffsetY, _targetOffsetY, _shrinkVelocityY, _shrinkTime, dt);
    // If either axis still moves, both are stored and written, which keeps the pair in step.
    if (std::fabs(x - _currentOffsetX) > 1e-4f || std::fabs(y - _currentOffsetY) > 1e-4f) {
        _currentOffsetX = x;
        _currentOffsetY = y;
        Apply();
    }
}

void RectGuidanceController::ClearTaget() {
    if (GuideMaskMaterial* m = Material()) {
        m->SetFloat("_SliderX", kClearedSlider);
        m->SetFloat("_SliderY", kClearedSlider);
    }
    Target = nullptr;
    if (GuidanceEventPenetrate* filter = _eventPenetrate.Get()) filter->SetTarget(nullptr);
}

}  // namespace Pellimorne::Framework::UI
