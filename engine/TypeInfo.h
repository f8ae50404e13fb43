#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

// The name of a type as the system knows it: full name ("Pellimorne.AppComponent.TimerComponent")
// and short name ("TimerComponent").
struct TypeInfo {
    std::string_view fullName;
    std::string_view name;
    bool operator==(const TypeInfo& o) const { return this == &o; }
};

// Declares the type's names inside a class whose base already has GetTypeInfo():
//   class TimerComponent : public FrameworkComponent {
//       PELLI_TYPE(TimerComponent, "Pellimorne.AppComponent.TimerComponent")
//   public: ...
#define PELLI_TYPE(Type, FullName)                             \
public:                                                        \
    static const ::Engine::TypeInfo& StaticType() {            \
        static const ::Engine::TypeInfo info{FullName, #Type}; \
        return info;                                           \
    }                                                          \
    const ::Engine::TypeInfo& GetTypeInfo() const override {   \
        return StaticType();                                   \
    }                                                          \
                                                               \
private:

// The same for the root of a hierarchy, which declares the virtual.
#define PELLI_TYPE_ROOT(Type, FullName)                        \
public:                                                        \
    static const ::Engine::TypeInfo& StaticType() {            \
        static const ::Engine::TypeInfo info{FullName, #Type}; \
        return info;                                           \
    }                                                          \
    virtual const ::Engine::TypeInfo& GetTypeInfo() const {    \
        return StaticType();                                   \
    }                                                          \
                                                               \
private:

// Creation by name, for one base type. Each library fills its registries in one registration
// function called at start; text from outside can only choose among what is registered here.
template <class Base>
class TypeRegistry {
public:
    using Factory = std::function<std::unique_ptr<Base>()>;
    struct Entry {
        const TypeInfo* type;
        Factory create;
    };

    static TypeRegistry& Instance() {
        // Never destroyed: scene objects and handlers may still use it while the process exits.
        static TypeRegistry& registry = *new TypeRegistry();
        return registry;
    }

    template <class T>
    void Register() {
        Register(T::StaticType(), [] { return std::unique_ptr<Base>(new T()); });
    }

    void Register(const TypeInfo& type, Factory create) {
        for (auto& e : m_entries) {
            if (e.type == &type) {
                e.create = std::move(create);
                return;
            }
        }
        const size_t index = m_entries.size();
        m_entries.push_back({&type, std::move(create)});
        // The first type registered under a name keeps it, as a search in order would find it.
        m_byFullName.emplace(type.fullName, index);
        m_byName.emplace(type.name, index);
    }

    // Looks a type up by its full name first, then by its short name.
    const Entry* Find(std::string_view name) const {
        if (auto it = m_byFullName.find(name); it != m_byFullName.end())
            return &m_entries[it->second];
        if (auto it = m_byName.find(name); it != m_byName.end()) return &m_entries[it->second];
        return nullptr;
    }

    std::unique_ptr<Base> Create(std::string_view name) const {
        const Entry* e = Find(name);
        return e ? e->create() : nullptr;
    }

    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
    // Indices by name; the names live in the types' static TypeInfo, so the views stay valid.
    std::unordered_map<std::string_view, size_t> m_byFullName;
    std::unordered_map<std::string_view, size_t> m_byName;
};

}  // namespace Engine
