/*
 * Turns GameObject trees into JSON, JSON into trees, and one tree into a copy of itself. A
 * component has one Serialize method for all three jobs, and the archive handed to it decides
 * whether fields are written, read or replayed. Both reading and copying work in two passes: first
 * the nodes and components are built, then the fields are filled in, so a reference can point to a
 * node that comes later. Trees come out detached and owned by the caller, and Instantiate attaches
 * its copy itself. Damage in a single node or component is logged and skipped, while unreadable
 * text or too deep nesting refuses the whole read.
 */
#include "engine/SceneSerializer.h"

#include <algorithm>
#include <functional>
#include <map>
#include <variant>

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/JsonArchive.h"
#include "engine/JsonView.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/UiComponents.h"

namespace Engine {

using nlohmann::json;

namespace {

// The originals of a tree being copied, each with its copy; filled while the structure is copied,
// then sorted once for the lookups of the references.
class CopyMap {
public:
    // Adding must be finished before Seal, since a pair appended later would break the sorted
    // order that Find relies on.
    void Add(const Object* original, Object* copy) { m_pairs.push_back({original, copy}); }
    void Seal() {
        // Sorted by address. std::less is used because the plain < on pointers to unrelated
        // objects gives no guaranteed order.
        std::sort(m_pairs.begin(), m_pairs.end(), [](const Pair& a, const Pair& b) {
            return std::less<const Object*>()(a.original, b.original);
        });
    }
    // The copy of an object of the tree; null for one outside it.
    Object* Find(const Object* original) const {
        auto it = std::lower_bound(m_pairs.begin(), m_pairs.end(), original,
                                   [](const Pair& p, const Object* o) {
                                       return std::less<const Object*>()(p.original, o);
                                   });
        // lower_bound stops at the first address not below the wanted one, which may be a
        // neighbour, so equality has to be checked too.
        return it != m_pairs.end() && it->original == original ? it->copy : nullptr;
    }

private:
    struct Pair {
        const Object* original;
        Object* copy;
    };
    std::vector<Pair> m_pairs;
};

// Records a component's fields in visiting order, then plays them into a blank copy.
class TapeArchive : public Archive {
public:
    using Item =
        std::variant<bool, int32_t, int64_t, float, double, std::string, Vector2, Vector3, Vector4,
                     Quaternion, Color, Rect, std::vector<std::string>, std::vector<int32_t>,
                     std::vector<float>, Object*, size_t, std::shared_ptr<Asset>>;

