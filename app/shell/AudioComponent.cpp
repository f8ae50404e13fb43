/*
 * Ties the audio module to the player's stored settings. Awake fetches the module, gives it the
 * root object's transform, and then passes the four stored values through the public setters. Each
 * setter changes the module first and then writes the data record; with no record the change still
 * takes effect but is not stored.
 */
#include "app/shell/AudioComponent.h"

#include "app/shell/AppBoot.h"
#include "app/shell/DataRecordComponent.h"
#include "engine/Transform.h"

namespace Pellimorne::AppComponent {

void AudioComponent::Awake() {
    FrameworkComponent::Awake();
    m_audioManager = FetchModule<Framework::Audio::IAudioManager>(kMissing);
    if (m_audioManager == nullptr) return;
    AppBoot* boot = AppBoot::ExistingInstance();
    m_audioManager->Init(boot != nullptr ? boot->GetTransform() : nullptr);
    DataRecordComponent* record = AppBoot::DataRecord();
    if (record == nullptr) return;
    // A missing key reads as on, or as volume 1. The setter stores what it is given, so the first
    // start writes all four defaults. Without a record Awake has already returned, and the module
    // keeps its own values.
    SetIsBgmEnable(record->GetBool(kIsBgmEnableKey, true));
    SetIsSoundEnable(record->GetBool(kIsSoundEnableKey, true));
    SetBgmVolume(record->GetFloat(kBgmVolumeKey, 1.0f));
    SetSoundVolume(record->GetFloat(kSoundVolumeKey, 1.0f));
}

void AudioComponent::SetIsBgmEnable(bool value) {
    M().SetBgmEnable(value);
    if (DataRecordComponent* record = AppBoot::DataRecord())
        record->SetBool(kIsBgmEnableKey, value);
}

void AudioComponent::SetIsSoundEnable(bool value) {
    M().SetSoundEnable(value);
    if (DataRecordComponent* record = AppBoot::DataRecord())
        record->SetBool(kIsSoundEnableKey, value);
}

void AudioComponent::SetBgmVolume(float value) {
    M().SetBgmVolume(value);
    if (DataRecordComponent* record = AppBoot::DataRecord()) record->SetFloat(kBgmVolumeKey, value);
}

void AudioComponent::SetSoundVolume(float value) {
    M().SetSoundVolume(value);
    if (DataRecordComponent* record = AppBoot::DataRecord())
        record->SetFloat(kSoundVolumeKey, value);
}

}  // namespace Pellimorne::AppComponent
