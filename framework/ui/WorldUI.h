#pragma once

#include <cstdint>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace Engine {
class Camera;
class RectTransform;
class Transform;
}  // namespace Engine

namespace Pellimorne::Framework::UI {

enum class BindMode : int32_t { None = 0, Position = 1, Transform = 2 };

// Keeps a UI element over a point or an object of the scene: the point seen by the scene camera,
// shown at the same place of the window manager's UI camera.
class WorldUIBinding {
public:
    Engine::Ref<Engine::Transform> m_TargetUI;
    Engine::Ref<Engine::Transform> m_TargetObject;
    Engine::Vector3 m_TargetPosition;
    Engine::Vector3 m_WorldOffset;
    Engine::Vector3 m_UIOffset;
    Engine::Vector3 m_OldPos;
    bool m_IsDirty = true;
    BindMode m_BindMode = BindMode::None;
    bool m_HasEdge = false;
    float m_EdgeMinX = 0, m_EdgeMaxX = 0, m_EdgeMinY = 0, m_EdgeMaxY = 0;

    Engine::Camera* SceneCamera() const { return m_sceneCamera.Get(); }
    void SetSceneCamera(Engine::Camera* camera);
    Engine::Vector3 worldOffset() const { return m_WorldOffset; }
    void SetWorldOffset(Engine::Vector3 v);
    Engine::Vector3 uiOffset() const { return m_UIOffset; }
    void SetUiOffset(Engine::Vector3 v);

    void Set(Engine::Transform* ui, Engine::Vector3 position, Engine::Vector3 uiOffset,
             Engine::Vector3 worldOffset);
    void Set(Engine::Transform* ui, Engine::Transform* worldObj, bool edge,
             Engine::Vector3 uiOffset, Engine::Vector3 worldOffset, float minX, float maxX,
             float minY, float maxY);
    void Update();
    void SetDirty() { m_IsDirty = true; }

    // Where a scene point shows in the UI camera's world (the screen in pixels without one).
    static Engine::Vector3 ScenePosition2UIPosition(const Engine::Camera* sceneCamera,
                                                    const Engine::Camera* uiCamera,
                                                    Engine::Vector3 posInScene);
    // The same, placed on a UI element with an offset added to its local position.
    static void ScenePosition2UIPosition(const Engine::Camera* sceneCamera,
                                         const Engine::Camera* uiCamera, Engine::Vector3 posInScene,
                                         Engine::Transform* uiTarget, Engine::Vector3 offset);

private:
    void Apply();
    Engine::Ref<Engine::Camera> m_sceneCamera;
};

// A UI object that follows something of the scene late in every frame, while it is in view.
class WorldUI : public Engine::Behaviour {
    PELLI_COMPONENT(WorldUI, "Pellimorne.Framework.UI.WorldUI")
public:
    Engine::Camera* WorldCamera() const { return m_worldCamera.Get(); }
    void SetWorldCamera(Engine::Camera* camera);
    Engine::Vector3 worldOffset() const { return m_WorldOffset; }
    void SetWorldOffset(Engine::Vector3 v);
    Engine::Vector3 uiOffset() const { return m_UIOffset; }
    void SetUiOffset(Engine::Vector3 v);
    Engine::Transform* targetUI() const { return m_TargetUI.Get(); }
    void SetTargetUI(Engine::Transform* t);
    // The depth of the last viewport position.
    float zPos() const { return m_ViewPos.z; }

    bool m_HasEdge = false;
    float m_EdgeMinX = 0, m_EdgeMaxX = 0, m_EdgeMinY = 0, m_EdgeMaxY = 0;
    Engine::Vector3 m_ViewPos;

    void SetDirty() { m_IsDirty = true; }
    void UpdateBinding();
    // In view (with a margin of 20 % on every side) of an active scene camera. With the camera
    // off, the target goes to the world origin once.
    bool IsWorldPositionInView(Engine::Vector3 pos);
    virtual void OnWorldUIBinding() {}
    virtual bool IsNeedUpdate() { return false; }
    // When returned to a pool: forget the camera and the binding.
    virtual void ClearResetOnDespawn();
    WorldUIBinding* Binding() const { return m_Binding.get(); }

    void LateUpdate() override;
    void Serialize(Engine::Archive& ar) override;

protected:
    WorldUIBinding& EnsureBinding();
    Engine::Ref<Engine::Camera> m_worldCamera;
    Engine::Ref<Engine::Transform> m_TargetUI;
    Engine::Vector3 m_WorldOffset;
    Engine::Vector3 m_UIOffset;
    bool m_IsDirty = false;
    std::unique_ptr<WorldUIBinding> m_Binding;
};

// Follows a fixed point of the scene.
class WorldUIBindPos : public WorldUI {
    PELLI_COMPONENT(WorldUIBindPos, "Pellimorne.Framework.UI.WorldUIBindPos")
public:
    Engine::Vector3 followPosition() const { return m_FollowPosition; }
    void SetFollowPosition(Engine::Vector3 p);
    void OnWorldUIBinding() override;
    bool IsNeedUpdate() override;

private:
    Engine::Vector3 m_FollowPosition;
};

// Follows an object of the scene.
class WorldUIBindTransform : public WorldUI {
    PELLI_COMPONENT(WorldUIBindTransform, "Pellimorne.Framework.UI.WorldUIBindTransform")
public:
    Engine::Transform* followTransform() const { return m_FollowObject.Get(); }
    void SetFollowTransform(Engine::Transform* t);
    void OnWorldUIBinding() override;
    bool IsNeedUpdate() override;
    void ClearResetOnDespawn() override;

private:
    Engine::Ref<Engine::Transform> m_FollowObject;
};

}  // namespace Pellimorne::Framework::UI
