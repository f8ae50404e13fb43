/*
 * Keeps one slot for each of the play, network and cash hooks and finds the implementation anew on
 * every call. A getter asks the registered source for its current instance and, if there is none,
 * returns an object whose calls do nothing or report failure. Callers can therefore use the result
 * without a null check.
 */
#include "app/shell/AppHooks.h"

#include <string>

#include "framework/core/Log.h"

namespace Pellimorne::App {

namespace {

struct NoPlay final : IAppPlayHooks {
    void LoadMainSceneDone() override {}
    void LogoWindowProgressDone() override {}
    void CheckVersionWindowProgressDone() override {}
    void OnProcedureInitDone() override {}
    void CloseProcedureSplashWindow() override {}
    void OnTableConfigPreReadFinish() override {}
    void OnTableConfigDelayLoadFinish() override {}
    void OnEnterProcedureAppPlay() override {}
    void OnLeaveProcedureAppPlay() override {}
    void FreshMoneyPool() override {}
};

struct NoNet final : IAppNetHooks {
    void Init() override {}
    void GameRankUploadPlayTime(int32_t) override {}
    void SendLoginVisitorRequest(std::function<void()>, std::function<void()>) override {}
};

struct NoCash final : IAppCashHooks {
    void SetUICountLimit() override {}
};

template <class T>
struct Slot {
    AppHooks::Source<T> source;
    bool reported = false;
};

// A static inside a function is created on first use, so registering works even while other
// statics are still being set up.
Slot<IAppPlayHooks>& PlaySlot() {
    static Slot<IAppPlayHooks> slot;
    return slot;
}
Slot<IAppNetHooks>& NetSlot() {
    static Slot<IAppNetHooks> slot;
    return slot;
}
Slot<IAppCashHooks>& CashSlot() {
    static Slot<IAppCashHooks> slot;
    return slot;
}

template <class T, class Fallback>
T* Resolve(Slot<T>& slot, const char* what) {
    static Fallback fallback;
    // A source that is set but returns null is treated like one that was never set.
    T* hooks = slot.source ? slot.source() : nullptr;
    if (hooks != nullptr) return hooks;
    if (!slot.reported) {
        slot.reported = true;
        Framework::Log::Error(std::string("No ") + what +
                              " is registered; the app shell's calls to it do nothing.");
    }
    return &fallback;
}

}  // namespace

void AppHooks::SetPlay(Source<IAppPlayHooks> source) {
    // Replacing the whole slot also resets the flag, so a new source that returns null is reported
    // once again.
    PlaySlot() = {std::move(source), false};
}
void AppHooks::SetNet(Source<IAppNetHooks> source) {
    NetSlot() = {std::move(source), false};
}
void AppHooks::SetCash(Source<IAppCashHooks> source) {
    CashSlot() = {std::move(source), false};
}

void AppHooks::Clear() {
    PlaySlot() = {};
    NetSlot() = {};
    CashSlot() = {};
}

IAppPlayHooks* AppHooks::Play() {
    return Resolve<IAppPlayHooks, NoPlay>(PlaySlot(), "play manager");
}
IAppNetHooks* AppHooks::Net() {
    return Resolve<IAppNetHooks, NoNet>(NetSlot(), "game-server client");
}
IAppCashHooks* AppHooks::Cash() {
    return Resolve<IAppCashHooks, NoCash>(CashSlot(), "cash manager");
}

}  // namespace Pellimorne::App
