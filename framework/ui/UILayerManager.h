#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace Engine {
class Camera;
class Canvas;
}  // namespace Engine

namespace Pellimorne::Framework::UI {

class UIWindowBase;

// One camera entry of the window root: its key, root object, camera, canvas and the parents of
// the five layers.
struct UICameraData {
    std::string m_key;
    Engine::Ref<Engine::GameObject> m_root;
    Engine::Ref<Engine::Camera> m_camera;
    Engine::Ref<Engine::Canvas> m_canvas;
    Engine::Ref<Engine::Transform> m_GameUILayerParent;
    Engine::Ref<Engine::Transform> m_FixedLayerParent;
    Engine::Ref<Engine::Transform> m_NormalLayerParent;
    Engine::Ref<Engine::Transform> m_TopbarLayerParent;
    Engine::Ref<Engine::Transform> m_PopUpLayerParent;

    void Serialize(Engine::Archive& ar);
};

// Places windows in the layers of their camera entry.
class UILayerManager : public Engine::Behaviour {
    PELLI_COMPONENT(UILayerManager, "Pellimorne.Framework.UI.UILayerManager")
public:
    std::vector<UICameraData> UICameraList;

    // The entry with that key; a null or empty key gives the first entry. Throws for an unknown
    // key or an empty list.
    UICameraData& GetUICameraDataByKey(const std::string& key);
    // Parents the window under its type's layer of the entry (the window's own cameraKey when
    // cameraKey is null) and brings it to the front, except GameUI windows.
    void SetLayer(UIWindowBase* ui, const std::string* cameraKey = nullptr);

    void Awake() override;
    void Serialize(Engine::Archive& ar) override;
};

}  // namespace Pellimorne::Framework::UI
