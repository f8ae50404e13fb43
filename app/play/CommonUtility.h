#pragma once

#include "engine/Math.h"

namespace Engine {
class Camera;
}

// Conversions between UI positions and scene positions.
class CommonUtility {
public:
    // The screen point of posInUI through uiCamera, then the world point at depth -1 of that
    // screen point through sceneCamera.
    static Engine::Vector3 UIPosition2ScenePosition(Engine::Camera* sceneCamera,
                                                    Engine::Camera* uiCamera,
                                                    Engine::Vector3 posInUI);
    // The viewport point of posInScene through sceneCamera, as a world point of uiCamera.
    static Engine::Vector3 ScenePosition2UIPosition(Engine::Camera* sceneCamera,
                                                    Engine::Camera* uiCamera,
                                                    Engine::Vector3 posInScene);
};
