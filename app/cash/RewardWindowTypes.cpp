/*
 * Fills the process-wide registry of component types with five window classes and the two classes
 * of the daily-pick grid, one template call per class. Nothing is found by scanning, so a new
 * window or cell class needs its own line here.
 */
#include "app/cash/RewardWindowTypes.h"

#include "app/cash/GetMoneyEveryDayWindow.h"
#include "app/cash/GetMoneyEveryDay_GridCell.h"
#include "app/cash/GetMoneyEveryDay_GridView.h"
#include "app/cash/GetMoneyLuckyCritWindow.h"
#include "app/cash/GetMoneyShareWindow.h"
#include "app/cash/GetMoneyStorageWindow.h"
#include "app/cash/InputInviteCodeWindow.h"
#include "engine/Component.h"
#include "engine/TypeInfo.h"

namespace Pellimorne::App {

void RegisterRewardWindowTypes() {
    auto& types = Engine::TypeRegistry<Engine::Component>::Instance();
    types.Register<GetMoneyLuckyCritWindow>();
    types.Register<GetMoneyEveryDayWindow>();
    types.Register<GetMoneyEveryDay_GridView>();
    types.Register<GetMoneyEveryDay_GridCell>();
    types.Register<GetMoneyStorageWindow>();
    types.Register<GetMoneyShareWindow>();
    types.Register<InputInviteCodeWindow>();
}

}  // namespace Pellimorne::App
