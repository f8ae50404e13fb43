/*
 * Builds project asset paths by putting the caller's name into a fixed template for each kind of
 * asset. The name is inserted as given, and the templates differ in whether they add the
 * extension.
 */
#include "app/shell/Constant.h"

#include "framework/core/UtilityText.h"

namespace Pellimorne::App {

using Framework::Utility::Text;

std::string Constant::AssetPath::GetScene(std::string_view assetName) {
    // The constant already holds the dot: "Main" gives "Assets/Scenes/Main.scene".
    return Text::Format("Assets/Scenes/{0}{1}", assetName, kSceneExtension);
}

std::string Constant::AssetPath::GetUserAvatar(std::string_view assetName) {
    return Text::Format("Assets/Res/AssetBundle/FolderBundle/Sprite/UI/head/{0}.png", assetName);
}

std::string Constant::AssetPath::GetBgm(std::string_view assetName) {
    // No extension is added here, so the caller's name must carry it.
    return Text::Format("Assets/Res/AssetBundle/FileBundle/Music/sound/{0}", assetName);
}

// Sounds and music share one folder.
std::string Constant::AssetPath::GetSound(std::string_view assetName) {
    return GetBgm(assetName);
}

std::string Constant::AssetPath::GetMusicItemCoverPath(std::string_view coverShortPath) {
    // The .png is added here, so the name comes without it.
    return Text::Format("Assets/Res/AssetBundle/FolderBundle/Sprite/UI/payUpgrade/{0}.png",
                        coverShortPath);
}

std::string Constant::AssetPath::GetRoomSingleItemCoverPath(std::string_view coverShortPath) {
    return GetMusicItemCoverPath(coverShortPath);
}

std::string Constant::AssetPath::GetPropItemPath(std::string_view coverShortPath) {
    return Text::Format("Assets/Res/AssetBundle/FolderBundle/Sprite/v220UI/LittleSister/{0}.png",
                        coverShortPath);
}

}  // namespace Pellimorne::App
