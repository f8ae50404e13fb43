/*
 * Registers the engine, framework and game types in one call and gives the shell its way to the
 * play manager, the game-server client and the cash manager. The shell sees only the hook
 * interfaces; the small structs here pass its calls on to the singletons, which are looked up at
 * the time of each call. RegisterGameTypes installs the hooks but starts no network work itself:
 * that waits until the shell calls Init on the net hook.
 */
#include "app/play/GameTypes.h"

#include "app/cash/AdTypes.h"
#include "app/cash/AnalyzeAdapters.h"
#include "app/cash/CashMgr.h"
#include "app/cash/H5Mgr.h"
#include "app/cash/RewardWindowTypes.h"
#include "app/cash/ShareTypes.h"
#include "app/net/HTTPNetMgr.h"
#include "app/play/AppPlayMgr.h"
#include "app/play/AppPlayTables.h"
#include "app/play/PlayMgrTypes.h"
#include "app/shell/AppHooks.h"
#include "app/shell/AppShellTypes.h"
#include "engine/SceneSerializer.h"
#include "framework/content/FrameworkContentModules.h"
#include "framework/core/RegisterFrameworkCoreTypes.h"
#include "framework/data/FrameworkDataModules.h"
#include "framework/pool/FrameworkPoolTypes.h"
#include "framework/ui/FrameworkUiTypes.h"

namespace Pellimorne::App {

namespace {

// The shell's calls into the game-server client and the cash manager, passed on as they are.
struct NetHooks final : IAppNetHooks {
    // Both handlers are set before the client's Init, so a login that completes during it already
    // finds its handler and the start signal is not lost.
    void Init() override {
        AppComponent::HTTPNetMgr* net = AppComponent::HTTPNetMgr::Instance();
        // A completed login is one of the play manager's start signals.
        net->SetUserLoginDoneHandler([] { AppPlayMgr::Instance()->UserLoginDone(); });
        // The network dialog hides the in-app web page.
        net->SetCloseWebPage([] { H5Mgr::Instance()->CloseUrlInternal(); });
        net->Init();
    }
    void GameRankUploadPlayTime(int32_t seconds) override {
        AppComponent::HTTPNetMgr::Instance()->GameRankUploadPlayTime(seconds);
    }
    void SendLoginVisitorRequest(std::function<void()> onsuccess,
                                 std::function<void()> onfail) override {
        // The callbacks are moved because this wrapper has no further use for them; they must not
        // be touched after this call.
        AppComponent::HTTPNetMgr::Instance()->SendLoginVisitorRequest(std::move(onsuccess),
                                                                      std::move(onfail));
    }
    void SendTask_YoungAgeLimit_GetRequest(std::function<void()> onsuccess,
                                           std::function<void()> onfail) override {
        AppComponent::HTTPNetMgr::Instance()->SendTask_YoungAgeLimit_GetRequest(
            std::move(onsuccess), std::move(onfail));
    }
    void SendTask_YoungAgeLimit_PostRequest(std::function<void()> onsuccess,
                                            std::function<void(const std::string&)> onfail,
                                            const std::string& name,
                                            const std::string& id_no) override {
        AppComponent::HTTPNetMgr::Instance()->SendTask_YoungAgeLimit_PostRequest(
            std::move(onsuccess), std::move(onfail), name, id_no);
    }
};

struct CashHooks final : IAppCashHooks {
    void SetUICountLimit() override { AppComponent::CashMgr::Instance()->SetUICountLimit(); }
};

}  // namespace

// Goes from the engine through the framework to the game's own types, so the lower layers are
// registered before those built on them. Keep that order when adding a group.
void RegisterGameTypes() {
    Engine::SceneSerializer::RegisterEngineComponents();
    Framework::RegisterFrameworkCoreTypes();
    Framework::FrameworkDataModules::Register();
    Framework::FrameworkContentModules::Register();
    Framework::ObjectPool::RegisterFrameworkPoolTypes();
    Framework::UI::RegisterFrameworkUiTypes();
    RegisterAppShellTypes();
    AppPlayTables::Register();
    RegisterPlayManagerTypes();
    RegisterAdTypes();
    RegisterRewardWindowTypes();
    RegisterShareTypes();
    RegisterAnalyzeAdapters();
    H5Mgr::RegisterShellHooks();

    // Static because the hooks below hand out their addresses and are called long after this
    // function has returned; ordinary locals would leave the shell with dangling pointers.
    static NetHooks net;
    static CashHooks cash;
    // Stores a function instead of a pointer, so the play manager is fetched only when the shell
    // asks for it.
    AppHooks::SetPlay([] { return AppPlayMgr::Instance(); });
    AppHooks::SetNet([] { return &net; });
    AppHooks::SetCash([] { return &cash; });
}

}  // namespace Pellimorne::App
