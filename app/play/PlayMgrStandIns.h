#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Pellimorne::App {

// The play manager's and the main window's sounds by their catalogue names, played through the
// app audio; the names played are kept in order for tests.
class PlayAudio {
public:
    static int32_t PlayBgm(const std::string& name, bool isLoop);
    static void SetVolume(int32_t audioId, float volume);
    static bool IsBgmEnable();
    static void PlaySound(const std::string& name);

    static inline std::vector<std::string> s_played;
};

}  // namespace Pellimorne::App
