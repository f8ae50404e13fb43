#include "app/shell/YoungAgeMgr.h"

#include "framework/core/Log.h"

namespace Pellimorne::App {

void YoungAgeMgr::CheckYoungAge(Action) {
    Framework::Log::Error("The anti-addiction check is not available: the player cannot enter.");
}

}  // namespace Pellimorne::App
