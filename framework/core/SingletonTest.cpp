/*
 * Tests both singleton kinds: plain objects made by Singleton, and scene components made by
 * TMonoSingleton with the path search beneath it. Each test class gets its own static instance
 * from the template, so the classes do not disturb one another. Instances and counters can outlive
 * a single test, though: the checks that inits is 1 or that an existing component is adopted need
 * a class whose instance is not already made.
 */
#include "framework/core/Singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "framework/core/TMonoSingleton.h"

namespace Pellimorne::Framework {
namespace {

class Counter : public Singleton<Counter> {
public:
    void OnSingletonInit() override {
        ++inits;
        // The instance is already stored: reading it here is safe.
        sawSelf = Instance() == this;
    }
    // Static, so it counts across the instance that ResetInstance retires and the one that
    // replaces it.
    static inline std::atomic<int> inits{0};
    bool sawSelf = false;
};

TEST(Singleton, OneInstanceOneInitAndResetReplaces) {
    Counter* first = Counter::Instance();
    EXPECT_EQ(Counter::Instance(), first);
    EXPECT_EQ(Counter::inits, 1);
    EXPECT_TRUE(first->sawSelf);
    Counter* second = Counter::ResetInstance();
    // The old instance is kept alive, so the new one cannot reuse its address.
    EXPECT_NE(second, first);
    EXPECT_EQ(Counter::Instance(), second);
    EXPECT_EQ(Counter::inits, 2);
}

class Raced : public Singleton<Raced> {
public:
    void OnSingletonInit() override { ++inits; }
    static inline std::atomic<int> inits{0};
};

TEST(Singleton, ThreadsCreateOnlyOne) {
    std::vector<std::thread> threads;
    std::vector<Raced*> seen(8);
    // Each thread writes a slot of its own, so seen needs no lock; the joins make the slots
    // readable afterwards.
    for (int i = 0; i < 8; ++i) threads.emplace_back([&seen, i] { seen[i] = Raced::Instance(); });
    for (auto& t : threads) t.join();
    for (Raced* r : seen) EXPECT_EQ(r, seen[0]);
    EXPECT_EQ(Raced::inits, 1);
}

// Scene singletons.
class ResRootAsset : public TMonoSingleton<ResRootAsset> {
    PELLI_COMPONENT(ResRootAsset, "Tests.ResRootAsset")
    PELLI_MONO_SINGLETON("[PELLIMORNE]/ResRoot/Assets")
public:
    void OnSingletonInit() override {
        ++inits;
        // Reading Instance in its own init finds this object instead of making another.
        sawSelf = Instance() == this;
    }
    static inline int inits = 0;
    bool sawSelf = false;
};

class Plain : public TMonoSingleton<Plain> {
    PELLI_COMPONENT(Plain, "Tests.Plain")
};

class OnePart : public TMonoSingleton<OnePart> {
    PELLI_COMPONENT(OnePart, "Tests.OnePart")
    PELLI_MONO_SINGLETON("OnlyName")
};

TEST(TMonoSingleton, PlacedOnItsMarkerPathThatSurvivesSceneLoads) {
    ResRootAsset* assets = ResRootAsset::Instance();
    ASSERT_NE(assets, nullptr);
    EXPECT_EQ(assets->GetGameObject()->Path(), "[PELLIMORNE]/ResRoot/Assets");
    EXPECT_EQ(ResRootAsset::Instance(), assets);
    EXPECT_EQ(ResRootAsset::inits, 1);
    EXPECT_TRUE(assets->sawSelf);
    Engine::GameObject* root = assets->GetGameObject()->Parent()->Parent();
    EXPECT_EQ(root->GetScene(), Engine::SceneManager::PersistentScene());
}

TEST(TMonoSingleton, AnExistingComponentIsMovedToThePathAndRenamed) {
    Engine::GameObject* holder = Engine::GameObject::Create("Loose");
    ResRootAsset* existing = holder->AddComponent<ResRootAsset>();
    // Instance picks up the component already in the scene, so holder changes name and place
    // instead of a second object being built.
    EXPECT_EQ(ResRootAsset::Instance(), existing);
    EXPECT_EQ(holder->Name(), "Assets");
    EXPECT_EQ(holder->Path(), "[PELLIMORNE]/ResRoot/Assets");
}

TEST(TMonoSingleton, WithoutAMarkerAndWithAOnePartPath) {
    Plain* plain = Plain::Instance();
    EXPECT_EQ(plain->GetGameObject()->Name(), "Singleton of Plain");
    EXPECT_EQ(plain->GetGameObject()->GetScene(), Engine::SceneManager::PersistentScene());

    Engine::GameObject* holder = Engine::GameObject::Create("Loose");
    holder->AddComponent<OnePart>();
    OnePart* one = OnePart::Instance();
    EXPECT_EQ(one->GetGameObject(), holder);
    EXPECT_EQ(holder->Path(), "Singleton/OnlyName") << "no parent chain: a holder named Singleton";
}

TEST(TMonoSingleton, MadeAgainAfterItsObjectIsDestroyedExceptWhileQuitting) {
    Plain* first = Plain::Instance();
    // Destroying the object empties the stored Ref, so the next Instance call creates again.
    Engine::DestroyImmediate(first->GetGameObject());
    Plain* second = Plain::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetGameObject()->Name(), "Singleton of Plain");
    Engine::DestroyImmediate(second->GetGameObject());
    // The flag is not tied to one singleton class: it is set back below, or later requests for a
    // missing instance would keep getting null.
    MonoSingleton::SetIsApplicationQuit(true);
    EXPECT_EQ(Plain::Instance(), nullptr);
    MonoSingleton::SetIsApplicationQuit(false);
}

TEST(MonoSingleton, FindGameObjectWalksAndBuilds) {
    EXPECT_EQ(MonoSingleton::FindGameObject(nullptr, "", true, true), nullptr);
    EXPECT_EQ(MonoSingleton::FindGameObject(nullptr, "A/B", false, false), nullptr);
    Engine::GameObject* b = MonoSingleton::FindGameObject(nullptr, "A/B", true, false);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Path(), "A/B");
    EXPECT_EQ(MonoSingleton::FindGameObject(nullptr, "A/B", false, false), b);
    // C does not exist, and B, the parent of the last part, comes back; a one-part path has no
    // such parent and gives null.
    EXPECT_EQ(MonoSingleton::FindGameObjectOfExist(nullptr, "A/B/C", false, false), b);
    EXPECT_EQ(MonoSingleton::FindGameObjectOfExist(nullptr, "A", true, false), nullptr);
    // The path starts at A, the parent of b, so the result lies at A/B/C and not under a new root.
    Engine::GameObject* c = MonoSingleton::FindGameObject(b->Parent(), "B/C", true, false);
    EXPECT_EQ(c->Path(), "A/B/C");
}

}  // namespace
}  // namespace Pellimorne::Framework
