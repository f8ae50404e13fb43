/*
 * Declares the component through which app code plays and adjusts audio. Apart from Awake and the
 * storing setters, its methods forward straight to the IAudioManager that Awake fetches, and they
 * reach it through M(). Awake therefore has to run before any of them is used. The play methods
 * return an id, which the methods for a single playing sound take as their audioId.
 */
#pragma once

#include <cstdint>
#include <string>

#include "app/shell/FrameworkComponent.h"
#include "framework/content/IAudioManager.h"

namespace Pellimorne::AppComponent {

// The app's access to the audio module: it anchors the module's sources beside the root object,
// restores the player's music and sound settings (and stores every change), and forwards the
// playing operations.
class AudioComponent : public FrameworkComponentOf<AudioComponent> {
    PELLI_TYPE(AudioComponent, "Pellimorne.AppComponent.AudioComponent")
public:
    using AudioCountCallback = Framework::Audio::AudioCountCallback;
    using AudioLoadCallback = Framework::Audio::AudioLoadCallback;

    // These strings are the names under which players' settings are saved. Changing one leaves the
    // old value unread, and the setting falls back to its default at the next start.
    static constexpr const char* kIsBgmEnableKey = "Audio_IsBgmEnable";
    static constexpr const char* kIsSoundEnableKey = "Audio_IsSoundEnable";
    static constexpr const char* kBgmVolumeKey = "Audio_BgmVolume";
    static constexpr const char* kSoundVolumeKey = "Audio_SoundVolume";

    void Awake() override;

    // The getters read the module; the setters set it and store the value under its key.
    bool IsBgmEnable() const { return M().GetBgmEnable(); }
    void SetIsBgmEnable(bool value);
    bool IsSoundEnable() const { return M().GetSoundEnable(); }
    void SetIsSoundEnable(bool value);
    float BgmVolume() const { return M().GetBgmVolume(); }
    void SetBgmVolume(float value);
    float SoundVolume() const { return M().GetSoundVolume(); }
    void SetSoundVolume(float value);
    // Set the module without storing.
    void SetIsBgmEnableTemp(bool value) { M().SetBgmEnable(value); }
    // The getters read the module, so they report a temporary value too. The stored value is
    // untouched and returns at the next Awake, or the storing setter can be called to replace
    // both.
    void SetIsSoundEnableTemp(bool value) { M().SetSoundEnable(value); }

    void SetCacheCount(int32_t count) { M().SetCacheCount(count); }
    void PreLoadAudioAsset(const std::string& soundName, AudioLoadCallback OnLoadComplete) {
        M().PreLoadAudioAsset(soundName, std::move(OnLoadComplete));
    }
    void ReleaseAudioAsset(const std::string& soundName) { M().ReleaseAudioAsset(soundName); }

    // Keep the returned id if the music has to be paused, stopped or adjusted later; the component
    // itself does not remember it.
    int32_t PlayBgm(const std::string& soundName, bool isLoop, int32_t callBackEventId,
                    float fadeInTime, float fadeOutTime) {
        return M().PlayBgm(soundName, isLoop, callBackEventId, fadeInTime, fadeOutTime);
    }
    int32_t PlaySound(const std::string& soundName, bool isLoop, int32_t callBackEventId,
                      float fadeInTime, float fadeOutTime) {
        return M().PlaySound(soundName, isLoop, callBackEventId, fadeInTime, fadeOutTime);
    }
    int32_t PlayOtherSound(const std::string& soundName, bool isLoop, int32_t callBackEventId,
                           float fadeInTime, float fadeOutTime) {
        return M().PlayOtherSound(soundName, isLoop, callBackEventId, fadeInTime, fadeOutTime);
    }

    bool Resume(int32_t audioId) { return M().Resume(audioId); }
    bool Pause(int32_t audioId) { return M().Pause(audioId); }
    bool Stop(int32_t audioId) { return M().Stop(audioId); }
    // Acts on the one sound with this id and is not stored, unlike SetSoundVolume, which changes
    // the setting for sounds as a whole.
    bool SetVolume(int32_t audioId, float volume) { return M().SetVolume(audioId, volume); }
    bool SetPitch(int32_t audioId, float pitch) { return M().SetPitch(audioId, pitch); }
    // The callback is taken by value and moved on to the module, so the component holds no copy of
    // it.
    void SetStepFinish(int32_t audioId, AudioCountCallback callBack) {
        M().SetStepFinish(audioId, std::move(callBack));
    }
    void SetStopFinish(int32_t audioId, AudioCountCallback callBack) {
        M().SetStopFinish(audioId, std::move(callBack));
    }
    void SetFadeInTime(int32_t audioId, float fadeInTime) {
        M().SetFadeInTime(audioId, fadeInTime);
    }
    void SetFadeOutTime(int32_t audioId, float fadeOutTime) {
        M().SetFadeOutTime(audioId, fadeOutTime);
    }
    Engine::AudioSource* GetAudioSource(int32_t audioId) { return M().GetAudioSource(audioId); }

private:
    // Shared by the fetch in Awake and the check in M(), so both report a missing module in the
    // same words.
    static constexpr const char* kMissing = "Audio manager is invalid.";
    // The single way to the module, so the check for a missing one lives in one place. It is const
    // because only the pointer belongs to this object; that lets the const getters use it while
    // the setters still get a manager they can change.
    Framework::Audio::IAudioManager& M() const { return Require(m_audioManager, kMissing); }

    // Null until Awake has fetched the module, and still null if that fetch finds none. The
    // component only borrows it and does not delete it.
    Framework::Audio::IAudioManager* m_audioManager = nullptr;
};

}  // namespace Pellimorne::AppComponent
