#include "app/cash/CashMgr.h"

#include "framework/ui/UIManager.h"

namespace Pellimorne::AppComponent {

void CashMgr::SetUICountLimit() {
    static constexpr const char* kWindows[] = {
        "GetMoneyWatchAdsWindow",  "GetMoneyTakeItWindow",
        "GetMoneyBindIDWindow",    "GetMoneyBindWeChatWindow",
        "GetMoneyStorageWindow",   "GetMoneyEveryDayWindow",
        "GetMoneyLuckyCritWindow", "GetMoneySuccessWindow",
        "GetMoneyShareWindow",     "ShareWindow",
    };
    auto& limits = Framework::UI::UIManager::s_uiRestrict();
    // A limit already in the table is kept.
    for (const char* name : kWindows) limits.try_emplace(name, 1);
}

}  // namespace Pellimorne::AppComponent
