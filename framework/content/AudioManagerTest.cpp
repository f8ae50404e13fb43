// The audio module over the real asset system and the silent backend, on a fixed clock: ids and
// the unit cache, fades, passes and their events, pause, channels and their settings, the music's
// cross-fade, clip requests let go of, and failures.
#include "framework/content/AudioManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTestSupport.h"
#include "engine/tween/Tweens.h"
#include "framework/content/AssetsTestSupport.h"
#include "framework/content/FrameworkContentModules.h"
#include "framework/content/OnAudioClipStepFinishEventArgs.h"
#include "framework/core/EventManager.h"
#include "framework/core/FrameworkBoot.h"

namespace Pellimorne::Framework::Audio {
namespace {

using Engine::AudioSystem;
using Engine::HeardSound;

// The folder path itself also serves as a clip that does not exist, in the test of a missing clip.
const std::string kSound = "Assets/Res/AssetBundle/FolderBundle/Sound/";
const std::string kHalf = kSound + "Half.wav";  // 0.5 s
const std::string kOne = kSound + "One.wav";    // 1 s
const std::string kTwo = kSound + "Two.wav";    // 2 s

// Runs the framework with three clips of known length and the music and sound settings full on.
// The tests step it by hand, then compare what is being heard, the reference counts of the clips
// and the step events gathered in steps.
class AudioManagerTest : public vaxo::AssetsTest::Fixture {
protected:
    void SetUp() override {
        // Set first, because SDL reads the variable when it opens its audio.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Fixture::SetUp();
        Engine::TypeRegistry<PellimorneFrameworkModule>::Instance().Register<Event::EventManager>();
        FrameworkContentModules::Register();
        AudioSystem::RegisterTypes();
        AddBundle("folderbundle_sound", {{kHalf, "Audio", Engine::AudioTest::MakeWav(0.5f)},
                                         {kOne, "Audio", Engine::AudioTest::MakeWav(1.0f)},
                                         {kTwo, "Audio", Engine::AudioTest::MakeWav(2.0f)}});
        Start();
        // The bundle stays open, so that clips load in a frame.
        bundle = vaxo::Assets::LoadBundle("folderbundle_sound");
        FrameworkBoot::Event()->Subscribe(OnAudioClipStepFinishEventArgs::EventId(),
                                          Engine::MakeDelegate(this, &AudioManagerTest::OnStep));
        // Cast to the class itself, whose unit and cache counts are not all reachable through the
        // interface.
        audio = dynamic_cast<AudioManager*>(FrameworkBoot::GetModule<IAudioManager>());
        ASSERT_NE(audio, nullptr);
        Engine::GameObject* holder = Engine::GameObject::Create("[PELLIMORNE]");
        // The boot object gets a parent so that AudioRoot, made as its sibling, can be found under
        // a known path.
        boot = Engine::GameObject::Create("AppBoot", holder->GetTransform());
        audio->Init(boot->GetTransform());
        // The manager starts with both channels off and at volume 0, where no test could hear
        // anything.
        audio->SetBgmEnable(true);
        audio->SetSoundEnable(true);
        audio->SetBgmVolume(1);
        audio->SetSoundVolume(1);
    }
    void TearDown() override {
        // The delegate points at this fixture, so it must be taken off before the fixture dies,
        // unless the test has already shut the event module down.
        if (!shutDown)
            FrameworkBoot::Event()->Unsubscribe(
                OnAudioClipStepFinishEventArgs::EventId(),
                Engine::MakeDelegate(this, &AudioManagerTest::OnStep));
        Fixture::TearDown();
    }
    void OnStep(const std::any&, Event::AppEventArgs* e) {
        auto* step = static_cast<OnAudioClipStepFinishEventArgs*>(e);
        // The numbers are copied out, so steps does not depend on how long the event object lives.
        steps.push_back({step->EventType, step->LoopCount, step->MusicId});
    }

