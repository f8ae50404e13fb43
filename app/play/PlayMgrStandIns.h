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
