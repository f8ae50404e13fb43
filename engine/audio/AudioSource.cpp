/*
 * Moves an audio source between stopped, playing and paused, and keeps a clock of its place in the
 * clip. Play takes a mixer channel only on the device backend; on the silent one m_channel stays
 * -1 and the clock alone decides when the clip ends. While a source is tracked, AudioSystem calls
 * Advance on it from the frame hook, and Halt or OnChannelLost takes it off that list. Pitch is
 * done by playing a resampled copy, which the source owns until the play ends.
 */
#include "engine/audio/AudioSource.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSystem.h"

namespace Engine {

namespace {

// The lower limit also keeps Resample from dividing by zero or a negative pitch.
constexpr float kMinPitch = 0.05f, kMaxPitch = 3.0f;

int MixVolume(float v) {
    return static_cast<int>(std::lround(Mathf::Clamp01(v) * MIX_MAX_VOLUME));
}

// The clip played faster or slower: resampled (linearly) to last length / pitch.
Mix_Chunk* Resample(const Mix_Chunk* chunk, float pitch) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // Null makes Play fall back to the clip's own chunk.
    if (SDL_AUDIO_BITSIZE(format) != 16 || channels <= 0) return nullptr;
    const auto* in = reinterpret_cast<const int16_t*>(chunk->abuf);
    const size_t frames = chunk->alen / (2 * channels);
    // At pitch 2, 44100 frames become 22050; at pitch 0.5 they become 88200.
    const size_t outFrames = static_cast<size_t>(frames / pitch);
    if (frames < 2 || outFrames == 0) return nullptr;
    auto* out = static_cast<int16_t*>(SDL_malloc(outFrames * 2 * channels));
    if (!out) return nullptr;
    for (size_t i = 0; i < outFrames; ++i) {
        // At pitch 1.5, output frame 3 reads position 4.5: a is 4, b is 5 and t is 0.5, so it is
        // the mean of the two. The clamp on b keeps the last frame from reading past the end.
        const double pos = i * static_cast<double>(pitch);
        const size_t a = std::min(static_cast<size_t>(pos), frames - 1);
        const size_t b = std::min(a + 1, frames - 1);
        const double t = pos - static_cast<double>(a);
        for (int c = 0; c < channels; ++c)
            out[i * channels + c] = static_cast<int16_t>(
                std::lround(in[a * channels + c] * (1 - t) + in[b * channels + c] * t));
    }
    // The chunk only points at the buffer, so the buffer has to be freed separately, here on
    // failure or later in FreePitched.
    Mix_Chunk* made = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(out),
                                        static_cast<Uint32>(outFrames * 2 * channels));
    if (!made) SDL_free(out);
    return made;
}

// The buffer pointer is read before the chunk goes, and the buffer is freed after it, once no
// channel plays it. Nulling the caller's pointer makes a second call harmless.
void FreePitched(Mix_Chunk*& chunk) {
    if (!chunk) return;
    Uint8* buffer = chunk->abuf;
    Mix_FreeChunk(chunk);  // does not own the buffer
    SDL_free(buffer);
    chunk = nullptr;
}

}  // namespace

AudioSource::~AudioSource() {
    // AudioSystem holds raw pointers to sources, so this one must leave its lists before it goes.
    Stop();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_clip) return;
    // The playing clip is being taken away: stop it first.
    if (m_state != State::Stopped) Stop();
    m_clip = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    m_loop = loop;
}

void AudioSource::SetVolume(float volume) {
    const float before = m_volume;
    m_volume = Mathf::Clamp01(volume);
    if (m_channel >= 0) Mix_Volume(m_channel, MixVolume(m_volume));
    // Compared after clamping: going from 1.7 to 2.0 stays at 1 and records nothing.
    if (m_state != State::Stopped && m_volume != before)
        AudioSystem::Record(HeardSound::Kind::Volume, *this);
}

