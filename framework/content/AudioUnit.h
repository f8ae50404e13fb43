#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tween.h"
#include "framework/content/AssetRequest.h"
#include "framework/content/IAudioManager.h"
#include "framework/core/IReference.h"

namespace Engine {
class GameObject;
}

namespace Pellimorne::Framework::Audio {

// One play of a clip on one audio source: loads the clip through the asset system, fades in and
// out, counts the passes and marks itself stopped when done, so the module recycles it. Units are
// reused through the reference pool; a cached unit keeps its source and its id between plays.
//
// Time: play time and fades run on real time, as the source itself plays, so the passes counted
// stay in step with what is heard when the game is slowed or paused.
class AudioUnit : public IReference {
public:
    enum class AudioChannel : int32_t { Bgm = 0, Sound = 1, OtherSound = 2 };

    AudioUnit();
    ~AudioUnit() override;

    // Back to the reference pool: the audio source is destroyed.
    void Clear() override;
    // The reset between plays; keeps channel, id, cache flag, fade times and the enable flag.
    void ClearResrouces();

    void SetAudio(int32_t id, Engine::GameObject* root, AudioChannel channel,
                  const std::string& soundName, bool enable, bool isLoop, int32_t callBackEventId,
                  float fadeInTime, float fadeOutTime, float volume);
    void Update(float elapseSeconds);

    void Stop();
    void Pause();
    void Resume();
    // Writes the source volume only; the unit's target volume stays.
    void SetVolume(float volume);
    // The channel's volume setting changed: the target volume, and the source when audible.
    void SetChannelVolume(float volume);
    void IsEnable(bool enable);
    void SetPitch(float pitch);
    float GetVolume() const;

    void SetStepFinish(AudioCountCallback callBack) { _stepCallBack = std::move(callBack); }
    void SetStopFinish(AudioCountCallback callBack) { _stopCallBack = std::move(callBack); }
    void SetFadeInTime(float seconds) { _fadeInTime = seconds; }
    void SetFadeOutTime(float seconds) { _fadeOutTime = seconds; }

    Engine::AudioSource* GetAudioSource() const { return _audioSource.Get(); }
    void SetAudioSource(Engine::AudioSource* source) { _audioSource = source; }
    bool HasClip() const { return _audioClip != nullptr; }
    // Where the unit leaves clip loads it no longer wants, for the module to let go of once they
    // are done.
    void SetAbandonedLoads(std::vector<std::shared_ptr<vaxo::AssetRequest>>* loads) {
        _abandonedLoads = loads;
    }
    static void ReleaseAbandonedLoads(std::vector<std::shared_ptr<vaxo::AssetRequest>>& loads);
    bool IsLoading() const { return _clipAsset != nullptr && !_clipAsset->isDone(); }

    AudioChannel Channel = AudioChannel::Sound;
    int32_t Id = 0;
    bool NeedDestory = false;
    bool IsCache = false;

    // Read by tests and the module.
    float FadeInTime() const { return _fadeInTime; }
    float FadeOutTime() const { return _fadeOutTime; }
    float PlayTime() const { return _playTime; }
    float AudioLength() const { return _audioLength; }
    int32_t LoopCount() const { return _loopCount; }
    bool IsPaused() const { return _isPause; }
    bool Enabled() const { return _isEnable; }
    float TargetVolume() const { return _volume; }
    const std::shared_ptr<vaxo::AssetRequest>& ClipRequest() const { return _clipAsset; }

private:
    void OnClipLoaded(vaxo::AssetRequest& request);
    void SetBeginningVolumn(bool enable);
    // Silences the source, marks the unit stopped and lets go of the clip.
    void StopImmediate();
    void ReleaseClipRequest();
    void KillTween(Engine::TweenPtr& tween, bool complete);
    // A volume tween whose steps write the source; `done` runs at its end while the unit still
    // plays the same clip.
    Engine::TweenPtr VolumeTween(float from, float to, float duration, void (AudioUnit::*done)());
    void WriteVolume(float volume);
    void SetVolumeToTarget();

    std::shared_ptr<vaxo::AssetRequest> _clipAsset;
    Engine::Ref<Engine::AudioSource> _audioSource;
    std::shared_ptr<Engine::AudioClip> _audioClip;
    Engine::Ref<Engine::GameObject> _root;
    bool _loop = false;
    float _playTime = 0;
    float _audioLength = 0;
    int32_t _loopCount = 0;
    bool _isPause = false;
    int32_t _callBackEventId = -1;
    float _volume = 0;
    AudioCountCallback _stepCallBack;
    AudioCountCallback _stopCallBack;
    Engine::TweenPtr _fadeInTweener;
    Engine::TweenPtr _fadeOutTweener;
    float _fadeInTime = 0;
    float _fadeOutTime = 0;
    bool _prepareEnd = false;
    bool _isEnable = true;
    std::vector<std::shared_ptr<vaxo::AssetRequest>>* _abandonedLoads = nullptr;

    // Pending clip loads and tweens hold a weak handle of the play they belong to; every play,
    // stop and reset (and the unit's end) replaces it, so that late ones touch nothing.
    struct Token {
        AudioUnit* unit;
    };
    void NewPlay();
    std::shared_ptr<Token> m_play;
};

}  // namespace Pellimorne::Framework::Audio
