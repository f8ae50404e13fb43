#include "engine/android/NativeState.h"

#include "engine/EngineContextState.h"

namespace Engine {

ENGINE_CONTEXT_STATE(NativeState);

NativeState& Native() {
    return *Context().native;
}

}  // namespace Engine
