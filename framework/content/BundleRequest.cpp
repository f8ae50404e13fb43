/*
 * Opens a bundle file in one blocking step and closes it again; a failed Load also ends in the
 * Loaded state, with its error set.
 */
#include "framework/content/BundleRequest.h"

#include "engine/Debug.h"

namespace vaxo {

void BundleRequest::Load() {
    std::string why;
    m_bundle = Engine::AssetBundle::LoadFromFile(url, &why);
    if (!m_bundle) {
        Engine::Debug::LogWarning(why);
        SetError(url + " LoadFromFile failed.");
    }
    SetLoadState(LoadState::Loaded);
}

void BundleRequest::Unload() {
    if (!m_bundle) return;
    m_bundle->Unload(true);
    m_bundle.reset();
    SetLoadState(LoadState::Unload);
}

}  // namespace vaxo