    // Frames of 0.05 s: the engine frame, then the module tick as the root object runs it.
    static void Run(float seconds) {
        // The added half rounds to the nearest frame, since a quotient such as 0.7 / 0.05 may land
        // just under 14 and would be cut to 13.
        const int frames = static_cast<int>(seconds / 0.05f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            // The engine step comes first because it sets the frame times that the module tick is
            // given.
            Engine::Player::Step(0.05f);
            FrameworkBoot::Update(Engine::Time::DeltaTime(), Engine::Time::UnscaledDeltaTime());
        }
    }
    // Past the cache preload (100 + 200 + 300 ms) and its last unit filed as free.
    void ReadyCache() { Run(0.7f); }
    // Runs frames until these sounds have their clips (the frame of the load included).
    void UntilLoaded(std::initializer_list<int32_t> ids) {
        // Gives up after 40 frames, 2 s of test time. The check comes before the frame, so clips
        // that are already there cost no time.
        for (int i = 0; i < 40; ++i) {
            bool all = true;
            for (int32_t id : ids) all = all && audio->GetUnit(id) && audio->GetUnit(id)->HasClip();
            if (all) return;
            Run(0.05f);
        }
        // Ends this helper but not the test that called it, whose later checks still run.
        FAIL() << "the clips did not load";
    }

    // The volume heard now from the clip of that name; -1 when it is not playing.
    static float Heard(const std::string& clip) {
        for (const auto& p : AudioSystem::NowPlaying())
            if (p.clip == clip) return p.volume;
        return -1;
    }
    static int Playing() { return static_cast<int>(AudioSystem::NowPlaying().size()); }
    // Zero and -1 differ: at 0 the request is still listed but nobody holds it, at -1 it is gone
    // from the list.
    static int32_t Refs(const std::string& path) {
        auto it = vaxo::Assets::AssetRequests.find(path);
        return it == vaxo::Assets::AssetRequests.end() ? -1 : it->second->refCount();
    }

