#pragma once

#include <memory>
#include <string>

#include "engine/Asset.h"

namespace Engine {

// Resolves asset references of templates and scenes ("Assets/Res/.../Atlas.png#Icon") against
// the open bundles, then the built-in resources ("Assets/Resources/..."). What no open bundle
// holds is not found: a template's bundle and its dependencies are opened before it is read.
class ContentReferenceResolver {
public:
    static std::shared_ptr<Asset> Find(const std::string& reference, const TypeInfo& wanted);
    // Makes it the resolver of AssetResolver.
    static void Install();
};

}  // namespace Engine
