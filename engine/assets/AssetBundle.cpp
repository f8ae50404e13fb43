/*
 * Turns the bytes of a bundle archive into assets and scenes that can be asked for by name.
 * Loading from a file or from memory ends in Open, which refuses a name that is already open,
 * reads the index, fills the two lookup maps and adds the bundle to the context's list. LoadAsset
 * then finds an entry, takes its bytes from m_data and keeps the decoded result, so later requests
 * share one object. The list holds weak references and does not keep a bundle alive by itself.
 */
#include "engine/assets/AssetBundle.h"

#include <algorithm>

#include "engine/EngineContextState.h"
#include "engine/Files.h"
#include "engine/SceneManager.h"
#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/assets/AssetBundleRequest.h"
#include "engine/assets/AssetDecoder.h"

namespace Engine {

struct BundleState {
    std::vector<std::weak_ptr<AssetBundle>> open;
};
ENGINE_CONTEXT_STATE(BundleState);

namespace {

constexpr std::string_view kSceneType = "Scene";

std::vector<std::weak_ptr<AssetBundle>>& OpenBundles() {
    return Context().bundles->open;
}

// "data/ui.bundle" gives "ui.bundle", so two files of the same name in different folders count as
// the same bundle when Open compares names.
std::string FileNameOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Scenes of open bundles load by name through the scene manager.
void ServeBundleScenes() {
    // The source looks through the open bundles at the time of each request, so setting it again
    // for another bundle changes nothing and an unloaded bundle drops out by itself.
    SceneManager::SetSceneSource([](const std::string& path) -> std::optional<std::string> {
        for (const auto& bundle : AssetBundle::GetAllLoadedAssetBundles()) {
            const AssetBundleEntry* e = bundle->FindEntry(path);
            // FindEntry also matches bare file names; comparing the path makes sure that a scene
            // is served for its full project path only.
            if (e == nullptr || e->path != path || e->type != kSceneType) continue;
            if (auto bytes = bundle->ReadEntry(path)) return std::string(*bytes);
        }
        return std::nullopt;
    });
}

}  // namespace

AssetBundle::~AssetBundle() {
    // The last shared owner is gone when the destructor runs, so the weak reference to this bundle
    // no longer locks and is removed together with other expired ones.
    std::erase_if(OpenBundles(), [this](const std::weak_ptr<AssetBundle>& w) {
        auto b = w.lock();
        return !b || b.get() == this;
    });
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path,
                                                       std::string* error) {
    std::string why;
    std::optional<std::string> bytes = Files::ReadAll(path, &why);
    if (!bytes) {
        if (error) *error = path + ": " + why;
        return nullptr;
    }
    return Open(std::move(*bytes), FileNameOf(path), error);
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string bytes, std::string name,
                                                         std::string* error) {
    return Open(std::move(bytes), std::move(name), error);
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(std::string path) {
    auto request = std::make_shared<AssetBundleCreateRequest>(std::move(path));
    AsyncOperation::Register(request);
    return request;
}

std::shared_ptr<AssetBundle> AssetBundle::Open(std::string bytes, std::string name,
                                               std::string* error) {
    // Only loaded bundles are compared, so a name is free again after Unload even while someone
    // still holds the old object.
    for (const auto& other : GetAllLoadedAssetBundles()) {
        if (other->Name() == name) {
            if (error) *error = "the bundle \"" + name + "\" is open already";
            return nullptr;
        }
    }
    std::shared_ptr<AssetBundle> bundle(new AssetBundle());
    bundle->m_name = std::move(name);
    bundle->m_data = std::move(bytes);
    std::string why;
    if (!AssetBundleFormat::ReadIndex(bundle->m_data, bundle->m_index, &why)) {
        if (error) *error = bundle->m_name + ": " + why;
        return nullptr;
    }
    bool hasScenes = false;
    for (size_t i = 0; i < bundle->m_index.entries.size(); ++i) {
        const AssetBundleEntry& e = bundle->m_index.entries[i];
        // The keys are views of the strings inside m_index.entries, so that vector must not change
        // while the maps are filled. The index has no duplicate paths, but file names can repeat,
        // and emplace then keeps the first entry.
        bundle->m_byPath.emplace(e.path, i);
        bundle->m_byFileName.emplace(e.fileName, i);
        if (e.type == kSceneType) {
            SceneManager::RegisterScenePath(e.path);
            hasScenes = true;
        }
    }
    // Set only after the index has been read; a bundle that fails earlier is destroyed without
    // having entered the open list.
    bundle->m_loaded = true;
    OpenBundles().push_back(bundle);
    if (hasScenes) ServeBundleScenes();
    return bundle;
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() {
    std::vector<std::shared_ptr<AssetBundle>> out;
    for (const auto& w : OpenBundles())
        if (auto b = w.lock(); b && b->m_loaded) out.push_back(std::move(b));
    return out;
}

// Matches full project paths only, unlike FindEntry; when several bundles hold the path, the one
// opened first wins.
std::shared_ptr<AssetBundle> AssetBundle::FindLoadedWith(std::string_view path) {
    for (auto& b : GetAllLoadedAssetBundles())
        if (b->m_byPath.count(path)) return b;
    return nullptr;
}

const AssetBundleEntry* AssetBundle::FindEntry(std::string_view name) const {
    if (auto it = m_byPath.find(name); it != m_byPath.end()) return &m_index.entries[it->second];
    if (auto it = m_byFileName.find(name); it != m_byFileName.end())
        return &m_index.entries[it->second];
    return nullptr;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> out;
    for (const auto& e : m_index.entries)
        if (e.type != kSceneType && e.type != "ImageMeta") out.push_back(e.path);
    return out;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
    std::vector<std::string> out;
    for (const auto& e : m_index.entries)
        if (e.type == kSceneType) out.push_back(e.path);
    return out;
}

// The result is a view into m_data, not a copy, and ends with Unload or with the bundle itself.
std::optional<std::string_view> AssetBundle::ReadEntry(std::string_view name) const {
    if (!m_loaded) return std::nullopt;
    const AssetBundleEntry* e = FindEntry(name);
    if (e == nullptr) return std::nullopt;
    return AssetBundleFormat::EntryBytes(m_data, m_index, *e);
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view name, const TypeInfo& type,
                                              std::string* error) {
    std::string path, sub;
    AssetDecoder::SplitReference(name, path, sub);
    if (!m_loaded) {
        if (error) *error = m_name + " is unloaded";
        return nullptr;
    }
    const AssetBundleEntry* e = FindEntry(path);
    if (e == nullptr) {
        if (error) *error = m_name + " holds no \"" + path + "\"";
        return nullptr;
    }
    // Uses the entry's full path rather than the name asked for, so a request by file name and one
    // by path share a result. The type is part of the key because one image can be loaded both as
    // a texture and as a sprite.
    std::string key = e->path + "#" + sub + "|" + std::string(type.fullName);
    if (auto it = m_decoded.find(key); it != m_decoded.end()) return it->second;

    AssetSource source;
    source.path = e->path;
    source.bytes = AssetBundleFormat::EntryBytes(m_data, m_index, *e);
    source.subName = sub;
    // The companion entry is looked up by exact path, "ui/Atlas.png.meta" for "ui/Atlas.png", and
    // may be absent.
    if (auto meta = m_byPath.find(e->path + ".meta"); meta != m_byPath.end())
        source.meta = AssetBundleFormat::EntryBytes(m_data, m_index, m_index.entries[meta->second]);
    if (&type == &Sprite::StaticType()) {
        // The sprites of one image share one texture.
        std::string texturePath = e->path;
        // Going back through LoadAsset puts the texture into m_decoded, where the next sprite of
        // the same image finds it.
        source.texture = [this, texturePath](std::string* why) {
            return std::dynamic_pointer_cast<Texture2D>(
                LoadAsset(texturePath, Texture2D::StaticType(), why));
        };
    }
    std::shared_ptr<Asset> asset = AssetDecoder::Load(source, type, error);
    // Failures are not stored, so a later request decodes again.
    if (!asset) return nullptr;
    if (&type == &Sprite::StaticType() && sub != asset->Name()) {
        // "Atlas.png" and "Atlas.png#Icon" may name the same sprite.
        std::string named = e->path + "#" + asset->Name() + "|" + std::string(type.fullName);
        // If "Atlas.png#Icon" was decoded before, emplace keeps that sprite and returns it, and
        // the new copy is dropped. The line after then stores the shared one under the key asked
        // for as well, here the one without a sprite name.
        asset = m_decoded.emplace(std::move(named), asset).first->second;
    }
    m_decoded.emplace(std::move(key), asset);
    return asset;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view name,
                                                                const TypeInfo& type) {
    // shared_from_this needs a shared owner, which Open provides, being the only place that
    // constructs a bundle.
    auto request =
        std::make_shared<AssetBundleRequest>(shared_from_this(), std::string(name), type);
    AsyncOperation::Register(request);
    return request;
}

void AssetBundle::Unload(bool /*unloadAllLoadedObjects*/) {
    // Assets handed out are shared: their holders keep them, whatever the flag says.
    if (!m_loaded) return;
    // The object stays in the open list but is filtered out by this flag. The maps go before the
    // index because their keys view its strings.
    m_loaded = false;
    m_byPath.clear();
    m_byFileName.clear();
    m_index = {};
    m_data.clear();
    m_data.shrink_to_fit();
    m_decoded.clear();
}

}  // namespace Engine
