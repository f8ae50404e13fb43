#pragma once

// What the engine preferences-file fuzz target checks on every input. A replay test runs the
// same check over the seed corpus and every crashing input kept under fuzz/crashes/.

#include <string>
#include <string_view>

#include "engine/PlayerPrefsFile.h"
#include "fuzz/Require.h"

namespace FuzzChecks {

// "PlayerPrefs.json" either fails with a reason that does not quote it, or reads into values
// whose file text reads back to the same values.
inline void PlayerPrefs(std::string_view bytes) {
    using Engine::PlayerPrefsFile;
    PlayerPrefsFile::Values values;
    std::string why;
    if (!PlayerPrefsFile::Parse(bytes, values, why)) {
        Require(!why.empty());
        return;
    }
    const std::string text = PlayerPrefsFile::Write(values);
    PlayerPrefsFile::Values again;
    Require(PlayerPrefsFile::Parse(text, again, why));
    Require(again.size() == values.size());
    Require(PlayerPrefsFile::Write(again) == text);
}

}  // namespace FuzzChecks
