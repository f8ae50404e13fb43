#pragma once

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

// Fits the scene camera and the UI camera to tall screens and scales the background with the
// screen.
class MainSceneCamera : public Engine::Behaviour {
    PELLI_COMPONENT(MainSceneCamera, "MainSceneCamera")
public:
    // The orthographic size for a screen, or `current` for one no taller than 3:2.
    static float FitSize(float width, float height, float current);

    void Awake() override;
    void Start() override;
    void Serialize(Engine::Archive& ar) override;

private:
    Engine::Ref<Engine::Camera> mainCamera;
    Engine::Ref<Engine::Transform> _imageBg;
};
