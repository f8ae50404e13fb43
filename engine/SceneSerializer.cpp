#include "engine/SceneSerializer.h"

#include <map>
#include <unordered_map>
#include <variant>

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/JsonArchive.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/UiComponents.h"

namespace Engine {

using nlohmann::json;

namespace {

// Records a component's fields in visiting order, then plays them into a blank copy.
class TapeArchive : public Archive {
public:
    using Item =
        std::variant<bool, int32_t, int64_t, float, double, std::string, Vector2, Vector3, Vector4,
                     Quaternion, Color, Rect, std::vector<std::string>, std::vector<int32_t>,
                     std::vector<float>, Object*, size_t, std::shared_ptr<Asset>>;

    explicit TapeArchive(std::vector<Item>& tape,
                         const std::unordered_map<const Object*, Object*>* remap)
        : m_tape(tape), m_remap(remap) {}

    bool IsReading() const override { return m_remap != nullptr; }
    void Value(std::string_view, bool& v) override { Do(v); }
    void Value(std::string_view, int32_t& v) override { Do(v); }
    void Value(std::string_view, int64_t& v) override { Do(v); }
    void Value(std::string_view, float& v) override { Do(v); }
    void Value(std::string_view, double& v) override { Do(v); }
    void Value(std::string_view, std::string& v) override { Do(v); }
    void Value(std::string_view, Vector2& v) override { Do(v); }
    void Value(std::string_view, Vector3& v) override { Do(v); }
    void Value(std::string_view, Vector4& v) override { Do(v); }
    void Value(std::string_view, Quaternion& v) override { Do(v); }
    void Value(std::string_view, Color& v) override { Do(v); }
    void Value(std::string_view, Rect& v) override { Do(v); }
    void Value(std::string_view, std::vector<std::string>& v) override { Do(v); }
    void Value(std::string_view, std::vector<int32_t>& v) override { Do(v); }
    void Value(std::string_view, std::vector<float>& v) override { Do(v); }
    void Reference(std::string_view, Object*& target, const RefKind&) override {
        if (!IsReading()) {
            m_tape.emplace_back(target);
            return;
        }
        Object* o = Next<Object*>(target);
        auto it = m_remap->find(o);
        target = it != m_remap->end() ? it->second : o;
    }
    void AssetReference(std::string_view, std::shared_ptr<Asset>& asset, const TypeInfo&) override {
        Do(asset);
    }
    bool BeginArray(std::string_view, size_t& count) override {
        Do(count);
        return true;
    }
    void BeginElement(size_t) override {}
    void EndElement() override {}
    void EndArray() override {}
    bool BeginObject(std::string_view) override { return true; }
    void EndObject() override {}
    using Archive::Value;

private:
    template <class T>
    void Do(T& v) {
        if (IsReading())
            v = Next<T>(v);
        else
            m_tape.emplace_back(v);
    }
    template <class T>
    T Next(const T& fallback) {
        if (m_pos >= m_tape.size()) return fallback;
        const Item& item = m_tape[m_pos++];
        if (const T* p = std::get_if<T>(&item)) return *p;
        return fallback;
    }
    std::vector<Item>& m_tape;
    const std::unordered_map<const Object*, Object*>* m_remap;
    size_t m_pos = 0;
};

struct Pair {
    const Component* source;
    Component* copy;
};

std::unique_ptr<GameObject> CloneStructure(const GameObject& src,
                                           std::unordered_map<const Object*, Object*>& map,
                                           std::vector<Pair>& pairs) {
    std::unique_ptr<GameObject> g = GameObject::CreateDetached(src.Name());
    g->SetTag(src.Tag());
    g->SetLayer(src.Layer());
    if (!src.ActiveSelf()) g->SetActive(false);
    map[&src] = g.get();
    const Transform* st = src.GetTransform();
    if (typeid(*st) != typeid(Transform)) {
        std::unique_ptr<Component> t = st->NewSameType();
        if (auto* tt = dynamic_cast<Transform*>(t.get())) {
            t.release();
            g->ReplaceTransform(std::unique_ptr<Transform>(tt));
        }
    }
    map[st] = g->GetTransform();
    pairs.push_back({st, g->GetTransform()});
    for (const auto& c : src.Components()) {
        if (c.get() == st) continue;
        std::unique_ptr<Component> copy = c->NewSameType();
        if (!copy) {
            Debug::LogError("Cannot copy component '" + std::string(c->GetTypeInfo().fullName) +
                            "' of \"" + src.Path() +
                            "\": its type does not declare PELLI_COMPONENT.");
            continue;
        }
        Component* raw = g->AddComponent(std::move(copy));
        map[c.get()] = raw;
        pairs.push_back({c.get(), raw});
    }
    for (const auto& child : src.Children()) g->AddChild(CloneStructure(*child, map, pairs));
    return g;
}

void CopyFields(const std::vector<Pair>& pairs,
                const std::unordered_map<const Object*, Object*>& map) {
    std::vector<TapeArchive::Item> tape;
    for (const Pair& p : pairs) {
        tape.clear();
        TapeArchive capture(tape, nullptr);
        const_cast<Component*>(p.source)->Serialize(capture);
        TapeArchive replay(tape, &map);
        p.copy->Serialize(replay);
    }
}

// Where a node sits: "." for the top, else the names below it.
std::string RelativePath(const GameObject* node, const GameObject* top) {
    if (node == top) return ".";
    std::string path;
    for (const GameObject* g = node; g != nullptr && g != top; g = g->Parent())
        path = path.empty() ? g->Name() : g->Name() + "/" + path;
    return path;
}

struct ReadContext {
    std::string source;
    std::vector<GameObject*> roots;  // a template has one; a scene its top-level objects
    bool isScene = false;
    struct Pending {
        Component* component;
        const json* fields;
    };
    std::vector<Pending> pending;
    int errors = 0;

