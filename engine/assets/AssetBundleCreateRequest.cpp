/*
 * Opens the file once, storing the bundle or error before it completes.
 */
#include "engine/assets/AssetBundleCreateRequest.h"

#include "engine/assets/AssetBundle.h"

namespace Engine {

void AssetBundleCreateRequest::FinishNow() {
    if (IsDone()) return;
    m_bundle = AssetBundle::LoadFromFile(m_path, &m_error);
    Complete();
}

}  // namespace Engine
