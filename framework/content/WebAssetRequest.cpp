/*
 * Downloads a URL and turns the body into the kind of asset asked for. Load sends the request,
 * then repeated Update calls poll it, returning true while there is more to wait for. Once the
 * transfer ends, the body is decoded and the request becomes Loaded; Unload aborts the transfer
 * and drops the results.
 */
#include "framework/content/WebAssetRequest.h"

#include "engine/assets/AssetDecoder.h"
#include "engine/assets/ImageDecoder.h"
#include "engine/audio/AudioClip.h"

namespace vaxo {

float WebAssetRequest::progress() const {
    if (isDone()) return 1;
    if (loadState() == LoadState::Init) return 0;
    return _www ? _www->DownloadProgress() : 1;
}

void WebAssetRequest::Load() {
    _www = Engine::WebRequest::Get(url);
    _www->Send();
    SetLoadState(LoadState::Loading);
}

bool WebAssetRequest::Update() {
    if (isDone()) return false;
    if (loadState() != LoadState::Loading) return true;
    if (!_www) return FinishWithError("www == null");
    if (!_www->IsDone()) return true;
    if (_www->GetResult() != Engine::WebRequest::Result::Success)
        return FinishWithError(
            _www->Error().empty() ? "HTTP " + std::to_string(_www->ResponseCode()) : _www->Error());
    const std::string& body = _www->Data();
    std::string why;
    // Types are compared by address, so only these exact types match; a derived or unknown type
    // ends up as raw bytes.
    if (assetType == &Engine::Texture2D::StaticType()) {
        auto texture = Engine::ImageDecoder::Decode(body, &why);
        if (texture) texture->SetName(Engine::AssetDecoder::StemOf(url));
        SetAsset(texture);
        if (!texture) SetError(url + ": " + why);
    } else if (assetType == &Engine::AudioClip::StaticType()) {
        auto clip = Engine::AudioClip::LoadFromMemory(body, Engine::AssetDecoder::StemOf(url));
        SetAsset(clip);
        if (!clip) SetError(url + ": not a sound");
    } else if (assetType == &Engine::TextAsset::StaticType()) {
        SetText(body);
    } else {
        SetBytes(body);
    }
    // A body that failed to decode also ends here, with a null asset and the error set above.
    SetLoadState(LoadState::Loaded);
    return false;
}

void WebAssetRequest::Unload() {
    SetAsset(nullptr);
    if (_www) _www->Abort();
    _www.reset();
    SetBytes({});
    SetText({});
    SetLoadState(LoadState::Unload);
}

}  // namespace vaxo
