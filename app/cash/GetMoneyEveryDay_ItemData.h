#pragma once

#include <functional>

#include "app/cash/CashMgr.h"

namespace Pellimorne::App {

// A row of the daily-pick grid (the cash manager makes them from the daily-pick answer).
using GetMoneyEveryDay_ItemData = AppComponent::GetMoneyEveryDay_ItemData;

// What the daily-pick rows share: the selected row and a click callback.
struct GetMoneyEveryDay_GridContext {
    int SelectedIndex = -1;
    std::function<void(int)> OnCellClicked;
};

}  // namespace Pellimorne::App
