/*
 * Saves and loads the controller name and speed after the base fields.
 */
#include "engine/views/Animator.h"

namespace Engine {

void Animator::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Value("controller", m_controller);
    ar.Value("speed", m_speed);
}

}  // namespace Engine
