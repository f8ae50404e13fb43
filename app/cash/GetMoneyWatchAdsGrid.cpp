/*
 * Draws the withdrawal products and handles the taps on their buttons. A cell looks up its
 * controls by name and hooks its two buttons once; each redraw then compares the product's coupon
 * cost with the stored balance, picks one of four looks and keeps the cost and product id for the
 * tap handlers. A withdraw tap checks the balance again, then the WeChat and ID card bindings,
 * before the cash manager gets the order. The grid view keeps the selected index in the context
 * its cells share, and updates it before it scrolls or jumps.
 */
#include "app/cash/GetMoneyWatchAdsGrid.h"

#include <algorithm>
#include <string_view>

#include "app/cash/CashWindowSupport.h"
#include "app/cash/GetMoneyBindIDWindow.h"
#include "app/cash/GetMoneyBindWeChatWindow.h"
#include "app/net/NetData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/UtilityText.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {

namespace {

using AppComponent::CashMgr;
namespace Support = CashWindowSupport;

constexpr const char* kWatchToEarn = "看视频可领红包券";

// Searches depth first and returns the first match: a child's whole subtree is searched before its
// next sibling. The starting transform itself is not compared, and null comes back when nothing
// matches.
Engine::GameObject* FindNamed(Engine::Transform* t, std::string_view name) {
    if (t == nullptr) return nullptr;
    for (int i = 0; i < t->ChildCount(); ++i) {
        Engine::Transform* child = t->GetChild(i);
        if (child->GetGameObject()->Name() == name) return child->GetGameObject();
        if (Engine::GameObject* found = FindNamed(child, name)) return found;
    }
    return nullptr;
}

// Null when the name is not found and also when the object found has no such component, so each
// use of the result checks it.
template <class T>
T* FindComponent(Engine::Transform* t, std::string_view name) {
    Engine::GameObject* go = FindNamed(t, name);
    return go != nullptr ? go->GetComponent<T>() : nullptr;
}

void Show(Engine::GameObject* go, bool on) {
    if (go != nullptr) go->SetActive(on);
}

// Switches the whole game object that carries the component, and does nothing when the reference
// is empty.
template <class T>
void Show(const Engine::Ref<T>& c, bool on) {
    if (T* p = c.Get()) p->GetGameObject()->SetActive(on);
}

}  // namespace

// Grid view ------------------------------------------------------------------------------------

void GetMoneyWatchAds_GridView::UpdateSelection(int index) {
    if (index == Context().SelectedIndex) return;
    Context().SelectedIndex = index;
    Refresh();
}

void GetMoneyWatchAds_GridView::OnCellClicked(std::function<void(int)> callback) {
    Context().OnCellClicked = std::move(callback);
}

void GetMoneyWatchAds_GridView::ScrollTo(int index, float duration, Engine::Ease easing,
                                         ListGridScrollTo alignment) {
    // The selection changes first, so the cells are already redrawn with it when the movement
    // starts.
    UpdateSelection(index);
    GridScrollView::ScrollTo(index, duration, easing, GetAlignment(alignment));
}

void GetMoneyWatchAds_GridView::JumpTo(int index, ListGridScrollTo alignment) {
    UpdateSelection(index);
    GridScrollView::JumpTo(index, GetAlignment(alignment));
}

float GetMoneyWatchAds_GridView::GetAlignment(ListGridScrollTo alignment) {
    switch (alignment) {
        case ListGridScrollTo::UP:
            return 0;
        case ListGridScrollTo::MED:
            return 0.5f;
        case ListGridScrollTo::DOWN:
            return 1;
    }
    // Reached only by a value cast from outside the enum, which is treated as the top.
    return 0;
}

// Cell -----------------------------------------------------------------------------------------

void GetMoneyWatchAds_GridCell::Initialize() {
    Engine::Transform* t = GetTransform();
    _price = FindComponent<Engine::Text>(t, "_price");
    _priceDesc = FindComponent<Engine::Text>(t, "_priceDesc");
    _process = FindComponent<Engine::Image>(t, "_process");
    _processTxt = FindComponent<Engine::Text>(t, "_processTxt");
    _watchAds = FindComponent<Engine::Button>(t, "_watchAds");
    _getMoney = FindComponent<Engine::Button>(t, "_getMoney");
    _cantGetMoney = FindNamed(t, "_cantGetMoney");
    _hasTaken = FindNamed(t, "_hasTaken");
    // The handlers hold a reference and check it at each tap, so a tap after the cell is gone does
    // nothing. They are added with +=, so running Initialize twice on a cell would handle each tap
    // twice.
    Engine::Ref<GetMoneyWatchAds_GridCell> self(this);
    if (Engine::Button* b = _getMoney.Get())
        b->onClick += [self] {
            if (auto* c = self.Get()) c->OnClickedGetMoney();
        };
    if (Engine::Button* b = _watchAds.Get())
        b->onClick += [self] {
            if (auto* c = self.Get()) c->OnClickWatchAds();
        };
}

