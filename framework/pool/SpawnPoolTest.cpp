/*
 * Drives a pool group through spawning, despawning, adoption and destruction, checking the
 * instances' state together with the errors the pool logs. Tests share one fixture that supplies a
 * template and a pool, and a derived fixture adds a working audio system with a short clip.
 * Anything that depends on time is stepped by explicit frames, so delayed, sound and particle
 * despawns are checked once before and once after they fall due. Misuse shows up in two ways: a
 * spawn by unknown name throws, while bad despawns and adoptions are logged and read back from
 * errors.
 */
#include "framework/pool/SpawnPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "engine/SceneManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "framework/core/PellimorneFrameworkException.h"
#include "framework/pool/PoolTestSupport.h"
#include "framework/pool/PreRuntimePoolItem.h"

namespace Gorsewick::Testing {
namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Ref;
using Engine::Transform;
using Engine::Vector3;
using Pellimorne::Framework::PellimorneFrameworkException;

// The template starts out unknown to the pool. The first Spawn registers it with default settings,
// so a test that needs other settings has to call CreatePrefabPool before spawning, because
// registering the same template twice throws.
class SpawnPoolTest : public PoolTest {
protected:
    void SetUp() override {
        PoolTest::SetUp();
        tpl = MakeTemplate("Bullet");
        pool = MakePool("Effects");
    }
    GameObject* tpl = nullptr;
    SpawnPool* pool = nullptr;
};

TEST_F(SpawnPoolTest, SpawningANewTemplateCreatesItsPoolWithOnePreloadedInstance) {
    Transform* inst = pool->Spawn(tpl);
    ASSERT_NE(inst, nullptr);
    EXPECT_TRUE(inst->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(inst->GetGameObject()->Name(), "Bullet(Clone)001");
    EXPECT_TRUE(pool->HasPrefabPool("Bullet"));
    EXPECT_EQ(pool->GetPrefab("Bullet"), tpl->GetTransform());
    EXPECT_EQ(pool->GetPrefab(inst), tpl->GetTransform());
    EXPECT_EQ(pool->GetPrefab(inst->GetGameObject()), tpl);
    std::shared_ptr<PrefabPool> prefabPool = pool->GetPrefabPool(tpl);
    ASSERT_NE(prefabPool, nullptr);
    // A total of one shows that the spawn handed out the preloaded instance and did not make a
    // second one beside it.
    EXPECT_EQ(prefabPool->totalCount(), 1);
    EXPECT_EQ(pool->prefabPools().at("Bullet"), prefabPool);
    EXPECT_EQ(pool->Count(), 1);
    EXPECT_EQ(pool->ToString(), "Bullet(Clone)001");
    // Preloading leaves no message behind: the component hears only of the real spawn.
    EXPECT_EQ(Probe(inst)->received, (std::vector<std::string>{"OnSpawned"}));
}

TEST_F(SpawnPoolTest, DespawnErrorsAreLoggedAndChangeNothing) {
    Transform* inst = pool->Spawn(tpl);
    pool->Despawn(inst);
    // Checked before the misuse starts, so that both errors compared below must come from the two
    // bad calls.
    ASSERT_TRUE(errors.empty());

    pool->Despawn(inst);
    GameObject* stranger = GameObject::Create("Stranger");
    pool->Despawn(stranger->GetTransform());
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "SpawnPool Effects: Bullet(Clone)001 has already been despawned. You "
                          "cannot despawn something more than once!",
                          "SpawnPool Effects: Stranger not found in SpawnPool"}));
    EXPECT_EQ(pool->GetPrefabPool(tpl)->despawned().size(), 1u);
    // The two messages are one OnSpawned and one OnDespawned; the rejected second despawn sends
    // nothing.
    EXPECT_EQ(Probe(inst)->received.size(), 2u);  // one OnDespawned only
    EXPECT_EQ(stranger->GetTransform()->Parent(), nullptr);
}

TEST_F(SpawnPoolTest, SpawningAnUnknownNameRaisesWithTheKnownNames) {
    pool->Spawn(tpl);
    try {
        pool->Spawn("Missile");
        FAIL() << "an unknown template name raises";
    } catch (const PellimorneFrameworkException& e) {
        EXPECT_STREQ(e.what(), "A Prefab with the name 'Missile' not found. \nPrefabs=[Bullet]");
    }
    // Indexing the dictionary with an unknown name throws too, unlike a std::map, which would add
    // an entry.
    EXPECT_THROW(pool->prefabs["Missile"], PellimorneFrameworkException);
}

