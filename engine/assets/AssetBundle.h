#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Asset.h"
#include "engine/assets/AssetBundleFormat.h"

namespace Engine {

class AssetBundleCreateRequest;
class AssetBundleRequest;

// An opened bundle archive (see AssetBundleFormat): its files are loaded as assets by project
// path or by file name, and the scenes it holds can be loaded by name through the SceneManager
// while it is open. Assets loaded from it are shared and stay alive while someone holds them.
class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
public:
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    // Opens a bundle file; null (with the reason) when it cannot be read, is malformed, or a
    // bundle of the same name is open already.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path,
                                                     std::string* error = nullptr);
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::string bytes, std::string name,
                                                       std::string* error = nullptr);
    // Opens it over the next frame; FinishNow() on the request opens it at once.
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(std::string path);

    static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();
    // The open bundle that holds a file of this project path, or null.
    static std::shared_ptr<AssetBundle> FindLoadedWith(std::string_view path);

    // The bundle's file name.
    const std::string& Name() const { return m_name; }
    bool IsLoaded() const { return m_loaded; }
    const std::vector<AssetBundleEntry>& Entries() const { return m_index.entries; }
    // By project path first, then by file name (the first entry of that name).
    const AssetBundleEntry* FindEntry(std::string_view name) const;
    bool Contains(std::string_view name) const { return FindEntry(name) != nullptr; }
    std::vector<std::string> GetAllAssetNames() const;
    std::vector<std::string> GetAllScenePaths() const;
    std::optional<std::string_view> ReadEntry(std::string_view name) const;

    // The asset of that name ("path" or "path#sprite") as `type`, decoded once; null with the
    // reason when it is absent or cannot be decoded as that type.
    std::shared_ptr<Asset> LoadAsset(std::string_view name, const TypeInfo& type,
                                     std::string* error = nullptr);
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view name, std::string* error = nullptr) {
        return std::dynamic_pointer_cast<T>(LoadAsset(name, T::StaticType(), error));
    }
    // Loads it over the next frame.
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view name, const TypeInfo& type);

    // Closes the bundle: its scenes can no longer be loaded and its assets no longer be read.
    // Assets already handed out are shared and stay with their holders either way.
    void Unload(bool unloadAllLoadedObjects);

private:
    AssetBundle() = default;
    static std::shared_ptr<AssetBundle> Open(std::string bytes, std::string name,
                                             std::string* error);

    std::string m_name;
    std::string m_data;
    AssetBundleFormat::Index m_index;
    std::unordered_map<std::string_view, size_t> m_byPath;
    std::unordered_map<std::string_view, size_t> m_byFileName;
    std::map<std::string, std::shared_ptr<Asset>> m_decoded;
    bool m_loaded = false;
};

}  // namespace Engine