void GetMoneyWatchAds_GridCell::UpdateContent(const GetMoneyWatchAds_ItemData& item) {
    const auto& product = item.Data;
    // A price that is no number costs nothing shown and can never be withdrawn.
    const int32_t cost = CashMgr::CouponCost(product.actual_price).value_or(0);
    const int32_t gold = NetData::Instance()->PlayerAccountGold();
    // Kept for the tap handlers, which do not get the item again.
    _needGold = cost;
    _productID = product.id;
    if (Engine::Text* t = _price.Get()) t->SetText(product.name);
    if (Engine::Text* t = _priceDesc.Get())
        t->SetText(Framework::Utility::Text::Format("消耗{0}红包券", cost));

    // The order of the tests matters. A withdrawn product stays Taken even in first place, and a
    // cost of 0 is Locked before it can reach the division below. For the first product at a cost
    // of 5000, a balance of 5000 gives GetMoney and 1200 gives WatchAds.
    enum class Look { Taken, GetMoney, WatchAds, Locked } look;
    if (product.has_withdraw_times >= 1)
        look = Look::Taken;
    else if (Index() != 0 || cost <= 0)
        look = Look::Locked;
    else
        look = gold >= cost ? Look::GetMoney : Look::WatchAds;

    Show(_hasTaken.Get(), look == Look::Taken);
    Show(_getMoney, look == Look::GetMoney);
    Show(_watchAds, look == Look::WatchAds);
    Show(_cantGetMoney.Get(), look == Look::Locked);

    // Taken and Locked keep this text and an empty bar.
    std::string progress = kWatchToEarn;
    float fill = 0;
    if (look == Look::GetMoney) {
        // Shows the cost on both sides, so 6000 coupons against a cost of 5000 read 5000/5000.
        progress = Framework::Utility::Text::Format("{0}/{1}", cost, cost);
        fill = 1;
    } else if (look == Look::WatchAds) {
        progress = Framework::Utility::Text::Format("{0}/{1}", gold, cost);
        // The cost is above 0 here and the balance below it, so the result stays under 1: 1200 of
        // 5000 fills 0.24.
        fill = static_cast<float>(gold) / static_cast<float>(cost);
    }
    if (Engine::Text* t = _processTxt.Get()) t->SetText(progress);
    // A negative balance would give a negative fill, so it is raised to 0.
    if (Engine::Image* i = _process.Get()) i->SetFillAmount(std::max(0.0f, fill));
}

void GetMoneyWatchAds_GridCell::OnClickedGetMoney() {
    NetData* net = NetData::Instance();
    // The balance may have dropped since the grid was drawn.
    if (net->PlayerAccountGold() < _needGold || _needGold <= 0) {
        Support::Toast("金额不足");
        Support::PlaySound("Sound_25");
        return;
    }
    using Framework::UI::UIManager;
    // A missing binding opens its window and ends the tap; the player has to tap again once bound.
    // WeChat comes first, so with both missing only its window opens.
    if (!net->IsBindWechat()) {
        UIManager::OpenUIWindow<GetMoneyBindWeChatWindow>();
        return;
    }
    if (!net->IsBindIdCard()) {
        UIManager::OpenUIWindow<GetMoneyBindIDWindow>();
        return;
    }
    // The order carries the product's label as drawn, or an empty text when the cell has no price
    // label.
    const Engine::Text* price = _price.Get();
    CashMgr::Instance()->OnClickGetMoney(_productID, price != nullptr ? price->GetText() : "");
}

void GetMoneyWatchAds_GridCell::OnClickWatchAds() {
    // Locks the button for 5 s before the video flow starts, so repeated taps cannot start it
    // again.
    Support::BtnClickDelay(_watchAds.Get(), 5);
    CashMgr::Instance()->OnClickWatchAdsGetMoney(nullptr);
}

}  // namespace Pellimorne::App
