#pragma once

#include <cstdint>
#include <functional>

#include "app/cash/CashMgr.h"
#include "engine/Object.h"
#include "engine/tween/Ease.h"
#include "engine/views/GridScrollView.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Pellimorne::App {

// Where a scroll or jump puts the item: at the top, the middle or the bottom of the viewport.
enum class ListGridScrollTo : int32_t { UP = 0, MED = 1, DOWN = 2 };

using AppComponent::GetMoneyWatchAds_ItemData;

// The context the withdrawal grid's cells share.
struct GetMoneyWatchAds_GridContext : Engine::GridContext {};

// The withdrawal window's product grid.
class GetMoneyWatchAds_GridView
    : public Engine::GridView<GetMoneyWatchAds_ItemData, GetMoneyWatchAds_GridContext> {
    PELLI_COMPONENT(GetMoneyWatchAds_GridView, "Pellimorne.App.GetMoneyWatchAds_GridView")
public:
    // Stores the index as the selection and redraws, when it differs from the one held.
    void UpdateSelection(int index);
    void OnCellClicked(std::function<void(int)> callback);
    void ScrollTo(int index, float duration, Engine::Ease easing, ListGridScrollTo alignment);
    void JumpTo(int index, ListGridScrollTo alignment);
    static float GetAlignment(ListGridScrollTo alignment);
};

// One product of the withdrawal grid: its label, its coupon cost, the progress toward it and one
// of four looks (withdrawn, withdraw, watch a video, locked). Only the first product can be
// acted on.
class GetMoneyWatchAds_GridCell
    : public Engine::GridCell<GetMoneyWatchAds_ItemData, GetMoneyWatchAds_GridContext> {
    PELLI_COMPONENT(GetMoneyWatchAds_GridCell, "Pellimorne.App.GetMoneyWatchAds_GridCell")
public:
    void Initialize() override;
    void UpdateContent(const GetMoneyWatchAds_ItemData& item) override;

    void OnClickedGetMoney();
    void OnClickWatchAds();

    int32_t ProductID() const { return _productID; }
    int32_t NeedGold() const { return _needGold; }

private:
    Engine::Ref<Engine::Text> _price;
    Engine::Ref<Engine::Text> _priceDesc;
    Engine::Ref<Engine::Image> _process;
    Engine::Ref<Engine::Text> _processTxt;
    Engine::Ref<Engine::Button> _watchAds;
    Engine::Ref<Engine::Button> _getMoney;
    Engine::Ref<Engine::GameObject> _cantGetMoney;
    Engine::Ref<Engine::GameObject> _hasTaken;
    int32_t _productID = 0;
    int32_t _needGold = 0;
};

}  // namespace Pellimorne::App
