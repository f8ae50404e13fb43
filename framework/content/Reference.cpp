/*
 * Counts holders of a request and lets a list of scene objects stand in for one of those
 * references.
 */
#include "framework/content/Reference.h"

#include <algorithm>

#include "engine/Debug.h"

namespace vaxo {

void Reference::Release() {
    --m_refCount;
    if (m_refCount < 0) Engine::Debug::LogError("Release: " + m_name + " refCount < 0");
}

// With a count of 1 and no list, Release() gives 0 and the new list's Retain() brings it back to
// 1.
void Reference::Require(Engine::GameObject* obj) {
    if (m_refCount >= 1) Release();
    if (!_requires) {
        _requires = std::make_unique<std::vector<Engine::Ref<Engine::GameObject>>>();
        Retain();
    }
    _requires->push_back(obj);
}

void Reference::Dequire(Engine::GameObject* obj) {
    if (!_requires) return;
    auto it = std::find_if(_requires->begin(), _requires->end(),
                           [obj](const Engine::Ref<Engine::GameObject>& r) { return r == obj; });
    // Removes the first match only, so an object added twice stays listed once.
    if (it != _requires->end()) _requires->erase(it);
}

void Reference::UpdateRequires() {
    if (!_requires) return;
    auto firstAlive =
        std::find_if(_requires->begin(), _requires->end(),
                     [](const Engine::Ref<Engine::GameObject>& r) { return !r.IsNull(); });
    // Stops at the first living holder: [dead, live, dead] becomes [live, dead].
    _requires->erase(_requires->begin(), firstAlive);
    if (_requires->empty()) {
        Release();
        _requires.reset();
    }
}

}  // namespace vaxo
