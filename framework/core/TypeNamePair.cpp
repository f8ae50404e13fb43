/*
 * Builds the class-and-name key and turns it into text, throwing PellimorneFrameworkException when
 * the class is null.
 */
#include "framework/core/TypeNamePair.h"

#include "framework/core/PellimorneFrameworkException.h"
#include "framework/core/UtilityText.h"

namespace Pellimorne::Framework {

TypeNamePair::TypeNamePair(const Engine::TypeInfo* type) : TypeNamePair(type, {}) {}

TypeNamePair::TypeNamePair(const Engine::TypeInfo* type, std::string_view name)
    : m_Type(type), m_Name(name) {
    // The check follows the member initialisers, which only store the pointer and copy the name,
    // so nothing reads a null type first.
    if (type == nullptr) throw PellimorneFrameworkException("Type is invalid.");
}

std::string TypeNamePair::ToString() const {
    if (m_Type == nullptr) throw PellimorneFrameworkException("Type is invalid.");
    return Utility::Text::GetFullName(m_Type, m_Name);
}

}  // namespace Pellimorne::Framework
