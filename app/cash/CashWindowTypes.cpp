/*
 * Adds the cash components to the engine's one component registry by type. Register is a template
 * over the concrete class, which is why each class's header is included above; a new window in
 * this group needs both its include and its line here.
 */
#include "app/cash/CashWindowTypes.h"

#include "app/cash/GetMoneyBindIDWindow.h"
#include "app/cash/GetMoneyBindWeChatWindow.h"
#include "app/cash/GetMoneySuccessWindow.h"
#include "app/cash/GetMoneyTakeItWindow.h"
#include "app/cash/GetMoneyWatchAdsGrid.h"
#include "app/cash/GetMoneyWatchAdsWindow.h"
#include "engine/Component.h"
#include "engine/TypeInfo.h"

namespace Pellimorne::App {

void RegisterCashWithdrawWindowTypes() {
    auto& types = Engine::TypeRegistry<Engine::Component>::Instance();
    types.Register<GetMoneyTakeItWindow>();
    types.Register<GetMoneyWatchAdsWindow>();
    types.Register<GetMoneyWatchAds_GridView>();
    types.Register<GetMoneyWatchAds_GridCell>();
    types.Register<GetMoneyBindWeChatWindow>();
    types.Register<GetMoneyBindIDWindow>();
    types.Register<GetMoneySuccessWindow>();
}

}  // namespace Pellimorne::App
