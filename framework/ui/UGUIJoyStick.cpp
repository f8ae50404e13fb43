/*
 * Turns pointer drags into a direction for a game callback. The start step measures the radius and
 * the pixel-to-canvas scale, drag events move the knob within that radius, and Update derives the
 * direction from the knob's position and reports it. The knob's anchored position is thus the
 * shared state: centring it is what silences Update. Since Update skips the zero direction, a
 * variant that must announce a stop reports zero itself on release.
 */
#include "framework/ui/UGUIJoyStick.h"

#include <cmath>
#include <exception>

#include "engine/Application.h"
#include "engine/Archive.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Log.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::Framework::UI {

using Engine::Vector2;
using Engine::Vector3;

namespace {

// The reference resolution of the window manager's canvas (the phone layout when there is none).
Vector2 ReferenceResolution() {
    // Without the window manager or its cameras there is no canvas to ask (and none is made).
    if (UIManager::Existing() == nullptr || UIManager::GetCameraNames().empty())
        return {1080, 1920};
    if (Engine::Canvas* canvas = UIManager::GetCanvas()) {
        if (auto* scaler = canvas->GetGameObject()->GetComponent<Engine::CanvasScaler>())
            return scaler->ReferenceResolution();
    }
    return {1080, 1920};
}

float ScreenWidth() {
    // At least 1, since the scales divide by it.
    return static_cast<float>(std::max(1, Engine::Screen::Width()));
}
float ScreenHeight() {
    return static_cast<float>(std::max(1, Engine::Screen::Height()));
}

float Width(const Engine::RectTransform* r) {
    return r ? r->GetRect().width : 0;
}

}  // namespace

void UGUIJoyStickCommon::Serialize(Engine::Archive& ar) {
    UIBase::Serialize(ar);
    ar.Value("content", content);
}

float UGUIJoyStickCommon::RadiusFrom(const Engine::RectTransform* circle) const {
    // At this distance the knob's edge touches the circle's edge: a 300 wide circle and a 100 wide
    // knob give 100.
    return (Width(circle) - Width(content.Get())) * 0.5f;
}

Vector3 UGUIJoyStickCommon::GetDir() const {
    Engine::RectTransform* knob = content.Get();
    // Before the start step mRadius is 0, and the division below would have no valid result.
    if (knob == nullptr || mRadius <= 0) return Vector3::Zero();
    const Vector2 p = knob->AnchoredPosition();
    // The length tells how far the knob is out, from 0 at the centre to 1 on the rim; it is not
    // normalised.
    return {p.x / mRadius, 0, p.y / mRadius};
}

void UGUIJoyStickCommon::SetKnob(Vector2 p) {
    if (Engine::RectTransform* knob = content.Get()) {
        knob->SetAnchoredPosition(p);
        Vector3 local = knob->LocalPosition();
        local.z = 0;
        knob->SetLocalPosition(local);
    }
}

void UGUIJoyStickCommon::MoveKnob(Vector2 delta) {
    Engine::RectTransform* knob = content.Get();
    if (knob == nullptr) return;
    Vector2 p = knob->AnchoredPosition() + delta;
    const float length = p.Magnitude();
    // Shortens the offset but keeps its direction: (300, 400) has length 500, so with radius 100
    // it becomes (60, 80). The excess is not remembered, and the next delta starts from the rim.
    if (length > mRadius && length > 0) p = p * (mRadius / length);
    SetKnob(p);
}

