#pragma once

#include <cstdint>

#include "app/shell/EnumNames.h"

namespace Pellimorne::App {

// The rows of the audio-constant table: the main music, then sound n with the value n - 1.
enum class AudioConstType : int32_t {
    Bgm_1 = 0,
    Snd_2,
    Snd_3,
    Snd_4,
    Snd_5,
    Snd_6,
    Snd_7,
    Snd_8,
    Snd_9,
    Snd_10,
    Snd_11,
    Snd_12,
    Snd_13,
    Snd_14,
    Snd_15,
    Snd_16,
    Snd_17,
    Snd_18,
    Snd_19,
    Snd_20,
    Snd_21,
    Snd_22,
    Snd_23,
    Snd_24,
    Snd_25,
    Snd_26,
    Snd_27,
    Snd_28,
};

inline constexpr EnumNames<AudioConstType, 28> kAudioConstTypeNames{
    {"Bgm_1",  "Snd_2",  "Snd_3",  "Snd_4",  "Snd_5",  "Snd_6",  "Snd_7",
     "Snd_8",  "Snd_9",  "Snd_10", "Snd_11", "Snd_12", "Snd_13", "Snd_14",
     "Snd_15", "Snd_16", "Snd_17", "Snd_18", "Snd_19", "Snd_20", "Snd_21",
     "Snd_22", "Snd_23", "Snd_24", "Snd_25", "Snd_26", "Snd_27", "Snd_28"}};

}  // namespace Pellimorne::App
