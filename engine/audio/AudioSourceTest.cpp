/*
 * Runs audio sources on the silent backend, where frames of a fixed 0.1 s move the clocks, so
 * clips end at predictable times without a sound device. The fixture opens the backend and gives
 * one source a clip of 1 s; the tests then play, step frames and look at the source or at
 * AudioSystem's record. Later tests cover resetting the engine context, bytes that can't be
 * decoded and type registration.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/EngineContext.h"
#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/SceneManager.h"
#include "engine/SceneSerializer.h"
#include "engine/Time.h"
#include "engine/assets/AssetDecoder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTestSupport.h"

namespace Engine {
namespace {

using AudioTest::MakeWav;

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Open reads this variable, so it has to be set first. The 1 replaces a value already in
        // the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Debug::SetConsoleOutput(false);
        ASSERT_TRUE(AudioSystem::Open());
        clip = AudioClip::LoadFromMemory(MakeWav(1.0f), "tone");
        ASSERT_TRUE(clip);
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->SetClip(clip);
    }
    void TearDown() override {
        // Sources go first, then the clip they share, and the mixer closes last, so channels and
        // chunks are released while it is still open.
        SceneManager::UnloadAll();
        clip.reset();
        AudioSystem::Close();
    }
    // Runs frames of a tenth of a second.
    void Run(float seconds) {
        // Rounded rather than cut off, so a product just under a whole number doesn't lose a
        // frame; 2.5 s gives 25 steps.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 10)); ++i) Player::Step(0.1f);
    }
    std::shared_ptr<AudioClip> clip;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, DummyDriverGivesTheSilentBackendAndClipsKnowTheirLength) {
    EXPECT_EQ(AudioSystem::CurrentBackend(), AudioSystem::Backend::Silent);
    EXPECT_NEAR(clip->Length(), 1.0f, 0.01f);
    EXPECT_GT(clip->Frequency(), 0);
    EXPECT_EQ(clip->Name(), "tone");
}

TEST_F(AudioSourceTest, PlaysOnceThenStopsAtTheClipsEnd) {
    EXPECT_FALSE(source->IsPlaying());  // nothing plays on awake by default
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Run(0.5f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.5f, 0.01f);
    // 0.5 + 0.6 = 1.1 s, one frame past the end, which leaves room for rounding in the summed
    // deltas.
    Run(0.6f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, LoopingGoesOnAndStopEndsIt) {
    source->SetLoop(true);
    source->Play();
    // Two full passes and half of a third, so the clock should read 0.5.
    Run(2.5f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.5f, 0.02f);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
    source->Play();
    Run(0.3f);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    Run(2.0f);  // time does not pass while paused
    EXPECT_NEAR(source->Time(), 0.3f, 0.01f);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    Run(0.5f);
    EXPECT_TRUE(source->IsPlaying());
    // 0.3 s before the pause and 0.5 s after it make 0.8, still inside the clip; these three
    // frames take it to 1.1.
    Run(0.3f);
    EXPECT_FALSE(source->IsPlaying());
    source->UnPause();  // nothing to go on with
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PitchChangesHowLongTheClipLasts) {
    source->SetPitch(2.0f);
    source->Play();
    // 0.4 s at pitch 2 is 0.8 s of the clip; the next 0.2 s bring it to 1.2, past the end.
    Run(0.4f);
    EXPECT_TRUE(source->IsPlaying());
    Run(0.2f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayAgainRestartsFromTheBeginning) {
    source->Play();
    Run(0.8f);
    source->Play();
    EXPECT_EQ(source->Time(), 0.0f);
    // Without the restart the clock would have reached 1.6 and the clip would be over.
    Run(0.8f);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DisablingStopsAndADisabledSourceDoesNotPlay) {
    source->SetLoop(true);
    source->Play();
    // Disabling stops the source through OnDisable. The Play below then returns early with a
    // warning.
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenTheObjectIsEnabled) {
    GameObject* g = GameObject::Create("Music");
    // Inactive while it is set up: enabling is the moment that starts playback, and by then the
    // clip and the flag must be in place.
    g->SetActive(false);
    auto* s = g->AddComponent<AudioSource>();
    s->SetClip(clip);
    s->SetPlayOnAwake(true);
    EXPECT_FALSE(s->IsPlaying());
    g->SetActive(true);
    EXPECT_TRUE(s->IsPlaying());
}

TEST_F(AudioSourceTest, VolumeIsKeptWithinZeroAndOne) {
    source->SetVolume(1.7f);
    EXPECT_EQ(source->Volume(), 1.0f);
    source->SetVolume(-0.5f);
    EXPECT_EQ(source->Volume(), 0.0f);
}

TEST_F(AudioSourceTest, DestroyingAPlayingSourceIsSafe) {
    source->SetLoop(true);
    source->Play();
    // The destructor's Stop takes the source off the list that Update walks.
    DestroyImmediate(source->GetGameObject());
    Run(0.3f);  // the frame hook must not reach the destroyed source
    SUCCEED();
}

TEST_F(AudioSourceTest, TheSilentBackendRecordsWhatWouldHaveBeenHeard) {
    using K = HeardSound::Kind;
    // Starts from an empty record, and times are compared with t0 because UnscaledTime need not be
    // zero here.
    AudioSystem::ClearHeard();
    const double t0 = Time::UnscaledTime();
    source->SetVolume(0.5f);  // not playing: nothing heard
    source->Play();
    Run(0.2f);
    source->SetVolume(0.25f);
    source->SetVolume(0.25f);  // no change, nothing new to hear
    source->Pause();
    ASSERT_TRUE(AudioSystem::NowPlaying().empty()) << "a paused source is not heard";
    Run(0.3f);
    source->UnPause();
    const auto playing = AudioSystem::NowPlaying();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0].clip, "tone");
    EXPECT_EQ(playing[0].volume, 0.25f);
    // The three paused frames did not move the clock on from 0.2.
    EXPECT_NEAR(playing[0].time, 0.2f, 0.01f);
    Run(1.0f);  // the clip ends by itself
    source->Play();
    source->Stop();

    const auto& heard = AudioSystem::Heard();
    std::vector<K> kinds;
    for (const auto& h : heard) kinds.push_back(h.kind);
    // The volume set before Play and the repeated 0.25 leave no entry. The End comes from the clip
    // running out, the Stop from the explicit call.
    ASSERT_EQ(kinds,
              (std::vector<K>{K::Play, K::Volume, K::Pause, K::Resume, K::End, K::Play, K::Stop}));
    EXPECT_EQ(heard[0].clip, "tone");
    EXPECT_EQ(heard[0].volume, 0.5f);
    EXPECT_NEAR(heard[0].time - t0, 0.0, 1e-6);
    EXPECT_EQ(heard[1].volume, 0.25f);
    // Entries carry real time, which goes on during a pause: the volume change is at 0.2, the
    // resume at 0.2 + 0.3 = 0.5 and the end at 0.5 + 0.8 = 1.3.
    EXPECT_NEAR(heard[1].time - t0, 0.2, 1e-4);
    EXPECT_NEAR(heard[3].time - t0, 0.5, 1e-4);
    EXPECT_NEAR(heard[4].time - t0, 1.3, 0.05) << "0.8 s of the clip were left after the pause";
    EXPECT_EQ(heard[0].play, heard[4].play);
    EXPECT_NE(heard[5].play, heard[0].play) << "a new play gets a new number";
}

TEST_F(AudioSourceTest, AContextResetClosesTheBackendAndTheNextContextOpensItAgain) {
    source->SetLoop(true);
    source->Play();
    Run(0.2f);
    ASSERT_FALSE(AudioSystem::Heard().empty());
    // The audio state goes with its context, so the rest of the test makes a new clip and a new
    // source instead of using the fixture's.
    ResetContext();
    EXPECT_EQ(AudioSystem::CurrentBackend(), AudioSystem::Backend::Closed);
    EXPECT_TRUE(AudioSystem::Heard().empty()) << "the record belonged to the old context";
    EXPECT_TRUE(AudioSystem::NowPlaying().empty());

    ASSERT_TRUE(AudioSystem::Open());
    clip = AudioClip::LoadFromMemory(MakeWav(0.5f), "again");
    ASSERT_TRUE(clip);
    auto* fresh = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    fresh->SetClip(clip);
    fresh->Play();
    // 0.3 s of a 0.5 s clip, so it still plays; three more frames make 0.6 and end it, which needs
    // the frame hook that the second Open added.
    Run(0.3f);
    ASSERT_EQ(AudioSystem::NowPlaying().size(), 1u);
    EXPECT_EQ(AudioSystem::NowPlaying()[0].clip, "again");
    Run(0.3f);
    EXPECT_TRUE(AudioSystem::NowPlaying().empty()) << "advanced by the new context's frames";
}

TEST_F(AudioSourceTest, BadBytesGiveNoClipAndAnError) {
    std::string logged;
    auto handler = [&](const std::string& m, const std::string&, LogType) { logged += m; };
    Debug::LogMessageReceived() += handler;
    EXPECT_EQ(AudioClip::LoadFromMemory("RIFF not really a wave", "junk"), nullptr);
    EXPECT_EQ(AudioClip::LoadFromMemory("", "empty"), nullptr);
    // The errors name the clip, which is how the two failures are told apart in the joined log.
    EXPECT_NE(logged.find("junk"), std::string::npos);
    EXPECT_NE(logged.find("empty"), std::string::npos);
}

TEST_F(AudioSourceTest, RegisteredForScenesAndClipFilesDecodeAsClips) {
    SceneSerializer::RegisterEngineComponents();
    // Supplies both things checked below: the component's name in the registry and the decoder for
    // .wav files.
    AudioSystem::RegisterTypes();
    EXPECT_NE(TypeRegistry<Component>::Instance().Find("Engine.AudioSource"), nullptr);
    const std::string wav = MakeWav(0.25f);
    std::string error;
    auto asset = AssetDecoder::Load({"Assets/Sound/Pop.wav", wav, "", "", nullptr},
                                    AudioClip::StaticType(), &error);
    auto loaded = std::dynamic_pointer_cast<AudioClip>(asset);
    ASSERT_TRUE(loaded) << error;
    EXPECT_NEAR(loaded->Length(), 0.25f, 0.01f);
}

}  // namespace
}  // namespace Engine
