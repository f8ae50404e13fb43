#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Asset.h"

struct Mix_Chunk;

namespace Engine {

// A decoded sound (WAV or OGG), ready to play on any number of audio sources.
class AudioClip : public Asset {
    PELLI_TYPE(AudioClip, "Engine.AudioClip")
public:
    ~AudioClip() override;

    // Null, with the reason logged, when the bytes are not a sound that can be decoded.
    static std::shared_ptr<AudioClip> LoadFromMemory(std::string_view bytes,
                                                     const std::string& name);
    static std::shared_ptr<AudioClip> LoadFromFile(const std::string& path);

    // Seconds.
    float Length() const { return m_length; }
    int Frequency() const { return m_frequency; }
    int Channels() const { return m_channels; }
    int Samples() const { return m_samples; }  // per channel

    // The decoded samples in the mixer's format.
    Mix_Chunk* Chunk() const { return m_chunk; }

private:
    Mix_Chunk* m_chunk = nullptr;
    float m_length = 0;
    int m_frequency = 0, m_channels = 0, m_samples = 0;
};

}  // namespace Engine
