/*
 * Decodes sound bytes with SDL_mixer and works out the clip's length from the decoded data. The
 * mixer has to be open first, because it converts samples to its own output format while loading.
 * Loading from a file reads the bytes and takes the same path as loading from memory.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <filesystem>

#include "engine/Debug.h"
#include "engine/Files.h"
#include "engine/audio/AudioSystem.h"

namespace Engine {

AudioClip::~AudioClip() {
    // Freeing a chunk also stops the channels that play it.
    if (m_chunk) Mix_FreeChunk(m_chunk);
}

std::shared_ptr<AudioClip> AudioClip::LoadFromMemory(std::string_view bytes,
                                                     const std::string& name) {
    if (!AudioSystem::Open()) {
        Debug::LogError("Audio clip \"" + name + "\": no audio backend to decode it.");
        return nullptr;
    }
    if (bytes.empty()) {
        Debug::LogError("Audio clip \"" + name + "\": the file is empty.");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes the mixer close rw, also when decoding fails. The caller's bytes are needed only
    // during this call.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        Debug::LogError("Audio clip \"" + name + "\": not a sound that can be decoded (" +
                        Mix_GetError() + ").");
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // The spec is the mixer's, not the file's. With 16-bit stereo a frame is 2 * 2 = 4 bytes, so a
    // chunk of 176400 bytes has 44100 frames and lasts 1 s at 44100 Hz.
    const int bytesPerFrame = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    auto clip = std::make_shared<AudioClip>();
    clip->SetName(name);
    clip->m_chunk = chunk;
    clip->m_frequency = frequency;
    clip->m_channels = channels;
    clip->m_samples = bytesPerFrame > 0 ? static_cast<int>(chunk->alen / bytesPerFrame) : 0;
    clip->m_length = frequency > 0 ? static_cast<float>(clip->m_samples) / frequency : 0;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFromFile(const std::string& path) {
    std::string error;
    const auto bytes = Files::ReadAll(path, &error);
    if (!bytes) {
        Debug::LogError("Audio clip \"" + path + "\": " + error);
        return nullptr;
    }
    // The name is the file name without its extension: "Assets/Sound/Pop.wav" gives "Pop".
    auto clip = LoadFromMemory(*bytes, std::filesystem::path(path).stem().string());
    if (clip) clip->SetPath(path);
    return clip;
}

}  // namespace Engine
