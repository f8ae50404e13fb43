#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Pellimorne::App {

// The calls the app shell makes into the libraries above it. The shell sits below app/play,
// app/net and app/cash, so it never includes their headers: it declares here what it calls, and
// each of them implements its interface and is registered once at start (RegisterGameTypes in
// app/play). Until one is registered, its calls go to a stand-in that does nothing and logs the
// missing registration once.

// The play manager's hooks in the start-up chain.
class IAppPlayHooks {
public:
    virtual ~IAppPlayHooks() = default;

    // Start signals: the main scene has loaded, the logo window's bar has finished, the
    // version-check window's bar has finished. Play starts once enough of them have come.
    virtual void LoadMainSceneDone() = 0;
    virtual void LogoWindowProgressDone() = 0;
    virtual void CheckVersionWindowProgressDone() = 0;
    // The splash procedure has been entered: the app's object records load.
    virtual void OnProcedureInitDone() = 0;
    // The version check has passed: the logo window closes and is destroyed.
    virtual void CloseProcedureSplashWindow() = 0;
    // The tables read at once, and the tables read later, have loaded.
    virtual void OnTableConfigPreReadFinish() = 0;
    virtual void OnTableConfigDelayLoadFinish() = 0;
    // The last procedure of the chain is entered and left.
    virtual void OnEnterProcedureAppPlay() = 0;
    virtual void OnLeaveProcedureAppPlay() = 0;
    // A new day's core data: the daily money pool starts again.
    virtual void FreshMoneyPool() = 0;

    // The anti-addiction gate's calls into the game: the level controller's second input gate
    // while the real-name window is open in game, its count-down after it, and a real name bound
    // (the windows showing the player's data refresh, the main window hides its real-name button).
    virtual void SetCanClickExtra(bool) {}
    virtual void TryOpenNormalCountDown() {}
    virtual void OnRealNameBound() {}
};

// The game-server client's operations the shell calls.
class IAppNetHooks {
public:
    virtual ~IAppNetHooks() = default;

    // Starts the client; the remote configuration calls it once after its last request.
    virtual void Init() = 0;
    // Reports played seconds to the rank board.
    virtual void GameRankUploadPlayTime(int32_t seconds) = 0;
    // Posts the visitor login with optional callbacks.
    virtual void SendLoginVisitorRequest(std::function<void()> onsuccess,
                                         std::function<void()> onfail) = 0;

    // The anti-addiction answer (age, server time and real-name result go to the gate) and the
    // real-name binding, whose failure gets the text to show. Without a client both fail.
    virtual void SendTask_YoungAgeLimit_GetRequest(std::function<void()> onsuccess,
                                                   std::function<void()> onfail) {
        (void)onsuccess;
        if (onfail) onfail();
    }
    virtual void SendTask_YoungAgeLimit_PostRequest(std::function<void()> onsuccess,
                                                    std::function<void(const std::string&)> onfail,
                                                    const std::string& name,
                                                    const std::string& id_no) {
        (void)onsuccess, (void)name, (void)id_no;
        if (onfail) onfail("网络错误");
    }
};

// The cash manager's operations the shell calls.
class IAppCashHooks {
public:
    virtual ~IAppCashHooks() = default;

    // Adds the cash windows' open limits when the window manager starts.
    virtual void SetUICountLimit() = 0;
};

// Where the shell finds the registered implementations. Each is registered as a function that
// returns the current instance, so an implementation replaced later (a singleton reset) is still
// the one called.
class AppHooks {
public:
    template <class T>
    using Source = std::function<T*()>;

    static void SetPlay(Source<IAppPlayHooks> source);
    static void SetNet(Source<IAppNetHooks> source);
    static void SetCash(Source<IAppCashHooks> source);
    // Forgets every registration.
    static void Clear();

    // Never null.
    static IAppPlayHooks* Play();
    static IAppNetHooks* Net();
    static IAppCashHooks* Cash();
};

}  // namespace Pellimorne::App
