#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace SoundGen {

// One clip the game ships: its file name (as the audio-constant table names it), whether it is
// the music loop (Ogg, under the music folder) or a sound (WAV, under the sound folder), and how
// it is made.
struct Clip {
    std::string file;
    bool music = false;
    std::function<Buffer()> make;
};

const std::vector<Clip>& Catalogue();
// Its project path: "Assets/Res/AssetBundle/FileBundle/Bgm/..." or ".../FolderBundle/Sound/...".
std::string ProjectPath(const Clip& clip);
// The encoded file.
std::string Encode(const Clip& clip, const Buffer& buffer);

}  // namespace SoundGen
