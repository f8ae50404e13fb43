// The bundle layer of Assets: one counted request per bundle, at most MAX_BUNDLES_PERFRAME loads
// in flight, and bundles nobody holds unloaded.
#include <algorithm>

#include "engine/Files.h"
#include "framework/content/Assets.h"
#include "framework/content/BundleAsyncRequest.h"
#include "framework/content/WebBundleRequest.h"
#include "framework/core/Log.h"

namespace vaxo {

namespace {

bool IsWebURL(const std::string& url) {
    for (std::string_view p : {"http://", "https://", "file://", "ftp://"})
        if (url.compare(0, p.size(), p) == 0) return true;
    return false;
}

// Keeps empty parts and returns at least one, so callers may take [0] unchecked: "" gives {""},
// "icons.hd" gives {"icons", "hd"}.
std::vector<std::string> Split(const std::string& s, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t end = s.find(separator, start);
        parts.push_back(
            s.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

std::shared_ptr<BundleRequest> Assets::LoadBundle(const std::string& assetBundleName) {
    return LoadBundle(assetBundleName, false);
}

std::shared_ptr<BundleRequest> Assets::LoadBundleAsync(const std::string& assetBundleName) {
    return LoadBundle(assetBundleName, true);
}

void Assets::UnloadBundle(const std::shared_ptr<BundleRequest>& request) {
    // Null is accepted because LoadBundle returns it for an empty name. The bundle itself is
    // closed later, in UpdateBundles.
    if (request) request->Release();
}

std::shared_ptr<BundleRequest> Assets::LoadBundle(const std::string& assetBundleName, bool async) {
    if (assetBundleName.empty()) {
        Pellimorne::Framework::Log::Error("bundle == null");
        return nullptr;
    }
    // The remapped name is the key below, so names that map to the same variant share one request
    // and one count.
    std::string name = RemapVariantName(assetBundleName);
    std::string url = GetDataPath(name) + name;

    if (auto it = BundleRequests.find(name); it != BundleRequests.end()) {
        std::shared_ptr<BundleRequest> request = it->second;
        request->Retain();
        // A synchronous caller hurries a load that is still queued or under way; an asynchronous
        // one just joins it.
        if (!request->isDone() && !async) request->LoadImmediate();
        return request;
    }

    std::shared_ptr<BundleRequest> request;
    if (IsWebURL(url))
        request = std::make_shared<WebBundleRequest>();
    else if (async)
        request = std::make_shared<BundleAsyncRequest>();
    else
        request = std::make_shared<BundleRequest>();
    request->url = url;
    request->SetName(name);
    BundleRequests[name] = request;
    // A web bundle is queued even for a synchronous caller, so that caller may get a request that
    // is not done yet. With MAX_BUNDLES_PERFRAME at 0 or below nothing is queued and the load
    // starts here.
    bool queued = std::dynamic_pointer_cast<BundleAsyncRequest>(request) ||
                  std::dynamic_pointer_cast<WebBundleRequest>(request);
    if (MAX_BUNDLES_PERFRAME > 0 && queued) {
        ToloadBundles.push_back(request);
    } else {
        request->Load();
        LoadingBundles.push_back(request);
    }
    request->Retain();
    return request;
}

std::string Assets::RemapVariantName(const std::string& name) {
    const std::string base = Split(name, '.')[0];
    const std::string* best = nullptr;
    int32_t bestRank = INT32_MAX;
    for (const std::string& variant : ActiveVariants) {
        std::vector<std::string> parts = Split(variant, '.');
        if (parts[0] != base) continue;
        // One below INT32_MAX, so a variant whose suffix is not an entry still beats having no
        // match. With {"icons.sd", "icons.hd", "hd"}, icons.sd gets this rank, icons.hd gets 2 and
        // wins. On a tie the strict comparison keeps the earlier entry.
        int32_t rank = 0x7FFFFFFE;
        if (parts.size() > 1) {
            auto at = std::find(ActiveVariants.begin(), ActiveVariants.end(), parts[1]);
            if (at != ActiveVariants.end())
                rank = static_cast<int32_t>(at - ActiveVariants.begin());
        }
        if (rank < bestRank) {
            bestRank = rank;
            best = &variant;
        }
    }
    return best ? *best : name;
}

std::string Assets::GetDataPath(const std::string& name) {
    if (!updatePath.empty()) {
        // A file in the update folder wins without a look at the manifests. Otherwise the server
        // is used only when both manifests list the bundle with different content; a bundle
        // missing from either one opens from basePath.
        if (Engine::Files::Exists(updatePath + name)) return updatePath;
        auto current = currentVersions.GetBundle(name);
        auto builtIn = buildinVersions.GetBundle(name);
        if (current && builtIn && !current->EqualsWithContent(*builtIn)) return GetDownloadURL("");
    }
    return basePath;
}

void Assets::UpdateBundles() {
    if (MAX_BUNDLES_PERFRAME > 0 && !ToloadBundles.empty() &&
        LoadingBundles.size() < static_cast<size_t>(MAX_BUNDLES_PERFRAME)) {
        // Synchronous loads still in LoadingBundles take up room too. Slots freed by the polling
        // below are counted at the next update.
        size_t room = static_cast<size_t>(MAX_BUNDLES_PERFRAME) - LoadingBundles.size();
        size_t started = 0;
        for (size_t i = 0; i < ToloadBundles.size() && started < room;) {
            std::shared_ptr<BundleRequest> request = ToloadBundles[i];
            if (request->loadState() == LoadState::Loaded) {
                // Finished at once by a synchronous load.
                ToloadBundles.erase(ToloadBundles.begin() + static_cast<ptrdiff_t>(i));
            } else if (request->loadState() == LoadState::Init) {
                request->Load();
                LoadingBundles.push_back(request);
                ToloadBundles.erase(ToloadBundles.begin() + static_cast<ptrdiff_t>(i));
                ++started;
            } else {
                ++i;
            }
        }
    }

    for (size_t i = 0; i < LoadingBundles.size();) {
        // Update returns false once the request needs no more polling. Requests started above get
        // their first poll in this same pass.
        if (LoadingBundles[i]->Update())
            ++i;
        else
            LoadingBundles.erase(LoadingBundles.begin() + static_cast<ptrdiff_t>(i));
    }

    // Collected first and erased afterwards, because erasing an entry inside a range loop over the
    // map would invalidate the loop's iterator. A bundle released while loading stays in the table
    // until it is done.
    for (const auto& [name, request] : BundleRequests)
        if (request->isDone() && request->IsUnused()) UnusedBundles.push_back(request);
    for (const auto& request : UnusedBundles) {
        request->Unload();
        BundleRequests.erase(request->name());
    }
    UnusedBundles.clear();
}

}  // namespace vaxo
