/*
 * Starts the engine's asynchronous resource load and finishes the request from its completion
 * callback, which reuses the synchronous class's asset check.
 */
#include "framework/content/ResourcesRequestAsync.h"

#include "engine/assets/Resources.h"

namespace vaxo {

float ResourcesRequestAsync::progress() const {
    return _request ? _request->Progress() : 1;
}

void ResourcesRequestAsync::Load() {
    resourcePath = url.size() > 17 ? url.substr(17) : std::string();
    _request = Engine::Resources::LoadAsync(resourcePath, *assetType);
    // The callback holds a weak reference, so a pending load does not keep a dropped request
    // alive.
    std::weak_ptr<AssetRequest> self = weak_from_this();
    _request->OnCompleted([self](Engine::AsyncOperation& op) {
        auto me = std::static_pointer_cast<ResourcesRequestAsync>(self.lock());
        if (!me || me->_request.get() != &op) return;  // unloaded meanwhile
        me->TakeAsset(me->_request->asset());
        me->SetLoadState(LoadState::Loaded);
    });
    SetLoadState(LoadState::Loading);
}

void ResourcesRequestAsync::Unload() {
    // Dropped first, so a completion arriving later fails the pointer comparison in the callback
    // and is ignored.
    _request.reset();
    SetLoadState(LoadState::Unload);
    ResourcesRequest::Unload();
}

}  // namespace vaxo