    // The defaulted comparison lets whole lists of steps be compared at once.
    struct Step {
        int32_t eventType, loopCount, musicId;
        bool operator==(const Step&) const = default;
    };
    std::vector<Step> steps;
    std::shared_ptr<vaxo::BundleRequest> bundle;
    bool shutDown = false;
    AudioManager* audio = nullptr;
    Engine::GameObject* boot = nullptr;
};

TEST_F(AudioManagerTest, TheCacheReadiesThreeUnitsOverTimeBesideTheRootAndReusesTheirIds) {
    ASSERT_NE(audio->AudioRoot(), nullptr);
    EXPECT_EQ(audio->AudioRoot()->Parent(), boot->Parent()) << "a sibling of the root object";
    // No frame has run yet; the preload made this unit inside Init.
    EXPECT_EQ(audio->FiledCount(), 1u) << "the first unit at once";
    Run(0.1f);
    EXPECT_EQ(audio->FiledCount(), 2u) << "the second after 100 ms";
    // The second wait is 200 ms, so the third unit comes at 300 ms in all.
    Run(0.2f);
    EXPECT_EQ(audio->FiledCount(), 3u) << "the third 200 ms later";
    // Covers the last wait of 300 ms and the update that files the third unit as free.
    Run(0.4f);
    EXPECT_EQ(audio->FiledCount(), 3u) << "then no more";
    EXPECT_EQ(audio->FreeCacheCount(), 3u);

    // The first ids are the cached units'; then up to 6 cached units, then uncached ones.
    std::vector<int32_t> ids;
    // Plays 1 to 3 take the preloaded units, 4 to 6 make new cached ones, and 7 and 8 find the
    // cache full.
    for (int i = 0; i < 8; ++i) ids.push_back(audio->PlaySound(kHalf, false, -1, 0, 0));
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(audio->UsedCacheCount(), 6u);
    EXPECT_FALSE(audio->GetUnit(7)->IsCache);
    // Longer than the 0.5 s clip, with frames to spare for recycling.
    Run(0.7f);
    EXPECT_EQ(Playing(), 0);
    EXPECT_EQ(audio->FreeCacheCount(), 6u);
    EXPECT_EQ(audio->FiledCount(), 6u) << "uncached units went back to the pool with their ids";
    // The sounds ended together and Update walks the ids in ascending order, so unit 1 was freed
    // first and stands at the front.
    EXPECT_EQ(audio->PlaySound(kHalf, false, -1, 0, 0), 1) << "a cached unit keeps its id";
    EXPECT_EQ(audio->PlaySound(kHalf, false, -1, 0, 0), 2);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(AudioManagerTest, FadesLongerThanTheClipAreShortened) {
    struct Case {
        float fadeIn, fadeOut, wantIn, wantOut;
    };
    // All against a clip of 2 s. In the first row 3 s becomes 1.5, which leaves 0.5, and half of
    // that is 0.25. In the third, 1 s in leaves 1 s, too short for 1.5 s out, so the fade-out
    // becomes 0.5.
    const Case cases[] = {
        {3, 1, 1.5f, 0.25f},       // fade-in halved, fade-out half of the rest
        {0.5f, 0.5f, 0.5f, 0.5f},  // both fit
        {1, 1.5f, 1, 0.5f},        // fade-out overlapping the fade-in
        {-1, -2, 0, 0},            // negative fades are none
    };
    ReadyCache();
    for (const auto& c : cases) {
        const int32_t id = audio->PlaySound(kTwo, false, -1, c.fadeIn, c.fadeOut);
        // The fades are fitted to the length of the clip, so they are read once it is there.
        UntilLoaded({id});
        const AudioUnit* unit = audio->GetUnit(id);
        ASSERT_NE(unit, nullptr);
        EXPECT_FLOAT_EQ(unit->FadeInTime(), c.wantIn) << c.fadeIn << "/" << c.fadeOut;
        EXPECT_FLOAT_EQ(unit->FadeOutTime(), c.wantOut) << c.fadeIn << "/" << c.fadeOut;
        EXPECT_FLOAT_EQ(unit->AudioLength(), 2.0f);
        // No update runs before the next play, so the next case gets a different unit even while
        // this one fades.
        audio->Stop(id);
    }
}

TEST_F(AudioManagerTest, AFadeInRisesToTheVolumeAndTheEndFadesOut) {
    ReadyCache();
    // Set before the play, so that the fade-in climbs to 0.8 rather than 1.
    audio->SetSoundVolume(0.8f);
    UntilLoaded({audio->PlaySound(kTwo, false, -1, 1, 0.5f)});  // starts silent
    EXPECT_NEAR(Heard("Two"), 0, 0.05f);
    // Half of the 1 s fade gives half of 0.8. A frame moves the volume by 0.04, which the
    // tolerance of 0.06 allows for.
    Run(0.5f);
    EXPECT_NEAR(Heard("Two"), 0.4f, 0.06f) << "half way up";
    // 1.1 s in: the fade-in is over and the end fade, from 1.5 s on, has not begun.
    Run(0.6f);
    EXPECT_NEAR(Heard("Two"), 0.8f, 1e-4f) << "at the volume";
    Run(0.65f);  // 1.75 s in: half way through the end fade
    EXPECT_NEAR(Heard("Two"), 0.4f, 0.1f);
    // 2.15 s in, past the end of the clip.
    Run(0.4f);
    EXPECT_EQ(Heard("Two"), -1) << "over";
}

TEST_F(AudioManagerTest, ALoopingSoundReportsEveryPassUntilStopped) {
    ReadyCache();
    std::vector<int32_t> counts;
    const int32_t id = audio->PlaySound(kHalf, true, 7, 0, 0);
    // Set before the clip has loaded, so that the first pass is counted too.
    audio->SetStepFinish(id, [&](int32_t n) { counts.push_back(n); });
    bool stopCalled = false;
    audio->SetStopFinish(id, [&](int32_t) { stopCalled = true; });
    UntilLoaded({id});
    Run(1.55f);  // three passes, and their events delivered
    EXPECT_EQ(counts, (std::vector<int32_t>{1, 2, 3}));
    // The event carries the 7 given to PlaySound and counts passes from 0, while the callback
    // counts them from 1.
    EXPECT_EQ(steps, (std::vector<Step>{{7, 0, id}, {7, 1, id}, {7, 2, id}}));
    EXPECT_EQ(Heard("Half"), 1);
    EXPECT_TRUE(audio->Stop(id));
    Run(0.1f);
    EXPECT_EQ(Heard("Half"), -1);
    EXPECT_FALSE(stopCalled) << "the stop callback is for sounds that end by themselves";
    EXPECT_EQ(Refs(kHalf), 0) << "the stop let go of the clip";
}

TEST_F(AudioManagerTest, PausedSoundsHoldTheirPlaceAndPauseAgainAfterAResume) {
    ReadyCache();
    const int32_t id = audio->PlaySound(kOne, false, -1, 0, 0);
    UntilLoaded({id});
    Run(0.3f);
    const float before = audio->GetUnit(id)->PlayTime();
    EXPECT_TRUE(audio->Pause(id));
    // Longer than what is left of the clip, so a clock that ran on would have ended the sound.
    Run(2.0f);
    EXPECT_FLOAT_EQ(audio->GetUnit(id)->PlayTime(), before);
    EXPECT_EQ(Heard("One"), -1);
    EXPECT_TRUE(audio->Resume(id));
    // Brings the time played to 0.5 s of the 1 s clip.
    Run(0.2f);
    EXPECT_EQ(Heard("One"), 1);
    EXPECT_TRUE(audio->Pause(id));
    Run(1.0f);
    EXPECT_EQ(Heard("One"), -1) << "paused again";
    EXPECT_TRUE(audio->GetUnit(id)->IsPaused());
    audio->Resume(id);
    Run(0.6f);
    EXPECT_EQ(Heard("One"), -1) << "0.5 s were left; then it ended";
    EXPECT_FALSE(audio->GetUnit(id)->HasClip()) << "and its cached unit was reset";
}

TEST_F(AudioManagerTest, ASoundPausedWhileItsClipLoadsWaitsForItsResume) {
    ReadyCache();
    const int32_t id = audio->PlaySound(kOne, false, -1, 0, 0);
    // No frame has run since the play, so the clip cannot have loaded yet.
    audio->Pause(id);
    UntilLoaded({id});
    // With the clip there, half a second passes and the play time must still be 0.
    Run(0.5f);
    EXPECT_EQ(Heard("One"), -1);
    EXPECT_EQ(audio->GetUnit(id)->PlayTime(), 0);
    audio->Resume(id);
    Run(0.1f);
    EXPECT_EQ(Heard("One"), 1);
}

TEST_F(AudioManagerTest, SoundSettingsReachTheSoundsButNotTheMusicOrTheOtherSounds) {
    ReadyCache();
    audio->SetSoundVolume(0.5f);
    // One sound on each channel, each with its own clip so that Heard can tell them apart.
    UntilLoaded({audio->PlayBgm(kTwo, true, -1, 0, 0), audio->PlaySound(kOne, true, -1, 0, 0),
                 audio->PlayOtherSound(kHalf, true, -1, 0, 0)});
    EXPECT_EQ(Heard("Two"), 1);
    EXPECT_EQ(Heard("One"), 0.5f);
    EXPECT_EQ(Heard("Half"), 1);

    audio->SetSoundVolume(0.2f);
    // No frame runs in between: a setting reaches the sounds within the call.
    EXPECT_EQ(Heard("One"), 0.2f);
    audio->SetSoundEnable(false);
    EXPECT_EQ(Heard("One"), 0) << "silent, still playing";
    EXPECT_EQ(Heard("Two"), 1);
    EXPECT_EQ(Heard("Half"), 1);
    // As long as the clip itself, so playback crosses into the next pass.
    Run(1.0f);  // a new pass of a disabled sound stays silent
    EXPECT_EQ(Heard("One"), 0);
    audio->SetSoundEnable(true);
    EXPECT_EQ(Heard("One"), 0.2f) << "back at the volume set while it was off";
    EXPECT_FALSE(audio->GetSoundEnable() == false);
    EXPECT_EQ(audio->GetSoundVolume(), 0.2f);
}

TEST_F(AudioManagerTest, MusicSettingsHoldAcrossPassesAndWhileMuted) {
    ReadyCache();
    const int32_t id = audio->PlayBgm(kHalf, true, -1, 0, 0);
    UntilLoaded({id});
    audio->SetBgmVolume(0.3f);
    EXPECT_EQ(Heard("Half"), 0.3f);
    // Outlasts the 0.5 s clip by two frames.
    Run(0.6f);  // a new pass begins
    EXPECT_EQ(Heard("Half"), 0.3f) << "the new pass keeps the music volume";
    audio->SetBgmEnable(false);
    EXPECT_EQ(Heard("Half"), 0);
    // Changed while muted: it must stay unheard now and come back when the music is enabled.
    audio->SetBgmVolume(0.6f);
    EXPECT_EQ(Heard("Half"), 0) << "a volume change does not unmute the music";
    audio->SetBgmEnable(true);
    EXPECT_EQ(Heard("Half"), 0.6f);
    // Other than SetBgmVolume, this leaves the target at 0.6, as the last check shows.
    EXPECT_TRUE(audio->SetVolume(id, 0.1f));
    EXPECT_EQ(Heard("Half"), 0.1f) << "a per-sound volume writes the source only";
    EXPECT_EQ(audio->GetUnit(id)->TargetVolume(), 0.6f);
}

TEST_F(AudioManagerTest, SettingsChangedWhileNothingPlaysApplyToLaterPlays) {
    ReadyCache();
    // No sound or music is active to be changed; the manager stores the values and hands them to
    // the plays below.
    audio->SetSoundEnable(false);
    audio->SetBgmVolume(0.4f);
    UntilLoaded({audio->PlaySound(kOne, false, -1, 0, 0), audio->PlayBgm(kTwo, false, -1, 0, 0)});
    EXPECT_EQ(Heard("One"), 0);
    EXPECT_EQ(Heard("Two"), 0.4f);
}

TEST_F(AudioManagerTest, NewMusicCrossFadesWithTheOld) {
    ReadyCache();
    const int32_t first = audio->PlayBgm(kTwo, true, -1, 0.2f, 0.5f);
    UntilLoaded({first});
    Run(0.5f);
    EXPECT_EQ(Heard("Two"), 1);
    // Stops the first music, which begins its 0.5 s fade-out, and loads the second, which rises
    // over 0.5 s once its clip is there.
    const int32_t second = audio->PlayBgm(kOne, true, -1, 0.5f, 0.5f);
    EXPECT_NE(second, first);
    UntilLoaded({second});
    // About the middle of both fades. The bounds are wide because the old music was already fading
    // while the new clip loaded.
    Run(0.25f);
    const float oldVolume = Heard("Two"), newVolume = Heard("One");
    EXPECT_GT(oldVolume, 0.2f);
    EXPECT_LT(oldVolume, 0.8f);
    EXPECT_GT(newVolume, 0.2f);
    EXPECT_LT(newVolume, 0.8f);
    // 0.6 s after the new clip loaded, so both fades are complete.
    Run(0.35f);
    EXPECT_EQ(Heard("Two"), -1) << "the old music faded out over its 0.5 s and stopped";
    EXPECT_EQ(Heard("One"), 1);
    audio->SetBgmVolume(0.5f);
    EXPECT_EQ(Heard("One"), 0.5f) << "the new music is the one the settings reach";
}

TEST_F(AudioManagerTest, MusicStillLoadingIsReplacedNotPlayedBeside) {
    ReadyCache();
    audio->PlayBgm(kTwo, true, -1, 0, 0);
    // Played with no frame in between, so the first music is still loading and has no clip to stop
    // or fade.
    UntilLoaded({audio->PlayBgm(kOne, true, -1, 0, 0)});
    Run(0.1f);
    EXPECT_EQ(Heard("Two"), -1);
    EXPECT_EQ(Heard("One"), 1);
    EXPECT_EQ(Refs(kTwo), 0) << "the abandoned load let go of its clip";
}

TEST_F(AudioManagerTest, UnknownIdsAnswerFalseAndChangeNothing) {
    ReadyCache();
    const int32_t id = audio->PlaySound(kOne, true, -1, 0, 0);
    UntilLoaded({id});
    // Far above the few ids given out by then.
    const int32_t unknown = 99;
    EXPECT_FALSE(audio->Resume(unknown));
    EXPECT_FALSE(audio->Pause(unknown));
    EXPECT_FALSE(audio->Stop(unknown));
    EXPECT_FALSE(audio->SetVolume(unknown, 0));
    EXPECT_FALSE(audio->SetPitch(unknown, 2));
    // These setters give no answer, so the test is that they do no harm.
    audio->SetStepFinish(unknown, [](int32_t) {});
    audio->SetFadeOutTime(unknown, 3);
    EXPECT_EQ(audio->GetAudioSource(unknown), nullptr);
    EXPECT_NE(audio->GetAudioSource(id), nullptr);
    EXPECT_EQ(Heard("One"), 1);
}

TEST_F(AudioManagerTest, ASoundThatEndsByItselfLetsGoOfItsClip) {
    ReadyCache();
    bool ended = false;
    const int32_t id = audio->PlaySound(kHalf, false, -1, 0, 0);
    // The clip plays through once, so the count must be 1.
    audio->SetStopFinish(id, [&](int32_t count) { ended = count == 1; });
    UntilLoaded({id});
    EXPECT_EQ(Refs(kHalf), 1);
    Run(0.6f);
    EXPECT_TRUE(ended);
    EXPECT_EQ(Refs(kHalf), 0);
    // At 0 the clip is merely unheld; this call and the frames after it take it out of the list.
    vaxo::Assets::RemoveUnusedAssets();
    Run(0.1f);
    EXPECT_EQ(Refs(kHalf), -1) << "unloaded once nobody holds it";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(AudioManagerTest, LoweringTheCacheSizeDoesNotFileAPooledUnitTwice) {
    ReadyCache();
    // The three preloaded units are free, so all of them go to the pool and ids 1 to 3 leave the
    // map.
    audio->SetCacheCount(0);
    EXPECT_EQ(audio->FreeCacheCount(), 0u);
    EXPECT_EQ(audio->FiledCount(), 0u) << "the pooled units' ids went with them";
    std::vector<int32_t> ids;
    for (int i = 0; i < 3; ++i) ids.push_back(audio->PlaySound(kHalf, false, -1, 0, 0));
    // The pool may hand out the same objects again, but ids are counted onward and not reused.
    EXPECT_EQ(ids, (std::vector<int32_t>{4, 5, 6}));
    EXPECT_EQ(audio->FiledCount(), 3u);
    // The sounds end in here and their uncached units go back to the pool; a unit filed under two
    // ids would go back twice.
    EXPECT_NO_THROW(Run(0.7f)) << "each unit released once";
    EXPECT_EQ(audio->FiledCount(), 0u);
    EXPECT_EQ(audio->PlaySound(kHalf, false, -1, 0, 0), 7);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(AudioManagerTest, AMissingClipIsLoggedPlaysNothingAndEnds) {
    ReadyCache();
    // No pass count can be -1, so the 0 checked below proves that the callback ran.
    int32_t stopped = -1;
    const int32_t id = audio->PlaySound(kSound, false, -1, 0, 0);  // a missing row's path
    audio->SetStopFinish(id, [&](int32_t count) { stopped = count; });
    Run(0.2f);
    EXPECT_TRUE(Logged("加载失败：" + kSound + "(")) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(Playing(), 0);
    // Empty, so not even a start of playback was recorded.
    EXPECT_TRUE(AudioSystem::Heard().empty());
    EXPECT_EQ(stopped, 0);
    EXPECT_EQ(audio->UsedCacheCount(), 0u) << "its unit is free again";
}

TEST_F(AudioManagerTest, AStopWhileTheClipLoadsKeepsItSilent) {
    ReadyCache();
    // Units 1 and 2 are dropped from the front of the free list, which leaves unit 3 for both
    // plays.
    audio->SetCacheCount(1);  // one cached unit, played again below
    const int32_t id = audio->PlaySound(kOne, false, -1, 0, 0.5f);
    // There is no clip to fade yet, so the fade-out of 0.5 s must not keep the sound waiting to
    // play.
    EXPECT_TRUE(audio->Stop(id));
    Run(0.2f);
    EXPECT_TRUE(AudioSystem::Heard().empty());
    EXPECT_EQ(Refs(kOne), 0);
    // The same unit plays the next sound, unharmed by the late load.
    EXPECT_EQ(audio->PlaySound(kHalf, false, -1, 0, 0), id);
    UntilLoaded({id});
    EXPECT_EQ(Heard("Half"), 1);
    EXPECT_EQ(Heard("One"), -1);
}

TEST_F(AudioManagerTest, AStopWithAFadeOutFadesFirst) {
    ReadyCache();
    const int32_t id = audio->PlaySound(kTwo, false, -1, 0, 0.4f);
    UntilLoaded({id});
    Run(0.3f);
    audio->Stop(id);
    // Half of the 0.4 s fade, so half of the volume of 1.
    Run(0.2f);
    EXPECT_NEAR(Heard("Two"), 0.5f, 0.1f);
    // 0.5 s after the stop, when the fade is over.
    Run(0.3f);
    EXPECT_EQ(Heard("Two"), -1);
    EXPECT_EQ(AudioSystem::Heard().back().kind, HeardSound::Kind::Stop);
}

TEST_F(AudioManagerTest, PlayTimeFollowsWhatIsHeardWhenTheGameIsPausedOrSlowed) {
    ReadyCache();
    // A paused, a slowed and a doubled game; the module tick is also given the unscaled time,
    // which these do not touch.
    for (float scale : {0.0f, 0.5f, 2.0f}) {
        Engine::Time::SetTimeScale(scale);
        bool ended = false;
        const int32_t id = audio->PlaySound(kHalf, false, -1, 0, 0);
        audio->SetStopFinish(id, [&](int32_t) { ended = true; });
        UntilLoaded({id});
        // Short of the 0.5 s clip at real speed, though at scale 2 a game clock would have counted
        // 0.8 s.
        Run(0.4f);
        EXPECT_FALSE(ended) << scale;
        // 0.55 s in all, just past the end; at scale 0 a game clock would not have moved.
        Run(0.15f);
        EXPECT_TRUE(ended) << "at time scale " << scale << " the clip still lasts 0.5 s";
        EXPECT_EQ(Heard("Half"), -1) << scale;
    }
}

TEST_F(AudioManagerTest, APreloadKeepsTheClipLoadedUntilItIsReleased) {
    std::vector<std::pair<std::string, bool>> done;
    auto record = [&](const std::string& name, bool loaded) { done.push_back({name, loaded}); };
    audio->PreLoadAudioAsset(kOne, record);
    // A clip that is not in the bundle must still report, with false.
    audio->PreLoadAudioAsset(kSound + "Nothing.wav", record);
    Run(0.2f);
    // The two loads may finish in either order, so the results are sorted by name before they are
    // compared.
    std::sort(done.begin(), done.end());
    EXPECT_EQ(done, (std::vector<std::pair<std::string, bool>>{{kSound + "Nothing.wav", false},
                                                               {kOne, true}}));
    EXPECT_EQ(Refs(kOne), 1) << "held by the preload";
    const int32_t id = audio->PlaySound(kOne, false, -1, 0, 0);
    UntilLoaded({id});
    // The sound gives up its own reference at the end, which leaves the one of the preload.
    Run(1.1f);  // played and ended
    EXPECT_EQ(Refs(kOne), 1) << "still held";
    audio->ReleaseAudioAsset(kOne);
    // The release acts when its own load completes, so it is given frames to do so.
    Run(0.1f);
    EXPECT_EQ(Refs(kOne), 0) << "exactly the one preload undone";
    // One unload too many would have taken the count below zero and been logged.
    EXPECT_FALSE(Logged("refCount < 0"));
}

TEST_F(AudioManagerTest, ShutdownSilencesEverythingAndRemovesTheAudioRoot) {
    ReadyCache();
    UntilLoaded({audio->PlayBgm(kTwo, true, -1, 0, 0), audio->PlaySound(kOne, true, -1, 0, 0)});
    ASSERT_EQ(Playing(), 2);
    FrameworkBoot::Shutdown();
    // Tells TearDown that the event module is gone.
    shutDown = true;
    // Checked before any further frame, so the silence comes from the shutdown itself and not from
    // the later removal of the root.
    EXPECT_EQ(Playing(), 0);
    // The root is looked for after a step, which gives its destruction a frame to take effect.
    Engine::Player::Step(0.05f);
    EXPECT_EQ(Engine::GameObject::Find("[PELLIMORNE]/AudioRoot"), nullptr);
    EXPECT_EQ(Refs(kTwo), 0);
}

}  // namespace
}  // namespace Pellimorne::Framework::Audio
