/*
 * Turns the names in the audio-constant table into asset paths and hands them to the audio
 * component. ApplyAudioNames writes the static path fields through kSounds, and the numbered play
 * methods each pass one field on to PlaySound or PlayBgm. The fields are the only link between the
 * two halves, so a play sees whatever the last fill left there. The audio component is looked up
 * at every play and not kept, so it may be set after the catalogue is filled.
 */
#include "app/shell/AudioMgr.h"

#include "app/shell/AppBoot.h"
#include "app/shell/AudioComponent.h"
#include "app/shell/AudioConstTableConfigCategory.h"
#include "framework/core/Log.h"
#include "framework/core/UtilityText.h"

namespace Pellimorne::App {

namespace {

using AppComponent::AppBoot;

// The sounds in table order, Snd_2 to Snd_28.
std::optional<std::string>* const kSounds[] = {
    &AudioMgr::s_clearBlock,     &AudioMgr::s_openUI,         &AudioMgr::s_closeUI,
    &AudioMgr::s_four,           &AudioMgr::s_five,           &AudioMgr::s_six,
    &AudioMgr::s_seven,          &AudioMgr::s_eight,          &AudioMgr::s_levelComplete,
    &AudioMgr::s_levelFailed,    &AudioMgr::s_dianjianniu,    &AudioMgr::s_duihuanshibai,
    &AudioMgr::s_dianjizhuanpan, &AudioMgr::s_revolve,        &AudioMgr::s_xiexiecanyu,
    &AudioMgr::s_guankatiaofen,  &AudioMgr::s_starjiafen,     &AudioMgr::s_huoqudaoju,
    &AudioMgr::s_removeprop,     &AudioMgr::s_levelComplete2, &AudioMgr::s_hongbao,
    &AudioMgr::s_hongbaocomming, &AudioMgr::s_nextLevel,      &AudioMgr::s_error,
    &AudioMgr::s_threeTwoOne,    &AudioMgr::s_start,          &AudioMgr::s_getCoin,
};
// The enum has 28 rows, and without Bgm_1 that leaves 27. The check covers the count alone: two
// swapped entries still compile, and each sound would then play the other's clip.
static_assert(std::size(kSounds) == 27);

// Logs the missing component here, so that callers need only test for null and leave.
AppComponent::AudioComponent* Audio() {
    AppComponent::AudioComponent* audio = AppBoot::Audio();
    if (audio == nullptr) Framework::Log::Error("Audio manager is invalid.");
    return audio;
}

}  // namespace

// Needs no audio component, only the table. Running it again overwrites every path with the
// table's present rows.
void AudioMgr::ApplyAudioNames() {
    m_mainBgm =
        ApplyBgmFullPath(AudioConstTableConfigCategory::QueryString(AudioConstType::Bgm_1, ""));
    // The position in kSounds picks the row: i = 0 gives value 1, Snd_2, for s_clearBlock, and i =
    // 26 gives value 27, Snd_28, for s_getCoin.
    for (size_t i = 0; i < std::size(kSounds); ++i)
        *kSounds[i] = ApplySoundFullPath(AudioConstTableConfigCategory::QueryString(
            static_cast<AudioConstType>(static_cast<int32_t>(AudioConstType::Snd_2) +
                                        static_cast<int32_t>(i)),
            ""));
}

// Music and sounds live under different roots, so a name must go through the method of its own
// kind. The name is put in as it stands, with no check that such an asset exists.
std::string AudioMgr::ApplyBgmFullPath(std::string_view bgmPath) {
    return Framework::Utility::Text::Format("Assets/Res/AssetBundle/FileBundle/Bgm/{0}", bgmPath);
}

std::string AudioMgr::ApplySoundFullPath(std::string_view soundPath) {
    return Framework::Utility::Text::Format("Assets/Res/AssetBundle/FolderBundle/Sound/{0}",
                                            soundPath);
}

// A path of none goes on as an empty string and is not stopped here. The result is the component's
// own, or 0 when there is no component.
int32_t AudioMgr::PlaySound(const std::optional<std::string>& soundName, bool isLoop,
                            int32_t callBackEventId) {
    AppComponent::AudioComponent* audio = Audio();
    if (audio == nullptr) return 0;
    return audio->PlaySound(soundName.value_or(""), isLoop, callBackEventId, 0, 0);
}

// Works like PlaySound but returns nothing, so a caller cannot tell whether the music was started.
void AudioMgr::PlayBgm(const std::optional<std::string>& soundName, bool isLoop,
                       int32_t callBackEventId) {
    if (AppComponent::AudioComponent* audio = Audio())
        audio->PlayBgm(soundName.value_or(""), isLoop, callBackEventId, 0, 0);
}

void AudioMgr::Bgm_1(bool isLoop, int32_t callBackEventId) {
    PlayBgm(m_mainBgm, isLoop, callBackEventId);
}

// clang-format off
void AudioMgr::Sound_2(bool l, int32_t e) { PlaySound(s_clearBlock, l, e); }
// Both arguments are dropped and PlaySound is not reached, so the event id given here goes
// nowhere.
void AudioMgr::Sound_3(bool, int32_t) {}
void AudioMgr::Sound_4(bool, int32_t) {}
void AudioMgr::Sound_4_1(bool l, int32_t e) { PlaySound(s_closeUI, l, e); }
// The method number follows the table row and not the field name: Sound_5 plays s_four, which is
// filled from Snd_5.
void AudioMgr::Sound_5(bool l, int32_t e) { PlaySound(s_four, l, e); }
void AudioMgr::Sound_6(bool l, int32_t e) { PlaySound(s_five, l, e); }
void AudioMgr::Sound_7(bool l, int32_t e) { PlaySound(s_six, l, e); }
void AudioMgr::Sound_8(bool l, int32_t e) { PlaySound(s_seven, l, e); }
void AudioMgr::Sound_9(bool l, int32_t e) { PlaySound(s_eight, l, e); }
void AudioMgr::Sound_10(bool l, int32_t e) { PlaySound(s_levelComplete, l, e); }
void AudioMgr::Sound_11(bool l, int32_t e) { PlaySound(s_levelFailed, l, e); }
void AudioMgr::Sound_12(bool l, int32_t e) { PlaySound(s_dianjianniu, l, e); }
void AudioMgr::Sound_13(bool l, int32_t e) { PlaySound(s_duihuanshibai, l, e); }
void AudioMgr::Sound_14(bool l, int32_t e) { PlaySound(s_dianjizhuanpan, l, e); }
void AudioMgr::Sound_15(bool l, int32_t e) { PlaySound(s_revolve, l, e); }
void AudioMgr::Sound_16(bool l, int32_t e) { PlaySound(s_xiexiecanyu, l, e); }
void AudioMgr::Sound_17(bool l, int32_t e) { PlaySound(s_guankatiaofen, l, e); }
void AudioMgr::Sound_18(bool l, int32_t e) { PlaySound(s_starjiafen, l, e); }
void AudioMgr::Sound_19(bool l, int32_t e) { PlaySound(s_huoqudaoju, l, e); }
void AudioMgr::Sound_20(bool l, int32_t e) { PlaySound(s_removeprop, l, e); }
void AudioMgr::Sound_21(bool l, int32_t e) { PlaySound(s_levelComplete2, l, e); }
void AudioMgr::Sound_22(bool l, int32_t e) { PlaySound(s_hongbao, l, e); }
// Passes on PlaySound's result, as Sound_26 does; the other numbered sounds discard it.
int32_t AudioMgr::Sound_23(bool l, int32_t e) { return PlaySound(s_hongbaocomming, l, e); }
void AudioMgr::Sound_24(bool l, int32_t e) { PlaySound(s_nextLevel, l, e); }
void AudioMgr::Sound_25(bool l, int32_t e) { PlaySound(s_error, l, e); }
int32_t AudioMgr::Sound_26(bool l, int32_t e) { return PlaySound(s_threeTwoOne, l, e); }
void AudioMgr::Sound_27(bool l, int32_t e) { PlaySound(s_start, l, e); }
void AudioMgr::Sound_28(bool l, int32_t e) { PlaySound(s_getCoin, l, e); }
// clang-format on

}  // namespace Pellimorne::App
