#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/TypeInfo.h"

namespace Pellimorne::Framework {

// A class and a name, used as a key (the state machines are filed under their owner class and
// machine name). The name is never null: absent means empty.
class TypeNamePair {
public:
    explicit TypeNamePair(const Engine::TypeInfo* type);
    TypeNamePair(const Engine::TypeInfo* type, std::string_view name);

    const Engine::TypeInfo* Type() const { return m_Type; }
    const std::string& Name() const { return m_Name; }
    std::string ToString() const;

    friend bool operator==(const TypeNamePair& a, const TypeNamePair& b) {
        return a.m_Type == b.m_Type && a.m_Name == b.m_Name;
    }
    friend bool operator!=(const TypeNamePair& a, const TypeNamePair& b) { return !(a == b); }

    size_t GetHashCode() const {
        return std::hash<const void*>()(m_Type) ^ std::hash<std::string>()(m_Name);
    }

private:
    const Engine::TypeInfo* m_Type;
    std::string m_Name;
};

}  // namespace Pellimorne::Framework

template <>
struct std::hash<Pellimorne::Framework::TypeNamePair> {
    size_t operator()(const Pellimorne::Framework::TypeNamePair& p) const {
        return p.GetHashCode();
    }
};
