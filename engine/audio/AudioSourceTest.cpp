#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/SceneManager.h"
#include "engine/SceneSerializer.h"
#include "engine/assets/AssetDecoder.h"
#include "engine/audio/AudioSystem.h"

namespace Engine {
namespace {

// A mono 16-bit WAV file of a sine tone.
std::string MakeWav(float seconds, int rate = 22050) {
    const uint32_t samples = static_cast<uint32_t>(seconds * rate);
    const uint32_t dataBytes = samples * 2;
    std::string w;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](uint16_t v) {
        w.push_back(static_cast<char>(v & 0xFF));
        w.push_back(static_cast<char>(v >> 8));
    };
    w += "RIFF";
    u32(36 + dataBytes);
    w += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    w += "data";
    u32(dataBytes);
    for (uint32_t i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.05))));
    return w;
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Debug::SetConsoleOutput(false);
        ASSERT_TRUE(AudioSystem::Open());
        clip = AudioClip::LoadFromMemory(MakeWav(1.0f), "tone");
        ASSERT_TRUE(clip);
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->SetClip(clip);
    }
    void TearDown() override {
        SceneManager::UnloadAll();
        clip.reset();
        AudioSystem::Close();
    }
    // Runs frames of a tenth of a second.
    void Run(float seconds) {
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
    Run(0.6f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, LoopingGoesOnAndStopEndsIt) {
    source->SetLoop(true);
    source->Play();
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
    Run(0.3f);
    EXPECT_FALSE(source->IsPlaying());
    source->UnPause();  // nothing to go on with
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PitchChangesHowLongTheClipLasts) {
    source->SetPitch(2.0f);
    source->Play();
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
    Run(0.8f);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DisablingStopsAndADisabledSourceDoesNotPlay) {
    source->SetLoop(true);
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenTheObjectIsEnabled) {
    GameObject* g = GameObject::Create("Music");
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
    DestroyImmediate(source->GetGameObject());
    Run(0.3f);  // the frame hook must not reach the destroyed source
    SUCCEED();
}

TEST_F(AudioSourceTest, BadBytesGiveNoClipAndAnError) {
    std::string logged;
    auto handler = [&](const std::string& m, const std::string&, LogType) { logged += m; };
    Debug::LogMessageReceived() += handler;
    EXPECT_EQ(AudioClip::LoadFromMemory("RIFF not really a wave", "junk"), nullptr);
    EXPECT_EQ(AudioClip::LoadFromMemory("", "empty"), nullptr);
    EXPECT_NE(logged.find("junk"), std::string::npos);
    EXPECT_NE(logged.find("empty"), std::string::npos);
}

TEST_F(AudioSourceTest, RegisteredForScenesAndClipFilesDecodeAsClips) {
    SceneSerializer::RegisterEngineComponents();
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
