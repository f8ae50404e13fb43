#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"

// Small helpers shared by the spawn pools and the template pools.
namespace Gorsewick::PoolUtil {

// UI rectangles are placed by their own layout, so they are reparented without keeping their
// world position. Found by type name so that the pools need no UI headers.
inline bool IsUIRectangle(const Engine::Transform* transform) {
    return transform != nullptr && transform->GetTypeInfo().name == "RectTransform";
}

// Moves an instance under a parent, keeping its world position unless it is a UI rectangle.
inline void MoveUnder(Engine::Transform* instance, Engine::Transform* parent) {
    instance->SetParent(parent, !IsUIRectangle(instance));
}

// `text` with every occurrence of `what` removed.
inline std::string RemoveAll(std::string text, std::string_view what) {
    if (what.empty()) return text;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
    return text;
}

// The registry name a pool takes from its object's name.
inline std::string PoolNameFromObjectName(std::string name) {
    return RemoveAll(RemoveAll(std::move(name), "Pool"), "(Clone)");
}

// Drops the handles whose objects were destroyed.
template <class T>
void EraseDestroyed(std::vector<Engine::Ref<T>>& list) {
    std::erase_if(list, [](const Engine::Ref<T>& r) { return r.IsNull(); });
}

template <class T>
typename std::vector<Engine::Ref<T>>::iterator Find(std::vector<Engine::Ref<T>>& list,
                                                    const T* object) {
    return std::find_if(list.begin(), list.end(),
                        [object](const Engine::Ref<T>& r) { return r.Get() == object; });
}

template <class T>
bool Contains(const std::vector<Engine::Ref<T>>& list, const T* object) {
    if (object == nullptr) return false;
    return std::any_of(list.begin(), list.end(),
                       [object](const Engine::Ref<T>& r) { return r.Get() == object; });
}

// The keys of a name-keyed map joined by ", " inside "[" and "]".
template <class Map>
std::string BracketedKeys(const Map& map) {
    std::string text = "[";
    for (const auto& entry : map) {
        if (text.size() > 1) text += ", ";
        text += entry.first;
    }
    return text + "]";
}

inline std::string NameOf(const Engine::Transform* transform) {
    return transform != nullptr && transform->GetGameObject() != nullptr
               ? transform->GetGameObject()->Name()
               : std::string("null");
}

}  // namespace Gorsewick::PoolUtil
