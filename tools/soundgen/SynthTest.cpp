// The synthesised clips measured as a listener would judge them (loud enough, never clipped, no
// click at either end, tones rather than hiss, a music loop without a seam), the catalogue
// against the audio-constant table, and the files through the engine's decoder.
#include "tools/soundgen/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "tools/soundgen/Sounds.h"

namespace SoundGen {
namespace {

TEST(SoundGenTest, EveryClipSoundsFinished) {
    for (const Clip& clip : Catalogue()) {
        SCOPED_TRACE(clip.file);
        const Buffer b = clip.make();
        const Stats s = Measure(b);
        EXPECT_EQ(s.clipped, 0);
        EXPECT_GE(s.peak, 0.3f) << "too quiet";
        EXPECT_LE(s.peak, 0.75f) << "leaves no headroom";
        EXPECT_GT(s.rms, 0.02f) << "barely there";
        EXPECT_LT(std::fabs(s.dcOffset), 0.01f);
        EXPECT_LT(s.highShare, 0.12f) << "more hiss than tone";
        if (clip.music) {
            EXPECT_EQ(b.channels, 2);
            EXPECT_GT(b.Seconds(), 10.0f);
            EXPECT_LT(b.Seconds(), 40.0f);
            // The loop's end runs into its start as smoothly as any two samples inside it.
            for (int c = 0; c < 2; ++c)
                EXPECT_LT(std::fabs(b.At(b.Frames() - 1, c) - b.At(0, c)), 0.05f);
        } else {
            EXPECT_EQ(b.channels, 1);
            EXPECT_GT(b.Seconds(), 0.04f);
            EXPECT_LT(b.Seconds(), 4.0f) << "a sound, not a piece";
            EXPECT_LT(s.edgeStart, 0.02f) << "clicks as it starts";
            EXPECT_LT(s.edgeEnd, 0.02f) << "is cut off at the end";
        }
    }
}

TEST(SoundGenTest, TheMeasuresTellHissAndClicksFromTones) {
    Buffer hiss(0.5f);
    Noise n;
    n.length = 0.5f;
    n.gain = 1;
    n.lowCut = 20;
    n.highCut = 20000;
    AddNoise(hiss, n);
    Finish(hiss, 0.7f);
    EXPECT_GT(Measure(hiss).highShare, 0.12f);

    Buffer cut(0.3f);
    Note tone;
    tone.length = 1;  // still sounding where the buffer ends
    tone.decay = 5;
    AddNote(cut, tone);
    Finish(cut, 0.7f, false);
    EXPECT_GT(Measure(cut).edgeEnd, 0.02f);
}

TEST(SoundGenTest, TheCatalogueHoldsEveryFileTheAudioTableNames) {
    std::ifstream table(BLOKORA_CONTENT_DIR "/tables/AudioConstTableConfig.jsonl");
    ASSERT_TRUE(table);
    std::set<std::string> named, made;
    for (std::string line; std::getline(table, line);)
        if (!line.empty()) named.insert(nlohmann::json::parse(line).at("Value").get<std::string>());
    for (const Clip& clip : Catalogue()) made.insert(clip.file);
    EXPECT_EQ(named.size(), 28u);
    EXPECT_EQ(made, named);
}

TEST(SoundGenTest, TheFilesDecodeToTheirLengthInTheEngine) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(Engine::AudioSystem::Open());
    for (const std::string name : {"bgm_main.ogg", "coin_get.wav"}) {
        for (const Clip& clip : Catalogue()) {
            if (clip.file != name) continue;
            const Buffer b = clip.make();
            auto decoded = Engine::AudioClip::LoadFromMemory(Encode(clip, b), name);
            ASSERT_NE(decoded, nullptr) << name;
            EXPECT_NEAR(decoded->Length(), b.Seconds(), 0.01f) << name;
        }
    }
    Engine::AudioSystem::Close();
}

TEST(SoundGenTest, TheSameClipIsMadeTheSameEveryTime) {
    const Clip& clip = Catalogue()[1];
    EXPECT_EQ(Encode(clip, clip.make()), Encode(clip, clip.make()));
}

}  // namespace
}  // namespace SoundGen
