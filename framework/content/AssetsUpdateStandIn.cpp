// Stand-ins for the content updater's part of Assets, until its downloads are in: the folders,
// the built-in manifest made current, and nothing to download.
#include "engine/Application.h"
#include "engine/Files.h"
#include "framework/content/Assets.h"

namespace vaxo {

void Assets::Initialize(const std::function<void(const std::string& error)>& completed) {
    Instance();
    if (basePath.empty()) basePath = Engine::Application::StreamingAssetsPath() + "/Bundles/";
    if (updatePath.empty()) updatePath = Engine::Application::PersistentDataPath() + "/Bundles/";
    if (platform.empty()) platform = "Linux";
    localProtocol = "file:///";
    Engine::Files::CreateDirectories(updatePath);
    const std::string manifest = basePath + "versions.bundle";
    if (!Engine::Files::Exists(manifest)) {
        if (completed) completed(manifest + ": the built-in manifest is missing");
        return;
    }
    buildinVersions = LoadVersions(manifest, false);
    currentVersions = buildinVersions;
    ReloadVersions(currentVersions);
    if (completed) completed("");
}

std::string Assets::GetDownloadURL(const std::string& filename) {
    return downloadURL + platform + "/" + filename;
}

// No download batches yet: nothing to update.
void Assets::UpdateDownloaders() {}

}  // namespace vaxo
