#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

class GameObject;
class Component;

// Reads and writes the JSON node trees of templates (.prefab) and scenes (.scene):
//   node = {"name", "active", "layer", "tag", "components": [{"type": "...", fields...}],
//   "children": [node]} scene = {"objects": [node, ...]}
// Component types are looked up in TypeRegistry<Component>; references name other nodes by path
// ("." is the template's top node, "Panel/Btn_Close" a node below it; in a scene the path starts
// with a top-level object's name).
class SceneSerializer {
public:
    // A template or scene whose nodes nest deeper than this is refused whole, with that reason.
    static constexpr int kMaxNodeDepth = 128;

    // A detached tree; null (with the reason in *error) when the text is not a valid template.
    // The tree form is read through its text.
    static std::unique_ptr<GameObject> ReadTemplate(std::string_view text,
                                                    const std::string& source, std::string* error);
    static std::unique_ptr<GameObject> ReadTemplate(const nlohmann::json& node,
                                                    const std::string& source, std::string* error);
    // The top-level objects of a scene, detached; empty with the reason when the text is bad.
    static std::vector<std::unique_ptr<GameObject>> ReadScene(std::string_view text,
                                                              const std::string& source,
                                                              std::string* error);

    static nlohmann::json WriteTemplate(const GameObject& root);
    static nlohmann::json WriteScene(const std::vector<GameObject*>& roots);

    // Registers the engine's own component types (Transform and the rest) for loading by name.
    static void RegisterEngineComponents();
};

// Deep copy of a tree with references inside it re-pointed at the copies.
std::unique_ptr<GameObject> CloneTree(const GameObject& original);

}  // namespace Engine
