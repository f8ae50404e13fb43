/*
 * Lets code anywhere play a clip by its table number through static calls, without holding an
 * instance. The state is a set of static optional paths shared by the whole process: one call
 * fills them all, and the play methods only read them. They carry no lock, so filling and playing
 * belong on the same thread. The numbered methods are thin: each picks a path and leaves the rest
 * to PlaySound or PlayBgm, which also take a path directly for clips outside the catalogue.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/Singleton.h"

namespace Pellimorne::App {

// The app's sound catalogue: the paths of the main music and of the sounds, read from the
// audio-constant table once its pre-read is done, and one short play method per sound. Until the
// catalogue is filled every path is none (and a play asks for no clip).
class AudioMgr : public Framework::Singleton<AudioMgr> {
public:
    // Fills the catalogue from the audio-constant table (a missing row gives the bare folder).
    static void ApplyAudioNames();
    // Expects the bare name from the table. A path that is already full would get the folder put
    // in front a second time.
    static std::string ApplyBgmFullPath(std::string_view bgmPath);
    // The same rule holds as for music, with the sound folder in front.
    static std::string ApplySoundFullPath(std::string_view soundPath);

    // Takes a full asset path, as ApplySoundFullPath builds it, and adds no folder itself. Returns
    // 0 when there is no audio component to play it.
    static int32_t PlaySound(const std::optional<std::string>& soundName, bool isLoop,
                             int32_t callBackEventId);
    // Takes a full path as well, in the form ApplyBgmFullPath gives.
    static void PlayBgm(const std::optional<std::string>& soundName, bool isLoop,
                        int32_t callBackEventId);

    // Music loops unless told otherwise, while the numbered sounds below play once by default.
    static void Bgm_1(bool isLoop = true, int32_t callBackEventId = -1);
    // The number is that of the table row, so Sound_2 plays the path read from Snd_2.
    static void Sound_2(bool isLoop = false, int32_t callBackEventId = -1);
    // The open and close sounds of the windows are silent; Sound_4_1 plays the close sound.
    static void Sound_3(bool isLoop = false, int32_t callBackEventId = -1);
    static void Sound_4(bool isLoop = false, int32_t callBackEventId = -1);
    static void Sound_4_1(bool isLoop = false, int32_t callBackEventId = -1);
    static void Sound_5(bool isLoop = false, int32_t callBackEventId = -1);
    static void Sound_6(bool isLoop = false, int32_t callBackEventId = -1);
    static void Sound_7(bool isLoop = false, int32_t callBackEventId = -1);
    static void Sound_8(bool isLoop = false, int32_t callBackEventId = -1);
    static void Sound_9(bool isLoop = false, int32_t callBackEventId = -1);
    static void Sound_10(bool isLoop = false, int32_t callBackEventId = -1);
    static void Sound_11(bool isLoop = false, int32_t callBackEventId = -1);
    static void Sound_12(bool isLoop = false, int32_t callBackEventId = -1);
    static void Sound_13(bool isLoop = false, int32_t callBackEventId = -1);
    static void Sound_14(bool isLoop = false, int32_t callBackEventId = -1);
    static void Sound_15(bool isLoop = false, int32_t callBackEventId = -1);
    static void Sound_16(bool isLoop = false, int32_t callBackEventId = -1);
    static void Sound_17(bool isLoop = false, int32_t callBackEventId = -1);
    static void Sound_18(bool isLoop = false, int32_t callBackEventId = -1);
    static void Sound_19(bool isLoop = false, int32_t callBackEventId = -1);
    static void Sound_20(bool isLoop = false, int32_t callBackEventId = -1);
    static void Sound_21(bool isLoop = false, int32_t callBackEventId = -1);
    static void Sound_22(bool isLoop = false, int32_t callBackEventId = -1);
    // Returns what PlaySound gave, so the caller has a value for this one playback; 0 means that
    // there was no audio component.
    static int32_t Sound_23(bool isLoop = false, int32_t callBackEventId = -1);
    static void Sound_24(bool isLoop = false, int32_t callBackEventId = -1);
    static void Sound_25(bool isLoop = false, int32_t callBackEventId = -1);
    // Returns PlaySound's result under the same rule as Sound_23.
    static int32_t Sound_26(bool isLoop = false, int32_t callBackEventId = -1);
    static void Sound_27(bool isLoop = false, int32_t callBackEventId = -1);
    static void Sound_28(bool isLoop = false, int32_t callBackEventId = -1);

    static void TurnOnAllMnS() {}
    static void TurnOffAllMnS() {}
    static void TurnBackLastMnSState() {}

    // The catalogue (none until filled).
    static inline std::optional<std::string> m_mainBgm;
    // The sound fields are public because kSounds, which lies outside the class, holds their
    // addresses. The order in that array decides which row fills which field; the order here has
    // no effect.
    static inline std::optional<std::string> s_clearBlock;
    static inline std::optional<std::string> s_openUI;
    static inline std::optional<std::string> s_closeUI;
    // The number words run one behind the rows: s_four comes from Snd_5, and so on up to s_eight
    // from Snd_9.
    static inline std::optional<std::string> s_four;
    static inline std::optional<std::string> s_five;
    static inline std::optional<std::string> s_six;
    static inline std::optional<std::string> s_seven;
    static inline std::optional<std::string> s_eight;
    static inline std::optional<std::string> s_levelComplete;
    static inline std::optional<std::string> s_levelFailed;
    static inline std::optional<std::string> s_dianjianniu;
    static inline std::optional<std::string> s_duihuanshibai;
    static inline std::optional<std::string> s_dianjizhuanpan;
    static inline std::optional<std::string> s_revolve;
    static inline std::optional<std::string> s_xiexiecanyu;
    static inline std::optional<std::string> s_guankatiaofen;
    static inline std::optional<std::string> s_starjiafen;
    static inline std::optional<std::string> s_huoqudaoju;
    static inline std::optional<std::string> s_removeprop;
    // Comes from Snd_21 and is played by Sound_21. It is a separate clip entry from
    // s_levelComplete, which comes from Snd_10.
    static inline std::optional<std::string> s_levelComplete2;
    static inline std::optional<std::string> s_hongbao;
    static inline std::optional<std::string> s_hongbaocomming;
    static inline std::optional<std::string> s_nextLevel;
    static inline std::optional<std::string> s_error;
    static inline std::optional<std::string> s_threeTwoOne;
    static inline std::optional<std::string> s_start;
    // The last row, Snd_28. A further sound needs a field here, an enum row with its name, an
    // entry at the same place in kSounds and a higher count in the assertion there.
    static inline std::optional<std::string> s_getCoin;
};

}  // namespace Pellimorne::App
