/*
 * Makes the ad windows known to the component registry, leaving the withdraw windows to their own
 * registration function.
 */
#include "app/cash/AdTypes.h"

#include "app/cash/CashWindowTypes.h"
#include "app/cash/RewardCountDownWindow.h"
#include "engine/Component.h"
#include "engine/TypeInfo.h"

namespace Pellimorne::App {

void RegisterAdTypes() {
    Engine::TypeRegistry<Engine::Component>::Instance().Register<RewardCountDownWindow>();
    RegisterCashWithdrawWindowTypes();
}

}  // namespace Pellimorne::App
