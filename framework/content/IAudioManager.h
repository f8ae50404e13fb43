#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/core/PellimorneFrameworkModule.h"

namespace Engine {
class AudioSource;
class Transform;
}  // namespace Engine

namespace Pellimorne::Framework::Audio {

// Called with the passes a sound has completed.
using AudioCountCallback = std::function<void(int32_t loopCount)>;
// Called with the clip's path and whether a clip was loaded.
using AudioLoadCallback = std::function<void(const std::string& soundName, bool loaded)>;

// The audio module: one music slot and any number of sounds, each played by a pooled unit and
// named by the audio id its play returned. Sound names are project paths of clips.
class IAudioManager {
    PELLI_INTERFACE(IAudioManager, "Pellimorne.Framework.Audio.IAudioManager")
public:
    virtual ~IAudioManager() = default;

    // Makes "AudioRoot" beside the root object and starts readying the cached units.
    virtual void Init(Engine::Transform* root) = 0;
    virtual bool GetBgmEnable() = 0;
    virtual void SetBgmEnable(bool enable) = 0;
    virtual bool GetSoundEnable() = 0;
    virtual void SetSoundEnable(bool enable) = 0;
    virtual float GetBgmVolume() = 0;
    virtual void SetBgmVolume(float volume) = 0;
    virtual float GetSoundVolume() = 0;
    virtual void SetSoundVolume(float volume) = 0;
    virtual void SetCacheCount(int32_t count) = 0;
    virtual int32_t PlayBgm(const std::string& soundName, bool isLoop, int32_t callBackEventId,
                            float fadeInTime, float fadeOutTime) = 0;
    virtual int32_t PlaySound(const std::string& soundName, bool isLoop, int32_t callBackEventId,
                              float fadeInTime, float fadeOutTime) = 0;
    virtual int32_t PlayOtherSound(const std::string& soundName, bool isLoop,
                                   int32_t callBackEventId, float fadeInTime,
                                   float fadeOutTime) = 0;
    virtual bool Resume(int32_t audioId) = 0;
    virtual bool Pause(int32_t audioId) = 0;
    virtual bool Stop(int32_t audioId) = 0;
    virtual bool SetVolume(int32_t audioId, float volume) = 0;
    virtual bool SetPitch(int32_t audioId, float pitch) = 0;
    virtual void SetStepFinish(int32_t audioId, AudioCountCallback callBack) = 0;
    virtual void SetStopFinish(int32_t audioId, AudioCountCallback callBack) = 0;
    virtual void SetFadeInTime(int32_t audioId, float seconds) = 0;
    virtual void SetFadeOutTime(int32_t audioId, float seconds) = 0;
    virtual Engine::AudioSource* GetAudioSource(int32_t audioId) = 0;
    virtual void PreLoadAudioAsset(const std::string& soundName,
                                   AudioLoadCallback OnLoadComplete) = 0;
    virtual void ReleaseAudioAsset(const std::string& soundName) = 0;
};

}  // namespace Pellimorne::Framework::Audio
