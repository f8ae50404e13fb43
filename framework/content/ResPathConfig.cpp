/*
 * Loads the path configuration on first use and caches the outcome, whether found or missing,
 * until Unload().
 */
#include "framework/content/ResPathConfig.h"

#include "engine/assets/Resources.h"
#include "framework/core/Log.h"
#include "framework/data/BuiltinAsset.h"

namespace Pellimorne::Framework::Resource {

namespace {
struct State {
    std::shared_ptr<ResPathConfig> instance;
    bool missing = false;
};
State& S() {
    static State& state = *new State();
    return state;
}
}  // namespace

std::string ResPathConfig::S_AbRootPath() {
    ResPathConfig* config = Instance();
    // Without an asset, the root path a default-constructed config carries is used.
    return config ? config->m_abRootPath : ResPathConfig().m_abRootPath;
}

ResPathConfig* ResPathConfig::Instance() {
    State& s = S();
    if (s.instance || s.missing) return s.instance.get();
    // Order matters: the default asset is tried only when kAssetPath yields nothing.
    for (std::string_view path : {kAssetPath, kDefaultAssetPath}) {
        s.instance =
            Engine::Resources::Load<ResPathConfig>(BuiltinAsset::AssetsResourcesPath2Path(path));
        if (s.instance) return s.instance.get();
    }
    // Remembers the failure, so later calls return null without searching or logging again.
    s.missing = true;
    Log::Error("Not Find Default ResPath Config File!");
    return nullptr;
}

void ResPathConfig::Unload() {
    if (S().instance) Engine::Resources::UnloadAsset(S().instance);
    // Clears the missing flag too, so the next Instance() searches afresh.
    S() = State();
}

}  // namespace Pellimorne::Framework::Resource
