#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Pellimorne::App {

// Stand-in for the app's sound catalogue and the music calls of the audio wrapper, as the play
// manager and the main window use them: every sound is recorded by its catalogue name and
// nothing is heard. The app audio replaces it.
class PlayAudio {
public:
    static int32_t PlayBgm(const std::string& name, bool isLoop) {
        (void)isLoop;
        s_played.push_back(name);
        return ++s_nextId;
    }
    static void SetVolume(int32_t audioId, float volume) {
        s_lastVolumeId = audioId;
        s_lastVolume = volume;
    }
    static bool IsBgmEnable() { return s_bgmEnable; }
    static void PlaySound(const std::string& name) { s_played.push_back(name); }

    // Names in the order played; tests read and clear them.
    static inline std::vector<std::string> s_played;
    static inline bool s_bgmEnable = true;
    static inline int32_t s_lastVolumeId = -1;
    static inline float s_lastVolume = 0;

private:
    static inline int32_t s_nextId = 0;
};

// Stand-in for the local notifications: the last reschedule is kept and nothing is shown. The
// notifications of the app shell replace it.
struct PlayNotifyEntry {
    int32_t id = 0;
    std::string title;
    std::string content;
    int64_t delaySeconds = 0;
};

class PlayNotify {
public:
    using Entry = PlayNotifyEntry;
    static void UpdateNotify(int32_t id, const std::string& title, const std::string& content,
                             int64_t delaySeconds) {
        s_last = {id, title, content, delaySeconds};
        ++s_count;
    }
    static inline Entry s_last{};
    static inline int32_t s_count = 0;
};

// Stand-in for the distribution channel of the device queries: the shipped channel, which is not
// the test channel. The device queries replace it.
class PlayChannel {
public:
    static const std::string& GetChannelID() { return s_channel; }
    static inline std::string s_channel = "official";
};

}  // namespace Pellimorne::App
