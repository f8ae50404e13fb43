#pragma once

struct Mix_Chunk;

namespace Engine {

class AudioSource;

// The sound output under the audio sources. It opens on first use: the sound device through
// SDL2_mixer, or a silent backend when SDL_AUDIODRIVER is "dummy" or no device can be opened.
// The silent backend decodes clips and keeps every source's play state like the device would,
// advanced by the frames' real deltas, so headless runs and tests behave the same every time.
class AudioSystem {
public:
    enum class Backend { Closed, Device, Silent };

    // Opens the backend if it is not yet open; false when clips cannot even be decoded.
    static bool Open();
    static void Close();
    static Backend CurrentBackend();
    static bool IsSilent() { return CurrentBackend() == Backend::Silent; }

    // Advances the playing sources by a real delta and notices the ones that ended (run by the
    // frame hook with the frame's real delta).
    static void Update(float unscaledDelta);

    // Registers the audio source for loading by name and the clip decoder for .wav and .ogg.
    static void RegisterTypes();

private:
    friend class AudioSource;
    static void Track(AudioSource* source);
    static void Untrack(AudioSource* source);
    // A free mixer channel, growing their number when all are busy; -1 on failure.
    static int PlayOnChannel(Mix_Chunk* chunk, bool loop);
    // Which source a channel plays for; the previous owner of a reused channel is told.
    static void Claim(int channel, AudioSource* source);
    static void Release(int channel, AudioSource* source);
};

}  // namespace Engine