void UGUIJoyStickCommon::Report(Vector3 dir) {
    if (!onJoyStick) return;
    // A throwing handler is logged and stays attached. Swallowing the exception also lets callers
    // finish, such as the hidden stick, which deactivates its rocker after reporting.
    try {
        onJoyStick(dir);
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
}

void UGUIJoyStickCommon::ReHomePos() {
    canMove = false;
    SetKnob({0, 0});
    // Sent directly, because Update does not report a centred knob.
    Report(Vector3::Zero());
}

void UGUIJoyStickCommon::OnBeginDrag(Engine::PointerEventData&) {
    canMove = true;
}

void UGUIJoyStickCommon::OnDrag(Engine::PointerEventData& eventData) {
    MoveKnob(eventData.delta);
}

// Sends no zero report; variants that need one override this.
void UGUIJoyStickCommon::OnEndDrag(Engine::PointerEventData&) {
    canMove = false;
    SetKnob({0, 0});
}

void UGUIJoyStickCommon::Update() {
    if (!onJoyStick) return;
    // Checked through the virtual call, so a variant can report whenever its knob is off the
    // centre.
    if (ReportNeedsCanMove() && !canMove) return;
    const Vector3 dir = GetDir();
    if (dir == Vector3::Zero()) return;
    Report(dir);
}

// Reference
// ----------------------------------------------------------------------------------------

void UGUIJoyStick::Start() {
    mRadius = RadiusFrom(RectTransform());
    const Vector2 reference = ReferenceResolution();
    // Computed once, so a later change of resolution does not alter it. A reference width of 1080
    // on a 540 pixel screen gives 2 units a pixel.
    conversionX = reference.x / ScreenWidth();
    conversionY = reference.y / ScreenHeight();
}

void UGUIJoyStick::OnDrag(Engine::PointerEventData& eventData) {
    // Holds the latest converted step, not the knob's total offset.
    centerDelta = {eventData.delta.x * conversionX, eventData.delta.y * conversionY};
    MoveKnob(centerDelta);
}

// Base and its turning stick
// -----------------------------------------------------------------------

void UGUIJoyStickBase::MyStart() {
    mRadius = RadiusFrom(RectTransform());
}

void UGUIJoyStickBase::OnEndDrag(Engine::PointerEventData&) {
    SetKnob({0, 0});
    // canMove is left as it was; the centred knob alone keeps Update quiet.
    Report(Vector3::Zero());
}

void UGUIJoyStick_Ro::Serialize(Engine::Archive& ar) {
    UGUIJoyStickBase::Serialize(ar);
    ar.Value("rotate", rotate);
    ar.Value("center", center);
}

void UGUIJoyStick_Ro::MyStart() {
    UGUIJoyStickBase::MyStart();
    // One factor from the width serves both axes, unlike the separate conversions of UGUIJoyStick.
    screenScale = c_baseScreenWidth / ScreenWidth();
}

void UGUIJoyStick_Ro::OnBeginDrag(Engine::PointerEventData& eventData) {
    UGUIJoyStickBase::OnBeginDrag(eventData);
    if (Engine::Image* image = center.Get()) image->SetEnabled(true);
}

void UGUIJoyStick_Ro::OnDrag(Engine::PointerEventData& eventData) {
    MoveKnob(eventData.delta * screenScale);
    Engine::Transform* node = rotate.Get();
    Engine::RectTransform* knob = content.Get();
    if (node == nullptr || knob == nullptr) return;
    const Vector2 p = knob->AnchoredPosition();
    // Straight up gives 90 - 90 + 50 = 50 degrees, straight right 0 - 90 + 50 = -40. Clamping does
    // not affect the angle, as it keeps the direction.
    const float angle = std::atan2(p.y, p.x) * Engine::Mathf::Rad2Deg - 90 + 50;
    node->SetLocalEulerAngles({0, 0, angle});
}

// Replaces the base version without calling it, so this release reports no zero direction.
void UGUIJoyStick_Ro::OnEndDrag(Engine::PointerEventData&) {
    SetKnob({0, 0});
    if (Engine::Image* image = center.Get()) image->SetEnabled(false);
}

// Moving base
// ----------------------------------------------------------------------------------------

UGUIJoyStick_BgMove::UGUIJoyStick_BgMove()
    : screenSize(static_cast<float>(Engine::Screen::Width()),
                 static_cast<float>(Engine::Screen::Height())) {}

void UGUIJoyStick_BgMove::Start() {
    mRadius = RadiusFrom(RectTransform());
    screenScale = c_baseScreenWidth / ScreenWidth();
}

void UGUIJoyStick_BgMove::OnDrag(Engine::PointerEventData& eventData) {
    Engine::RectTransform* knob = content.Get();
    if (knob == nullptr) return;
    // Taken before MoveKnob, which clamps the position and would hide that the finger went past
    // the rim.
    const Vector2 wanted = knob->AnchoredPosition() + eventData.delta * screenScale;
    MoveKnob(eventData.delta * screenScale);
    if (wanted.Magnitude() <= mRadius) return;
    // Past the rim: the base comes after the finger, keeping the knob on its rim.
    const Vector3 dir = GetDir();
    // The pointer is measured from the screen's middle and scaled, then the knob's offset is taken
    // off so that the knob ends under the finger. At x = 1000 on a 1080 wide screen with radius
    // 100: 460 x 1.778 - 100, about 718.
    const Vector2 at =
        (eventData.position - screenSize * 0.5f) * screenScale - Vector2(dir.x, dir.z) * mRadius;
    if (Engine::RectTransform* own = RectTransform()) own->SetAnchoredPosition(at);
}

void UGUIJoyStick_BgMove::OnEndDrag(Engine::PointerEventData&) {
    if (Engine::RectTransform* own = RectTransform()) {
        // Goes to the fixed home position, not to where the base stood when the drag began.
        own->SetAnchoredPosition({originalPos.x, originalPos.y});
    }
    SetKnob({0, 0});
    Report(Vector3::Zero());
}

// Hidden stick
// ---------------------------------------------------------------------------------------

void UGUIJoyStick_hide::Serialize(Engine::Archive& ar) {
    UGUIJoyStickCommon::Serialize(ar);
    ar.Value("bg", bg);
    ar.Value("rocker", rocker);
}

void UGUIJoyStick_hide::Start() {
    // Measured on bg, since the component's own rectangle need not be the visible circle.
    mRadius = RadiusFrom(bg.Get());
    referenceResolution = ReferenceResolution();
    conversionX = referenceResolution.x / ScreenWidth();
    conversionY = referenceResolution.y / ScreenHeight();
    if (Engine::GameObject* stick = rocker.Get()) {
        rockerRectTran = dynamic_cast<Engine::RectTransform*>(stick->GetTransform());
        stick->SetActive(false);
    }
}

void UGUIJoyStick_hide::OnPointerDown(Engine::PointerEventData& eventData) {
    Engine::GameObject* stick = rocker.Get();
    if (stick == nullptr) return;
    stick->SetActive(true);
    const Vector2 p = eventData.position;
    // Maps pixels to an offset from the middle: x = 810 of 1080 gives 0.5, then 0.5 x 1080 x 0.5 =
    // 270.
    stick->GetTransform()->SetLocalPosition(
        {referenceResolution.x * (p.x / ScreenWidth() * 2 - 1) * 0.5f,
         referenceResolution.y * (p.y / ScreenHeight() * 2 - 1) * 0.5f, 0});
}

void UGUIJoyStick_hide::OnDrag(Engine::PointerEventData& eventData) {
    centerDelta = {eventData.delta.x * conversionX, eventData.delta.y * conversionY};
    MoveKnob(centerDelta);
}

void UGUIJoyStick_hide::OnEndDrag(Engine::PointerEventData& eventData) {
    UGUIJoyStickCommon::OnEndDrag(eventData);
    Report(Vector3::Zero());
    // Comes last, after the knob is centred and the zero direction is sent.
    if (Engine::GameObject* stick = rocker.Get()) stick->SetActive(false);
}

}  // namespace Pellimorne::Framework::UI
