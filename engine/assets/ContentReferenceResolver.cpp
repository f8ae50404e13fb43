/*
 * Splits a reference at '#' and picks the source by its path: a loaded bundle that holds it,
 * otherwise the resources folder. A path outside both gives null.
 */
#include "engine/assets/ContentReferenceResolver.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetDecoder.h"
#include "engine/assets/Resources.h"

namespace Engine {

std::shared_ptr<Asset> ContentReferenceResolver::Find(const std::string& reference,
                                                      const TypeInfo& wanted) {
    std::string path, sub;
    AssetDecoder::SplitReference(reference, path, sub);
    // The bundle's answer is final: when its load gives null, the resources are not tried.
    if (auto bundle = AssetBundle::FindLoadedWith(path))
        return bundle->LoadAsset(reference, wanted);
    std::string_view folder = Resources::kProjectFolder;
    if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0) {
        std::string resource = path.substr(folder.size());
        std::string ext = AssetDecoder::ExtensionOf(resource);
        // Resources::Load takes paths without the extension, so
        // "Assets/Resources/UI/Atlas.png#Icon" is asked for as "UI/Atlas#Icon".
        resource.resize(resource.size() - ext.size());
        return Resources::Load(sub.empty() ? resource : resource + "#" + sub, wanted);
    }
    return nullptr;
}

void ContentReferenceResolver::Install() {
    AssetResolver::Set(&ContentReferenceResolver::Find);
}

}  // namespace Engine
