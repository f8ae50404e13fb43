#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/SceneChanges.h"

namespace Engine {

// Whatever it drew is gone with it.
Component::~Component() {
    SceneChanges::Mark();
}

Transform* Component::GetTransform() const {
    return m_gameObject ? m_gameObject->GetTransform() : nullptr;
}

}  // namespace Engine
