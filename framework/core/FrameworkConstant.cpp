/*
 * Builds project asset paths by putting a caller's name into fixed templates. Each method is a
 * plain text substitution: nothing checks that the asset exists or that the name is non-empty. The
 * templates differ in whether they add an extension, so callers must know which of them expect a
 * bare name.
 */
#include "framework/core/FrameworkConstant.h"

#include "framework/core/UtilityText.h"

namespace Pellimorne::Framework {

using Utility::Text;

// Adds no extension, so the name must carry its own if the asset has one.
std::string FrameworkConstant::AssetPath::GetAssetBundleRoot(std::string_view assetName) {
    return Text::Format("Assets/Res/AssetBundle/{0}", assetName);
}
// The name serves as both folder and file: "Logo" gives ".../Window/Logo/Logo", without an
// extension.
std::string FrameworkConstant::AssetPath::GetUIFromResources(std::string_view assetName) {
    return Text::Format("Assets/Resources/UI/Window/{0}/{1}", assetName, assetName);
}
// Expects the prefab in a folder of the same name.
std::string FrameworkConstant::AssetPath::GetUI(std::string_view assetName) {
    return Text::Format("Assets/Res/AssetBundle/FolderBundle/UI/{0}/{1}.prefab", assetName,
                        assetName);
}
std::string FrameworkConstant::AssetPath::GetUIEffect(std::string_view assetName) {
    return Text::Format("Assets/Res/AssetBundle/FolderBundle/Effects/{0}.prefab", assetName);
}
std::string FrameworkConstant::AssetPath::GetUIModelShow(std::string_view assetName) {
    return Text::Format("Assets/Res/AssetBundle/FolderBundle/UIModelShow/{0}.prefab", assetName);
}
std::string FrameworkConstant::AssetPath::GetUIItemPrefab(std::string_view assetName) {
    return Text::Format("Assets/Res/AssetBundle/FolderBundle/Prefab/{0}.prefab", assetName);
}
std::string FrameworkConstant::AssetPath::GetFont(std::string_view assetName) {
    return Text::Format("Assets/Res/AssetBundle/FolderBundle/Font/{0}.prefab", assetName);
}
// The name may include subfolders: "Icons/Coin" gives ".../Sprite/Icons/Coin.png".
std::string FrameworkConstant::AssetPath::GetImageSprite(std::string_view assetNameWithFolder) {
    return Text::Format("Assets/Res/AssetBundle/FolderBundle/Sprite/{0}.png", assetNameWithFolder);
}
// Gives the same path as the one-argument form called with "folder/name".
std::string FrameworkConstant::AssetPath::GetImageSprite(std::string_view folderName,
                                                         std::string_view assetName) {
    return Text::Format("Assets/Res/AssetBundle/FolderBundle/Sprite/{0}/{1}.png", folderName,
                        assetName);
}
std::string FrameworkConstant::AssetPath::GetHotfixDLL(std::string_view assetName) {
    return Text::Format("Assets/Res/AssetBundle/FileBundle/HotfixDLL/{0}.bytes", assetName);
}

}  // namespace Pellimorne::Framework
