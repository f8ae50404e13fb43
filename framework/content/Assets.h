#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/content/AssetRequest.h"
#include "framework/content/BundleRequest.h"
#include "framework/content/Downloader.h"
#include "framework/content/SceneAssetRequest.h"
#include "framework/content/VerifyBy.h"
#include "framework/content/Versions.h"
#include "framework/core/TMonoSingleton.h"

namespace vaxo {

// The one place through which the game loads content (templates, sprites, fonts, clips,
// settings, tables, scenes), each named by its project path. The path decides where it comes
// from: a bundle the current version manifest lists, the built-in resources ("Assets/Resources/")
// or a URL. Every load returns a counted request that its user releases; once a frame the
// manager finishes pending loads, runs their completions and unloads what nobody holds. The
// state is static; the scene object exists for the per-frame update. Main thread only.
class Assets : public Pellimorne::Framework::TMonoSingleton<Assets> {
    PELLI_COMPONENT(Assets, "vaxo.Assets")
    PELLI_MONO_SINGLETON("[PELLIMORNE]/ResRoot/Assets")
public:
    // -- Loading ------------------------------------------------------------------------------
    static std::shared_ptr<AssetRequest> LoadAsset(const std::string& path,
                                                   const Engine::TypeInfo& type);
    static std::shared_ptr<AssetRequest> LoadAssetAsync(const std::string& path,
                                                        const Engine::TypeInfo& type);
    static void UnloadAsset(const std::shared_ptr<AssetRequest>& request);
    static std::shared_ptr<SceneAssetRequest> LoadSceneAsync(const std::string& path,
                                                             bool additive);
    static void UnloadScene(const std::shared_ptr<SceneAssetRequest>& request);
    // Asks for a sweep of unused assets at the next update.
    static void RemoveUnusedAssets();

    // -- The manifest --------------------------------------------------------------------------
    // Rebuilds the path -> bundle and bundle -> dependency tables from a manifest.
    static void ReloadVersions(const Versions& manifest);
    // Reads a manifest file: a missing file gives an empty manifest, a bad one too (logged).
    static Versions LoadVersions(const std::string& filename, bool outside);
    static std::vector<std::string> GetChildren(const std::string& bundleName);
    static std::vector<std::string> GetAllAssetPaths();
    static std::string DumpAssets();
    static std::string GetAssetsPath(const std::string& path);

    // -- Bundles -------------------------------------------------------------------------------
    static std::shared_ptr<BundleRequest> LoadBundle(const std::string& assetBundleName);
    static std::shared_ptr<BundleRequest> LoadBundleAsync(const std::string& assetBundleName);
    static void UnloadBundle(const std::shared_ptr<BundleRequest>& request);
    static std::string RemapVariantName(const std::string& name);
    // The folder or URL prefix a bundle is opened from.
    static std::string GetDataPath(const std::string& name);

    // -- Content updates ------------------------------------------------------------------------
    // Prepares the folders, finishes an update that a crash cut short, installs the built-in
    // manifest over older content and makes a manifest current: the built-in one, or the one the
    // last complete update left; `completed` gets "" on success or the error.
    static void Initialize(const std::function<void(const std::string& error)>& completed);
    // Fetches the content server's manifest and makes it current; `completed` gets "" or the
    // error. A manifest that cannot be read or names unsafe files is refused and nothing changes.
    static void DownloadVersions(const std::function<void(const std::string& error)>& completed);
    // A batch for the patches' new bundles (every new bundle with updateAll); false and a null
    // handler when nothing is to be fetched. The caller subscribes and calls Start.
    static bool DownloadAll(const std::vector<std::string>& patches,
                            std::shared_ptr<Downloader>& handler);
    static bool IsNew(const BundleRef& bundle);
    static std::vector<std::shared_ptr<BundleRef>> GetNewFiles(const std::string& patchName);
    static std::string GetDownloadURL(const std::string& filename);
    static std::string GetLocalURL(const std::string& filename);
    static void Pause();
    static void UnPause();
    static void OnReachablityChanged(Engine::NetworkReachability reachability);
    // Puts a finished batch in place: the files and the current manifest are staged in the update
    // folder, then moved over the old ones; a start after a crash in between completes the move,
    // so old and new content never mix. False with the reason when staging fails.
    static bool CommitUpdate(const std::vector<std::shared_ptr<Download>>& downloads,
                             std::string& error);
    // Compares dotted versions of two to four numbers; nullopt when one is not such a version.
    static std::optional<int> CompareVersions(const std::string& a, const std::string& b);
    // The largest bundle a manifest may list.
    static constexpr int64_t kMaxBundleBytes = int64_t(1) << 30;
    // Called at each step of putting an update in place (tests stop the process there).
    static inline std::function<void(const std::string& step)> onCommitStep;

