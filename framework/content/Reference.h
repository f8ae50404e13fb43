#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace vaxo {

// The counted base of every asset and bundle request: its key and its holders.
class Reference {
public:
    virtual ~Reference() = default;

    // The key it is registered under: a project path, a URL or a bundle name.
    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    int32_t refCount() const { return m_refCount; }
    bool IsUnused() const { return m_refCount < 1; }

    virtual void Retain() { ++m_refCount; }
    // Below zero it only logs.
    virtual void Release();

    // Hands the caller's reference to a list of scene objects that keep the request alive (the
    // list as a whole holds one reference) and adds `obj` to it.
    void Require(Engine::GameObject* obj);
    // Drops `obj` from the list without touching the count.
    void Dequire(Engine::GameObject* obj);
    // Drops destroyed holders from the front of the list; an emptied list gives its reference up.
    void UpdateRequires();

private:
    std::string m_name;
    int32_t m_refCount = 0;
    std::unique_ptr<std::vector<Engine::Ref<Engine::GameObject>>> _requires;
};

}  // namespace vaxo