void AudioSource::Play() {
    if (!m_clip) return;
    if (!IsActiveAndEnabled()) {
        const GameObject* g = GetGameObject();
        Debug::LogWarning("Can not play a disabled audio source (\"" +
                          (g ? g->Path() : std::string()) + "\").");
        return;
    }
    if (!AudioSystem::Open()) return;
    // Gives back the channel and pitched copy of an earlier play before new ones are taken.
    // Restarting a source that is on therefore records Stop and then Play.
    Stop();
    m_playPitch = std::clamp(m_pitch, kMinPitch, kMaxPitch);
    if (AudioSystem::CurrentBackend() == AudioSystem::Backend::Device && m_clip->Chunk()) {
        Mix_Chunk* chunk = m_clip->Chunk();
        if (std::fabs(m_playPitch - 1) > 1e-3f) {
            m_pitched = Resample(chunk, m_playPitch);
            if (m_pitched) chunk = m_pitched;
        }
        m_channel = AudioSystem::PlayOnChannel(chunk, m_loop);
        m_channelLoops = m_loop;
        // The source is already stopped and untracked by the Stop above, so returning leaves it in
        // a consistent state.
        if (m_channel < 0) {
            FreePitched(m_pitched);
            return;
        }
        AudioSystem::Claim(m_channel, this);
        Mix_Volume(m_channel, MixVolume(m_volume));
    }
    m_state = State::Playing;
    m_time = 0;
    // Numbered before Record, which copies m_play into the entry.
    m_play = AudioSystem::NextPlay();
    AudioSystem::Track(this);
    AudioSystem::Record(HeardSound::Kind::Play, *this);
}

// The channel is halted before the pitched copy it may be reading is freed.
void AudioSource::ReleaseChannel() {
    if (m_channel >= 0) {
        Mix_HaltChannel(m_channel);
        AudioSystem::Release(m_channel, this);
    }
    m_channel = -1;
    FreePitched(m_pitched);
}

void AudioSource::Stop() {
    Halt(false);
}

void AudioSource::Halt(bool ended) {
    // Read before the state changes, so stopping a source that is already stopped records nothing.
    const bool wasOn = m_state != State::Stopped;
    ReleaseChannel();
    m_state = State::Stopped;
    m_time = 0;
    AudioSystem::Untrack(this);
    if (wasOn) AudioSystem::Record(ended ? HeardSound::Kind::End : HeardSound::Kind::Stop, *this);
}

void AudioSource::Pause() {
    // A paused source keeps its channel and stays tracked; Advance skips it by its state.
    if (m_state != State::Playing) return;
    m_state = State::Paused;
    if (m_channel >= 0) Mix_Pause(m_channel);
    AudioSystem::Record(HeardSound::Kind::Pause, *this);
}

void AudioSource::UnPause() {
    if (m_state != State::Paused) return;
    m_state = State::Playing;
    if (m_channel >= 0) Mix_Resume(m_channel);
    AudioSystem::Record(HeardSound::Kind::Resume, *this);
}

// The channel already plays the new owner's sound, so it must not be halted here as ReleaseChannel
// would do.
void AudioSource::OnChannelLost() {
    m_channel = -1;
    FreePitched(m_pitched);
    m_state = State::Stopped;
    m_time = 0;
    AudioSystem::Untrack(this);
}

void AudioSource::Advance(float dt) {
    if (m_state != State::Playing || !m_clip) return;
    const float length = m_clip->Length();
    // Ends even a looping clip, since a zero length can't be used to wrap the clock.
    if (length <= 0) {
        Halt(true);
        return;
    }
    // The clock runs in clip seconds: at pitch 2 a frame of 0.1 s moves it by 0.2, so a 1 s clip
    // lasts 0.5 s.
    m_time += std::max(0.0f, dt) * m_playPitch;
    if (m_channel < 0) {
        // Silent: the clock alone says when the clip is over.
        if (m_time < length) return;
        // The remainder carries over, so 1.05 s into a 1 s clip becomes 0.05 and no time is lost.
        if (m_loop)
            m_time = std::fmod(m_time, length);
        else
            Halt(true);
        return;
    }
    // On the device the mixer says when the clip is over; the clock wraps with the passes.
    if (m_time >= length && m_loop) m_time = std::fmod(m_time, length);
    // The clock is still past the end here only when m_loop is off. The mixer was started with
    // endless repeats and would not stop by itself.
    if (m_time >= length && m_channelLoops) {
        // Looping was switched off while it played: end with this pass.
        Halt(true);
        return;
    }
    // The clock may run ahead of the mixer; it waits at the end until the channel falls silent.
    m_time = std::min(m_time, length);
    if (Mix_Playing(m_channel) != 0) return;
    if (m_loop) {
        // Looping was switched on after it started: play on from the start.
        Play();
    } else {
        Halt(true);
    }
}

void AudioSource::OnEnable() {
    if (m_playOnAwake && m_clip) Play();
}

void AudioSource::OnDisable() {
    if (m_state != State::Stopped) Stop();
}

// Only settings are stored, not the play state. Loaded values bypass the setters, so the clamps in
// MixVolume and Play are what bound them for the mixer.
void AudioSource::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Value("clip", m_clip);
    ar.Value("loop", m_loop);
    ar.Value("volume", m_volume);
    ar.Value("pitch", m_pitch);
    ar.Value("playOnAwake", m_playOnAwake);
}

}  // namespace Engine