    // A null remap makes the archive record onto the tape, and a map makes it replay from it. Tape
    // and map are only borrowed and must outlive the archive.
    explicit TapeArchive(std::vector<Item>& tape, const CopyMap* remap)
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
    // Recording stores the raw pointer. On replay a target inside the copied tree is swapped for
    // its copy, while one outside it stays as it was: a button pointing to its own label gets the
    // new label, but one pointing to a shared manager keeps that manager. Null is never in the
    // map, so it stays null.
    void Reference(std::string_view, Object*& target, const RefKind&) override {
        if (!IsReading()) {
            m_tape.emplace_back(target);
            return;
        }
        Object* o = Next<Object*>(target);
        Object* copy = m_remap->Find(o);
        target = copy != nullptr ? copy : o;
    }
    void AssetReference(std::string_view, std::shared_ptr<Asset>& asset, const TypeInfo&) override {
        // The shared_ptr itself is taped, so original and copy share one asset.
        Do(asset);
    }
    bool BeginArray(std::string_view, size_t& count) override {
        // The count goes on the tape ahead of the elements, so on replay the component learns the
        // size before it reads them. Begin and end calls for elements and objects leave no item,
        // as order alone ties values to fields.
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
    // Items are matched by position and type, not by field name, so Serialize has to visit the
    // same fields in the same order both times. With a tape of int32 3 then float 0.5, asking for
    // a float first returns the fallback and still moves on to item 1.
    template <class T>
    T Next(const T& fallback) {
        // A tape that has run out leaves the field at the value the blank copy already had.
        if (m_pos >= m_tape.size()) return fallback;
        const Item& item = m_tape[m_pos++];
        if (const T* p = std::get_if<T>(&item)) return *p;
        return fallback;
    }
    std::vector<Item>& m_tape;
    const CopyMap* m_remap;
    size_t m_pos = 0;
};

// A component and its blank copy, waiting for CopyFields. Both are owned by their GameObjects.
struct Pair {
    const Component* source;
    Component* copy;
};

// Copies nodes and component types without their fields, parent before children. Every object
// copied is entered in the map, and every component also in pairs for the second pass.
std::unique_ptr<GameObject> CloneStructure(const GameObject& src, CopyMap& map,
                                           std::vector<Pair>& pairs) {
    std::unique_ptr<GameObject> g = GameObject::CreateDetached(src.Name());
    g->SetTag(src.Tag());
    g->SetLayer(src.Layer());
    if (!src.ActiveSelf()) g->SetActive(false);
    map.Add(&src, g.get());
    const Transform* st = src.GetTransform();
    // A new node starts with a plain Transform, so a derived type in the source needs a matching
    // one put in its place.
    if (typeid(*st) != typeid(Transform)) {
        std::unique_ptr<Component> t = st->NewSameType();
        if (auto* tt = dynamic_cast<Transform*>(t.get())) {
            // The cast has proved the type, so ownership moves from the Component pointer to a
            // Transform pointer. If the cast gives null, t still owns the object and frees it.
            t.release();
            g->ReplaceTransform(std::unique_ptr<Transform>(tt));
        }
    }
    // Entered only after a possible replacement, so that the map and pairs hold the transform the
    // node keeps.
    map.Add(st, g->GetTransform());
    pairs.push_back({st, g->GetTransform()});
    for (const auto& c : src.Components()) {
        // The transform is also in the component list and was dealt with above; adding it again
        // would give the node a second one.
        if (c.get() == st) continue;
        std::unique_ptr<Component> copy = c->NewSameType();
        if (!copy) {
            Debug::LogError("Cannot copy component '" + std::string(c->GetTypeInfo().fullName) +
                            "' of \"" + src.Path() +
                            "\": its type does not declare PELLI_COMPONENT.");
            // Only this component is left out; the rest of the node and its children are still
            // copied.
            continue;
        }
        Component* raw = g->AddComponent(std::move(copy));
        map.Add(c.get(), raw);
        pairs.push_back({c.get(), raw});
    }
    for (const auto& child : src.Children()) g->AddChild(CloneStructure(*child, map, pairs));
    return g;
}

// Needs a sealed map and the whole structure in place, because replaying looks up references to
// any node of the tree.
void CopyFields(const std::vector<Pair>& pairs, const CopyMap& map) {
    std::vector<TapeArchive::Item> tape;
    for (const Pair& p : pairs) {
        // Emptied for each component, so a replay starts at that component's first field, while
        // the vector's storage is reused.
        tape.clear();
        TapeArchive capture(tape, nullptr);
        // Serialize is not const because it also reads into fields. While recording, the archive
        // only copies values out.
        const_cast<Component*>(p.source)->Serialize(capture);
        TapeArchive replay(tape, &map);
        p.copy->Serialize(replay);
    }
}

// Where a node sits: "." for the top, else the names below it.
std::string RelativePath(const GameObject* node, const GameObject* top) {
    if (node == top) return ".";
    std::string path;
    // Climbs from the node to the top, putting each name in front. For a Label under Panel under
    // the top, path goes from "Label" to "Panel/Label"; the top's own name is left out.
    for (const GameObject* g = node; g != nullptr && g != top; g = g->Parent())
        path = path.empty() ? g->Name() : g->Name() + "/" + path;
    return path;
}

// What one read gathers: BuildNode fills pending, the caller fills roots, and ApplyFields uses
// both.
struct ReadContext {
    std::string source;
    std::vector<GameObject*> roots;  // a template has one; a scene its top-level objects
    bool isScene = false;
    bool tooDeep = false;
    // A component already built, with the JSON entry its fields will come from. ReadTemplate and
    // ReadScene keep the parsed document in scope until these have been applied.
    struct Pending {
        Component* component;
        JsonView::Ref fields;
    };
    std::vector<Pending> pending;
    int errors = 0;

    // For faults the read survives. Those that end it are returned through the caller's error text
    // instead.
    void Error(const std::string& message) {
        ++errors;
        Debug::LogError(source + ": " + message);
    }

