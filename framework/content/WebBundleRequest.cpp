#include "framework/content/WebBundleRequest.h"

#include "engine/Debug.h"

namespace vaxo {

float WebBundleRequest::progress() const {
    if (isDone()) return 1;
    if (loadState() == LoadState::Init) return 0;
    return _request ? _request->DownloadProgress() : 1;
}

void WebBundleRequest::Load() {
    _request = Engine::WebRequest::Get(url);
    _request->Send();
    SetLoadState(LoadState::Loading);
}

bool WebBundleRequest::Update() {
    if (isDone()) return false;
    if (loadState() != LoadState::Loading) return true;
    if (!_request) return FinishWithError("request = null");
    if (!_request->IsDone()) return true;
    std::string why;
    if (_request->GetResult() == Engine::WebRequest::Result::Success)
        SetAssetBundle(Engine::AssetBundle::LoadFromMemory(_request->Data(), name(), &why));
    else
        why = url + ": " + _request->Error();
    if (!assetBundle()) {
        Engine::Debug::LogWarning(why);
        SetError("assetBundle = null");
    }
    SetLoadState(LoadState::Loaded);
    return false;
}

void WebBundleRequest::Unload() {
    if (_request) _request->Abort();
    _request.reset();
    SetLoadState(LoadState::Unload);
    BundleRequest::Unload();
}

}  // namespace vaxo
