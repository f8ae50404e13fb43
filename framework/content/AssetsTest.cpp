/*
 * Runs the static content manager against small bundles, resource files and scenes that the tests
 * write under the fixture's root, and checks sharing, counting, failure and unloading. Bundles and
 * their dependencies are declared before Start; after that a test calls Assets and moves it on
 * with Step, since queued loads, completions and sweeps happen in the update and not inside the
 * calls. Logged errors gather in the fixture's list, which the tests read directly or through
 * Logged. Several checks depend on the exact number of steps, so a change in the order of work
 * within an update can break them.
 */
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/assets/SettingsAsset.h"
#include "framework/content/Assets.h"
#include "framework/content/AssetsTestSupport.h"
#include "framework/content/BundleAssetAsyncRequest.h"
#include "framework/content/Utility.h"
#include "framework/content/WebAssetRequest.h"
#include "framework/content/WebBundleRequest.h"

using namespace vaxo;
using Engine::GameObjectAsset;
using Engine::TextAsset;

namespace {

const std::string kUi = "Assets/Res/AssetBundle/FolderBundle/UI/";
const std::string kPanel = kUi + "Panel/Panel.prefab";
const std::string kNotes = kUi + "Panel/notes.txt";

// Takes its base by the full name from vaxo, because this class has the same name as the scope
// that holds Fixture.
class AssetsTest : public vaxo::AssetsTest::Fixture {
protected:
    // Puts a template and a text in one bundle. The text also serves the failure cases, where it
    // is asked for as a template. Call it before Start, as the tests here do.
    void PanelBundle() {
        AddBundle("folderbundle_ui_panel",
                  {{kPanel, "Template", R"({"name": "Panel"})"}, {kNotes, "Text", "panel notes"}});
    }
};

}  // namespace

TEST_F(AssetsTest, SamePathSharesOneCountedRequestSweptOnlyOnRequest) {
    PanelBundle();
    Start();
    auto first = Assets::LoadAssetAsync(kPanel, GameObjectAsset::StaticType());
    auto second = Assets::LoadAssetAsync(kPanel, GameObjectAsset::StaticType());
    EXPECT_EQ(first, second);
    // The count goes from 2 to 0, then to 1 and back to 0 for the reuse below; the entry stays in
    // the table through both zeros, until a sweep is asked for.
    EXPECT_EQ(first->refCount(), 2);
    StepUntilDone(first);
    ASSERT_TRUE(first->GetAsset<GameObjectAsset>());
    EXPECT_TRUE(first->error().empty());

    Assets::UnloadAsset(first);
    Assets::UnloadAsset(second);
    Step(3);
    EXPECT_EQ(first->loadState(), LoadState::Loaded);  // unused, but no sweep was asked for
    EXPECT_EQ(Assets::AssetRequests.count(kPanel), 1u);
    // Released and loaded again before a sweep: the loaded asset is reused.
    auto again = Assets::LoadAsset(kPanel, GameObjectAsset::StaticType());
    EXPECT_EQ(again, first);
    Assets::UnloadAsset(again);

    Assets::RemoveUnusedAssets();
    Step();
    EXPECT_EQ(first->loadState(), LoadState::Unload);
    EXPECT_FALSE(first->asset());
    EXPECT_EQ(Assets::AssetRequests.count(kPanel), 0u);
    // The bundle gets a step of its own: UpdateBundles closes it only after the asset's request
    // has let go of it.
    Step();
    EXPECT_TRUE(Assets::BundleRequests.empty());  // its bundle went with it

    EXPECT_TRUE(errors.empty());
    Assets::UnloadAsset(first);
    EXPECT_TRUE(Logged("Release: " + kPanel + " refCount < 0"));
}

