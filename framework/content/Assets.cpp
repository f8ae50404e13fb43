/*
 * Hands out shared, counted requests for assets and scenes, and drives them from Update. A path is
 * resolved to a key and a bundle through tables built from the version manifest, and the key finds
 * the existing request or makes a new one. Requests move from LoadingAssets to LoadedAssets, then
 * to UnusedAssets once nobody holds them and a sweep is asked for, and only then are they
 * unloaded. Releasing therefore never unloads at once. All state is static, and the lists are
 * walked by index because handlers may start further loads during an update.
 */
#include "framework/content/Assets.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Files.h"
#include "engine/assets/ContentReferenceResolver.h"
#include "framework/content/BundleAssetAsyncRequest.h"
#include "framework/content/ResourcesRequestAsync.h"
#include "framework/content/SceneAssetAsyncRequest.h"
#include "framework/content/WebAssetRequest.h"

namespace vaxo {

namespace {

bool StartsWith(const std::string& s, std::string_view prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

bool IsURL(const std::string& path) {
    for (std::string_view p : {"http://", "https://", "file://", "ftp://", "jar:file://"})
        if (StartsWith(path, p)) return true;
    return false;
}

template <class List, class Item>
bool Has(const List& list, const Item& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

void LogFailure(const AssetRequest& request) {
    Engine::Debug::LogError("加载失败：" + request.url + "(" + request.error() + ")");
}

}  // namespace

std::shared_ptr<AssetRequest> Assets::LoadAsset(const std::string& path,
                                                const Engine::TypeInfo& type) {
    return LoadAsset(path, type, false);
}

std::shared_ptr<AssetRequest> Assets::LoadAssetAsync(const std::string& path,
                                                     const Engine::TypeInfo& type) {
    return LoadAsset(path, type, true);
}

std::shared_ptr<AssetRequest> Assets::LoadAsset(const std::string& path,
                                                const Engine::TypeInfo& type, bool async) {
    std::string bundleName;
    // A URL skips the search, so its bundle name stays empty.
    std::string key = IsURL(path) ? path : GetSearchPath(path, bundleName);

    // A hit ignores `type`: the request keeps the asset type of the load that created it.
    if (auto it = AssetRequests.find(key); it != AssetRequests.end()) {
        std::shared_ptr<AssetRequest> request = it->second;
        // A synchronous caller pushes a request still in flight to finish now; for kinds that do
        // not override LoadImmediate this does nothing.
        if (!request->isDone() && !async) request->LoadImmediate();
        request->Retain();
        // A finished request goes through the list again so that handlers added by this caller run
        // at the next update, and so that it returns to LoadedAssets if a sweep had taken it out.
        // onAssetLoaded is then called for it again.
        if (!Has(LoadingAssets, request)) LoadingAssets.push_back(request);
        return request;
    }

    std::shared_ptr<AssetRequest> request;
    // The bundle decides first, even for a path under Assets/Resources/. A path the manifest lists
    // without a valid bundle has an empty name here and falls through to the other kinds.
    if (!bundleName.empty()) {
        std::shared_ptr<BundleAssetRequest> b;
        if (async)
            b = std::make_shared<BundleAssetAsyncRequest>();
        else
            b = std::make_shared<BundleAssetRequest>();
        b->assetBundleName = bundleName;
        request = b;
    } else if (StartsWith(key, "Assets/Resources/")) {
        if (async)
            request = std::make_shared<ResourcesRequestAsync>();
        else
            request = std::make_shared<ResourcesRequest>();
    } else if (IsURL(key)) {
        request = std::make_shared<WebAssetRequest>();
    } else {
        request = std::make_shared<AssetRequest>();
    }
    request->SetName(key);
    request->url = key;
    // Only the address is kept, so the type object must outlive the request.
    request->assetType = &type;
    // Registered before Load, so a load of the same key started from within it finds this request
    // instead of making a second one.
    AssetRequests[request->url] = request;
    LoadingAssets.push_back(request);
    request->Load();
    request->Retain();
    return request;
}

void Assets::UnloadAsset(const std::shared_ptr<AssetRequest>& request) {
    // The request stays in AssetRequests until a sweep, so loading the path again before then
    // reuses it.
    if (request) request->Release();
}

std::string Assets::GetSearchPath(const std::string& path, std::string& assetBundleName) {
    if (auto it = AssetToBundles.find(path); it != AssetToBundles.end()) {
        assetBundleName = it->second;
        return path;
    }
    // Folders are tried in order and the first match wins: with the folder "Assets/Res",
    // "ui/a.png" is looked up as "Assets/Res/ui/a.png".
    for (const std::string& folder : searchPaths) {
        std::string candidate = folder + "/" + path;
        // In development a file on disk is taken before the bundle table is asked for that folder.
        // assetBundleName is left as passed in, so callers hand over an empty string.
        if (development && Engine::Files::Exists(Engine::Files::Combine(
                               Engine::Application::ContentPath(), candidate)))
            return candidate;
        if (auto it = AssetToBundles.find(candidate); it != AssetToBundles.end()) {
            assetBundleName = it->second;
            return candidate;
        }
    }
    assetBundleName.clear();
    return path;
}

std::shared_ptr<SceneAssetRequest> Assets::LoadSceneAsync(const std::string& path, bool additive) {
    std::string bundleName;
    std::string key = GetSearchPath(path, bundleName);
    // Scenes are not shared: each call makes its own request, even for a path already loaded.
    auto request = std::make_shared<SceneAssetAsyncRequest>(key, additive);
    request->assetBundleName = bundleName;
    request->Load();
    request->Retain();
    request->SetName(key);
    LoadingScenes.push_back(request);
    if (additive) {
        // Without a running scene the additive one is not attached to any other; it is tracked
        // only by the scene lists.
        if (runningScene) runningScene->additives.push_back(request);
    } else {
        // This only gives back the reference; the old scene is unloaded by UpdateAssets once it is
        // unused.
        if (runningScene) runningScene->Release();
        runningScene = request;
    }
    return request;
}

void Assets::UnloadScene(const std::shared_ptr<SceneAssetRequest>& request) {
    if (request) request->Release();
}

void Assets::RemoveUnusedAssets() {
    // Only a flag is set, so this can be called in the middle of an update or from the low memory
    // event; UpdateAssets does the sweep.
    updateUnusedAssetsNow = true;
}

void Assets::ReloadVersions(const Versions& manifest) {
    // Only the lookup tables are rebuilt. Requests already made keep the bundle name they were
    // given.
    AssetToBundles.clear();
    BundleToChildren.clear();
    ActiveVariants.clear();
    auto inRange = [](int32_t i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; };
    // Child indices become names, and those out of range are dropped: with 3 bundles, children {1,
    // 3, -1} leave only the name of bundle 1.
    for (const auto& bundle : manifest.bundles) {
        std::vector<std::string> names;
        for (int32_t child : bundle->children)
            if (inRange(child, manifest.bundles.size()))
                names.push_back(manifest.bundles[static_cast<size_t>(child)]->name);
        BundleToChildren[bundle->name] = std::move(names);
    }
    for (const auto& asset : manifest.assets) {
        // The reader refuses folder indices outside the list; a manifest built in code is
        // checked here too rather than trusted.
        if (!inRange(asset.dir, manifest.dirs.size())) {
            Engine::Debug::LogError("Asset \"" + asset.name + "\" names folder " +
                                    std::to_string(asset.dir) + ", which the manifest lacks");
            continue;
        }
        // The folder "Assets/UI" and the name "a.prefab" give the key "Assets/UI/a.prefab", the
        // form LoadAsset looks up.
        std::string path = manifest.dirs[static_cast<size_t>(asset.dir)] + "/" + asset.name;
        AssetToBundles[path] = inRange(asset.bundle, manifest.bundles.size())
                                   ? manifest.bundles[static_cast<size_t>(asset.bundle)]->name
                                   : std::string();
    }
    ActiveVariants = manifest.activeVariants;
}

Versions Assets::LoadVersions(const std::string& filename, bool outside) {
    Versions manifest;
    manifest.SetOutside(outside);
    // A missing file is not logged and gives an empty manifest, while one that cannot be read or
    // parsed is logged below.
    if (!Engine::Files::Exists(filename)) return manifest;
    std::string why;
    std::optional<std::string> bytes = Engine::Files::ReadAll(filename, &why);
    // `why` is filled by whichever step failed; the parse is only tried when there are bytes.
    if (!bytes || !manifest.TryRead(*bytes, &why))
        Engine::Debug::Write(Engine::LogType::Exception, filename + ": " + why);
    return manifest;
}

std::vector<std::string> Assets::GetChildren(const std::string& bundleName) {
    auto it = BundleToChildren.find(bundleName);
    // An unknown bundle and one without children both give an empty list.
    return it == BundleToChildren.end() ? std::vector<std::string>{} : it->second;
}

std::vector<std::string> Assets::GetAllAssetPaths() {
    std::vector<std::string> out;
    for (const auto& [path, bundle] : AssetToBundles) out.push_back(path);
    return out;
}

std::string Assets::DumpAssets() {
    std::string out;
    auto line = [&out](const std::string& s) { out += s + "\n"; };
    line("Scene:" + (runningScene ? runningScene->name() : std::string()));
    line("Additive:" + std::to_string(runningScene ? runningScene->additives.size() : 0));
    // The count above includes every additive scene, but only those still held are listed, so the
    // two can differ.
    if (runningScene)
        for (const auto& a : runningScene->additives)
            if (!a->IsUnused()) line("\t" + a->name());
    line("Asset:" + std::to_string(AssetRequests.size()));
    for (const auto& [path, request] : AssetRequests) line("\t" + path);
    line("Bundle:" + std::to_string(BundleRequests.size()));
    for (const auto& [name, request] : BundleRequests) line("\t" + name);
    return out;
}

std::string Assets::GetAssetsPath(const std::string& path) {
    std::string downloaded = Engine::Files::Combine(
        Engine::Files::Combine(Engine::Application::PersistentDataPath(), "Bundles"), path);
    // A downloaded copy wins over the shipped one. The fallback path is returned without checking
    // that it exists.
    std::string result = Engine::Files::Exists(downloaded)
                             ? downloaded
                             : Engine::Files::Combine(Engine::Application::DataPath(), path);
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

void Assets::Update() {
    // Assets go before bundles, so requests unloaded in this call have run their Unload by the
    // time the bundles are updated.
    UpdateDownloaders();
    UpdateAssets();
    UpdateBundles();
}

void Assets::UpdateAssets() {
    for (size_t i = 0; i < LoadingAssets.size();) {
        // A copy of the pointer, because handlers run by Update may append to the list and move
        // its storage.
        std::shared_ptr<AssetRequest> request = LoadingAssets[i];
        if (request->Update()) {
            ++i;
            continue;
        }
        if (request->error().empty()) {
            if (onAssetLoaded) onAssetLoaded(request->url);
            if (!Has(LoadedAssets, request)) LoadedAssets.push_back(request);
        } else {
            // A failed load gives back one reference itself. If two callers loaded the path before
            // this update, one reference remains and the request goes to LoadedAssets below
            // instead of being unloaded now.
            request->Release();
            LogFailure(*request);
            if (request->IsUnused()) {
                if (!Has(UnusedAssets, request)) UnusedAssets.push_back(request);
            } else if (!Has(LoadedAssets, request)) {
                // Still held: swept like a loaded one once its holders let go, so that a later
                // load of the path can try again.
                LoadedAssets.push_back(request);
            }
        }
        // Handlers only append to the list, so the request is still at its place.
        LoadingAssets.erase(LoadingAssets.begin() + static_cast<ptrdiff_t>(i));
    }

    // updateUnusedAssetsNow asks for a single sweep, updateUnusedAssetsImmediate for one in each
    // update. With neither, unused assets stay loaded and can be picked up again.
    if (updateUnusedAssetsNow || updateUnusedAssetsImmediate) {
        for (size_t i = 0; i < LoadedAssets.size();) {
            std::shared_ptr<AssetRequest> request = LoadedAssets[i];
            request->UpdateRequires();
            if (request->IsUnused() && !Has(UnusedAssets, request)) {
                UnusedAssets.push_back(request);
                LoadedAssets.erase(LoadedAssets.begin() + static_cast<ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
        updateUnusedAssetsNow = false;
    }

    std::vector<std::shared_ptr<AssetRequest>> unused;
    // Taken into a local list, so callbacks that change UnusedAssets do not disturb the loop.
    unused.swap(UnusedAssets);
    for (const auto& request : unused) {
        // Loaded again by a completion handler of this update: it stays.
        if (!request->IsUnused()) continue;
        if (onAssetUnloaded) onAssetUnloaded(request->url);
        // The entry is removed only if it is still this request, and before Unload, so a load
        // started from there makes a new request.
        if (auto it = AssetRequests.find(request->url);
            it != AssetRequests.end() && it->second == request)
            AssetRequests.erase(it);
        // A request that failed again after an earlier failure can be in both lists, so it is
        // removed here too.
        std::erase(LoadedAssets, request);
        request->Unload();
    }

    for (size_t i = 0; i < LoadingScenes.size();) {
        std::shared_ptr<SceneAssetRequest> request = LoadingScenes[i];
        if (request->Update()) {
            ++i;
            continue;
        }
        // The next scene moves into this slot, so `i` does not advance.
        LoadingScenes.erase(LoadingScenes.begin() + static_cast<ptrdiff_t>(i));
        if (request->error().empty()) {
            SceneRequests.push_back(request);
            if (onAssetLoaded) onAssetLoaded(request->url);
        } else {
            LogFailure(*request);
            request->Release();
        }
    }

    // Unlike assets, scenes need no flag: an unused one is unloaded in the first update that finds
    // it.
    for (size_t i = 0; i < SceneRequests.size();) {
        std::shared_ptr<SceneAssetRequest> request = SceneRequests[i];
        if (!request->IsUnused()) {
            ++i;
            continue;
        }
        SceneRequests.erase(SceneRequests.begin() + static_cast<ptrdiff_t>(i));
        if (onAssetUnloaded) onAssetUnloaded(request->url);
        request->Unload();
        // The asset sweep above has already run, so what the scene leaves unused is collected in
        // the next update.
        RemoveUnusedAssets();
    }
}

void Assets::OnSingletonInit() {
    Engine::ContentReferenceResolver::Install();
    // A singleton made again after its object was destroyed subscribes only once.
    Engine::Application::LowMemory() -= &Assets::RemoveUnusedAssets;
    Engine::Application::LowMemory() += &Assets::RemoveUnusedAssets;
}

void Assets::ResetForTests() {
    // These statics outlive a single test, so a new static member needs its own line here.
    AssetRequests.clear();
    LoadingAssets.clear();
    LoadedAssets.clear();
    UnusedAssets.clear();
    LoadingScenes.clear();
    SceneRequests.clear();
    runningScene.reset();
    AssetToBundles.clear();
    BundleToChildren.clear();
    ActiveVariants.clear();
    searchPaths.clear();
    updateUnusedAssetsNow = updateUnusedAssetsImmediate = development = false;
    assetLoader = nullptr;
    onAssetLoaded = onAssetUnloaded = nullptr;
    // Bundle requests are unloaded before the table drops them, while the asset and scene requests
    // above are dropped without Unload.
    for (auto& [name, request] : BundleRequests) request->Unload();
    BundleRequests.clear();
    ToloadBundles.clear();
    LoadingBundles.clear();
    UnusedBundles.clear();
    MAX_BUNDLES_PERFRAME = 10;
    downloadURL.clear();
    platform.clear();
    localProtocol.clear();
    basePath.clear();
    updatePath.clear();
    buildinVersions = Versions();
    currentVersions = Versions();
    patches4Init.clear();
    updateAll = false;
    verifyBy = VerifyBy::CRC;
    Downloaders.clear();
    onCommitStep = nullptr;
}

}  // namespace vaxo
