/*
 * Exercises the scene module against scene files, a bundle and a build list prepared by the
 * fixture, and also checks the fallback of the resource path settings. The asynchronous tests
 * advance frames with Step, then judge the outcome by callbacks, log text, progress and the root
 * objects present.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "framework/content/AssetsTestSupport.h"
#include "framework/content/FrameworkContentModules.h"
#include "framework/content/ResPathConfig.h"
#include "framework/content/SceneManager.h"
#include "framework/core/FrameworkBoot.h"
#include "framework/core/PellimorneFrameworkException.h"

using namespace Pellimorne::Framework;
using Scene::ISceneManager;

namespace {

// Serves both as the asset's path in the bundle and as the name given to LoadScene, so the two
// must match.
const std::string kBundleScene = "Assets/Res/AssetBundle/FolderBundle/Scene/Arena/Arena.scene";

class SceneManagerTest : public vaxo::AssetsTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        FrameworkContentModules::Register();
        // Each scene holds one root object with a name of its own, so GameObject::Find tells which
        // scene is present.
        Write("content/Assets/Scenes/Launch.scene", R"({"objects": [{"name": "LaunchRoot"}]})");
        Write("content/Assets/Scenes/Loading.scene", R"({"objects": [{"name": "LoadingRoot"}]})");
        AddBundle("folderbundle_scene_arena",
                  {{kBundleScene, "Scene", R"({"objects": [{"name": "ArenaRoot"}]})"}});
        Start();
        // The Arena scene is left out of the build list, so it has to come from its bundle.
        Engine::SceneManager::SetBuildList(
            {"Assets/Scenes/Launch.scene", "Assets/Scenes/Loading.scene"});
        scenes = FrameworkBoot::GetModule<ISceneManager>();
        ASSERT_NE(scenes, nullptr);
    }
    ISceneManager* scenes = nullptr;
};

}  // namespace

TEST_F(SceneManagerTest, BuiltInSceneReportsOnlyAfterActivationIsAllowed) {
    // Nothing has been loaded yet, so there is no current operation and progress is 0.
    EXPECT_FLOAT_EQ(scenes->GetLoadingProgress(), 0);
    std::vector<std::pair<std::string, bool>> reports;
    scenes->LoadBuildInScene(
        "Loading",
        [&](const std::string& name, bool ok) {
            reports.push_back({name, ok});
        },
        Engine::LoadSceneMode::Single);
    // Five frames pass with activation held. Progress may not exceed 0.9, and neither the report
    // nor the root object may appear, which shows that the load waits for permission and not just
    // for time.
    for (int i = 0; i < 5; ++i) {
        Step();
        EXPECT_LE(scenes->GetLoadingProgress(), 0.9f);
    }
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(Engine::GameObject::Find("LoadingRoot"), nullptr);
    scenes->AllowSceneActivation();
    // Gives the scene time to activate and the waiting coroutine time to resume and report.
    Step(2);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], (std::pair<std::string, bool>{"Loading", true}));
    EXPECT_NE(Engine::GameObject::Find("LoadingRoot"), nullptr);
    // The finished operation stays current, so progress reads 1 instead of falling back to 0.
    EXPECT_FLOAT_EQ(scenes->GetLoadingProgress(), 1);
}

TEST_F(SceneManagerTest, UnknownBuiltInSceneFailsWithItsMessage) {
    // Starts as true, so the check below also fails if the callback does not run.
    bool reported = true;
    scenes->LoadBuildInScene(
        "Nowhere", [&](const std::string&, bool ok) { reported = ok; },
        Engine::LoadSceneMode::Single);
    Step();
    EXPECT_FALSE(reported);
    EXPECT_TRUE(Logged("SceneManager LoadBuindInSceneAsync Not Done! SceneName:Nowhere"));
    // The synchronous call has no callback, so the log is where its failure shows.
    scenes->LoadBuildInSceneSync("Nowhere", Engine::LoadSceneMode::Single);
    EXPECT_TRUE(Logged("SceneManager LoadBuildInSceneSysn Failed! SceneName:Nowhere"));
    scenes->LoadBuildInSceneSync("Loading", Engine::LoadSceneMode::Single);
    // No Step comes before this check: the scene must be present as soon as the synchronous load
    // returns.
    EXPECT_NE(Engine::GameObject::Find("LoadingRoot"), nullptr);
}

TEST_F(SceneManagerTest, BundleSceneLoadsThroughTheAssetSystem) {
    std::vector<bool> reports;
    scenes->LoadScene(
        kBundleScene, [&](const std::string&, bool ok) { reports.push_back(ok); },
        Engine::LoadSceneMode::Additive);
    // The engine's operation starts only once the bundle is open: nothing to hold.
    EXPECT_EQ(scenes->GetCurrentAsyncOperation(), nullptr);
    scenes->StopAutoActiveScene();
    // Lies below the lowest progress of 0, so the first comparison passes; from then on progress
    // may not fall, even where the bundle phase hands over to the scene operation.
    float last = -1;
    // Ends at the first report or after six frames, so a stuck load fails the check below instead
    // of hanging the test.
    for (int i = 0; i < 6 && reports.empty(); ++i) {
        float p = scenes->GetLoadingProgress();
        EXPECT_GE(p, last);
        last = p;
        Step();
    }
    EXPECT_EQ(reports, std::vector<bool>{true});
    Step();
    EXPECT_NE(Engine::GameObject::Find("ArenaRoot"), nullptr);

    // Loaded again before it was unloaded: refused, the first stays.
    scenes->LoadScene(kBundleScene, nullptr, Engine::LoadSceneMode::Additive);
    EXPECT_TRUE(Logged("is loaded already"));

    scenes->UnloadScene(kBundleScene);
    // The additive scene is removed by an asynchronous unload, so its root object is looked for
    // only after some frames.
    Step(3);
    EXPECT_EQ(Engine::GameObject::Find("ArenaRoot"), nullptr);
    scenes->UnloadScene("Assets/Scenes/NeverLoaded.scene");  // nothing happens
}

TEST_F(SceneManagerTest, EmptyNamesAreProgrammingErrors) {
    // The unary plus turns each captureless lambda into a plain function pointer, which gives both
    // the one type the initializer list needs.
    for (auto call :
         {+[](ISceneManager* s) { s->LoadScene("", nullptr, Engine::LoadSceneMode::Single); },
          +[](ISceneManager* s) { s->UnloadScene(""); }}) {
        try {
            call(scenes);
            ADD_FAILURE() << "no exception";
        } catch (const PellimorneFrameworkException& e) {
            EXPECT_STREQ(e.what(), "Scene asset name is invalid.");
        }
    }
    // Without a load, holding and allowing activation do nothing.
    scenes->StopAutoActiveScene();
    scenes->AllowSceneActivation();
    EXPECT_FLOAT_EQ(scenes->GetLoadingProgress(), 0);
}

TEST_F(SceneManagerTest, ResourcePathSettingsFallBackToTheirDefault) {
    using Resource::ResPathConfig;
    // Neither settings file exists yet, so there is no instance and the path comes from the
    // built-in default.
    EXPECT_EQ(ResPathConfig::Instance(), nullptr);
    EXPECT_TRUE(Logged("Not Find Default ResPath Config File!"));
    EXPECT_EQ(ResPathConfig::S_AbRootPath(), "Assets/Res/AssetBundle/");
    Write("content/Assets/Resources/Preferences/Preferences_ResSystem_Default.asset",
          R"({"m_abRootPath": "Assets/Other/"})");
    // Forgets the failed lookup so that the file just written is read. Only the default asset
    // exists, so "Assets/Other/" must come from it.
    ResPathConfig::Unload();
    EXPECT_EQ(ResPathConfig::S_AbRootPath(), "Assets/Other/");
}
