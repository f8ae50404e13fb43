#pragma once

#include "framework/core/TMonoSingleton.h"

namespace Pellimorne::App {

// Stand-in for the remote configuration: no switch is fetched yet, so every switch keeps its
// default as when the service cannot be reached (the anti-addiction gate off, announced), and the
// game-server client is started as after the last request. The remote configuration replaces it.
class CorvelMgr : public Framework::TMonoSingleton<CorvelMgr> {
    PELLI_COMPONENT(CorvelMgr, "Pellimorne.App.CorvelMgr")
    PELLI_MONO_SINGLETON("[TovikGames]/CorvelMgr")
public:
    void OnSingletonInit() override;
};

}  // namespace Pellimorne::App
