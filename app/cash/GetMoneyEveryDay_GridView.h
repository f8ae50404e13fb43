/*
 * Gives the daily-pick grid a component type of its own; all its behaviour comes from the base
 * grid.
 */
#pragma once

#include "app/cash/GetMoneyEveryDay_ItemData.h"
#include "engine/views/GridScrollView.h"

namespace Pellimorne::App {

// The daily-pick window's row grid.
class GetMoneyEveryDay_GridView
    : public Engine::GridView<GetMoneyEveryDay_ItemData, GetMoneyEveryDay_GridContext> {
    PELLI_COMPONENT(GetMoneyEveryDay_GridView, "Pellimorne.App.GetMoneyEveryDay_GridView")
};

}  // namespace Pellimorne::App
