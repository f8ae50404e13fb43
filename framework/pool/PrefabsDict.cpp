#include "framework/pool/PrefabsDict.h"

#include "framework/core/PellimorneFrameworkException.h"
#include "framework/core/UtilityText.h"
#include "framework/pool/PoolUtil.h"

namespace Gorsewick {

using Pellimorne::Framework::PellimorneFrameworkException;
using Pellimorne::Framework::Utility::Text;

bool PrefabsDict::ContainsKey(std::string_view prefabName) const {
    return _prefabs.find(prefabName) != _prefabs.end();
}

bool PrefabsDict::TryGetValue(std::string_view prefabName, Engine::Transform*& prefab) const {
    auto it = _prefabs.find(prefabName);
    prefab = it == _prefabs.end() ? nullptr : it->second.Get();
    return it != _prefabs.end();
}

Engine::Transform* PrefabsDict::operator[](std::string_view prefabName) const {
    auto it = _prefabs.find(prefabName);
    if (it == _prefabs.end())
        throw PellimorneFrameworkException(Text::Format(
            "A Prefab with the name '{0}' not found. \nPrefabs={1}", prefabName, ToString()));
    return it->second.Get();
}

std::vector<std::string> PrefabsDict::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [name, prefab] : _prefabs) keys.push_back(name);
    return keys;
}

std::vector<Engine::Transform*> PrefabsDict::Values() const {
    std::vector<Engine::Transform*> values;
    for (const auto& [name, prefab] : _prefabs) values.push_back(prefab.Get());
    return values;
}

std::string PrefabsDict::ToString() const {
    return PoolUtil::BracketedKeys(_prefabs);
}

void PrefabsDict::_Add(const std::string& prefabName, Engine::Transform* prefab) {
    _prefabs[prefabName] = prefab;
}

bool PrefabsDict::_Remove(std::string_view prefabName) {
    auto it = _prefabs.find(prefabName);
    if (it == _prefabs.end()) return false;
    _prefabs.erase(it);
    return true;
}

}  // namespace Gorsewick