TEST_F(AssetsTest, CompletionAddedAfterTheLoadRunsOnceAtTheNextUpdate) {
    PanelBundle();
    Start();
    auto request = Assets::LoadAsset(kNotes, TextAsset::StaticType());
    // The load is over before anyone can subscribe, so the request has to keep a late completion
    // for the next update.
    ASSERT_TRUE(request->isDone());
    int calls = 0;
    request->completed += [&](AssetRequest& r) {
        ++calls;
        EXPECT_EQ(r.GetAsset<TextAsset>()->Text(), "panel notes");
    };
    EXPECT_EQ(calls, 0);
    Step();
    EXPECT_EQ(calls, 1);
    Step(2);
    EXPECT_EQ(calls, 1);
    // Attached to the shared request by a second user after it loaded: again at the next update.
    auto shared = Assets::LoadAssetAsync(kNotes, TextAsset::StaticType());
    shared->completed += [&](AssetRequest&) { ++calls; };
    Step();
    // One call from the new completion on top of the earlier one: a total of 2 and not 3 shows
    // that the first completion was dropped after it ran.
    EXPECT_EQ(calls, 2);
}

TEST_F(AssetsTest, SynchronousLoadFinishesAPendingBundleLoad) {
    PanelBundle();
    Write("content/Assets/Resources/UI/Root.prefab", R"({"name": "UIRoot"})");
    Start();
    auto pending = Assets::LoadAssetAsync(kPanel, GameObjectAsset::StaticType());
    EXPECT_FALSE(pending->isDone());
    // No step has run, so the bundle is still waiting in the queue. The synchronous call finishes
    // the shared request in place, and the asynchronous caller sees it done as well.
    auto now = Assets::LoadAsset(kPanel, GameObjectAsset::StaticType());
    EXPECT_EQ(now, pending);
    EXPECT_TRUE(now->isDone());
    EXPECT_TRUE(now->GetAsset<GameObjectAsset>());

    // A built-in resource's pending load is not hurried.
    auto resource =
        Assets::LoadAssetAsync("Assets/Resources/UI/Root", GameObjectAsset::StaticType());
    EXPECT_FALSE(
        Assets::LoadAsset("Assets/Resources/UI/Root", GameObjectAsset::StaticType())->isDone());
    StepUntilDone(resource);
    EXPECT_EQ(resource->GetAsset<GameObjectAsset>()->root->Name(), "UIRoot");

    // The next sweep drops the finished bundle from the queue without opening it again.
    Step();
    EXPECT_TRUE(Assets::ToloadBundles.empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(AssetsTest, PathKindsChooseTheirRequest) {
    PanelBundle();
    Write("content/Assets/Resources/Config/Speed.asset", R"({"speed": 2})");
    Start();
    auto bundled = Assets::LoadAssetAsync(kNotes, TextAsset::StaticType());
    EXPECT_TRUE(std::dynamic_pointer_cast<BundleAssetAsyncRequest>(bundled));
    auto builtIn =
        Assets::LoadAsset("Assets/Resources/Config/Speed", Engine::SettingsAsset::StaticType());
    ASSERT_TRUE(builtIn->GetAsset<Engine::SettingsAsset>());
    EXPECT_EQ(builtIn->GetAsset<Engine::SettingsAsset>()->Fields()["speed"], 2);
    // Only the choice of request is checked, with no step to run the loads. "jar:" counts as a URL
    // for assets, although the bundle layer's own prefix list does not have it.
    for (const char* url : {"jar:file:///app.apk!/x.txt", "file:///nowhere/x.txt"})
        EXPECT_TRUE(std::dynamic_pointer_cast<WebAssetRequest>(
            Assets::LoadAssetAsync(url, TextAsset::StaticType())))
            << url;
    // Neither bundled, built in nor a URL.
    auto plain = Assets::LoadAsset("Assets/Elsewhere/x.txt", TextAsset::StaticType());
    EXPECT_EQ(plain->error(), "error! file not exist:Assets/Elsewhere/x.txt");
}

TEST_F(AssetsTest, FailedLoadsLogCompleteWithAnErrorAndAreSwept) {
    PanelBundle();
    AddBundle("folderbundle_ui_gone", {{kUi + "Gone/Gone.prefab", "Template", "{}"}});
    Start();
    // Removed only after Start: the manifest still lists the bundle, so the path is sent to it and
    // the failure comes from opening the file.
    std::filesystem::remove(root / "StreamingAssets/Bundles/folderbundle_ui_gone");

    struct Case {
        std::string path;
        const Engine::TypeInfo& type;
        bool async;
        // A part of the message to look for. Empty matches any text, so that case relies on the
        // separate check that the error is not empty.
        std::string error;
    } cases[] = {
        {kUi + "Gone/Gone.prefab", GameObjectAsset::StaticType(), true,
         "unable to load assetBundle:"},
        {kUi + "Panel/notes.txt", GameObjectAsset::StaticType(), true, "asset == null"},
        {kUi + "Panel/notes.txt", GameObjectAsset::StaticType(), false, "asset == null"},
        {"Assets/Resources/Missing", TextAsset::StaticType(), true,
         "error! file not exist:Assets/Resources/Missing"},
        {"file:///nowhere/at/all.txt", TextAsset::StaticType(), true, ""},
        {"Assets/Elsewhere/x.txt", TextAsset::StaticType(), true, "error! file not exist:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Cleared for each case so that Logged cannot match a line left by the one before.
        errors.clear();
        auto request =
            c.async ? Assets::LoadAssetAsync(c.path, c.type) : Assets::LoadAsset(c.path, c.type);
        std::string seen = "not called";
        request->completed += [&](AssetRequest& r) { seen = r.error(); };
        StepUntilDone(request);
        // StepUntilDone may return with the completion still to run, as after a synchronous load
        // that was done on return; this step delivers it.
        Step();
        EXPECT_TRUE(request->isDone());
        EXPECT_FALSE(request->error().empty());
        EXPECT_NE(request->error().find(c.error), std::string::npos) << request->error();
        EXPECT_EQ(seen, request->error());  // the completion ran, and saw the failure
        EXPECT_TRUE(Logged("加载失败：" + c.path + "(" + request->error() + ")"));
        // Held by its one caller only, it was dropped at once; releasing it later only logs.
        EXPECT_EQ(Assets::AssetRequests.count(c.path), 0u);
        Assets::UnloadAsset(request);
        EXPECT_TRUE(Logged("refCount < 0"));
    }
}

TEST_F(AssetsTest, FailedRequestStillHeldIsSweptOnceReleased) {
    Start();
    auto a = Assets::LoadAssetAsync("Assets/Resources/Missing", TextAsset::StaticType());
    auto b = Assets::LoadAssetAsync("Assets/Resources/Missing", TextAsset::StaticType());
    // The failure takes back one of the two references, so the count goes from 2 to 1 and the
    // entry stays. Releasing b brings it to 0, and the sweep can then drop it; a needs no release.
    Step(2);
    ASSERT_FALSE(a->error().empty());
    EXPECT_EQ(Assets::AssetRequests.count("Assets/Resources/Missing"), 1u);
    Assets::UnloadAsset(b);
    Assets::RemoveUnusedAssets();
    Step();
    EXPECT_EQ(Assets::AssetRequests.count("Assets/Resources/Missing"), 0u);
    // Now present: a new load tries again.
    Write("content/Assets/Resources/Missing.txt", "here");
    auto c = Assets::LoadAsset("Assets/Resources/Missing", TextAsset::StaticType());
    // The test still holds a, so its address cannot be reused and the comparison proves that a new
    // request was made.
    EXPECT_NE(c, a);
    EXPECT_TRUE(c->error().empty());
}

TEST_F(AssetsTest, TenBundleLoadsInFlightAtMost) {
    auto name = [](int i) { return std::string("b").append(std::to_string(i)); };
    for (int i = 0; i < 11; ++i)
        AddBundle(name(i), {{kUi + "B" + std::to_string(i) + "/x.txt", "Text", "x"}});
    Start();
    std::vector<std::shared_ptr<BundleRequest>> bundles;
    for (int i = 0; i < 11; ++i) bundles.push_back(Assets::LoadBundleAsync(name(i)));
    EXPECT_EQ(Assets::ToloadBundles.size(), 11u);
    // Room is 10 - 0 = 10, so b0 to b9 start and b10 stays queued. At the second step the room is
    // counted as 10 - 10 = 0 before the ten finish, which is why b10 starts only at the third and
    // is done at the fourth.
    Step();
    EXPECT_EQ(Assets::LoadingBundles.size(), 10u);
    EXPECT_EQ(bundles[10]->loadState(), LoadState::Init);
    Step();  // the ten finish; the eleventh waited for room
    EXPECT_TRUE(bundles[9]->isDone());
    EXPECT_EQ(bundles[10]->loadState(), LoadState::Init);
    Step();
    EXPECT_EQ(bundles[10]->loadState(), LoadState::Loading);
    Step();
    EXPECT_TRUE(bundles[10]->isDone());
    EXPECT_TRUE(bundles[10]->assetBundle());
}

TEST_F(AssetsTest, BundleReleasedWhileLoadingUnloadsAfterItFinishes) {
    PanelBundle();
    Start();
    auto bundle = Assets::LoadBundleAsync("folderbundle_ui_panel");
    Step();
    ASSERT_EQ(bundle->loadState(), LoadState::Loading);
    Assets::UnloadBundle(bundle);
    EXPECT_EQ(Assets::BundleRequests.count("folderbundle_ui_panel"), 1u);
    // One step is enough: UpdateBundles polls the load to its end first and collects unused
    // bundles after that. Bundles need no RemoveUnusedAssets, unlike assets.
    Step();
    EXPECT_EQ(bundle->loadState(), LoadState::Unload);
    EXPECT_EQ(Assets::BundleRequests.count("folderbundle_ui_panel"), 0u);
    EXPECT_FALSE(bundle->assetBundle());
}

TEST_F(AssetsTest, DependenciesOpenBeforeTheAssetAndCloseWithIt) {
    AddBundle("folderbundle_ui_common", {{kUi + "Common/words.txt", "Text", "shared"}});
    PanelBundle();
    pendingChildren.push_back({"folderbundle_ui_panel", "folderbundle_ui_common"});
    Start();
    EXPECT_EQ(Assets::GetChildren("folderbundle_ui_panel"),
              std::vector<std::string>{"folderbundle_ui_common"});
    auto panel = Assets::LoadAssetAsync(kPanel, GameObjectAsset::StaticType());
    EXPECT_FLOAT_EQ(panel->progress(), 0);
    StepUntilDone(panel);
    ASSERT_TRUE(panel->asset());
    ASSERT_EQ(Assets::BundleRequests.count("folderbundle_ui_common"), 1u);
    EXPECT_TRUE(Assets::BundleRequests["folderbundle_ui_common"]->assetBundle());
    Assets::UnloadAsset(panel);
    Assets::RemoveUnusedAssets();
    // Only the asset is released by hand; the panel's bundle and its dependency have to be let go
    // by the requests that hold them.
    Step(2);
    EXPECT_TRUE(Assets::BundleRequests.empty());
}

TEST_F(AssetsTest, ProgressWeighsBundlesThenTheAsset) {
    // A bundle half loaded and no dependencies: 0.3 of a half.
    class HalfLoaded : public BundleRequest {
    public:
        float progress() const override { return 0.5f; }
        void Load() override { SetLoadState(LoadState::Loading); }
        bool Update() override { return true; }
    };
    PanelBundle();
    Start();
    auto half = std::make_shared<HalfLoaded>();
    half->SetName("folderbundle_ui_panel");
    half->Load();
    // Planted in the table under the bundle's name before the asset is asked for, so that the
    // asset's request joins it instead of opening the real file.
    Assets::BundleRequests["folderbundle_ui_panel"] = half;
    auto request = Assets::LoadAssetAsync(kPanel, GameObjectAsset::StaticType());
    EXPECT_FLOAT_EQ(request->progress(), 0.15f);
}

TEST_F(AssetsTest, BundleOpensFromUpdateFolderThenServerThenBuiltIn) {
    PanelBundle();
    AddBundle("folderbundle_ui_changed", {{kUi + "Changed/c.txt", "Text", "built-in"}});
    Start();
    // A file address stands in for the content server; it must lie in one of the game's own
    // folders (here the cache), the only places a file address may be read from.
    Assets::downloadURL = "file://" + (root / "data/cache/server").string() + "/";
    // The server's manifest lists the changed bundle with the size and CRC of its new bytes.
    std::string bytes;
    ASSERT_TRUE(Engine::AssetBundleFormat::Write(
        {{kUi + "Changed/c.txt", "Text", "from the server"}}, bytes, nullptr));
    // Read anew from the built-in file, so that the edits below touch this copy alone and the two
    // manifests differ in just one bundle.
    Versions current;
    ASSERT_TRUE(current.TryRead(
        Engine::Files::ReadAll((root / "StreamingAssets/Bundles/versions.bundle").string()).value(),
        nullptr));
    current.GetBundle("folderbundle_ui_changed")->len = static_cast<int64_t>(bytes.size());
    current.GetBundle("folderbundle_ui_changed")->crc = Utility::GetCRC32Hash(bytes);
    Assets::currentVersions = current;

    EXPECT_EQ(Assets::GetDataPath("folderbundle_ui_panel"), Assets::basePath);
    EXPECT_EQ(Assets::GetDataPath("folderbundle_ui_changed"), Assets::GetDownloadURL(""));
    // Any file will do, since GetDataPath checks only that it exists; this one is no bundle and
    // the test does not open it.
    Write("data/Bundles/folderbundle_ui_panel", "downloaded");
    EXPECT_EQ(Assets::GetDataPath("folderbundle_ui_panel"), Assets::updatePath);

    // The changed bundle comes from the server: a synchronous load of its asset fails cleanly.
    Write("data/cache/server/Linux/folderbundle_ui_changed", bytes);
    // The download sits in the queue and is not waited for, so the asset's request ends at once
    // with an error while the bundle's request remains in the table.
    auto now = Assets::LoadAsset(kUi + "Changed/c.txt", TextAsset::StaticType());
    EXPECT_TRUE(now->isDone());
    EXPECT_EQ(now->error(), "assetBundle = null");
    EXPECT_TRUE(std::dynamic_pointer_cast<WebBundleRequest>(
        Assets::BundleRequests["folderbundle_ui_changed"]));
    // The failure is logged and the failed request dropped in the update, so the next call for the
    // path starts afresh.
    Step();
    EXPECT_TRUE(Logged("加载失败：" + kUi + "Changed/c.txt(assetBundle = null)"));
    // Asked for asynchronously, the same asset arrives once the download is through.
    auto later = Assets::LoadAssetAsync(kUi + "Changed/c.txt", TextAsset::StaticType());
    // Gives up after 50 rounds, so a stuck download fails the assertion below instead of hanging
    // the run.
    for (int i = 0; i < 50 && !later->isDone(); ++i) {
        Engine::WebRequest::WaitForActivity(20);
        Step();
    }
    ASSERT_TRUE(later->isDone());
    EXPECT_EQ(later->error(), "");
    EXPECT_EQ(later->GetAsset<TextAsset>()->Text(), "from the server");
}

TEST_F(AssetsTest, ABundleFromTheServerThatDoesNotMatchItsManifestIsNotOpened) {
    AddBundle("folderbundle_ui_changed", {{kUi + "Changed/c.txt", "Text", "built-in"}});
    Start();
    Assets::downloadURL = "file://" + (root / "data/cache/server").string() + "/";
    Versions current;
    ASSERT_TRUE(current.TryRead(
        Engine::Files::ReadAll((root / "StreamingAssets/Bundles/versions.bundle").string()).value(),
        nullptr));
    // A CRC that the bytes written below do not have. The length is set to the true one further
    // down, so the checksum is the only thing left to refuse the bundle by.
    current.GetBundle("folderbundle_ui_changed")->crc = "0badc0de";
    Assets::currentVersions = current;
    std::string bytes;
    ASSERT_TRUE(Engine::AssetBundleFormat::Write({{kUi + "Changed/c.txt", "Text", "tampered"}},
                                                 bytes, nullptr));
    current.GetBundle("folderbundle_ui_changed")->len = static_cast<int64_t>(bytes.size());
    Assets::currentVersions = current;
    Write("data/cache/server/Linux/folderbundle_ui_changed", bytes);
    auto request = Assets::LoadAssetAsync(kUi + "Changed/c.txt", TextAsset::StaticType());
    for (int i = 0; i < 50 && !request->isDone(); ++i) {
        Engine::WebRequest::WaitForActivity(20);
        Step();
    }
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "assetBundle = null");
}

TEST_F(AssetsTest, VariantNamesRemapToTheBestActiveEntry) {
    struct Case {
        std::vector<std::string> variants;
        std::string name, expected;
    } cases[] = {
        {{}, "icons", "icons"},
        {{"icons.hd"}, "icons", "icons.hd"},
        {{"icons.hd"}, "icons.sd", "icons.hd"},
        {{"other.hd"}, "icons", "icons"},
        // Neither variant part is itself an entry: both rank alike and the earlier wins.
        {{"icons.sd", "icons.hd"}, "icons", "icons.sd"},
        // "hd" is an entry (position 2): that ranks better than an unlisted one.
        {{"icons.sd", "icons.hd", "hd"}, "icons.x", "icons.hd"},
    };
    for (const Case& c : cases) {
        // RemapVariantName reads nothing but this list, so the cases need no Start and no bundles.
        // In the third case "icons.sd" is cut to its base "icons", which matches "icons.hd"
        // although the other variant was named.
        Assets::ActiveVariants = c.variants;
        EXPECT_EQ(Assets::RemapVariantName(c.name), c.expected) << c.name;
    }
}

TEST_F(AssetsTest, EmptyBundleNameIsLoggedAndGivesNothing) {
    EXPECT_EQ(Assets::LoadBundle(""), nullptr);
    EXPECT_TRUE(Logged("bundle == null"));
}

TEST_F(AssetsTest, TemplateHeldByInstancesStaysUntilTheyAreGone) {
    PanelBundle();
    Start();
    auto request = Assets::LoadAsset(kPanel, GameObjectAsset::StaticType());
    // A raw pointer, so the test itself does not keep the template alive.
    auto* asset = request->GetAsset<GameObjectAsset>().get();
    Engine::GameObject* a = Engine::Instantiate(*asset->root);
    Engine::GameObject* b = Engine::Instantiate(*asset->root);
    // Require hands the caller's reference over to a holder object: two loads and two Require
    // calls end at a count of 1, and nobody calls UnloadAsset.
    request->Require(a);
    auto second = Assets::LoadAsset(kPanel, GameObjectAsset::StaticType());
    second->Require(b);
    EXPECT_EQ(request->refCount(), 1);  // the holder list's one reference

    Engine::DestroyImmediate(b);  // the second holder goes first: it stays listed behind a
    Assets::RemoveUnusedAssets();
    Step();
    EXPECT_EQ(request->loadState(), LoadState::Loaded);
    // With both holders gone the sweep finds the request unused, though it was never released by
    // hand.
    Engine::DestroyImmediate(a);
    Assets::RemoveUnusedAssets();
    Step();
    EXPECT_EQ(request->loadState(), LoadState::Unload);
}

TEST_F(AssetsTest, NewSingleSceneReplacesTheRunningOne) {
    Write("content/Assets/Scenes/First.scene", R"({"objects": [{"name": "FirstRoot"}]})");
    Write("content/Assets/Scenes/Over.scene", R"({"objects": [{"name": "OverRoot"}]})");
    AddBundle("folderbundle_scene_second",
              {{"Assets/Res/AssetBundle/FolderBundle/Scene/Second/Second.scene", "Scene",
                R"({"objects": [{"name": "SecondRoot"}]})"}});
    Start();
    // First and Over are plain scene files and are listed here; Second is found through its bundle
    // and needs no entry.
    Engine::SceneManager::SetBuildList({"Assets/Scenes/First.scene", "Assets/Scenes/Over.scene"});

    auto first = Assets::LoadSceneAsync("Assets/Scenes/First.scene", false);
    StepUntilDone(first);
    Step();
    EXPECT_NE(Engine::GameObject::Find("FirstRoot"), nullptr);
    auto over = Assets::LoadSceneAsync("Assets/Scenes/Over.scene", true);
    StepUntilDone(over);
    Step();
    EXPECT_NE(Engine::GameObject::Find("OverRoot"), nullptr);
    EXPECT_EQ(first->additives.size(), 1u);

    auto second = Assets::LoadSceneAsync(
        "Assets/Res/AssetBundle/FolderBundle/Scene/Second/Second.scene", false);
    // The switch happens inside the call: the new scene is already the running one and the old one
    // already released, before either has been updated.
    EXPECT_EQ(Assets::runningScene, second);
    EXPECT_TRUE(first->IsUnused());
    Step();  // the next update unloads it, releases what was added to it and asks for a sweep
    EXPECT_EQ(first->loadState(), LoadState::Unload);
    EXPECT_TRUE(over->IsUnused());
    EXPECT_TRUE(Assets::updateUnusedAssetsNow);
    StepUntilDone(second);
    EXPECT_TRUE(second->error().empty()) << second->error();
    Step(2);
    EXPECT_NE(Engine::GameObject::Find("SecondRoot"), nullptr);
    EXPECT_EQ(Engine::GameObject::Find("FirstRoot"), nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();

    auto missing = Assets::LoadSceneAsync("Assets/Scenes/Nowhere.scene", true);
    StepUntilDone(missing);
    EXPECT_FALSE(missing->error().empty());
    Step();
    EXPECT_TRUE(Logged("加载失败：Assets/Scenes/Nowhere.scene("));
}

TEST_F(AssetsTest, DamagedManifestReadsAsEmpty) {
    // The literal is in two pieces because \x05 would otherwise take the following 1 into its
    // escape. The length is given by hand: 1 + 5 + 4 = 10 bytes.
    Write("bad.bundle", std::string("\x05"
                                    "1.0.0\xFF\xFF\xFF\xFF",
                                    10));
    for (const char* file : {"bad.bundle", "missing.bundle"}) {
        errors.clear();
        Versions v = Assets::LoadVersions((root / file).string(), false);
        EXPECT_EQ(v.ver, "0.0.0");
        EXPECT_TRUE(v.bundles.empty());
        // A missing file is a normal case and logs nothing; a damaged one logs once.
        EXPECT_EQ(errors.size(), std::string(file) == "bad.bundle" ? 1u : 0u) << file;
    }
    EXPECT_FALSE(std::filesystem::exists(root / "missing.bundle"));
}

TEST_F(AssetsTest, SingletonSitsUnderTheResourceRootAndHearsLowMemory) {
    Start();
    Engine::GameObject* holder = Engine::GameObject::Find("/[PELLIMORNE]/ResRoot/Assets");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetComponent<Assets>(), Assets::Instance());
    // Checked before the notice, so the true below can only come from it.
    EXPECT_FALSE(Assets::updateUnusedAssetsNow);
    Engine::Application::LowMemory().Invoke();
    EXPECT_TRUE(Assets::updateUnusedAssetsNow);
}
