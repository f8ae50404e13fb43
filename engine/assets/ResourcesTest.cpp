/*
 * Checks how built-in resources under Assets/Resources are found: by a path without extension,
 * among files that share a name, through an async request and through a content reference. SetUp
 * writes a small tree of files for the tests, which then ask for them through Resources or
 * AssetResolver. The async test also needs a player frame to run before its requests finish.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/SceneSerializer.h"
#include "engine/assets/AssetTestSupport.h"
#include "engine/assets/ContentReferenceResolver.h"
#include "engine/assets/ResourceRequest.h"
#include "engine/assets/Resources.h"

using namespace Engine;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleOutput(false);
        SceneSerializer::RegisterEngineComponents();
        dir.Write("Assets/Resources/UI/Root.prefab",
                  R"({"name": "UIRoot", "children": [{"name": "Layer"}]})");
        // The 4 by 4 size is what the namesake test reads back through the sprite's texture.
        dir.Write("Assets/Resources/UI/Logo.png", AssetTest::MakePng(4, 4));
        dir.Write("Assets/Resources/UI/Logo.txt", "the logo's notes");
        dir.Write("Assets/Resources/Secret.txt", "outside the folder");
    }
    AssetTest::ScratchContent dir;
};

TEST_F(ResourcesTest, LoadsByPathWithoutExtension) {
    auto root = Resources::Load<GameObjectAsset>("UI/Root");
    ASSERT_TRUE(root && root->root);
    EXPECT_EQ(root->root->Name(), "UIRoot");
    EXPECT_EQ(root->Path(), "Assets/Resources/UI/Root.prefab");
    // Held: the same object again.
    EXPECT_EQ(Resources::Load<GameObjectAsset>("UI/Root"), root);
    // The local pointer still holds the old object after the unload, so a new load can't reuse its
    // address and the inequality below is reliable.
    Resources::UnloadAsset(root);
    EXPECT_NE(Resources::Load<GameObjectAsset>("UI/Root"), root);
}

TEST_F(ResourcesTest, FileOfTheWantedTypeWinsAmongNamesakes) {
    auto logo = Resources::Load<Sprite>("UI/Logo");
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->texture->Width(), 4);
    auto notes = Resources::Load<TextAsset>("UI/Logo");
    ASSERT_TRUE(notes);
    // Text takes any file; of two, the first by name.
    EXPECT_EQ(notes->Path(), "Assets/Resources/UI/Logo.png");
    // Neither the .png nor the .txt can give a prefab, so the search ends with an empty path.
    EXPECT_EQ(Resources::FindFile("UI/Logo", GameObjectAsset::StaticType()), "");
}

TEST_F(ResourcesTest, PathsLeavingTheFolderAreRefused) {
    // Refusal depends on the form of the path, not on a missing file: "UI/../Secret" would
    // normalise to Secret, which SetUp wrote, and "UI//Root" to the existing UI/Root.
    for (const char* bad : {"../Resources/Secret", "/etc/passwd", "UI/../Secret", "UI//Root"}) {
        std::string error;
        EXPECT_FALSE(Resources::Load(bad, TextAsset::StaticType(), &error)) << bad;
        EXPECT_NE(error.find("no built-in resource"), std::string::npos);
    }
}

TEST_F(ResourcesTest, AsyncLoadCompletesOnTheNextFrame) {
    auto request = Resources::LoadAsync("UI/Root", GameObjectAsset::StaticType());
    // A path with no file still gives a request; it fails through Error() when it completes, not
    // through a null return here.
    auto missing = Resources::LoadAsync("UI/Nothing", GameObjectAsset::StaticType());
    EXPECT_FALSE(request->IsDone());
    Player::Step(1.0f / 30);
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->asset());
    EXPECT_TRUE(missing->IsDone());
    EXPECT_FALSE(missing->asset());
    EXPECT_FALSE(missing->Error().empty());
}

TEST_F(ResourcesTest, ReferencesIntoBuiltInResourcesResolve) {
    ContentReferenceResolver::Install();
    // A reference is the full path with its extension, then # and the sprite's name, unlike the
    // short path that Resources takes.
    auto sprite = AssetResolver::Find("Assets/Resources/UI/Logo.png#Logo", Sprite::StaticType());
    ASSERT_TRUE(sprite);
    EXPECT_EQ(AssetResolver::ReferenceOf(*sprite), "Assets/Resources/UI/Logo.png#Logo");
    EXPECT_FALSE(AssetResolver::Find("Assets/Res/AssetBundle/Nowhere.png", Sprite::StaticType()));
}