    // -- Per frame ------------------------------------------------------------------------------
    void Update() override;
    static void UpdateAssets();
    static void UpdateBundles();

    // Subscribes the low-memory notice and resolves asset references of templates and scenes.
    void OnSingletonInit() override;
    static void ResetForTests();

    // -- State: requests and the manifest tables ------------------------------------------------
    static inline std::unordered_map<std::string, std::shared_ptr<AssetRequest>> AssetRequests;
    static inline std::vector<std::shared_ptr<AssetRequest>> LoadingAssets;
    static inline std::vector<std::shared_ptr<AssetRequest>> LoadedAssets;
    static inline std::vector<std::shared_ptr<AssetRequest>> UnusedAssets;
    static inline std::vector<std::shared_ptr<SceneAssetRequest>> LoadingScenes;
    static inline std::vector<std::shared_ptr<SceneAssetRequest>> SceneRequests;
    static inline std::shared_ptr<SceneAssetRequest> runningScene;
    static inline std::map<std::string, std::string> AssetToBundles;
    static inline std::map<std::string, std::vector<std::string>> BundleToChildren;
    static inline std::vector<std::string> ActiveVariants;
    static inline std::vector<std::string> searchPaths;
    static inline bool updateUnusedAssetsNow = false;
    static inline bool updateUnusedAssetsImmediate = false;
    static inline bool development = false;
    static inline std::function<std::shared_ptr<Engine::Asset>(const std::string& path,
                                                               const Engine::TypeInfo& type)>
        assetLoader;
    static inline std::function<void(const std::string& path)> onAssetLoaded;
    static inline std::function<void(const std::string& path)> onAssetUnloaded;
    static inline bool loggable = false;

    // -- State (bundles) -------------------------------------------------------------------------
    static inline std::unordered_map<std::string, std::shared_ptr<BundleRequest>> BundleRequests;
    static inline std::vector<std::shared_ptr<BundleRequest>> ToloadBundles;
    static inline std::vector<std::shared_ptr<BundleRequest>> LoadingBundles;
    static inline std::vector<std::shared_ptr<BundleRequest>> UnusedBundles;
    static inline int32_t MAX_BUNDLES_PERFRAME = 10;

    // -- State the content updater keeps
    // -----------------------------------------------------------
    static inline std::string downloadURL;
    static inline std::string platform;
    static inline std::string localProtocol;
    static inline std::string basePath;
    static inline std::string updatePath;
    static inline Versions buildinVersions;
    static inline Versions currentVersions;
    static inline std::vector<std::string> patches4Init;
    static inline bool updateAll = false;
    static inline VerifyBy verifyBy = VerifyBy::CRC;
    static inline std::vector<std::shared_ptr<Downloader>> Downloaders;

private:
    static std::shared_ptr<AssetRequest> LoadAsset(const std::string& path,
                                                   const Engine::TypeInfo& type, bool async);
    static std::shared_ptr<BundleRequest> LoadBundle(const std::string& assetBundleName,
                                                     bool async);
    static std::string GetSearchPath(const std::string& path, std::string& assetBundleName);
    static void UpdateDownloaders();
    static void RecoverUpdate();
    static void ApplyStaged();
    static void MakeCurrent(const Versions& manifest);
};

}  // namespace vaxo
