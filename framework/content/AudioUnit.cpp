/*
 * Runs a single sound from request to finish, driven by Update. SetAudio drops what the previous
 * play held and requests the clip; a later Update finds the request done, starts the source, then
 * counts play time, begins the end fade and repeats or ends the pass. Fades are tweens that reach
 * the unit through a weak handle to m_play, so replacing that token cuts off all of them at once.
 * Ending a play sets NeedDestory and frees the clip request, while the source stays until Clear.
 */
#include "framework/content/AudioUnit.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "framework/content/Assets.h"
#include "framework/content/OnAudioClipStepFinishEventArgs.h"
#include "framework/core/FrameworkBoot.h"
#include "framework/core/IEventManager.h"

namespace Pellimorne::Framework::Audio {

AudioUnit::AudioUnit() {
    _isEnable = true;
    // Also creates the first m_play token, which VolumeTween needs before it can hand out weak
    // handles.
    ClearResrouces();
}

AudioUnit::~AudioUnit() {
    // The token goes first, so a late tween step finds its handle expired instead of a
    // half-destroyed unit.
    m_play.reset();
    KillTween(_fadeInTweener, false);
    KillTween(_fadeOutTweener, false);
    ReleaseClipRequest();
}

void AudioUnit::Clear() {
    ClearResrouces();
    // Recycling runs inside the frame's update: the source goes at the frame's end.
    if (Engine::AudioSource* source = _audioSource.Get()) Engine::Destroy(source);
    _audioSource = nullptr;
    IsCache = false;
    Id = 0;
}

void AudioUnit::ClearResrouces() {
    NewPlay();
    KillTween(_fadeInTweener, false);
    KillTween(_fadeOutTweener, false);
    if (_audioClip) {
        // Empty the source before dropping the clip, since a cached unit keeps its source and
        // would otherwise keep the clip referenced through it.
        if (Engine::AudioSource* source = _audioSource.Get()) source->SetClip(nullptr);
        _audioClip.reset();
    }
    // A clip request still held here would never be released: let it go now.
    ReleaseClipRequest();
    _loop = false;
    NeedDestory = false;
    _playTime = 0;
    _audioLength = 0;
    _loopCount = 0;
    _isPause = false;
    _callBackEventId = -1;
    _volume = 0;
    _stepCallBack = nullptr;
    _stopCallBack = nullptr;
}

void AudioUnit::NewPlay() {
    // m_play is the lasting strong reference, so assigning a new token expires every weak handle
    // taken from the old one.
    m_play = std::make_shared<Token>(Token{this});
}

void AudioUnit::KillTween(Engine::TweenPtr& tween, bool complete) {
    // Moved out before the kill: completing a stop fade runs StopImmediate, which kills the same
    // member again and must find it empty.
    Engine::TweenPtr t = std::move(tween);
    tween.reset();
    if (t && t->IsActive()) t->Kill(complete);
}

void AudioUnit::ReleaseClipRequest() {
    std::shared_ptr<vaxo::AssetRequest> request = std::move(_clipAsset);
    _clipAsset.reset();
    if (!request) return;
    if (request->isDone()) {
        // A failed load was let go of by the asset system.
        if (request->error().empty()) vaxo::Assets::UnloadAsset(request);
        return;
    }
    // Still loading: let go of it once it is done.
    if (_abandonedLoads != nullptr) {
        _abandonedLoads->push_back(std::move(request));
        return;
    }
    // The handler captures nothing of the unit, so it may run after the unit has been reused or
    // destroyed.
    request->completed += [](vaxo::AssetRequest& r) {
        if (r.error().empty()) vaxo::Assets::UnloadAsset(r.shared_from_this());
    };
}

void AudioUnit::ReleaseAbandonedLoads(std::vector<std::shared_ptr<vaxo::AssetRequest>>& loads) {
    // Loads still in progress stay in the list for a later call; finished ones leave it whether
    // they succeeded or failed.
    std::erase_if(loads, [](const std::shared_ptr<vaxo::AssetRequest>& request) {
        if (!request->isDone()) return false;
        if (request->error().empty()) vaxo::Assets::UnloadAsset(request);
        return true;
    });
}

void AudioUnit::SetAudio(int32_t id, Engine::GameObject* root, AudioChannel channel,
                         const std::string& soundName, bool enable, bool isLoop,
                         int32_t callBackEventId, float fadeInTime, float fadeOutTime,
                         float volume) {
    // A pending stop completes now.
    KillTween(_fadeInTweener, true);
    // This must precede NewPlay, or the completion would find its handle expired. It may run
    // StopImmediate and set NeedDestory, which is why the flag is cleared further down.
    KillTween(_fadeOutTweener, true);
    ReleaseClipRequest();
    if (_audioClip) {
        if (Engine::AudioSource* source = _audioSource.Get()) source->SetClip(nullptr);
        _audioClip.reset();
    }
    NewPlay();
    Channel = channel;
    Id = id;
    _root = root;
    _volume = volume;
    _callBackEventId = callBackEventId;
    _isPause = false;
    NeedDestory = false;
    _playTime = 0;
    _loopCount = 0;
    _loop = isLoop;
    _prepareEnd = false;
    _isEnable = enable;
    _fadeInTime = std::max(0.0f, fadeInTime);
    _fadeOutTime = std::max(0.0f, fadeOutTime);

    // The unit looks at the request at its updates (many units waiting on one clip would
    // otherwise each add a handler to the request).
    _clipAsset = vaxo::Assets::LoadAssetAsync(soundName, Engine::AudioClip::StaticType());
}

void AudioUnit::OnClipLoaded(vaxo::AssetRequest& request) {
    _audioClip = request.GetAsset<Engine::AudioClip>();
    if (!_audioClip) {
        // Nothing to play (the asset system has logged why and let go of the request): the unit
        // ends at once, so it is recycled like any finished sound.
        if (request.error().empty()) vaxo::Assets::UnloadAsset(request.shared_from_this());
        _clipAsset.reset();
        NewPlay();
        NeedDestory = true;
        if (_stopCallBack) _stopCallBack(_loopCount);
        return;
    }
    // A reused unit may still have its source; otherwise one is added to the root, and if the root
    // is gone the play ends.
    if (_audioSource.Get() == nullptr) {
        Engine::GameObject* root = _root.Get();
        if (root == nullptr) {
            StopImmediate();
            return;
        }
        Engine::AudioSource* source = root->AddComponent<Engine::AudioSource>();
        source->SetPlayOnAwake(false);
        _audioSource = source;
    }
    const float length = _audioClip->Length();
    // Fades too long for the clip are shortened, fade-in first. With a length of 4, a fade-in of 6
    // becomes 3; a fade-out of 5 exceeds the remaining 1 and becomes 0.5.
    if (_fadeInTime >= length) _fadeInTime /= 2;
    if (_fadeOutTime >= length - _fadeInTime) _fadeOutTime = (length - _fadeInTime) / 2;
    _audioLength = length;
    Engine::AudioSource* source = _audioSource.Get();
    source->SetClip(_audioClip);
    source->SetLoop(_loop);
    // Start silent so nothing is heard at full volume before SetBeginningVolumn picks the fade or
    // the target.
    source->SetVolume(0);
    source->Play();
    // Paused while its clip loaded: it waits for its resume.
    if (_isPause) source->Pause();
    SetBeginningVolumn(_isEnable);
}

void AudioUnit::WriteVolume(float volume) {
    if (Engine::AudioSource* source = _audioSource.Get()) source->SetVolume(volume);
}

void AudioUnit::SetVolumeToTarget() {
    WriteVolume(_volume);
}

Engine::TweenPtr AudioUnit::VolumeTween(float from, float to, float duration,
                                        void (AudioUnit::*done)()) {
    std::weak_ptr<Token> play = m_play;
    // Looks the unit up anew at each step, giving null once m_play has been replaced.
    auto current = [play]() -> AudioUnit* {
        std::shared_ptr<Token> alive = play.lock();
        return alive ? alive->unit : nullptr;
    };
    // A frame can overshoot the clip's end: length 4 at play time 4.02 would give -0.02, so the
    // duration is held at 0.
    Engine::TweenPtr tween =
        Engine::Tweens::Float(from, to, std::max(0.0f, duration), [current](float v) {
            if (AudioUnit* self = current()) self->WriteVolume(v);
        });
    tween->SetEase(Engine::Ease::Linear)->SetUpdate(true);
    if (done != nullptr)
        tween->OnComplete([current, done] {
            if (AudioUnit* self = current()) (self->*done)();
        });
    return tween;
}

void AudioUnit::SetBeginningVolumn(bool enable) {
    if (NeedDestory) return;
    // Rearms the end fade, as this runs at the start of each looped pass too.
    _prepareEnd = false;
    _isEnable = enable;
    if (!enable) {
        WriteVolume(0);
        return;
    }
    WriteVolume(0);
    if (_fadeInTime > 0) {
        KillTween(_fadeInTweener, false);
        _fadeInTweener = VolumeTween(0, _volume, _fadeInTime, &AudioUnit::SetVolumeToTarget);
    } else {
        WriteVolume(_volume);
    }
}

void AudioUnit::Update(float elapseSeconds) {
    if (_clipAsset && !_audioClip && _clipAsset->isDone()) {
        OnClipLoaded(*_clipAsset);
        // The pass starts with this frame.
        return;
    }
    if (_audioSource.Get() == nullptr || !_audioClip || _isPause) return;
    // Time is counted for a disabled unit as well, so a muted sound still finishes and reports its
    // passes.
    _playTime += elapseSeconds;
    // With length 10 and fade-out 2 the end fade starts at 8; if the frame lands on 8.1 it lasts
    // 1.9, so it still ends with the clip.
    if (_playTime >= _audioLength - _fadeOutTime && !_prepareEnd) {
        _prepareEnd = true;
        KillTween(_fadeInTweener, false);
        if (_isEnable) {
            KillTween(_fadeOutTweener, false);
            _fadeOutTweener = VolumeTween(_volume, 0, _audioLength - _playTime, nullptr);
        } else {
            WriteVolume(0);
        }
    }
    if (_playTime >= _audioLength) {
        // The end fade has no completion action, but one begun by Stop runs StopImmediate here;
        // such a pass fires no event and no callbacks.
        KillTween(_fadeOutTweener, true);
        // Completing a pending stop ends the unit here.
        if (NeedDestory) return;
        // A negative id means no event. The event carries the count before the increment and the
        // step callback the one after it: 0 and 1 for the first pass.
        if (_callBackEventId >= 0) {
            if (auto* events = FrameworkBoot::Event())
                events->Fire(
                    this, OnAudioClipStepFinishEventArgs::Create(_callBackEventId, _loopCount, Id));
        }
        _playTime = 0;
        ++_loopCount;
        if (_stepCallBack) _stepCallBack(_loopCount);
        if (_loop) {
            SetBeginningVolumn(_isEnable);
        } else {
            NeedDestory = true;
            // The pass is over and the source has stopped: let go of the clip now, not only on
            // an explicit stop, so that finished sounds do not keep their content loaded.
            ReleaseClipRequest();
            NewPlay();
            if (_stopCallBack) _stopCallBack(_loopCount);
        }
    }
}

void AudioUnit::Stop() {
    if (NeedDestory) return;
    if (_isEnable && _fadeOutTime > 0 && _audioClip) {
        KillTween(_fadeInTweener, false);
        KillTween(_fadeOutTweener, false);
        // Stop never fades past the clip's end: with length 10 and fade-out 2, stopping at 3 fades
        // for 2, stopping at 9 for 1.
        const float duration =
            _playTime >= _audioLength - _fadeOutTime ? _audioLength - _playTime : _fadeOutTime;
        // The end fade of this pass is this one.
        _prepareEnd = true;
        _fadeOutTweener = VolumeTween(_volume, 0, duration, &AudioUnit::StopImmediate);
        return;
    }
    StopImmediate();
}

void AudioUnit::StopImmediate() {
    // Expires the handles of running fades before the source is silenced. The stop callback is not
    // run on this path, and _audioClip stays until the next SetAudio or ClearResrouces.
    NewPlay();
    KillTween(_fadeInTweener, false);
    KillTween(_fadeOutTweener, false);
    WriteVolume(0);
    NeedDestory = true;
    if (Engine::AudioSource* source = _audioSource.Get()) source->Stop();
    ReleaseClipRequest();
}

void AudioUnit::Pause() {
    if (_isPause) return;
    _isPause = true;
    if (Engine::AudioSource* source = _audioSource.Get()) source->Pause();
}

void AudioUnit::Resume() {
    if (!_isPause) return;
    _isPause = false;
    if (Engine::AudioSource* source = _audioSource.Get()) source->UnPause();
}

void AudioUnit::SetVolume(float volume) {
    if (NeedDestory) return;
    // A running fade overwrites this value at its next step.
    WriteVolume(volume);
}

void AudioUnit::SetChannelVolume(float volume) {
    if (NeedDestory) return;
    _volume = volume;
    // During a fade only the target is stored. If it drops from 0.8 to 0.5 during a fade-in, the
    // tween still heads for 0.8 and SetVolumeToTarget then writes 0.5.
    if (_isEnable && !(_fadeInTweener && _fadeInTweener->IsActive()) && !_prepareEnd)
        WriteVolume(volume);
}

void AudioUnit::IsEnable(bool enable) {
    _isEnable = enable;
    // Muting leaves the source playing, so enabling again joins the clip at its current position.
    WriteVolume(enable ? _volume : 0);
}

void AudioUnit::SetPitch(float pitch) {
    if (NeedDestory) return;
    if (Engine::AudioSource* source = _audioSource.Get()) source->SetPitch(pitch);
}

float AudioUnit::GetVolume() const {
    const Engine::AudioSource* source = _audioSource.Get();
    return source != nullptr ? source->Volume() : 0;
}

}  // namespace Pellimorne::Framework::Audio