TEST_F(SpawnPoolTest, ParentAndPlacement) {
    GameObject* holder = GameObject::Create("Holder");
    holder->GetTransform()->SetPosition(Vector3{10, 0, 0});
    pool->GetTransform()->SetPosition(Vector3{0, 5, 0});

    // A new instance without a position appears at the group; with a parent it goes there.
    auto prefabPool = std::make_shared<PrefabPool>(tpl->GetTransform());
    // With the default preload the first spawn would reuse a waiting instance, which is placed at
    // (0, 0, 0) and not at the group. Zero forces a new one.
    prefabPool->preloadAmount = 0;
    pool->CreatePrefabPool(prefabPool);
    Transform* atGroup = pool->Spawn(tpl);
    EXPECT_EQ(atGroup->Position(), (Vector3{0, 5, 0}));
    Transform* held = pool->Spawn(tpl, holder->GetTransform());
    EXPECT_EQ(held->Parent(), holder->GetTransform());

    // A despawn under a parent still ends under the template's container.
    pool->Despawn(held, holder->GetTransform());
    EXPECT_EQ(held->Parent(), pool->GetPrefabPool(tpl)->RootContainer.Get());

    // A reused instance is placed where asked.
    Transform* moved = pool->Spawn(tpl, Vector3{1, 2, 3}, Quaternion::Identity());
    // The first instance is still out, so the one just despawned is the only one waiting and must
    // be the one returned.
    EXPECT_EQ(moved, held);
    EXPECT_EQ(moved->Position(), (Vector3{1, 2, 3}));
}

// Each template is spawned and despawned once first, so that the spawn under the holder reuses an
// instance and has to reparent it. The holder stands at x = 10. An ordinary transform keeps its
// world position (0, 0, 0), which is local (-10, 0, 0) under the holder, while a rectangle keeps
// its local (0, 0, 0) and so moves along with the holder.
TEST_F(SpawnPoolTest, UIRectanglesKeepTheirLocalPlacementWhenReparented) {
    GameObject* uiTemplate = MakeTemplate("Panel");
    uiTemplate->ReplaceTransform(std::make_unique<RectTransform>());
    GameObject* holder = GameObject::Create("Holder");
    holder->GetTransform()->SetPosition(Vector3{10, 0, 0});

    struct Case {
        GameObject* prefab;
        Vector3 local;
    };
    for (const Case& c : {Case{tpl, Vector3{-10, 0, 0}}, Case{uiTemplate, Vector3{}}}) {
        SCOPED_TRACE(c.prefab->Name());
        Transform* inst = pool->Spawn(c.prefab, Vector3{}, Quaternion::Identity());
        inst->SetPosition(Vector3{});
        pool->Despawn(inst);
        inst = pool->Spawn(c.prefab, holder->GetTransform());
        EXPECT_EQ(inst->LocalPosition(), c.local);
    }
}

TEST_F(SpawnPoolTest, DelayedDespawnWaitsScaledTimeAndSkipsDeactivatedInstances) {
    Transform* kept = pool->Spawn(tpl);
    Transform* hidden = pool->Spawn(tpl);
    pool->Despawn(kept, 0.5f);
    pool->Despawn(hidden, 0.5f);
    // Deactivating cancels the pending despawn but does not return the instance: it still counts
    // as spawned afterwards, and no error is logged.
    hidden->GetGameObject()->SetActive(false);

    // The frame counts lie on either side of the half second: still spawned after four frames,
    // gone after six.
    Frames(4);
    EXPECT_TRUE(pool->IsSpawned(kept));
    Frames(2);
    EXPECT_FALSE(pool->IsSpawned(kept));
    EXPECT_TRUE(pool->IsSpawned(hidden));
    EXPECT_TRUE(errors.empty());
}

