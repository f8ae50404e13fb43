#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/content/AudioUnit.h"
#include "framework/content/IAudioManager.h"

namespace Engine {
class GameObject;
}

namespace Pellimorne::Framework::Audio {

// The audio module. Every play takes a unit (a free cached one, else one from the reference pool),
// files it under its audio id and plays the clip; stopped units are recycled at the next update.
// Up to _maxCacheCount units keep their sources (and their ids) between plays.
class AudioManager : public PellimorneFrameworkModule, public IAudioManager {
    PELLI_TYPE(AudioManager, "Pellimorne.Framework.Audio.AudioManager")
public:
    AudioManager();
    ~AudioManager() override;

    int32_t Priority() const override { return 8; }
    bool NeedUpdate() const override { return true; }
    void Update(float elapseSeconds, float realElapseSeconds) override;
    // Silences every sound and removes "AudioRoot": a restart's new module makes its own, and
    // the old music must not play on beside it.
    void Shutdown() override;

    void Init(Engine::Transform* root) override;
    bool GetBgmEnable() override { return _bgmEnable; }
    void SetBgmEnable(bool enable) override;
    bool GetSoundEnable() override { return _soundEnable; }
    void SetSoundEnable(bool enable) override;
    float GetBgmVolume() override { return _bgmVolume; }
    void SetBgmVolume(float volume) override;
    float GetSoundVolume() override { return _soundVolume; }
    void SetSoundVolume(float volume) override;
    void SetCacheCount(int32_t count) override;
    int32_t PlayBgm(const std::string& soundName, bool isLoop, int32_t callBackEventId,
                    float fadeInTime, float fadeOutTime) override;
    int32_t PlaySound(const std::string& soundName, bool isLoop, int32_t callBackEventId,
                      float fadeInTime, float fadeOutTime) override;
    int32_t PlayOtherSound(const std::string& soundName, bool isLoop, int32_t callBackEventId,
                           float fadeInTime, float fadeOutTime) override;
    bool Resume(int32_t audioId) override;
    bool Pause(int32_t audioId) override;
    bool Stop(int32_t audioId) override;
    bool SetVolume(int32_t audioId, float volume) override;
    bool SetPitch(int32_t audioId, float pitch) override;
    void SetStepFinish(int32_t audioId, AudioCountCallback callBack) override;
    void SetStopFinish(int32_t audioId, AudioCountCallback callBack) override;
    void SetFadeInTime(int32_t audioId, float seconds) override;
    void SetFadeOutTime(int32_t audioId, float seconds) override;
    Engine::AudioSource* GetAudioSource(int32_t audioId) override;
    void PreLoadAudioAsset(const std::string& soundName, AudioLoadCallback OnLoadComplete) override;
    void ReleaseAudioAsset(const std::string& soundName) override;

    // Read by tests.
    AudioUnit* GetUnit(int32_t audioId) const;
    Engine::GameObject* AudioRoot() const { return _audioRoot.Get(); }
    size_t FreeCacheCount() const { return _lstCacheAudioUnit.size(); }
    size_t UsedCacheCount() const { return _lstUsedCacheAudioUnit.size(); }
    size_t FiledCount() const { return _dicAudio.size(); }

private:
    AudioUnit* RequirOneAudioUnit();
    int32_t Play(AudioUnit::AudioChannel channel, const std::string& soundName, bool enable,
                 float volume, bool isLoop, int32_t callBackEventId, float fadeInTime,
                 float fadeOutTime);
    // The units the sound settings reach: all but the music and the sounds outside the settings.
    bool IsSoundSettingUnit(const AudioUnit* unit) const;
    Engine::Task PreloadCache(std::weak_ptr<bool> alive);
    // Gives every unit back to the reference pool, once each.
    void ReleaseAll();

    Engine::Ref<Engine::GameObject> _audioRoot;
    int32_t _nextAudioId = 0;
    AudioUnit* _mainUnit = nullptr;
    std::map<int32_t, AudioUnit*> _dicAudio;
    std::vector<int32_t> _lstRecyleAudio;
    std::vector<AudioUnit*> _lstCacheAudioUnit;
    std::vector<AudioUnit*> _lstUsedCacheAudioUnit;
    bool _bgmEnable = false;
    bool _soundEnable = false;
    float _bgmVolume = 0;
    float _soundVolume = 0;
    int32_t _maxCacheCount = 0;
    int32_t _initCacheCount = 0;

    std::vector<std::pair<int32_t, AudioUnit*>> m_updating;  // reused each update
    std::vector<std::shared_ptr<vaxo::AssetRequest>> m_abandonedLoads;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace Pellimorne::Framework::Audio
