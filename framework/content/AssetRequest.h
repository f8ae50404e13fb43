#pragma once

#include <memory>
#include <string>

#include "engine/Asset.h"
#include "engine/Delegate.h"
#include "engine/Routine.h"
#include "framework/content/LoadState.h"
#include "framework/content/Reference.h"

namespace vaxo {

// The counted request of one content path: every load returns the shared request with one more
// reference for its caller, who gives it back through Assets::UnloadAsset. This base kind is
// made for a path that is neither in a bundle, nor built in, nor a URL.
class AssetRequest : public Reference, public std::enable_shared_from_this<AssetRequest> {
public:
    ~AssetRequest() override = default;

    // The asset type to load (Engine::Sprite::StaticType(), Engine::GameObjectAsset::...).
    const Engine::TypeInfo* assetType = &Engine::Asset::StaticType();
    // The path or URL asked for; also the key in the asset table.
    std::string url;
    // Runs once when the request completes; a handler added after that runs at the next update
    // of the asset system (the request goes through its loading list again).
    Engine::MulticastDelegate<void(AssetRequest&)> completed;

    LoadState loadState() const { return m_loadState; }
    // Setting Loaded runs the completion.
    void SetLoadState(LoadState state);
    const std::string& error() const { return m_error; }
    void SetError(std::string error) { m_error = std::move(error); }
    // The body of a URL load.
    const std::string& text() const { return m_text; }
    const std::string& bytes() const { return m_bytes; }
    const std::shared_ptr<Engine::Asset>& asset() const { return m_asset; }
    void SetAsset(std::shared_ptr<Engine::Asset> asset) { m_asset = std::move(asset); }
    template <class T>
    std::shared_ptr<T> GetAsset() const {
        return std::dynamic_pointer_cast<T>(m_asset);
    }
    bool isDone() const {
        return m_loadState == LoadState::Loaded || m_loadState == LoadState::Unload;
    }

    // A routine waits for it: co_await *request.
    Engine::WaitBase operator co_await();
    // The enumerator a frame-resumed routine polls: true while not done.
    bool MoveNext() const { return !isDone(); }
    const void* Current() const { return nullptr; }
    void Reset() {}

    virtual float progress() const { return 1; }
    virtual void Load();
    virtual void Unload();
    // Returns true while the request must stay in its loading list.
    virtual bool Update();
    virtual void LoadImmediate() {}

protected:
    void SetText(std::string text) { m_text = std::move(text); }
    void SetBytes(std::string bytes) { m_bytes = std::move(bytes); }
    void Complete();
    // Sets the error, then the state Loaded (so the completion sees the failure); returns false,
    // the answer of an Update that is done.
    bool FinishWithError(std::string error);

private:
    LoadState m_loadState = LoadState::Init;
    std::string m_error;
    std::string m_text;
    std::string m_bytes;
    std::shared_ptr<Engine::Asset> m_asset;
};

}  // namespace vaxo
