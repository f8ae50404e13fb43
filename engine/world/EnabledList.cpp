/*
 * Numbers the component types from 0 up, a new index per call.
 */
#include "engine/world/EnabledList.h"

#include "engine/EngineContextState.h"

namespace Engine {

ENGINE_CONTEXT_STATE(EnabledListsState);

size_t EnabledListsState::NextIndex() {
    static size_t next = 0;
    return next++;
}

}  // namespace Engine
