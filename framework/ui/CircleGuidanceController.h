#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Engine {
class Camera;
class Canvas;
class RectTransform;
}  // namespace Engine

namespace Pellimorne::Framework::UI {

class GuidanceEventPenetrate;
class GuideMaskMaterial;

// The camera the window manager's canvas is seen through: none for an overlay canvas, whose world
// points are screen pixels.
Engine::Camera* GuideUICamera();
// Canvas positions of the spotlight controllers: a world point through the window manager's UI
// camera to the screen, then into its canvas rectangle.
Engine::Vector2 GuideWorldToCanvasPos(Engine::Canvas* canvas, Engine::Vector3 world);
// A critically damped ease of current towards target over about smoothTime.
float GuideSmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

// The circular hole of a spotlight mask: it starts as large as the screen and shrinks onto the
// target's rectangle, on scaled time, or on real time for a paused game.
class CircleGuidanceController : public Engine::Behaviour {
    PELLI_COMPONENT(CircleGuidanceController, "Pellimorne.Framework.UI.CircleGuidanceController")
public:
    void SetTarget(Engine::RectTransform* target, bool isPauseGame, float timer);
    void ClearTaget();
    Engine::Vector2 WorldToCanvasPos(Engine::Canvas* canvas, Engine::Vector3 world) {
        return GuideWorldToCanvasPos(canvas, world);
    }
    Engine::Routine StartShink();

    void Awake() override;
    void Update() override;

    float Radius() const { return _radius; }
    float CurrentRadius() const { return _currentRadius; }

    Engine::Ref<Engine::RectTransform> Target;

private:
    GuideMaskMaterial* Material();

    Engine::Vector3 _corners[4];
    Engine::Vector4 _center;
    float _radius = 0;
    float _currentRadius = 0;
    float _shrinkTime = 0.5f;
    Engine::Ref<GuidanceEventPenetrate> _eventPenetrate;
    float _shrinkVelocity = 0;
    Engine::RoutineHandle mShink;
    bool isPauseGame = false;
};

// The rectangular hole: the same with half width and half height in place of the radius.
class RectGuidanceController : public Engine::Behaviour {
    PELLI_COMPONENT(RectGuidanceController, "Pellimorne.Framework.UI.RectGuidanceController")
public:
    void SetTarget(Engine::RectTransform* rectTransform, bool isPauseGame, float timer);
    void ClearTaget();
    Engine::Vector2 WorldToCanvasPos(Engine::Canvas* canvas, Engine::Vector3 world) {
        return GuideWorldToCanvasPos(canvas, world);
    }
    Engine::Routine StartShink();

    void Update() override;

    Engine::Ref<Engine::RectTransform> Target;

private:
    GuideMaskMaterial* Material();
    void Apply();

    Engine::Vector3 _corners[4];
    Engine::Vector4 _center;
    float _targetOffsetX = 0, _targetOffsetY = 0;
    float _currentOffsetX = 0, _currentOffsetY = 0;
    float _shrinkTime = 0.5f;
    float _shrinkVelocityX = 0, _shrinkVelocityY = 0;
    Engine::Ref<GuidanceEventPenetrate> _eventPenetrate;
    Engine::RoutineHandle mShink;
    bool isPauseGame = false;
};

}  // namespace Pellimorne::Framework::UI
