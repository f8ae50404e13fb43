/*
 * Opens SDL_mixer, either on a real device or on the dummy driver, and keeps track of which
 * sources are on and which channel each one holds. Open adds a frame hook that runs Update, and
 * Update advances the tracked sources. Sources report back through Track, Claim, Record and their
 * counterparts. This state lives in the engine context, so closing or resetting it stops the
 * sources before the mixer goes.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/Debug.h"
#include "engine/EngineContextState.h"
#include "engine/Player.h"
#include "engine/Time.h"
#include "engine/TypeInfo.h"
#include "engine/assets/AssetDecoder.h"
#include "engine/audio/AudioSource.h"

namespace Engine {

// The audio state of the engine context: the open backend and what plays on it. Going with its
// context, it closes the mixer device.
struct AudioState {
    AudioSystem::Backend backend = AudioSystem::Backend::Closed;
    // Set by the first attempt, so a failed open is not repeated for each clip or play until the
    // backend is closed.
    bool triedOpen = false;
    int hook = 0;
    int channels = 0;
    std::vector<AudioSource*> sources;  // the ones playing or paused
    // Indexed by channel number; null where no source holds the channel.
    std::vector<AudioSource*> owners;   // per mixer channel
    std::deque<HeardSound> heard;
    // Not reset by CloseBackend, so play numbers stay unique for the life of the context.
    uint64_t plays = 0;

    ~AudioState() { CloseBackend(); }
    void CloseBackend();
};
ENGINE_CONTEXT_STATE(AudioState);

namespace {

AudioState& A() {
    return *Context().audio;
}

bool OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // Resample in the audio source works on 16-bit samples only, so changing this format would
    // turn pitch off. A buffer of 2048 frames at 44100 Hz is about 46 ms.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048) != 0) {
        // Undoes the init above, so that a second attempt starts the subsystem afresh and can pick
        // another driver.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    A().channels = Mix_AllocateChannels(32);
    return true;
}

bool DummyRequested() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return driver != nullptr && std::strcmp(driver, "dummy") == 0;
}

}  // namespace

bool AudioSystem::Open() {
    AudioState& a = A();
    if (a.backend != Backend::Closed) return true;
    if (a.triedOpen) return false;
    a.triedOpen = true;
    if (!DummyRequested() && OpenMixer()) {
        a.backend = Backend::Device;
    } else {
        // Silence that was asked for through the environment is not worth a warning; falling back
        // to it is.
        if (!DummyRequested())
            Debug::LogWarning(std::string("Audio: no sound device (") + SDL_GetError() +
                              "); sounds are silent.");
        // The dummy driver plays nothing; the mixer is still needed to decode clips.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        // This attempt starts the audio subsystem again, which is when the driver hint set above
        // takes effect.
        if (!OpenMixer()) {
            Debug::LogError(std::string("Audio: cannot decode sounds: ") + Mix_GetError());
            return false;
        }
        a.backend = Backend::Silent;
    }
    // Reached only when a backend opened, so there is one hook per opening; CloseBackend removes
    // it.
    a.hook = Player::AddHook(FramePhase::Input, [] { Update(Time::UnscaledDeltaTime()); });
    return true;
}

void AudioSystem::Close() {
    A().CloseBackend();
}

void AudioState::CloseBackend() {
    // Stop takes the source out of the list, so the loop walks a copy. It runs while the mixer is
    // open because it may halt a channel.
    for (AudioSource* s : std::vector<AudioSource*>(sources)) s->Stop();
    sources.clear();
    owners.clear();
    if (hook != 0) Player::RemoveHook(hook);
    hook = 0;
    // After a failed open there is nothing to shut down, as OpenMixer has already cleaned up.
    if (backend != AudioSystem::Backend::Closed) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    backend = AudioSystem::Backend::Closed;
    triedOpen = false;
    // Cleared last, since the Stop calls above add entries on the silent backend.
    heard.clear();
}

AudioSystem::Backend AudioSystem::CurrentBackend() {
    return A().backend;
}

void AudioSystem::Update(float unscaledDelta) {
    // Sources may stop (and leave the list) as they advance.
    for (AudioSource* s : std::vector<AudioSource*>(A().sources)) {
        // An earlier source's Advance may have removed this one. Only the pointer is compared, so
        // it is not followed unless it is still listed.
        if (std::find(A().sources.begin(), A().sources.end(), s) != A().sources.end())
            s->Advance(unscaledDelta);
    }
}

void AudioSystem::Track(AudioSource* source) {
    auto& v = A().sources;
    // Play stops a source before tracking it, so a restart moves it to the end and the list keeps
    // the order of starting.
    if (std::find(v.begin(), v.end(), source) == v.end()) v.push_back(source);
}

void AudioSystem::Untrack(AudioSource* source) {
    std::erase(A().sources, source);
}

int AudioSystem::PlayOnChannel(Mix_Chunk* chunk, bool loop) {
    AudioState& a = A();
    // Channel -1 asks for the first free one. Loops of -1 repeat endlessly and 0 plays once.
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0) {
        // Grows by 16, for example from 32 to 48, and tries once more.
        a.channels = Mix_AllocateChannels(a.channels + 16);
        ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (ch < 0) Debug::LogError(std::string("Audio: cannot play: ") + Mix_GetError());
    return ch;
}

void AudioSystem::Claim(int channel, AudioSource* source) {
    auto& owners = A().owners;
    if (channel < 0) return;
    if (static_cast<size_t>(channel) >= owners.size()) owners.resize(channel + 1, nullptr);
    AudioSource* previous = owners[channel];
    // The new owner is entered before the old one is told; OnChannelLost leaves this table alone,
    // so the entry stands.
    owners[channel] = source;
    if (previous && previous != source) previous->OnChannelLost();
}

void AudioSystem::Release(int channel, AudioSource* source) {
    auto& owners = A().owners;
    // A source that no longer owns the channel must not clear the entry of the one that does.
    if (channel >= 0 && static_cast<size_t>(channel) < owners.size() && owners[channel] == source)
        owners[channel] = nullptr;
}

uint64_t AudioSystem::NextPlay() {
    // Counts up first, so plays start at 1 and 0 is left for a source that has never played.
    return ++A().plays;
}

void AudioSystem::Record(HeardSound::Kind kind, const AudioSource& source) {
    AudioState& a = A();
    if (a.backend != Backend::Silent) return;
    // When full, the oldest entry makes room for the new one, so the record never grows past the
    // limit.
    if (a.heard.size() >= kHeardLimit) a.heard.pop_front();
    a.heard.push_back({kind, source.Clip() ? source.Clip()->Name() : std::string(), source.Volume(),
                       Time::UnscaledTime(), source.m_play});
}

const std::deque<HeardSound>& AudioSystem::Heard() {
    return A().heard;
}

void AudioSystem::ClearHeard() {
    A().heard.clear();
}

std::vector<PlayingSound> AudioSystem::NowPlaying() {
    std::vector<PlayingSound> out;
    // Paused sources stay in the list, so they are filtered out here.
    for (const AudioSource* s : A().sources)
        if (s->IsPlaying())
            out.push_back({s->Clip() ? s->Clip()->Name() : std::string(), s->Volume(), s->Time(),
                           s->Loop(), s->m_play});
    return out;
}

void AudioSystem::RegisterTypes() {
    TypeRegistry<Component>::Instance().Register<AudioSource>();
    AssetDecoder::Register(AudioClip::StaticType(), {".wav", ".ogg"},
                           [](const AssetSource& s, const TypeInfo&, std::string* error) {
                               // LoadFromMemory logs the detailed reason; the caller's error gets
                               // only the short form.
                               auto clip =
                                   AudioClip::LoadFromMemory(s.bytes, AssetDecoder::StemOf(s.path));
                               if (!clip && error) *error = s.path + ": not a WAV or OGG sound";
                               return std::shared_ptr<Asset>(clip);
                           });
}

}  // namespace Engine
