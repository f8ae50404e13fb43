/*
 * Builds a whole WAV file in a string, a 44-byte header followed by the samples.
 */
#pragma once

// Sound files for audio tests.

#include <cmath>
#include <cstdint>
#include <string>

namespace Engine::AudioTest {

// A mono 16-bit WAV file of a quiet sine tone.
inline std::string MakeWav(float seconds, int rate = 22050) {
    // A fraction of a sample is cut off: 0.5 seconds at 22050 gives 11025 samples, or 22050 data
    // bytes.
    const auto samples = static_cast<uint32_t>(seconds * static_cast<float>(rate));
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
    // The RIFF size leaves out the first 8 bytes of the file: 44 - 8 = 36.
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

}  // namespace Engine::AudioTest
