#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Asset.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace Engine {

class GameObject;

// Finds the first component of an object that passes the test; defined with GameObject.
Object* FindComponentIf(GameObject* object, bool (*test)(Object*));
Object* GameObjectAsObject(GameObject* object);

// How a reference field names what it points at.
struct RefKind {
    bool isGameObject;
    Object* (*pick)(GameObject*);  // the component of the wanted type on that object
    bool (*accepts)(Object*);      // is this object of the wanted type?
};

template <class T>
const RefKind& RefKindOf() {
    static const RefKind kind{std::is_same_v<T, GameObject>,
                              [](GameObject* go) -> Object* {
                                  if constexpr (std::is_same_v<T, GameObject>) {
                                      return GameObjectAsObject(go);
                                  } else {
                                      return FindComponentIf(go, [](Object* o) {
                                          return dynamic_cast<T*>(o) != nullptr;
                                      });
                                  }
                              },
                              [](Object* o) { return dynamic_cast<T*>(o) != nullptr; }};
    return kind;
}

// The fields of a component, visited in one order for every purpose: reading a template or scene,
// writing one, and copying a component when a template is instantiated. A component lists its
// fields once in Serialize(Archive&).
class Archive {
public:
    virtual ~Archive() = default;

    // True when values flow into the object (loading, copying into a clone).
    virtual bool IsReading() const = 0;

    virtual void Value(std::string_view name, bool& v) = 0;
    virtual void Value(std::string_view name, int32_t& v) = 0;
    virtual void Value(std::string_view name, int64_t& v) = 0;
    virtual void Value(std::string_view name, float& v) = 0;
    virtual void Value(std::string_view name, double& v) = 0;
    virtual void Value(std::string_view name, std::string& v) = 0;
    virtual void Value(std::string_view name, Vector2& v) = 0;
    virtual void Value(std::string_view name, Vector3& v) = 0;
    virtual void Value(std::string_view name, Vector4& v) = 0;
    virtual void Value(std::string_view name, Quaternion& v) = 0;
    virtual void Value(std::string_view name, Color& v) = 0;
    virtual void Value(std::string_view name, Rect& v) = 0;
    virtual void Value(std::string_view name, std::vector<std::string>& v) = 0;
    virtual void Value(std::string_view name, std::vector<int32_t>& v) = 0;
    virtual void Value(std::string_view name, std::vector<float>& v) = 0;

    // A reference to a scene object or a component, by path inside the same template or scene.
    virtual void Reference(std::string_view name, Object*& target, const RefKind& kind) = 0;

    // A reference to an asset by its project path; `wanted` is the asset type the field holds.
    virtual void AssetReference(std::string_view name, std::shared_ptr<Asset>& asset,
                                const TypeInfo& wanted) = 0;

    // A list of nested records: BeginArray gives (or takes) the count; then per element
    // BeginElement(i) ... EndElement(); then EndArray(). BeginArray returns false when absent.
    virtual bool BeginArray(std::string_view name, size_t& count) = 0;
    virtual void BeginElement(size_t index) = 0;
    virtual void EndElement() = 0;
    virtual void EndArray() = 0;

    // One nested record; returns false when absent (its fields keep their values then).
    virtual bool BeginObject(std::string_view name) = 0;
    virtual void EndObject() = 0;

    void Value(std::string_view name, uint32_t& v) {
        int64_t x = v;
        Value(name, x);
        if (IsReading()) v = static_cast<uint32_t>(x);
    }

    template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
    void Value(std::string_view name, E& v) {
        int32_t x = static_cast<int32_t>(v);
        Value(name, x);
        if (IsReading()) v = static_cast<E>(x);
    }

    template <class T>
    void Value(std::string_view name, Ref<T>& ref) {
        Object* target = ref.Get() ? static_cast<Object*>(ref.Get()) : nullptr;
        Reference(name, target, RefKindOf<T>());
        if (IsReading()) ref = target ? dynamic_cast<T*>(target) : nullptr;
    }

    template <class T, class = std::enable_if_t<std::is_base_of_v<Asset, T>>>
    void Value(std::string_view name, std::shared_ptr<T>& asset) {
        std::shared_ptr<Asset> a = asset;
        AssetReference(name, a, T::StaticType());
        if (IsReading()) asset = std::dynamic_pointer_cast<T>(a);
    }

    template <class T>
    void Value(std::string_view name, std::vector<Ref<T>>& refs) {
        size_t count = refs.size();
        if (!BeginArray(name, count)) return;
        if (IsReading()) refs.assign(count, Ref<T>());
        for (size_t i = 0; i < count; ++i) {
            BeginElement(i);
            Value("", refs[i]);
            EndElement();
        }
        EndArray();
    }

    // A nested record type T with a member Serialize(Archive&).
    template <class T>
    auto Value(std::string_view name, T& record) -> decltype(record.Serialize(*this), void()) {
        if (!BeginObject(name)) return;
        record.Serialize(*this);
        EndObject();
    }

    template <class T>
    auto Value(std::string_view name, std::vector<T>& records)
        -> decltype(std::declval<T&>().Serialize(*this), void()) {
        size_t count = records.size();
        if (!BeginArray(name, count)) return;
        if (IsReading()) records.assign(count, T{});
        for (size_t i = 0; i < count; ++i) {
            BeginElement(i);
            records[i].Serialize(*this);
            EndElement();
        }
        EndArray();
    }
};

}  // namespace Engine
