#pragma once

#include <cstdint>

namespace Pellimorne::App {

// Decides when play starts. Several start signals arrive in one run of the app: the main scene
// loaded, every visitor login (a later one after midnight too), and the logo window's or the
// version window's bar. Play starts once, at the second signal, and only when the main scene is
// there to hold the board, the gameplay pools are ready, and, where the anti-addiction check
// runs from the logo window, once that window's signal (given through the check) has come.
// Signals after the start change nothing.
class StartGate {
public:
    enum class Signal : int32_t {
        MainSceneLoaded = 0,
        UserLogin = 1,
        LogoWindow = 2,
        VersionWindow = 3,
        Other = 4
    };

    // Counts a signal; true when play must start now.
    bool Add(Signal signal);
    // The gameplay pools are ready; true when play must start now.
    bool SetPoolsReady();
    // Whether the logo window's signal is required (age limit on and version checking off).
    void SetNeedsLogoSignal(bool value) { m_needsLogoSignal = value; }
    // The logo window runs the anti-addiction check when version checking is off; its signal is
    // needed while the age limit is on, and while the remote switch has not arrived yet.
    static bool LogoSignalNeeded(bool checkVersion, bool ageLimitKnown, bool ageLimitOn) {
        return !checkVersion && (ageLimitOn || !ageLimitKnown);
    }

    int32_t Count() const { return m_count; }
    bool Started() const { return m_started; }

private:
    bool TryOpen();

    int32_t m_count = 0;
    bool m_sceneLoaded = false;
    bool m_logoSignal = false;
    bool m_poolsReady = false;
    bool m_needsLogoSignal = false;
    bool m_started = false;
};

}  // namespace Pellimorne::App