    GameObject* FindNode(const std::string& path) const {
        if (roots.empty()) return nullptr;
        if (!isScene) {
            // In a template paths start below the root, so the root itself is "." or an empty
            // path.
            if (path == "." || path.empty()) return roots[0];
            Transform* t = roots[0]->GetTransform()->Find(path);
            return t ? t->GetGameObject() : nullptr;
        }
        size_t slash = path.find('/');
        // In a scene the first name picks the root. "Canvas/Panel/Title" has its slash at 6,
        // giving the root "Canvas" and "Panel/Title" to find below it; without a slash, substr
        // takes the whole path.
        std::string top = path.substr(0, slash);
        for (GameObject* r : roots) {
            if (r->Name() != top) continue;
            if (slash == std::string::npos) return r;
            Transform* t = r->GetTransform()->Find(std::string_view(path).substr(slash + 1));
            // Roots may share a name, so a miss under one goes on to the next of that name.
            if (t) return t->GetGameObject();
        }
        return nullptr;
    }
};

std::string TooDeepMessage(const std::string& source) {
    return source + ": nodes nested more than " + std::to_string(SceneSerializer::kMaxNodeDepth) +
           " deep";
}

// `depth` counts the nodes above this one; a tree deeper than kMaxNodeDepth is refused whole.
std::unique_ptr<GameObject> BuildNode(JsonView::Ref node, ReadContext& ctx,
                                      const std::string& where, int depth) {
    // The top node has depth 0, so exactly kMaxNodeDepth levels are accepted. The flag tells this
    // null, which ends the read, from the null of a malformed node, which is just skipped.
    if (depth >= SceneSerializer::kMaxNodeDepth) {
        ctx.tooDeep = true;
        return nullptr;
    }
    if (!node.is_object()) {
        ctx.Error("node at " + where + " is not an object");
        return nullptr;
    }
    std::string name = "GameObject";
    if (JsonView::Ref it = node.find("name")) {
        if (it.is_string())
            name = it.text();
        else
            ctx.Error("node at " + where + ": 'name' should be a text");
    }
    std::unique_ptr<GameObject> g = GameObject::CreateDetached(name);
    // Only an explicit false switches the node off; a missing or wrongly typed value leaves it
    // active.
    if (JsonView::Ref it = node.find("active"); it && it.is_boolean() && !it.boolean())
        g->SetActive(false);
    if (JsonView::Ref it = node.find("layer"); it && it.is_number_integer())
        g->SetLayer(static_cast<int>(it.integer()));
    if (JsonView::Ref it = node.find("tag"); it && it.is_string())
        g->SetTag(std::string(it.text()));
    // The path of names down to this node, used only in error messages.
    std::string here = where.empty() ? name : where + "/" + name;
    const size_t nodePending = ctx.pending.size();  // this node's components are listed after
    if (JsonView::Ref it = node.find("components")) {
        if (!it.is_array()) {
            ctx.Error("node '" + here + "': 'components' should be a list");
        } else {
            for (JsonView::Ref c : it) {
                JsonView::Ref type = c.find("type");
                if (!c.is_object() || !type || !type.is_string()) {
                    ctx.Error("node '" + here + "': a component without a 'type'");
                    continue;
                }
                std::unique_ptr<Component> comp =
                    TypeRegistry<Component>::Instance().Create(type.text());
                if (!comp) {
                    ctx.Error("node '" + here + "': unknown component type '" +
                              std::string(type.text()) + "'");
                    continue;
                }
                Component* raw;
                Transform* before = g->GetTransform();
                if (ComponentCast<Transform>(comp.get()) != nullptr) {
                    // The node already has a transform. When the entry names that same type, the
                    // existing one is kept and the new object dropped, so the entry serves only to
                    // supply fields.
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
                    for (size_t i = nodePending; i < ctx.pending.size(); ++i)
                        if (ctx.pending[i].component == before)
                            ctx.pending[i].component = g->GetTransform();
                // Fields wait until all nodes exist, since a reference may name a node not built
                // yet.
                ctx.pending.push_back({raw, c});
            }
        }
    }
    if (JsonView::Ref it = node.find("children")) {
        if (!it.is_array()) {
            ctx.Error("node '" + here + "': 'children' should be a list");
        } else {
            for (JsonView::Ref child : it) {
                std::unique_ptr<GameObject> c = BuildNode(child, ctx, here, depth + 1);
                // Unwinding destroys the nodes built so far, which leaves pending with pointers to
                // freed components. A caller that sees tooDeep must therefore return without
                // calling ApplyFields.
                if (ctx.tooDeep) return nullptr;
                if (c) g->AddChild(std::move(c));
            }
        }
    }
    return g;
}

// Second pass of a read. Roots must be filled in first, or FindNode finds nothing and the
// references do not resolve.
void ApplyFields(ReadContext& ctx) {
    auto resolve = [&ctx](const std::string& path, const RefKind& kind) -> Object* {
        GameObject* node = ctx.FindNode(path);
        if (node == nullptr) return nullptr;
        // A path names only a node; the kind of reference chooses which object of that node is
        // meant.
        return kind.pick(node);
    };
    for (const auto& p : ctx.pending) {
        // Only a failing field needs the names, so they are made only then.
        JsonViewReadArchive ar(p.fields, resolve, [&](const std::string& m) {
            GameObject* g = p.component->GetGameObject();
            ctx.Error("'" + (g ? g->Path() : std::string()) + "' " +
                      std::string(p.component->GetTypeInfo().fullName) + ": " + m);
        });
        p.component->Serialize(ar);
    }
}

bool ParseText(std::string_view text, const std::string& source, JsonView& out,
               std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = source + ": " + why;
        return false;
    };
    // Blank text gets its own message rather than a syntax error from the parser.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return fail("the file is empty");
    std::string why;
    if (!out.Parse(text, &why))
        return fail(why.starts_with("syntax error") ? "not valid JSON (" + why + ")" : why);
    return true;
}

// How deep a tree of values nests, found without recursion.
size_t NestingOf(const json& root) {
    size_t deepest = 0;
    // The root counts as level 1 and plain values add no level: {"a":[1]} gives 2, one for the
    // object and one for the list, and a lone number gives 0.
    std::vector<std::pair<const json*, size_t>> stack{{&root, 1}};
    while (!stack.empty()) {
        auto [value, depth] = stack.back();
        stack.pop_back();
        if (!value->is_structured()) continue;
        deepest = std::max(deepest, depth);
        // Past the limit the exact depth no longer matters, so the search stops with a result that
        // is already too large.
        if (depth > static_cast<size_t>(JsonView::kMaxDepth)) break;
        for (const json& member : *value) stack.push_back({&member, depth + 1});
    }
    return deepest;
}

// Active state, layer and tag are written only when they differ from the defaults, as BuildNode
// leaves them alone when they are missing.
json WriteNode(const GameObject& g, const GameObject* top, bool isScene) {
    json node = json::object();
    node["name"] = g.Name();
    if (!g.ActiveSelf()) node["active"] = false;
    if (g.Layer() != 0) node["layer"] = g.Layer();
    if (g.Tag() != "Untagged") node["tag"] = g.Tag();
    json comps = json::array();
    auto pathOf = [top, isScene](Object* target) -> std::string {
        // A target may be a node or a component, and either one is written as the path of its
        // node. Null gives an empty path.
        const GameObject* go = dynamic_cast<GameObject*>(target);
        if (go == nullptr) {
            if (auto* c = dynamic_cast<Component*>(target)) go = c->GetGameObject();
        }
        if (go == nullptr) return {};
        // The two forms mirror FindNode: in a scene a path begins with the root's name, in a
        // template it begins below the top.
        if (isScene) return go->Path();
        return RelativePath(go, top);
    };
    for (const auto& c : g.Components()) {
        json cj = json::object();
        cj["type"] = std::string(c->GetTypeInfo().fullName);
        // The fields go into the same object as "type", which is why BuildNode hands that whole
        // entry on as the field source.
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

// The order matters: structure fills the map, Seal sorts it, and only then can CopyFields look up
// references. The result is attached to no scene or parent.
std::unique_ptr<GameObject> CloneTree(const GameObject& original) {
    CopyMap map;
    std::vector<Pair> pairs;
    std::unique_ptr<GameObject> copy = CloneStructure(original, map, pairs);
    map.Seal();
    CopyFields(pairs, map);
    return copy;
}

std::unique_ptr<GameObject> SceneSerializer::ReadTemplate(const json& node,
                                                          const std::string& source,
                                                          std::string* error) {
    // Read as text, so there is one reader; the text of a tree nested too deep is never made
    // (writing it would recurse as deep).
    if (NestingOf(node) > static_cast<size_t>(JsonView::kMaxDepth)) {
        if (error)
            *error =
                source + ": nested deeper than " + std::to_string(JsonView::kMaxDepth) + " levels";
        return nullptr;
    }
    // The dumped text is a temporary that lives until the call has returned, long enough for the
    // view onto it.
    return ReadTemplate(std::string_view(node.dump()), source, error);
}

std::unique_ptr<GameObject> SceneSerializer::ReadTemplate(std::string_view text,
                                                          const std::string& source,
                                                          std::string* error) {
    JsonView doc;
    if (!ParseText(text, source, doc, error)) return nullptr;
    ReadContext ctx;
    ctx.source = source;
    std::unique_ptr<GameObject> root = BuildNode(doc.Root(), ctx, "", 0);
    if (ctx.tooDeep) {
        if (error) *error = TooDeepMessage(source);
        return nullptr;
    }
    if (!root) {
        if (error) *error = source + ": the top node is not an object";
        return nullptr;
    }
    // The root has to be listed before ApplyFields, which resolves every path from it.
    ctx.roots.push_back(root.get());
    ApplyFields(ctx);
    return root;
}

std::vector<std::unique_ptr<GameObject>> SceneSerializer::ReadScene(std::string_view text,
                                                                    const std::string& source,
                                                                    std::string* error) {
    // Stays empty on failure. A scene with an empty 'objects' list gives the same result, so only
    // the error text tells them apart.
    std::vector<std::unique_ptr<GameObject>> out;
    JsonView doc;
    if (!ParseText(text, source, doc, error)) return out;
    JsonView::Ref objects = doc.Root().find("objects");
    if (!doc.Root().is_object() || !objects || !objects.is_array()) {
        if (error) *error = source + ": a scene is an object with an 'objects' list";
        return out;
    }
    ReadContext ctx;
    ctx.source = source;
    ctx.isScene = true;
    for (JsonView::Ref node : objects) {
        std::unique_ptr<GameObject> g = BuildNode(node, ctx, "", 0);
        if (ctx.tooDeep) {
            if (error) *error = TooDeepMessage(source);
            // One root that is too deep discards the roots already built as well, so no partial
            // scene is returned.
            return {};
        }
        if (!g) continue;
        // The raw pointer stays valid after the move, because only ownership passes to out.
        ctx.roots.push_back(g.get());
        out.push_back(std::move(g));
    }
    // Runs once after the last root, so objects can refer to nodes under other roots.
    ApplyFields(ctx);
    return out;
}

json SceneSerializer::WriteTemplate(const GameObject& root) {
    return WriteNode(root, &root, false);
}

// The pointers must not be null. Paths are written from the root's name down, so references
// between roots can be found again by ReadScene.
json SceneSerializer::WriteScene(const std::vector<GameObject*>& roots) {
    json objects = json::array();
    for (const GameObject* r : roots) objects.push_back(WriteNode(*r, r, true));
    return json{{"objects", std::move(objects)}};
}

// Has to run before a scene or template using these types is read, since BuildNode skips a
// component whose type is not registered.
void SceneSerializer::RegisterEngineComponents() {
    TypeRegistry<Component>::Instance().Register<Transform>();
    AudioSystem::RegisterTypes();
    RegisterUiComponents();
}

GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    std::unique_ptr<GameObject> copy = CloneTree(original);
    copy->SetName(original.Name() + "(Clone)");
    GameObject* g = copy.get();
    // An original outside any scene, such as a template, has no world place to keep, so its copied
    // local values are used as they are.
    if (worldPositionStays && original.GetScene() != nullptr) {
        Vector3 pos = original.GetTransform()->Position();
        GameObject::Attach(std::move(copy), parent ? parent->GetGameObject() : nullptr, nullptr);
        // Set after attaching, because the world position depends on the parent. An original at x
        // = 5 put under an unrotated, unscaled parent at x = 2 ends with local x = 3.
        g->GetTransform()->SetPosition(pos);
        return g;
    }
    return GameObject::Attach(std::move(copy), parent ? parent->GetGameObject() : nullptr, nullptr);
}

GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    std::unique_ptr<GameObject> copy = CloneTree(original);
    // The original's name is not changed; only the top node of the copy gets the suffix, so paths
    // below it still match.
    copy->SetName(original.Name() + "(Clone)");
    // Placed before it wakes, so Awake sees the position.
    GameObject* g = copy.get();
    g->GetTransform()->SetLocalPosition(position);
    g->GetTransform()->SetLocalRotation(rotation);
    GameObject::Attach(std::move(copy), parent ? parent->GetGameObject() : nullptr, nullptr);
    // The values set earlier were local, and under a parent they mean a different place. Setting
    // them again in world space makes position and rotation hold whatever the parent is; without a
    // parent this changes nothing.
    g->GetTransform()->SetPosition(position);
    g->GetTransform()->SetRotation(rotation);
    return g;
}

}  // namespace Engine
