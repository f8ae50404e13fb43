/*
 * Loads the asset once, by Tick or FinishNow, then releases the bundle and completes.
 */
#include "engine/assets/AssetBundleRequest.h"

#include "engine/assets/AssetBundle.h"

namespace Engine {

void AssetBundleRequest::FinishNow() {
    if (IsDone()) return;
    m_asset = m_bundle->LoadAsset(m_name, *m_type, &m_error);
    m_bundle.reset();
    Complete();
}

}  // namespace Engine
