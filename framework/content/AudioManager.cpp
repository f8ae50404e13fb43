/*
 * Hands out playback units filed under integer ids, starts clips on them and ticks them until they
 * are marked for recycling. A play takes the oldest free cached unit or one from the pool, and its
 * id leads the later calls back to it through _dicAudio. Update moves marked units on: cached ones
 * to the free list, the others out of the map and into the pool. _mainUnit points at the latest
 * music, so that the music settings reach it and the sound settings pass it by. Init has to come
 * before the plays, as it makes the object they are given to sound from.
 */
#include "framework/content/AudioManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "framework/content/Assets.h"
#include "framework/core/ReferencePool.h"

namespace Pellimorne::Framework::Audio {

namespace {

// Erases the first match, keeps the order of the rest and tells whether there was one; Update
// files a unit as free on that answer.
template <class T>
bool Remove(std::vector<T>& list, const T& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

}  // namespace

AudioManager::AudioManager() = default;

// After a Shutdown the lists are already empty and this releases nothing; it counts when the
// manager is dropped without one.
AudioManager::~AudioManager() {
    ReleaseAll();
}

void AudioManager::Shutdown() {
    for (const auto& [id, unit] : _dicAudio) {
        // The source is stopped directly, as a unit's own stop may fade out over updates that will
        // not come any more.
        if (Engine::AudioSource* source = unit->GetAudioSource()) source->Stop();
        unit->ClearResrouces();
    }
    ReleaseAll();
    if (Engine::GameObject* root = _audioRoot.Get()) Engine::Destroy(root);
    _audioRoot = nullptr;
}

void AudioManager::ReleaseAll() {
    // PreloadCache holds a weak pointer to this flag, so dropping it makes a preload that is still
    // waiting return before it touches a member.
    m_alive.reset();
    // Every unit still out goes back to the pool once, which the registry's shutdown then clears.
    std::vector<AudioUnit*> units;
    for (const auto& [id, unit] : _dicAudio)
        if (std::find(units.begin(), units.end(), unit) == units.end()) units.push_back(unit);
    // Free cached units are filed in _dicAudio too, hence the search before adding. The used list
    // needs no walk, as its units are filed there as well.
    for (AudioUnit* unit : _lstCacheAudioUnit)
        if (std::find(units.begin(), units.end(), unit) == units.end()) units.push_back(unit);
    _dicAudio.clear();
    _lstCacheAudioUnit.clear();
    _lstUsedCacheAudioUnit.clear();
    _mainUnit = nullptr;
    for (AudioUnit* unit : units) {
        ReferencePool::Release(unit);
        // The unit outlives its release inside the pool, so its pointer to this manager's
        // m_abandonedLoads is cut before that list can go.
        unit->SetAbandonedLoads(nullptr);
    }
}

// The audio root becomes a sibling of the given root; without a root it has no parent.
void AudioManager::Init(Engine::Transform* root) {
    Engine::Transform* parent = root != nullptr ? root->Parent() : nullptr;
    _audioRoot = Engine::GameObject::Create("AudioRoot", parent);
    _nextAudioId = 0;
    _maxCacheCount = 6;
    _initCacheCount = 3;
    // The counts above must be set by now: the preload runs up to its first wait inside this call,
    // so one unit is filed when Init returns.
    PreloadCache(m_alive);
}

// Units come one by one, the wait growing by 100 ms each time: with a count of 3 they are filed at
// 0, 100 and 300 ms.
Engine::Task AudioManager::PreloadCache(std::weak_ptr<bool> alive) {
    for (int32_t i = 0; i < _initCacheCount; ++i) {
        // Asked for again each round, since the root may be destroyed during a wait.
        Engine::GameObject* root = _audioRoot.Get();
        if (root == nullptr) co_return;
        Engine::AudioSource* source = root->AddComponent<Engine::AudioSource>();
        source->SetPlayOnAwake(false);
        AudioUnit* unit = ReferencePool::Acquire<AudioUnit>();
        unit->SetAbandonedLoads(&m_abandonedLoads);
        unit->IsCache = true;
        // Filed as used although nothing plays: Update moves a unit to the free list on finding it
        // in this one.
        _lstUsedCacheAudioUnit.push_back(unit);
        unit->Id = ++_nextAudioId;
        _dicAudio[unit->Id] = unit;
        unit->SetAudioSource(source);
        // Stopped, so that the next update files it as free.
        unit->NeedDestory = true;
        co_await Engine::Delay(100 * (i + 1));
        // The module may have gone while this waited.
        if (alive.expired()) co_return;
    }
}

// Free units are taken from the front, the longest unused first, and keep their id. A new unit
// gets the next id, and a place in the cache while there is room.
AudioUnit* AudioManager::RequirOneAudioUnit() {
    if (!_lstCacheAudioUnit.empty()) {
        AudioUnit* unit = _lstCacheAudioUnit.front();
        _lstCacheAudioUnit.erase(_lstCacheAudioUnit.begin());
        _lstUsedCacheAudioUnit.push_back(unit);
        return unit;
    }
    AudioUnit* unit = ReferencePool::Acquire<AudioUnit>();
    unit->SetAbandonedLoads(&m_abandonedLoads);
    // The free list is empty here, so this counts the cached units in use: with a limit of 6, the
    // sixth finds 5 and is cached, the seventh finds 6 and is not.
    const auto cached =
        static_cast<int32_t>(_lstCacheAudioUnit.size() + _lstUsedCacheAudioUnit.size());
    unit->IsCache = cached < _maxCacheCount;
    if (unit->IsCache) _lstUsedCacheAudioUnit.push_back(unit);
    unit->Id = ++_nextAudioId;
    _dicAudio[unit->Id] = unit;
    return unit;
}

int32_t AudioManager::Play(AudioUnit::AudioChannel channel, const std::string& soundName,
                           bool enable, float volume, bool isLoop, int32_t callBackEventId,
                           float fadeInTime, float fadeOutTime) {
    AudioUnit* unit = RequirOneAudioUnit();
    if (channel == AudioUnit::AudioChannel::Bgm) _mainUnit = unit;
    unit->SetAudio(unit->Id, _audioRoot.Get(), channel, soundName, enable, isLoop, callBackEventId,
                   fadeInTime, fadeOutTime, volume);
    return unit->Id;
}

int32_t AudioManager::PlayBgm(const std::string& soundName, bool isLoop, int32_t callBackEventId,
                              float fadeInTime, float fadeOutTime) {
    // The music playing, or still loading its clip, gives way (fading out by its own fade-out
    // time); a music whose clip was still loading would otherwise start later beside the new one.
    if (_mainUnit != nullptr && !_mainUnit->NeedDestory &&
        (_mainUnit->HasClip() || _mainUnit->IsLoading()))
        _mainUnit->Stop();
    // Play puts the new unit in _mainUnit; the old one stays in _dicAudio and is ticked there
    // until its fade is over.
    return Play(AudioUnit::AudioChannel::Bgm, soundName, _bgmEnable, _bgmVolume, isLoop,
                callBackEventId, fadeInTime, fadeOutTime);
}

int32_t AudioManager::PlaySound(const std::string& soundName, bool isLoop, int32_t callBackEventId,
                                float fadeInTime, float fadeOutTime) {
    return Play(AudioUnit::AudioChannel::Sound, soundName, _soundEnable, _soundVolume, isLoop,
                callBackEventId, fadeInTime, fadeOutTime);
}

int32_t AudioManager::PlayOtherSound(const std::string& soundName, bool isLoop,
                                     int32_t callBackEventId, float fadeInTime, float fadeOutTime) {
    // Passes fixed values where the others pass the stored settings; IsSoundSettingUnit keeps
    // later changes away as well.
    return Play(AudioUnit::AudioChannel::OtherSound, soundName, true, 1, isLoop, callBackEventId,
                fadeInTime, fadeOutTime);
}

// Units advance by real time, so the game's time scale does not shift the end of a clip.
void AudioManager::Update(float, float realElapseSeconds) {
    AudioUnit::ReleaseAbandonedLoads(m_abandonedLoads);
    _lstRecyleAudio.clear();
    // Callbacks run by the units may play or stop sounds: walk a copy.
    m_updating.assign(_dicAudio.begin(), _dicAudio.end());
    for (const auto& [id, unit] : m_updating) {
        if (unit->NeedDestory) {
            if (unit->IsCache) {
                // False for a unit already free, which keeps one that is still marked from being
                // filed twice.
                if (Remove(_lstUsedCacheAudioUnit, unit)) _lstCacheAudioUnit.push_back(unit);
            } else {
                _lstRecyleAudio.push_back(id);
            }
            // Otherwise the music settings would reach this unit after it had been handed to
            // another sound.
            if (unit == _mainUnit) _mainUnit = nullptr;
            unit->ClearResrouces();
        } else {
            unit->Update(realElapseSeconds);
        }
    }
    // Released after the walk, once the unit has been cleared and is out of the map.
    for (int32_t id : _lstRecyleAudio) {
        auto it = _dicAudio.find(id);
        if (it == _dicAudio.end()) continue;
        AudioUnit* unit = it->second;
        _dicAudio.erase(it);
        ReferencePool::Release(unit);
    }
}

bool AudioManager::IsSoundSettingUnit(const AudioUnit* unit) const {
    return unit != _mainUnit && unit->Channel != AudioUnit::AudioChannel::OtherSound &&
           !unit->NeedDestory;
}

void AudioManager::SetBgmEnable(bool enable) {
    if (_mainUnit != nullptr && !_mainUnit->NeedDestory) _mainUnit->IsEnable(enable);
    // Kept even when no music plays, as the next PlayBgm starts with it.
    _bgmEnable = enable;
}

void AudioManager::SetSoundEnable(bool enable) {
    for (const auto& [id, unit] : _dicAudio)
        if (IsSoundSettingUnit(unit)) unit->IsEnable(enable);
    _soundEnable = enable;
}

void AudioManager::SetBgmVolume(float volume) {
    if (_mainUnit != nullptr) _mainUnit->SetChannelVolume(volume);
    _bgmVolume = volume;
}

void AudioManager::SetSoundVolume(float volume) {
    for (const auto& [id, unit] : _dicAudio)
        if (IsSoundSettingUnit(unit)) unit->SetChannelVolume(volume);
    _soundVolume = volume;
}

// Free units go first, then used ones lose their cached mark. With 1 free and 3 used, a count of 2
// pools the free one and unmarks one used.
void AudioManager::SetCacheCount(int32_t count) {
    _maxCacheCount = count;
    while (static_cast<int32_t>(_lstCacheAudioUnit.size() + _lstUsedCacheAudioUnit.size()) >
           count) {
        if (!_lstCacheAudioUnit.empty()) {
            AudioUnit* unit = _lstCacheAudioUnit.front();
            _lstCacheAudioUnit.erase(_lstCacheAudioUnit.begin());
            unit->IsCache = false;
            // Its id goes with it: a pooled unit left filed would be handed out again under a
            // new id, filed twice and released twice.
            _dicAudio.erase(unit->Id);
            if (unit == _mainUnit) _mainUnit = nullptr;
            ReferencePool::Release(unit);
        } else {
            AudioUnit* unit = _lstUsedCacheAudioUnit.front();
            _lstUsedCacheAudioUnit.erase(_lstUsedCacheAudioUnit.begin());
            // The sound plays on; Update gives the unit to the pool once it is marked.
            unit->IsCache = false;
        }
    }
}

// A cached unit stays filed after its sound ends, so an old id can find a unit that is idle or
// plays something newer. The true answers below mean that the id is filed, not that a sound is
// heard.
AudioUnit* AudioManager::GetUnit(int32_t audioId) const {
    auto it = _dicAudio.find(audioId);
    return it == _dicAudio.end() ? nullptr : it->second;
}

bool AudioManager::Resume(int32_t audioId) {
    AudioUnit* unit = GetUnit(audioId);
    if (unit == nullptr) return false;
    unit->Resume();
    return true;
}

bool AudioManager::Pause(int32_t audioId) {
    AudioUnit* unit = GetUnit(audioId);
    if (unit == nullptr) return false;
    unit->Pause();
    return true;
}

bool AudioManager::Stop(int32_t audioId) {
    AudioUnit* unit = GetUnit(audioId);
    if (unit == nullptr) return false;
    unit->Stop();
    return true;
}

bool AudioManager::SetVolume(int32_t audioId, float volume) {
    AudioUnit* unit = GetUnit(audioId);
    if (unit == nullptr) return false;
    unit->SetVolume(volume);
    return true;
}

bool AudioManager::SetPitch(int32_t audioId, float pitch) {
    AudioUnit* unit = GetUnit(audioId);
    if (unit == nullptr) return false;
    unit->SetPitch(pitch);
    return true;
}

void AudioManager::SetStepFinish(int32_t audioId, AudioCountCallback callBack) {
    if (AudioUnit* unit = GetUnit(audioId)) unit->SetStepFinish(std::move(callBack));
}

void AudioManager::SetStopFinish(int32_t audioId, AudioCountCallback callBack) {
    if (AudioUnit* unit = GetUnit(audioId)) unit->SetStopFinish(std::move(callBack));
}

void AudioManager::SetFadeInTime(int32_t audioId, float seconds) {
    if (AudioUnit* unit = GetUnit(audioId)) unit->SetFadeInTime(seconds);
}

void AudioManager::SetFadeOutTime(int32_t audioId, float seconds) {
    if (AudioUnit* unit = GetUnit(audioId)) unit->SetFadeOutTime(seconds);
}

Engine::AudioSource* AudioManager::GetAudioSource(int32_t audioId) {
    AudioUnit* unit = GetUnit(audioId);
    return unit == nullptr ? nullptr : unit->GetAudioSource();
}

void AudioManager::PreLoadAudioAsset(const std::string& soundName,
                                     AudioLoadCallback OnLoadComplete) {
    // The request is kept (never released here), so the clip stays loaded.
    auto request = vaxo::Assets::LoadAssetAsync(soundName, Engine::AudioClip::StaticType());
    // Both captures are copies, since the load can finish after the caller's arguments are gone.
    request->completed += [soundName, OnLoadComplete](vaxo::AssetRequest& r) {
        if (OnLoadComplete) OnLoadComplete(soundName, r.GetAsset<Engine::AudioClip>() != nullptr);
    };
}

// Undoes one preload, so calls must pair with PreLoadAudioAsset. Loading again is how the request
// is reached, and that adds a reference of its own.
void AudioManager::ReleaseAudioAsset(const std::string& soundName) {
    auto request = vaxo::Assets::LoadAssetAsync(soundName, Engine::AudioClip::StaticType());
    request->completed += [](vaxo::AssetRequest& r) {
        // A failed load was let go of by the asset system, both times.
        if (!r.error().empty()) return;
        auto self = r.shared_from_this();
        // One for the load just made, one for the preload: a count of 1 rises to 2 and falls to 0.
        vaxo::Assets::UnloadAsset(self);
        vaxo::Assets::UnloadAsset(self);
    };
}

}  // namespace Pellimorne::Framework::Audio
