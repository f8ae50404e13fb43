/*
 * Downloads a bundle and opens it from memory after comparing it with the current manifest. Load
 * starts the transfer and Update polls it; when it ends, the bytes pass through MatchesManifest
 * before AssetBundle sees them. Whatever fails, the request still ends as Loaded, with an error
 * instead of a bundle.
 */
#include "framework/content/WebBundleRequest.h"

#include "engine/Debug.h"
#include "framework/content/Assets.h"
#include "framework/content/Utility.h"

namespace vaxo {

// Bytes fetched from the server are opened only when they are what the manifest in force says.
bool WebBundleRequest::MatchesManifest(const std::string& bytes, std::string& why) const {
    std::shared_ptr<BundleRef> expected = Assets::currentVersions.GetBundle(name());
    // A bundle that the manifest does not list has nothing to be compared with, so it is accepted.
    if (!expected) return true;
    // The size is compared in every verify mode; the CRC, which needs a pass over all the bytes,
    // only when CRC mode is chosen.
    if (static_cast<int64_t>(bytes.size()) != expected->len) {
        why = "its size " + std::to_string(bytes.size()) + " is not the manifest's " +
              std::to_string(expected->len);
        return false;
    }
    if (Assets::verifyBy == VerifyBy::CRC &&
        !Utility::VerifyCrc32Hash(Utility::GetCRC32Hash(bytes), expected->crc)) {
        why = "its CRC is not the manifest's " + expected->crc;
        return false;
    }
    return true;
}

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
    if (_request->GetResult() != Engine::WebRequest::Result::Success)
        why = url + ": " + _request->Error();
    else if (!MatchesManifest(_request->Data(), why))
        why = url + ": " + why;
    else
        SetAssetBundle(Engine::AssetBundle::LoadFromMemory(_request->Data(), name(), &why));
    // The detailed reason goes to the log only; the request itself carries the fixed error text.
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
