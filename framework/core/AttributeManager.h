#pragma once

#include <vector>

#include "engine/TypeInfo.h"
#include "framework/core/BaseAttribute.h"
#include "framework/core/Singleton.h"
#include "framework/core/UnOrderMultiMap.h"

namespace Pellimorne::Framework {

// Classes by the marker they carry. A code unit lists its classes with the markers declared on
// each; a class is filed under its first marker's class.
class AttributeManager : public Singleton<AttributeManager> {
public:
    struct AttributedClass {
        const Engine::TypeInfo* type;
        std::vector<const BaseAttribute*> attributes;
    };

    void Add(const std::vector<AttributedClass>& assembly);
    // The classes carrying that marker, in the order they were added (a new empty list when none).
    std::vector<const Engine::TypeInfo*> GetTypes(
        const Engine::TypeInfo* systemAttributeType) const;

private:
    UnOrderMultiMap<const Engine::TypeInfo*, const Engine::TypeInfo*> types;
};

}  // namespace Pellimorne::Framework
