#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

namespace Gorsewick {
class SpawnPool;
}

namespace Pellimorne::Framework::UI {

// The texture a model view renders into. The engine draws 2D only, so this describes the target
// (size, depth bits) that a window shows; nothing is rendered into it.
struct UIModelShowTexture {
    int32_t width = 512;
    int32_t height = 512;
    int32_t depth = 100;
    bool useMipMap = false;
    int32_t anisoLevel = 1;
};

// One model view: a holder far away from the scene with a camera looking at the model.
class UIModelShowData : public std::enable_shared_from_this<UIModelShowData> {
public:
    Engine::Ref<Engine::GameObject> top;
    Engine::Ref<Engine::GameObject> root;
    Engine::Ref<Engine::GameObject> model;
    Engine::Ref<Engine::Camera> camera;
    std::shared_ptr<UIModelShowTexture> renderTexture;

    // Swaps the model for another template of the UI pool group, on the same layer. A template
    // the group lacks is loaded from the model folder first and joins the group.
    void ChangeModel(const std::string& modelName);
    static std::string ModelPath(const std::string& modelName);
    void Dispose();
};

struct UIModelShowOptions {
    std::optional<std::string> layerName;
    std::optional<bool> orthographic;
    std::optional<float> orthographicSize;
    std::optional<Engine::Color> backgroundColor;
    std::optional<Engine::Vector3> localPosition;
    std::optional<Engine::Vector3> eulerAngles;
    std::optional<Engine::Vector3> localScale;
    std::optional<Engine::Vector3> texSize;
    std::optional<float> nearClippingPlane;
    std::optional<float> farClippingPlane;
};

// Model views for windows: each stands at its own place (5000, 5000, 5000) + i x (0, 20, 0) so
// that no camera sees another's model.
class UIModelShowTool {
public:
    static inline const Engine::Vector3 s_ShowSpace{0, 20, 0};
    static inline const Engine::Vector3 s_StartPosition{5000, 5000, 5000};
    static inline const std::string s_defaultLayer = "UI";
    static inline const Engine::Color s_defaultBackgroundColor{0, 0, 0, 0};
    static inline const Engine::Vector3 s_defaultLocationPosition{0, 0, 10};
    static inline const Engine::Vector3 s_defaultEulerAngles{0, 180, 0};
    static inline const Engine::Vector3 s_defaultLocalScale{1, 1, 1};
    static inline const Engine::Vector3 s_defaultTexSize{512, 512, 100};
    static inline const Engine::Vector2 s_clippingPlanes{0.2f, 20};

    static std::vector<std::shared_ptr<UIModelShowData>>& modelShowList();

    // Null (logged "请先加载prefab") when the UI pool group has no template of that name.
    static std::shared_ptr<UIModelShowData> CreateModelData(const std::string& modelName,
                                                            const UIModelShowOptions& options = {});
    // The fixed single view; the model, or null. Not listed.
    static Engine::GameObject* Create(const std::string& modelName,
                                      std::shared_ptr<UIModelShowTexture>& tex);
    static void DisposeModelShow(const std::shared_ptr<UIModelShowData>& data);
    static void ResetModelShowPosition();
    // Drags on the UI object turn the model.
    static void AddDrag(Engine::GameObject* UIObj, Engine::GameObject* modelObj);
    static Gorsewick::SpawnPool* UIPoolGroup();
    // The layer number of a layer name ("UI" when unknown).
    static int32_t LayerOf(const std::string& layerName);
};

// Turns a model about its vertical axis by the pointer's horizontal movement.
class ModelRotate : public Engine::Behaviour {
    PELLI_COMPONENT(ModelRotate, "Pellimorne.Framework.UI.ModelRotate")
public:
    float rotateSpeed = 1;
    Engine::Vector2 mousePos;

    // The first call only records the pointer.
    void OnDrag(Engine::Vector2 pointer);
    // A new drag starts from where the pointer is, not from where the last one ended.
    void OnBeginDrag() { mousePos = {}; }
};

}  // namespace Pellimorne::Framework::UI