TEST_F(SpawnPoolTest, DespawnAllReturnsEveryInstance) {
    std::vector<Transform*> made;
    // The default preload covers only the first of the three; the other two are made on demand,
    // and all three end up waiting.
    for (int i = 0; i < 3; ++i) made.push_back(pool->Spawn(tpl));
    pool->DespawnAll();
    EXPECT_EQ(pool->Count(), 0);
    EXPECT_EQ(pool->GetPrefabPool(tpl)->despawned().size(), 3u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SpawnPoolTest, ConfiguredTemplatePoolsAreCreatedWhenThePoolWakes) {
    auto configured = std::make_shared<PrefabPool>();
    configured->prefab = tpl->GetTransform();
    configured->preloadAmount = 3;
    auto component = std::make_unique<SpawnPool>();
    // The options must be set before AddComponent, since the pool reads them when it wakes. The
    // first entry has no template and is passed over, leaving one registered template. With
    // poolName unset, the pool registers under its object's name.
    component->_perPrefabPoolOptions = {std::make_shared<PrefabPool>(), configured};
    GameObject* owner = GameObject::Create("Bullets");
    auto* configuredPool = static_cast<SpawnPool*>(owner->AddComponent(std::move(component)));

    EXPECT_EQ(PoolManager::Pools()["Bullets"], configuredPool);
    EXPECT_EQ(configured->prefabGO.Get(), tpl);
    EXPECT_EQ(configured->totalCount(), 3);
    EXPECT_EQ(configuredPool->prefabs.Count(), 1);
}

TEST_F(SpawnPoolTest, DestroyedPoolLeavesTheRegistryAndTakesItsInstances) {
    // Held as Ref because the instances are gone by the time they are checked: a Ref then tests
    // false, where a raw pointer would dangle. One instance stays spawned and one waits, so both
    // states are covered.
    Ref<Transform> spawned = pool->Spawn(tpl);
    Ref<Transform> waiting = pool->Spawn(tpl);
    pool->Despawn(waiting.Get());
    Engine::DestroyImmediate(pool->GetGameObject());
    Frame();
    EXPECT_FALSE(PoolManager::Pools().ContainsKey("Effects"));
    EXPECT_FALSE(spawned || waiting);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SpawnPoolTest, PreRuntimeItemsJoinTheirPoolAtTheirFirstFrame) {
    pool->CreatePrefabPool(std::make_shared<PrefabPool>(tpl->GetTransform()));
    auto addItem = [](const std::string& name, const std::string& poolName) {
        GameObject* g = GameObject::Create(name);
        auto* item = g->AddComponent<PreRuntimePoolItem>();
        // These fields are filled in after AddComponent, which works because the item joins its
        // pool only at its first frame.
        item->poolName = poolName;
        item->prefabName = "Bullet";
        item->despawnOnStart = true;
        return g;
    };
    GameObject* placed = addItem("Placed", "Effects");
    GameObject* lost = addItem("Lost", "Nowhere");
    Frame();

    auto prefabPool = pool->GetPrefabPool(tpl);
    EXPECT_TRUE(prefabPool->Contains(placed->GetTransform()));
    EXPECT_FALSE(placed->ActiveSelf());
    // CreatePrefabPool has already preloaded instance 001, so the adopted object gets the next
    // number.
    EXPECT_EQ(placed->Name(), "Placed002");
    EXPECT_EQ(placed->GetTransform()->Parent(), prefabPool->RootContainer.Get());
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 can match only at the start, so this compares a prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(errors[0].rfind("PreRuntimePoolItem Error ('Lost'): No pool with the name "
                              "'Nowhere' exists! Create one using the PoolManager Inspector "
                              "interface or PoolManager.CreatePool().",
                              0),
              0u);
    // Without a pool the item stays as it was, even though despawnOnStart is set.
    EXPECT_TRUE(lost->ActiveSelf());
}

// Unlike spawning by an unknown name, adopting for one does not throw; the object is left out of
// the spawned list.
TEST_F(SpawnPoolTest, AddingForAnUnknownTemplateIsLogged) {
    GameObject* g = GameObject::Create("Odd");
    pool->Add(g->GetTransform(), "Missile", false, true);
    EXPECT_EQ(errors,
              (std::vector<std::string>{"SpawnPool Effects: PrefabPool Missile not found."}));
    EXPECT_EQ(pool->Count(), 0);
}

// A silent mono 16-bit WAV file of the given length.
std::string SilentWav(float seconds, uint32_t rate = 8000) {
    // Two bytes per sample: 0.3 s at 8000 Hz is 2400 samples, or 4800 bytes.
    const uint32_t dataBytes = static_cast<uint32_t>(seconds * rate) * 2;
    std::string w = "RIFF";
    // Appends the low bytes of v, least significant first, as WAV requires: 4836 in four bytes
    // becomes E4 12 00 00.
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) w.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    // The RIFF size leaves out its own first eight bytes, so it is the remaining 36 header bytes
    // plus the data.
    put(36 + dataBytes, 4);
    w += "WAVEfmt ";
    // In order: format chunk size, PCM, one channel, sample rate, bytes per second, bytes per
    // sample frame, bits per sample.
    for (auto [v, n] :
         {std::pair{16u, 4}, {1u, 2}, {1u, 2}, {rate, 4}, {rate * 2, 4}, {2u, 2}, {16u, 2}})
        put(v, n);
    w += "data";
    put(dataBytes, 4);
    return w + std::string(dataBytes, '\0');
}

