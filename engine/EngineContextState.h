#pragma once

// Included by a subsystem's .cpp that keeps its state in the engine context, after the state's
// definition: ENGINE_CONTEXT_STATE(WorldState); gives the context the code to make and delete it.

#include "engine/EngineContext.h"

namespace Engine {

template <class T>
void ContextSlot<T>::Create() {
    if (m_state == nullptr) m_state = new T();
}

template <class T>
void ContextSlot<T>::Destroy() noexcept {
    // The slot keeps pointing at the state while it is destroyed, so what its destructor calls
    // still finds it.
    delete m_state;
    m_state = nullptr;
}

}  // namespace Engine

#define ENGINE_CONTEXT_STATE(T) template class ::Engine::ContextSlot<::Engine::T>
