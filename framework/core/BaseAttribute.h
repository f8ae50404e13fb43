#pragma once

#include "engine/TypeInfo.h"

namespace Pellimorne::Framework {

// Base of the framework's marker classes; AttributeType names the marker's own class.
class BaseAttribute {
public:
    virtual ~BaseAttribute() = default;
    const Engine::TypeInfo* AttributeType() const { return m_AttributeType; }

protected:
    explicit BaseAttribute(const Engine::TypeInfo& attributeType)
        : m_AttributeType(&attributeType) {}

private:
    const Engine::TypeInfo* m_AttributeType;
};

}  // namespace Pellimorne::Framework
