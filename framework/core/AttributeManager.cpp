/*
 * Files classes under the type of their first marker, so GetTypes can list them by marker.
 */
#include "framework/core/AttributeManager.h"

namespace Pellimorne::Framework {

void AttributeManager::Add(const std::vector<AttributedClass>& assembly) {
    for (const AttributedClass& c : assembly) {
        // Classes without a first marker are skipped; later markers are not considered.
        if (c.type == nullptr || c.attributes.empty() || c.attributes.front() == nullptr) continue;
        types.Add(c.attributes.front()->AttributeType(), c.type);
    }
}

std::vector<const Engine::TypeInfo*> AttributeManager::GetTypes(
    const Engine::TypeInfo* systemAttributeType) const {
    return types.GetAll(systemAttributeType);
}

}  // namespace Pellimorne::Framework
