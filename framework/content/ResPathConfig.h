#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/SettingsAsset.h"

namespace Pellimorne::Framework::Resource {

// The resource path settings among the built-in resources: the project folder of the bundles'
// content. Nothing in the game reads it yet.
class ResPathConfig : public Engine::SettingsAsset {
    PELLI_TYPE(ResPathConfig, "Pellimorne.Framework.Resource.ResPathConfig")
public:
    static constexpr std::string_view kAssetPath =
        "Assets/Resources/Preferences/Preferences_ResSystem";
    static constexpr std::string_view kDefaultAssetPath =
        "Assets/Resources/Preferences/Preferences_ResSystem_Default";

    std::string m_abRootPath = "Assets/Res/AssetBundle/";

    // The folder of the loaded settings, or the default without them.
    static std::string S_AbRootPath();
    // Loaded on first use; null (logged once) when neither the asset nor its default exists.
    static ResPathConfig* Instance();
    // Forgets the settings; the next use loads them again.
    static void Unload();

    void Serialize(Engine::Archive& ar) override { ar.Value("m_abRootPath", m_abRootPath); }
};

}  // namespace Pellimorne::Framework::Resource
