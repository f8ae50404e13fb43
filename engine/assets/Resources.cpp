/*
 * Finds a resource's file by folder, stem and wanted type, then returns the cached object or reads
 * and decodes the file. The cache holds weak pointers, so it shares assets that are in use without
 * keeping them alive. Sprites get their texture through a nested Load, which puts the image's
 * texture in the same cache. The file lookup comes before the cache lookup, so a resource whose
 * file is gone is not found even while its asset is held.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/Application.h"
#include "engine/EngineContextState.h"
#include "engine/Files.h"
#include "engine/assets/AssetBundleFormat.h"
#include "engine/assets/AssetDecoder.h"
#include "engine/assets/ResourceRequest.h"

namespace Engine {

namespace fs = std::filesystem;

// Keyed by project path, sub-name and full type name. Expired entries stay until they are
// overwritten or UnloadAsset sweeps them.
struct ResourcesState {
    std::map<std::string, std::weak_ptr<Asset>> cache;
};
ENGINE_CONTEXT_STATE(ResourcesState);

namespace {

std::map<std::string, std::weak_ptr<Asset>>& Cache() {
    return Context().resources->cache;
}

std::string Root() {
    return Files::Combine(Application::ContentPath(), std::string(Resources::kProjectFolder));
}

}  // namespace

// Splits "UI/Atlas" into the folder "UI/" and the stem "Atlas", then looks for files with that
// stem in that folder alone. A refused path or a folder that cannot be opened gives "".
std::string Resources::FindFile(std::string_view path, const TypeInfo& type) {
    if (!AssetBundleFormat::IsSafeEntryPath(path, nullptr)) return {};
    std::string dir, stem(path);
    if (size_t slash = stem.rfind('/'); slash != std::string::npos) {
        dir = stem.substr(0, slash + 1);
        stem = stem.substr(slash + 1);
    }
    std::error_code ec;
    fs::directory_iterator it(Root() + dir, ec), end;
    if (ec) return {};
    std::vector<std::string> candidates;
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        if (!it->is_regular_file(ec)) continue;
        std::string name = it->path().filename().string();
        if (AssetDecoder::ExtensionOf(name) == ".meta") continue;
        if (AssetDecoder::StemOf(name) == stem) candidates.push_back(name);
    }
    // Directory order is unspecified. Sorting makes the choice the same everywhere when the type
    // accepts several candidates.
    std::sort(candidates.begin(), candidates.end());
    // Several files of one name: the one the wanted type can read.
    for (const std::string& name : candidates)
        if (AssetDecoder::Accepts(type, AssetDecoder::ExtensionOf(name)))
            return std::string(kProjectFolder) + dir + name;
    return {};
}

std::shared_ptr<Asset> Resources::Load(std::string_view reference, const TypeInfo& type,
                                       std::string* error) {
    std::string path, sub;
    AssetDecoder::SplitReference(reference, path, sub);
    std::string project = FindFile(path, type);
    if (project.empty()) {
        if (error)
            *error = "no built-in resource \"" + path + "\" of type " + std::string(type.name);
        return nullptr;
    }
    // The type is part of the key because one image can be loaded both as a texture and as a
    // sprite, which are different objects.
    std::string key = project + "#" + sub + "|" + std::string(type.fullName);
    if (auto it = Cache().find(key); it != Cache().end()) {
        if (auto alive = it->second.lock()) return alive;
    }
    std::string file = Files::Combine(Application::ContentPath(), project);
    std::string why;
    std::optional<std::string> bytes = Files::ReadAll(file, &why);
    if (!bytes) {
        if (error) *error = file + ": " + why;
        return nullptr;
    }
    // Declared outside the if because source.meta is only a view: the string must live until
    // decoding ends, as must bytes.
    std::optional<std::string> meta;
    if (Files::Exists(file + ".meta")) meta = Files::ReadAll(file + ".meta");

    AssetSource source;
    source.path = project;
    source.bytes = *bytes;
    source.subName = sub;
    if (meta) source.meta = *meta;
    if (&type == &Sprite::StaticType()) {
        // The sprites of one image share one texture.
        std::string resource = path;
        // Uses the path without the sub-name, so sprites of one image ask for the same cache
        // entry. The path is captured by value, so the callback does not depend on this call's
        // locals.
        source.texture = [resource](std::string* e) { return Load<Texture2D>(resource, e); };
    }
    std::shared_ptr<Asset> asset = AssetDecoder::Load(source, type, error);
    if (!asset) return nullptr;
    if (&type == &Sprite::StaticType() && sub != asset->Name()) {
        // "UI/Atlas" and "UI/Atlas#Icon" may name the same sprite.
        std::string named = project + "#" + asset->Name() + "|" + std::string(type.fullName);
        // If the sprite is already held under its own name, that object replaces the one just
        // decoded, so both spellings yield the same pointer. A missing entry is created empty here
        // and filled in the else branch.
        if (auto held = Cache()[named].lock())
            asset = held;
        else
            Cache()[named] = asset;
    }
    Cache()[key] = asset;
    return asset;
}

// The request copies the path but keeps only a pointer to the type, so the TypeInfo must outlive
// it.
std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path, const TypeInfo& type) {
    auto request = std::make_shared<ResourceRequest>(std::string(path), type);
    AsyncOperation::Register(request);
    return request;
}

void Resources::UnloadAsset(const std::shared_ptr<Asset>& asset) {
    if (!asset) return;
    // Scans the whole cache because one sprite can sit under two keys. Existing holders keep their
    // object, and a sprite's texture keeps its own entry.
    std::erase_if(Cache(), [&](const auto& entry) {
        auto alive = entry.second.lock();
        return !alive || alive == asset;
    });
}

}  // namespace Engine