    void Error(const std::string& message) {
        ++errors;
        Debug::LogError(source + ": " + message);
    }

    GameObject* FindNode(const std::string& path) const {
        if (roots.empty()) return nullptr;
        if (!isScene) {
            if (path == "." || path.empty()) return roots[0];
            Transform* t = roots[0]->GetTransform()->Find(path);
            return t ? t->GetGameObject() : nullptr;
        }
        size_t slash = path.find('/');
        std::string top = path.substr(0, slash);
        for (GameObject* r : roots) {
            if (r->Name() != top) continue;
            if (slash == std::string::npos) return r;
            Transform* t = r->GetTransform()->Find(std::string_view(path).substr(slash + 1));
            if (t) return t->GetGameObject();
        }
        return nullptr;
    }
};

std::unique_ptr<GameObject> BuildNode(const json& node, ReadContext& ctx,
                                      const std::string& where) {
    if (!node.is_object()) {
        ctx.Error("node at " + where + " is not an object");
        return nullptr;
    }
    std::string name = node.value("name", std::string("GameObject"));
    if (auto it = node.find("name"); it != node.end() && !it->is_string()) {
        ctx.Error("node at " + where + ": 'name' should be a text");
        name = "GameObject";
    }
    std::unique_ptr<GameObject> g = GameObject::CreateDetached(name);
    if (auto it = node.find("active"); it != node.end() && it->is_boolean() && !it->get<bool>())
        g->SetActive(false);
    if (auto it = node.find("layer"); it != node.end() && it->is_number_integer())
        g->SetLayer(it->get<int>());
    if (auto it = node.find("tag"); it != node.end() && it->is_string())
        g->SetTag(it->get<std::string>());
    std::string here = where.empty() ? name : where + "/" + name;
    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array()) {
            ctx.Error("node '" + here + "': 'components' should be a list");
        } else {
            for (const json& c : *it) {
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                    ctx.Error("node '" + here + "': a component without a 'type'");
                    continue;
                }
                std::string type = c["type"].get<std::string>();
                std::unique_ptr<Component> comp = TypeRegistry<Component>::Instance().Create(type);
                if (!comp) {
                    ctx.Error("node '" + here + "': unknown component type '" + type + "'");
                    continue;
                }
                Component* raw;
                Transform* before = g->GetTransform();
                if (dynamic_cast<Transform*>(comp.get()) != nullptr) {
                    if (typeid(*comp) == typeid(*g->GetTransform())) {
                        raw = g->GetTransform();
                    } else {
                        raw = g->ReplaceTransform(
                            std::unique_ptr<Transform>(static_cast<Transform*>(comp.release())));
                    }
                } else {
                    raw = g->AddComponent(std::move(comp));
                }
                // A new transform (one named in the file, or the RectTransform a UI component
                // brings) replaces the old one, which is gone: fields listed for it go to the new.
                if (g->GetTransform() != before)
                    for (auto& p : ctx.pending)
                        if (p.component == before) p.component = g->GetTransform();
                ctx.pending.push_back({raw, &c});
            }
        }
    }
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            ctx.Error("node '" + here + "': 'children' should be a list");
        } else {
            for (const json& child : *it) {
                std::unique_ptr<GameObject> c = BuildNode(child, ctx, here);
                if (c) g->AddChild(std::move(c));
            }
        }
    }
    return g;
}

void ApplyFields(ReadContext& ctx) {
    auto resolve = [&ctx](const std::string& path, const RefKind& kind) -> Object* {
        GameObject* node = ctx.FindNode(path);
        if (node == nullptr) return nullptr;
        return kind.pick(node);
    };
    for (const auto& p : ctx.pending) {
        // Only a failing field needs the names, so they are made only then.
        JsonReadArchive ar(*p.fields, resolve, [&](const std::string& m) {
            GameObject* g = p.component->GetGameObject();
            ctx.Error("'" + (g ? g->Path() : std::string()) + "' " +
                      std::string(p.component->GetTypeInfo().fullName) + ": " + m);
        });
        p.component->Serialize(ar);
    }
}

