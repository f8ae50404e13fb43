/*
 * Gathers path builders, layer numbers and a preference key as static members, so callers need no
 * instance. The paths are built at run time in the source file, while the layers and the key are
 * compile-time constants.
 */
#pragma once

#include <string>
#include <string_view>

namespace Pellimorne::Framework {

// The framework's fixed asset-path templates, layer numbers and preference key.
class FrameworkConstant {
public:
    class AssetPath {
    public:
        static std::string GetAssetBundleRoot(std::string_view assetName);
        static std::string GetUIFromResources(std::string_view assetName);
        static std::string GetUI(std::string_view assetName);
        static std::string GetUIEffect(std::string_view assetName);
        static std::string GetUIModelShow(std::string_view assetName);
        static std::string GetUIItemPrefab(std::string_view assetName);
        static std::string GetFont(std::string_view assetName);
        static std::string GetImageSprite(std::string_view assetNameWithFolder);
        static std::string GetImageSprite(std::string_view folderName, std::string_view assetName);
        static std::string GetHotfixDLL(std::string_view assetName);
    };

    // The numbers are not contiguous: 3, 6 and 7 have no constant here.
    class Layer {
    public:
        static constexpr int LAYER_DEFAULT = 0;
        static constexpr int LAYER_TRANSPARENT_FX = 1;
        static constexpr int LAYER_IGNORE_RAYCAST = 2;
        static constexpr int LAYER_WATER = 4;
        static constexpr int LAYER_UI = 5;
        static constexpr int LAYER_POST_PROCESSING = 8;
        static constexpr int LAYER_UI_HIDE = 9;
    };

    class PrefsKey {
    public:
        // A value stored under this key is found again only with the same text, so changing it
        // loses the saved setting.
        static constexpr const char* LANGUAGE_SET = "pellimorne_language_key";
    };
};

}  // namespace Pellimorne::Framework
