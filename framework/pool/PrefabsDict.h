#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Transform.h"

namespace Gorsewick {

class SpawnPool;

// The templates of one spawn pool by name. Read-only to users: the pool fills it as template
// pools are created and destroyed.
class PrefabsDict {
public:
    using Map = std::map<std::string, Engine::Ref<Engine::Transform>, std::less<>>;

    bool ContainsKey(std::string_view prefabName) const;
    // False when there is no such name; the template reads null once it has been destroyed.
    bool TryGetValue(std::string_view prefabName, Engine::Transform*& prefab) const;
    // Throws "A Prefab with the name '{0}' not found. \nPrefabs={1}" for an unknown name.
    Engine::Transform* operator[](std::string_view prefabName) const;
    int Count() const { return static_cast<int>(_prefabs.size()); }
    std::vector<std::string> Keys() const;
    std::vector<Engine::Transform*> Values() const;
    Map::const_iterator begin() const { return _prefabs.begin(); }
    Map::const_iterator end() const { return _prefabs.end(); }
    // The names joined by ", " inside "[" and "]".
    std::string ToString() const;

private:
    friend class SpawnPool;
    void _Add(const std::string& prefabName, Engine::Transform* prefab);
    bool _Remove(std::string_view prefabName);
    void _Clear() { _prefabs.clear(); }

    Map _prefabs;
};

}  // namespace Gorsewick
