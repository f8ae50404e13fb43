#pragma once

#include "framework/core/Singleton.h"

namespace Pellimorne::App {

// Stand-in for the ad facade: the one call the start-up makes. The facade and the native ad
// bridge replace it.
class AdMgr : public Framework::Singleton<AdMgr> {
public:
    // Finds the native ad bridge and starts it; nothing to find until the bridge exists.
    void InitAd() {}
};

}  // namespace Pellimorne::App
