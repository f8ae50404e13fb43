#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace SoundGen {

constexpr int kRate = 44100;

// A mono or stereo buffer of float samples (-1..1), interleaved when stereo.
struct Buffer {
    int channels = 1;
    std::vector<float> samples;

    explicit Buffer(float seconds = 0, int channelCount = 1);
    size_t Frames() const { return samples.size() / static_cast<size_t>(channels); }
    float Seconds() const { return static_cast<float>(Frames()) / kRate; }
    float& At(size_t frame, int channel = 0) { return samples[frame * channels + channel]; }
    float At(size_t frame, int channel = 0) const { return samples[frame * channels + channel]; }
};

enum class Wave { Sine, Triangle, SoftSquare, Bell, Marimba, Pluck };

// One voice: a tone whose pitch may glide, shaped by an attack and an exponential decay.
struct Note {
    float start = 0;      // seconds into the buffer
    float length = 0.2f;  // seconds until the release begins
    float freq = 440;     // Hz at the start
    float freqEnd = 0;    // Hz at the end of `length` (0: no glide)
    Wave wave = Wave::Sine;
    float gain = 0.5f;
    float attack = 0.004f;
    float decay = 0.25f;    // seconds for the level to fall to 1/e
    float release = 0.03f;  // the fade after `length`
    float pan = 0;          // -1 left .. 1 right (stereo buffers)
    float vibrato = 0;      // depth in semitones, at 5.5 Hz
};

// Adds the note into the buffer; with `wrap`, what runs past the end comes back at the start
// (so a loop's tails ring into its beginning).
void AddNote(Buffer& buffer, const Note& note, bool wrap = false);

// Deterministic noise through a one-pole band (highpass then lowpass cut-offs in Hz), with an
// attack and decay like a note; for clicks, shakers and whooshes.
struct Noise {
    float start = 0;
    float length = 0.05f;
    float gain = 0.2f;
    float lowCut = 2000;
    float highCut = 9000;
    float highCutEnd = 0;  // sweeps the top of the band (0: fixed)
    float attack = 0.001f;
    float decay = 0.02f;
    float pan = 0;
    uint32_t seed = 1;
};
void AddNoise(Buffer& buffer, const Noise& noise, bool wrap = false);

// Scales to the given peak, and fades the first and last milliseconds to silence (not for loops).
void Finish(Buffer& buffer, float peak, bool fadeEnds = true);

// Measures for checking what was made.
struct Stats {
    float peak = 0;
    float rms = 0;
    float dcOffset = 0;
    float edgeStart = 0;  // the largest sample in the first quarter millisecond
    float edgeEnd = 0;    // in the last quarter millisecond
    float highShare = 0;  // share of the signal's energy above 6 kHz
    int clipped = 0;      // samples at full scale
};
Stats Measure(const Buffer& buffer);

// 16-bit PCM WAV.
std::string EncodeWav(const Buffer& buffer);
// Ogg Vorbis at a quality of 0..1; empty on failure.
std::string EncodeOgg(const Buffer& buffer, float quality);

// Frequency of a note: semitones from A4 (440 Hz).
float Pitch(float semitonesFromA4);

}  // namespace SoundGen
