/*
 * Pins the exact text of each path template and a few of the constants, so an accidental edit to
 * one of them fails here. One sample name is run through each builder and compared with the full
 * expected path.
 */
#include "framework/core/FrameworkConstant.h"

#include <gtest/gtest.h>

namespace Pellimorne::Framework {
namespace {

TEST(FrameworkConstant, AssetPathTemplates) {
    using P = FrameworkConstant::AssetPath;
    // Owns the built path, since the builders return temporaries.
    struct Case {
        std::string path;
        const char* expected;
    };
    const Case cases[] = {
        {P::GetAssetBundleRoot("X"), "Assets/Res/AssetBundle/X"},
        {P::GetUIFromResources("Logo"), "Assets/Resources/UI/Window/Logo/Logo"},
        {P::GetUI("MainWindow"),
         "Assets/Res/AssetBundle/FolderBundle/UI/MainWindow/MainWindow.prefab"},
        {P::GetUIEffect("Boom"), "Assets/Res/AssetBundle/FolderBundle/Effects/Boom.prefab"},
        {P::GetUIModelShow("M"), "Assets/Res/AssetBundle/FolderBundle/UIModelShow/M.prefab"},
        {P::GetUIItemPrefab("Cell"), "Assets/Res/AssetBundle/FolderBundle/Prefab/Cell.prefab"},
        {P::GetFont("Main"), "Assets/Res/AssetBundle/FolderBundle/Font/Main.prefab"},
        {P::GetImageSprite("Icons/Coin"),
         "Assets/Res/AssetBundle/FolderBundle/Sprite/Icons/Coin.png"},
        {P::GetImageSprite("Icons", "Coin"),
         "Assets/Res/AssetBundle/FolderBundle/Sprite/Icons/Coin.png"},
        {P::GetHotfixDLL("Fix"), "Assets/Res/AssetBundle/FileBundle/HotfixDLL/Fix.bytes"},
    };
    // Compares contents, because one side is a std::string.
    for (const auto& c : cases) EXPECT_EQ(c.path, c.expected);
    EXPECT_EQ(FrameworkConstant::Layer::LAYER_UI, 5);
    EXPECT_EQ(FrameworkConstant::Layer::LAYER_UI_HIDE, 9);
    // Both sides are character pointers, so the string form of the check is needed to compare text
    // instead of addresses.
    EXPECT_STREQ(FrameworkConstant::PrefsKey::LANGUAGE_SET, "pellimorne_language_key");
}

}  // namespace
}  // namespace Pellimorne::Framework
