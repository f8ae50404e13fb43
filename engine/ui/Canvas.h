#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/SceneChanges.h"
#include "engine/world/SortingLayer.h"

namespace Engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The root of a UI tree. A root canvas on the screen sizes its rectangle to the screen divided by
// its scale factor: in overlay mode its world units are screen pixels; in camera mode it stands
// plane-distance in front of its camera, scaled to fill the camera's view. Canvases are drawn by
// sorting layer and order; a nested canvas follows its parent unless it overrides the sorting.
class Canvas : public Behaviour {
    PELLI_COMPONENT(Canvas, "Engine.Canvas")
public:
    RenderMode GetRenderMode() const { return m_renderMode; }
    void SetRenderMode(RenderMode mode);
    Camera* WorldCamera() const { return m_worldCamera.Get(); }
    void SetWorldCamera(Camera* camera);
    float PlaneDistance() const { return m_planeDistance; }
    void SetPlaneDistance(float d);
    // Canvas units per screen pixel's worth of layout; set by a CanvasScaler when there is one.
    float ScaleFactor() const { return m_scaleFactor; }
    void SetScaleFactor(float s);
    bool OverrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool v) { SceneChanges::Set(m_overrideSorting, v); }
    // The order within the sorting layer; a nested canvas that does not override answers its
    // parent's.
    int SortingOrder() const;
    void SetSortingOrder(int order) { SceneChanges::Set(m_sortingOrder, order); }
    const std::string& SortingLayerName() const;
    void SetSortingLayerName(std::string name) {
        SceneChanges::Set(m_sortingLayerName, std::move(name));
    }

    bool IsRootCanvas() const { return ParentCanvas() == nullptr; }
    // The nearest enabled canvas above this one, or null.
    Canvas* ParentCanvas() const;
    Canvas* RootCanvas() const;
    // The canvas whose place in the draw order this one's graphics take: itself when it is a root
    // or overrides the sorting, else its parent's.
    Canvas* SortingCanvas() const;
    // The camera that screen points of this canvas go through (null: screen pixels).
    Camera* EventCamera() const;
    // Where a world point of this canvas appears on the screen.
    Vector2 WorldToScreenPoint(Vector3 world) const;
    // Its place among the canvases and renderers seen by its camera.
    SortKey GetSortKey() const;

    // The nearest enabled canvas on an object or above it.
    static Canvas* Of(const GameObject* object);
    // Root and override-sorting canvases in draw order: the camera canvases by camera depth,
    // then the overlay ones on top.
    static std::vector<Canvas*> SortingCanvasesInDrawOrder();
    // Applies canvas scalers and sizes every root canvas to the screen. Runs each frame before
    // input is handled.
    static void ForceUpdateCanvases();

    void OnEnable() override;
    void OnDisable() override;
    void Serialize(Archive& ar) override;

protected:
    void OnAttached() override;

private:
    friend class CanvasScaler;
    void DriveRoot();

    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> m_worldCamera;
    float m_planeDistance = 100;
    float m_scaleFactor = 1;
    bool m_overrideSorting = false;
    int m_sortingOrder = 0;
    std::string m_sortingLayerName = "Default";
};

// Makes sure a UI component's object has a layout rectangle.
RectTransform* RequireRectTransform(Component& component);

}  // namespace Engine
