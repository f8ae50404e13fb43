/*
 * Does the whole load in a single tick, then completes even on failure.
 */
#include "engine/assets/ResourceRequest.h"

#include "engine/assets/Resources.h"

namespace Engine {

void ResourceRequest::Tick() {
    m_asset = Resources::Load(m_path, *m_type, &m_error);
    Complete();
}

}  // namespace Engine
