/*
 * Carries a point from one camera's world into another's through the screen or viewport they
 * share; if either camera is null, the point comes back unchanged.
 */
#include "app/play/CommonUtility.h"

#include "engine/world/Camera.h"

Engine::Vector3 CommonUtility::UIPosition2ScenePosition(Engine::Camera* sceneCamera,
                                                        Engine::Camera* uiCamera,
                                                        Engine::Vector3 posInUI) {
    if (!sceneCamera || !uiCamera) return posInUI;
    const Engine::Vector3 screen = uiCamera->WorldToScreenPoint(posInUI);
    // Only the screen x and y carry over; the depth seen by the UI camera is dropped.
    return sceneCamera->ScreenToWorldPoint({screen.x, screen.y, -1});
}

Engine::Vector3 CommonUtility::ScenePosition2UIPosition(Engine::Camera* sceneCamera,
                                                        Engine::Camera* uiCamera,
                                                        Engine::Vector3 posInScene) {
    if (!sceneCamera || !uiCamera) return posInScene;
    return uiCamera->ViewportToWorldPoint(sceneCamera->WorldToViewportPoint(posInScene));
}
