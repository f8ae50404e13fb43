#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace Engine {

class AudioSource;

// One change a listener would have heard from the silent backend.
struct HeardSound {
    enum class Kind { Play, Volume, Pause, Resume, Stop, End };
    Kind kind = Kind::Play;
    std::string clip;   // the clip's name
    float volume = 0;   // the source's volume after the change
    double time = 0;    // real seconds since start (Time::UnscaledTime) at the change
    uint64_t play = 0;  // numbers the plays (from 1), so each change belongs to one play
};

// A sound that plays at this moment.
struct PlayingSound {
    std::string clip;
    float volume = 0;
    float time = 0;  // seconds into the clip
    bool loop = false;
    uint64_t play = 0;
};

// The sound output under the audio sources. It opens on first use: the sound device through
// SDL2_mixer, or a silent backend when SDL_AUDIODRIVER is "dummy" or no device can be opened.
// The silent backend decodes clips and keeps every source's play state like the device would,
// advanced by the frames' real deltas, so headless runs and tests behave the same every time; it
// also records what would have been heard (Heard), the latest kHeardLimit changes.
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

    // The silent backend's record, oldest first (empty with a device).
    static const std::deque<HeardSound>& Heard();
    static void ClearHeard();
    static constexpr size_t kHeardLimit = 8192;
    // The sources playing now (not paused), in the order they started.
    static std::vector<PlayingSound> NowPlaying();

private:
    friend class AudioSource;
    static void Track(AudioSource* source);
    static void Untrack(AudioSource* source);
    // A free mixer channel, growing their number when all are busy; -1 on failure.
    static int PlayOnChannel(Mix_Chunk* chunk, bool loop);
    // Which source a channel plays for; the previous owner of a reused channel is told.
    static void Claim(int channel, AudioSource* source);
    static void Release(int channel, AudioSource* source);
    static uint64_t NextPlay();
    static void Record(HeardSound::Kind kind, const AudioSource& source);
};

}  // namespace Engine
