#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/SceneChanges.h"

namespace Engine {

// An orthographic camera looking along its +z axis. Screen points are in pixels of the logical
// screen with the origin at the bottom left; viewport points run from 0 to 1 over the camera's
// part of the screen; the z of a screen or viewport point is the distance in front of the camera.
class Camera : public Behaviour {
    PELLI_COMPONENT(Camera, "Engine.Camera")
public:
    float OrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { SceneChanges::Set(m_orthographicSize, size); }
    float Depth() const { return m_depth; }
    void SetDepth(float depth) { SceneChanges::Set(m_depth, depth); }
    int CullingMask() const { return m_cullingMask; }
    void SetCullingMask(int mask) { SceneChanges::Set(m_cullingMask, mask); }
    bool SeesLayer(int layer) const {
        return layer >= 0 && layer < 32 && (m_cullingMask >> layer) & 1;
    }
    float NearClipPlane() const { return m_near; }
    void SetNearClipPlane(float v) { SceneChanges::Set(m_near, v); }
    float FarClipPlane() const { return m_far; }
    void SetFarClipPlane(float v) { SceneChanges::Set(m_far, v); }
    Color BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(Color c) { SceneChanges::Set(m_backgroundColor, c); }
    // The part of the screen it draws to, from 0 to 1.
    struct Rect ViewportRect() const {
        return m_rect;
    }
    void SetViewportRect(struct Rect r) { SceneChanges::Set(m_rect, r); }

    // The same in screen pixels.
    struct Rect PixelRect() const;
    float Aspect() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* Main();
    // Every enabled camera, by depth (drawn first first).
    static std::vector<Camera*> AllCameras();

    void OnEnable() override;
    void OnDisable() override;
    void Serialize(Archive& ar) override;

private:
    float m_orthographicSize = 5;
    float m_depth = 0;
    int m_cullingMask = -1;
    float m_near = 0.3f;
    float m_far = 1000;
    Color m_backgroundColor{0.19f, 0.3f, 0.47f, 0};
    struct Rect m_rect {
        0, 0, 1, 1
    };
};

}  // namespace Engine