class SpawnPoolSoundTest : public SpawnPoolTest {
protected:
    void SetUp() override {
        // Set before the audio system opens, so that SDL picks its dummy driver and the tests run
        // without a sound device.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SpawnPoolTest::SetUp();
        ASSERT_TRUE(Engine::AudioSystem::Open());
        clip = Engine::AudioClip::LoadFromMemory(SilentWav(0.3f), "blip");
        ASSERT_TRUE(clip);
        prefab = MakeTemplate("Blip")->AddComponent<Engine::AudioSource>();
        prefab->SetClip(clip);
    }
    void TearDown() override {
        // Scenes go first, so that the sources using the clip are gone before the clip is released
        // and the audio system closed.
        Engine::SceneManager::UnloadAll();
        clip.reset();
        Engine::AudioSystem::Close();
        SpawnPoolTest::TearDown();
    }
    std::shared_ptr<Engine::AudioClip> clip;
    Engine::AudioSource* prefab = nullptr;
};

TEST_F(SpawnPoolSoundTest, SoundInstancesDespawnWhenTheirSoundEnds) {
    Engine::AudioSource* sound = pool->Spawn(prefab);
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->IsPlaying());
    // The clip lasts 0.3 s: two frames fall short of its end, and five are past it.
    Frames(2);
    EXPECT_TRUE(pool->IsSpawned(sound->GetTransform()));
    Frames(3);
    EXPECT_FALSE(pool->IsSpawned(sound->GetTransform()));
    EXPECT_FALSE(sound->GetGameObject()->ActiveSelf());
}

TEST_F(SpawnPoolSoundTest, DeactivatedSoundInstancesAreStoppedAndLeftAlone) {
    Engine::AudioSource* sound = pool->Spawn(prefab);
    sound->GetGameObject()->SetActive(false);
    // As many frames as the test above needs for its despawn, so an instance still spawned here
    // was left alone on purpose.
    Frames(5);
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_TRUE(pool->IsSpawned(sound->GetTransform()));
}

// A stand-in for the particle seam.
class FakeParticles : public Engine::Behaviour, public IPooledParticleSystem {
    PELLI_COMPONENT(FakeParticles, "Tests.FakeParticles")
public:
    bool alive = true;
    bool cleared = false;
    float StartDelayConstantMax() const override { return 0.25f; }
    bool IsAlive(bool) const override { return alive; }
    void Clear(bool) override { cleared = true; }
};

TEST_F(SpawnPoolTest, ParticleInstancesDespawnOnceTheirParticlesDied) {
    auto* prefab = MakeTemplate("Spark")->AddComponent<FakeParticles>();
    FakeParticles* particles = pool->Spawn(prefab, Vector3{}, Quaternion::Identity());
    ASSERT_NE(particles, nullptr);
    Frames(8);  // past the start delay and the extra quarter second
    // The delay alone does not end the instance; it stays out for as long as its particles report
    // being alive.
    EXPECT_TRUE(pool->IsSpawned(particles->GetTransform()));
    particles->alive = false;
    Frame();
    EXPECT_FALSE(pool->IsSpawned(particles->GetTransform()));
    EXPECT_TRUE(particles->cleared);
}

}  // namespace
}  // namespace Gorsewick::Testing