bool ParseText(std::string_view text, const std::string& source, json& out, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = source + ": " + why;
        return false;
    };
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return fail("the file is empty");
    try {
        out = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        // Not only syntax: a number too large for a double is an out-of-range error.
        return fail(std::string("not valid JSON (") + e.what() + ")");
    }
    return true;
}

json WriteNode(const GameObject& g, const GameObject* top, bool isScene) {
    json node = json::object();
    node["name"] = g.Name();
    if (!g.ActiveSelf()) node["active"] = false;
    if (g.Layer() != 0) node["layer"] = g.Layer();
    if (g.Tag() != "Untagged") node["tag"] = g.Tag();
    json comps = json::array();
    auto pathOf = [top, isScene](Object* target) -> std::string {
        const GameObject* go = dynamic_cast<GameObject*>(target);
        if (go == nullptr) {
            if (auto* c = dynamic_cast<Component*>(target)) go = c->GetGameObject();
        }
        if (go == nullptr) return {};
        if (isScene) return go->Path();
        return RelativePath(go, top);
    };
    for (const auto& c : g.Components()) {
        json cj = json::object();
        cj["type"] = std::string(c->GetTypeInfo().fullName);
        JsonWriteArchive ar(cj, pathOf);
        c->Serialize(ar);
        comps.push_back(std::move(cj));
    }
    node["components"] = std::move(comps);
    if (!g.Children().empty()) {
        json children = json::array();
        for (const auto& child : g.Children()) children.push_back(WriteNode(*child, top, isScene));
        node["children"] = std::move(children);
    }
    return node;
}

}  // namespace

std::unique_ptr<GameObject> CloneTree(const GameObject& original) {
    std::unordered_map<const Object*, Object*> map;
    std::vector<Pair> pairs;
    std::unique_ptr<GameObject> copy = CloneStructure(original, map, pairs);
    CopyFields(pairs, map);
    return copy;
}

std::unique_ptr<GameObject> SceneSerializer::ReadTemplate(const json& node,
                                                          const std::string& source,
                                                          std::string* error) {
    ReadContext ctx;
    ctx.source = source;
    std::unique_ptr<GameObject> root = BuildNode(node, ctx, "");
    if (!root) {
        if (error) *error = source + ": the top node is not an object";
        return nullptr;
    }
    ctx.roots.push_back(root.get());
    ApplyFields(ctx);
    return root;
}

std::unique_ptr<GameObject> SceneSerializer::ReadTemplate(std::string_view text,
                                                          const std::string& source,
                                                          std::string* error) {
    json doc;
    if (!ParseText(text, source, doc, error)) return nullptr;
    return ReadTemplate(doc, source, error);
}

std::vector<std::unique_ptr<GameObject>> SceneSerializer::ReadScene(std::string_view text,
                                                                    const std::string& source,
                                                                    std::string* error) {
    std::vector<std::unique_ptr<GameObject>> out;
    json doc;
    if (!ParseText(text, source, doc, error)) return out;
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        if (error) *error = source + ": a scene is an object with an 'objects' list";
        return out;
    }
    ReadContext ctx;
    ctx.source = source;
    ctx.isScene = true;
    for (const json& node : doc["objects"]) {
        std::unique_ptr<GameObject> g = BuildNode(node, ctx, "");
        if (!g) continue;
        ctx.roots.push_back(g.get());
        out.push_back(std::move(g));
    }
    ApplyFields(ctx);
    return out;
}

json SceneSerializer::WriteTemplate(const GameObject& root) {
    return WriteNode(root, &root, false);
}

json SceneSerializer::WriteScene(const std::vector<GameObject*>& roots) {
    json objects = json::array();
    for (const GameObject* r : roots) objects.push_back(WriteNode(*r, r, true));
    return json{{"objects", std::move(objects)}};
}

void SceneSerializer::RegisterEngineComponents() {
    TypeRegistry<Component>::Instance().Register<Transform>();
    AudioSystem::RegisterTypes();
    RegisterUiComponents();
}

GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    std::unique_ptr<GameObject> copy = CloneTree(original);
    copy->SetName(original.Name() + "(Clone)");
    GameObject* g = copy.get();
    if (worldPositionStays && original.GetScene() != nullptr) {
        Vector3 pos = original.GetTransform()->Position();
        GameObject::Attach(std::move(copy), parent ? parent->GetGameObject() : nullptr, nullptr);
        g->GetTransform()->SetPosition(pos);
        return g;
    }
    return GameObject::Attach(std::move(copy), parent ? parent->GetGameObject() : nullptr, nullptr);
}

GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    std::unique_ptr<GameObject> copy = CloneTree(original);
    copy->SetName(original.Name() + "(Clone)");
    // Placed before it wakes, so Awake sees the position.
    GameObject* g = copy.get();
    g->GetTransform()->SetLocalPosition(position);
    g->GetTransform()->SetLocalRotation(rotation);
    GameObject::Attach(std::move(copy), parent ? parent->GetGameObject() : nullptr, nullptr);
    g->GetTransform()->SetPosition(position);
    g->GetTransform()->SetRotation(rotation);
    return g;
}

}  // namespace Engine
