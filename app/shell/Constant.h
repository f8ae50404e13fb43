/*
 * Gives app code one entry point for asset paths. The app's own folders are built in the source
 * file, while bundle, UI, font and image paths are forwarded unchanged to the framework, so both
 * kinds are reached through the same nested class. All of it is static and keeps no state.
 */
#pragma once

#include <string>
#include <string_view>

#include "framework/core/FrameworkConstant.h"

namespace Pellimorne::App {

// The app's asset paths and layer numbers.
class Constant {
public:
    // The engine's scene files, with the dot.
    static constexpr std::string_view kSceneExtension = ".scene";

    // Forwarders repeat the framework's signatures; a change to one there has to be carried over
    // here.
    class AssetPath {
    public:
        static std::string GetScene(std::string_view assetName);
        static std::string GetUserAvatar(std::string_view assetName);
        // Unlike the image and scene paths, this one and GetSound expect the extension in the
        // name.
        static std::string GetBgm(std::string_view assetName);
        static std::string GetSound(std::string_view assetName);
        static std::string GetMusicItemCoverPath(std::string_view coverShortPath);
        static std::string GetRoomSingleItemCoverPath(std::string_view coverShortPath);
        static std::string GetPropItemPath(std::string_view coverShortPath);

        using Base = Framework::FrameworkConstant::AssetPath;
        static std::string GetAssetBundleRoot(std::string_view n) {
            return Base::GetAssetBundleRoot(n);
        }
        static std::string GetUIFromResources(std::string_view n) {
            return Base::GetUIFromResources(n);
        }
        static std::string GetUI(std::string_view n) { return Base::GetUI(n); }
        static std::string GetUIEffect(std::string_view n) { return Base::GetUIEffect(n); }
        static std::string GetUIModelShow(std::string_view n) { return Base::GetUIModelShow(n); }
        static std::string GetFont(std::string_view n) { return Base::GetFont(n); }
        // Takes folder and name already joined in one string; the overload below takes them apart.
        static std::string GetImageSprite(std::string_view withFolder) {
            return Base::GetImageSprite(withFolder);
        }
        static std::string GetImageSprite(std::string_view folder, std::string_view n) {
            return Base::GetImageSprite(folder, n);
        }
    };

    // The framework's layer numbers.
    using Layer = Framework::FrameworkConstant::Layer;
};

}  // namespace Pellimorne::App
