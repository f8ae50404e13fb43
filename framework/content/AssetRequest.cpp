/*
 * Runs the life of a single asset request: load, completion, waiting and unload. This base kind
 * loads synchronously and only through the development loader; any other outcome becomes an error,
 * yet still ends in the state Loaded, so waiters and handlers must check error().
 */
#include "framework/content/AssetRequest.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Files.h"
#include "engine/assets/Resources.h"
#include "framework/content/Assets.h"

namespace vaxo {

void AssetRequest::SetLoadState(LoadState state) {
    m_loadState = state;
    // The state is stored first, so handlers already see isDone() as true.
    if (state == LoadState::Loaded) Complete();
}

void AssetRequest::Complete() {
    if (completed.Empty()) return;
    // Handlers added while these run wait for the next completion.
    auto handlers = completed;
    completed.Clear();
    for (const auto& handler : handlers.GetInvocationList()) {
        try {
            handler(*this);
        } catch (const std::exception& e) {
            Engine::Debug::LogException(e);
        }
    }
}

bool AssetRequest::FinishWithError(std::string error) {
    m_error = std::move(error);
    SetLoadState(LoadState::Loaded);
    return false;
}

Engine::WaitBase AssetRequest::operator co_await() {
    // A weak pointer keeps a waiting routine from holding the request alive; if the request goes
    // away, the wait ends.
    std::weak_ptr<AssetRequest> self = weak_from_this();
    return Engine::WaitUntil([self] {
        auto r = self.lock();
        return !r || r->isDone();
    });
}

void AssetRequest::Load() {
    if (Assets::development && Assets::assetLoader &&
        Engine::Files::Exists(Engine::Files::Combine(Engine::Application::ContentPath(), url)))
        m_asset = Assets::assetLoader(url, *assetType);
    if (!m_asset) m_error = "error! file not exist:" + url;
    SetLoadState(LoadState::Loaded);
}

void AssetRequest::Unload() {
    if (!Assets::development && m_asset && assetType != &Engine::GameObjectAsset::StaticType())
        Engine::Resources::UnloadAsset(m_asset);
    m_asset.reset();
    SetLoadState(LoadState::Unload);
}

bool AssetRequest::Update() {
    if (isDone()) {
        // Load() here finishes before the caller receives the request, so handlers the caller then
        // adds run from this second Complete.
        Complete();
        return false;
    }
    return true;
}

}  // namespace vaxo
