#pragma once

#include <cstdint>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/audio/AudioClip.h"

struct Mix_Chunk;

namespace Engine {

// Plays a clip: once or looping, at a volume (0..1) and pitch (playback speed). Nothing plays on
// its own unless play-on-awake is set. A paused source is not playing; UnPause goes on from where
// it stopped. Disabling or destroying the source stops it.
class AudioSource : public Behaviour {
    PELLI_COMPONENT(AudioSource, "Engine.AudioSource")
public:
    AudioSource() = default;
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return m_clip; }
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop);
    float Volume() const { return m_volume; }
    void SetVolume(float volume);
    float Pitch() const { return m_pitch; }
    // Takes effect from the next Play.
    void SetPitch(float pitch) { m_pitch = pitch; }
    bool PlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool v) { m_playOnAwake = v; }

    // Starts the clip from its beginning (again, when it is already playing).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const { return m_state == State::Playing; }
    bool IsPaused() const { return m_state == State::Paused; }
    // Seconds into the clip.
    float Time() const { return m_time; }

    void OnEnable() override;
    void OnDisable() override;
    void Serialize(Archive& ar) override;

private:
    friend class AudioSystem;
    enum class State { Stopped, Playing, Paused };
    void Advance(float unscaledDelta);
    // Stops, recording why: Stop (asked for) or End (the clip is over).
    void Halt(bool ended);
    void ReleaseChannel();
    // Another source was given this source's channel: its sound had ended.
    void OnChannelLost();

    std::shared_ptr<AudioClip> m_clip;
    bool m_loop = false;
    float m_volume = 1;
    float m_pitch = 1;
    bool m_playOnAwake = false;

    State m_state = State::Stopped;
    float m_time = 0;
    float m_playPitch = 1;  // the pitch the current play runs at
    int m_channel = -1;     // mixer channel on the device
    bool m_channelLoops = false;
    uint64_t m_play = 0;             // the silent backend's number of the current play
    Mix_Chunk* m_pitched = nullptr;  // a resampled copy of the clip for a pitch other than 1
};

}  // namespace Engine
