// Withdrawal products and progress, the withdrawal order, real-name binding, invitations and the
// friend dividend.
#include <cmath>
#include <limits>
#include <string>

#include "app/cash/CashMgr.h"
#include "app/net/HTTPNetMgr.h"
#include "app/net/NetData.h"
#include "app/shell/YoungAgeMgr.h"
#include "engine/Delegate.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/Log.h"
#include "framework/core/UtilityNumber.h"
#include "framework/core/UtilityText.h"

namespace Pellimorne::AppComponent {

namespace {

constexpr const char* kRetry = "数据请求失败，请重试";

HTTPNetMgr* Net() {
    return HTTPNetMgr::Instance();
}
NetData* Store() {
    return NetData::Instance();
}

}  // namespace

// Products ----------------------------------------------------------------------------------------

void CashMgr::OnClickOpen_GetMoneyWatchAdsWindow() {
    // Being up to date is not enough on its own: an empty cached list is fetched again, so the
    // window never opens from here without products to show.
    const bool fresh = Store()->IsLatest_WithdrawProducts();
    const auto* list = Store()->ProductListWX();
    if (fresh && list != nullptr && !list->empty()) {
        Open(CashWindows::kWatchAds);
        return;
    }
    SendProducts([this] { OnRequestsProductSuccess(); }, [] { Toast(kRetry); });
}

// A request that succeeds may still leave the list missing or empty, which the player sees as the
// same retry message as a failed request.
void CashMgr::OnRequestsProductSuccess() {
    const auto* list = Store()->ProductListWX();
    if (list == nullptr || list->empty()) {
        Toast(kRetry);
        return;
    }
    Open(CashWindows::kWatchAds);
}

// Builds the list in display order and, as a side effect, renews _canTakeItem, which
// GetFreshProcess measures progress against. Some callers want only that side effect and drop the
// result.
std::vector<GetMoneyWatchAds_ItemData> CashMgr::GetProductList() {
    // The type is set before ProductList() is read below, so keep this order.
    Store()->SetProductList(static_cast<int32_t>(HTTPNetMgr::ProductType::wechat));
    // Splitting into two lists keeps the store's order within each group. With has_withdraw_times
    // of 0, 2, 0, 1 for products A, B, C, D, the result is A, C, B, D.
    std::vector<GetMoneyWatchAds_ItemData> open, taken;
    if (const auto* list = Store()->ProductList()) {
        for (const auto& product : *list) {
            GetMoneyWatchAds_ItemData item;
            item.Data = product;
            (product.has_withdraw_times <= 0 ? open : taken).push_back(std::move(item));
        }
    }
    open.insert(open.end(), std::make_move_iterator(taken.begin()),
                std::make_move_iterator(taken.end()));
    // When every product has been withdrawn already, this is the first of those. An empty result
    // leaves the earlier _canTakeItem in place.
    if (!open.empty()) _canTakeItem = open.front();
    return open;
}

// Converts a price into the gold it costs, at 10000 per unit and rounded down. Text that does not
// parse, and prices that are not finite or not positive, give nullopt.
std::optional<int32_t> CashMgr::CouponCost(const std::string& actualPrice) {
    // Parsed and multiplied in 32-bit float, as the server's prices are meant ("0.3" → 3000).
    float price = 0;
    if (!Framework::Utility::Number::TryParseFloat(actualPrice, price) || !std::isfinite(price) ||
        price <= 0)
        return std::nullopt;
    // The volatile store forces the product to be rounded to 32 bits before the floor. As a float,
    // "0.7" is slightly under 0.7, and its product rounds to 7000; kept in wider precision it
    // would be about 6999.9999 and floor to 6999.
    volatile float scaled = price * 10000.0f;
    const float cost = std::floor(static_cast<float>(scaled));
    // A tiny price such as "0.00005" scales to about 0.5 and floors to 0. Refusing it here keeps
    // GetFreshProcess from dividing by zero.
    if (cost < 1 || cost > static_cast<float>(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return static_cast<int32_t>(cost);
}

// Shows the player's gold against the cost of _canTakeItem. Without such a product it requests the
// list and calls itself again from the callback, so the widgets may be filled in later than this
// call returns. Either widget may be null.
void CashMgr::GetFreshProcess(Engine::Image* process, Engine::Text* processTxt) {
    if (!_canTakeItem) {
        Engine::Ref<Engine::Image> fill(process);
        Engine::Ref<Engine::Text> text(processTxt);
        SendProducts(
            [this, fill, text] {
                // Called for _canTakeItem alone. The check after it stops an empty answer from
                // starting another request, and so an endless loop.
                GetProductList();
                // Still no product: the progress stays as it is.
                if (_canTakeItem) GetFreshProcess(fill.Get(), text.Get());
            },
            nullptr);
        return;
    }
    const std::optional<int32_t> cost = CouponCost(_canTakeItem->Data.actual_price);
    if (!cost) {
        // No progress can be measured against a price that is not a positive number.
        Framework::Log::Error("CashMgr: the price \"{0}\" of the first product is not usable",
                              _canTakeItem->Data.actual_price);
        return;
    }
    // Gold is held between 0 and the cost, so the bar never passes full. For a cost of 3000, gold
    // of 1200 gives "1200/3000" and a fill of 0.4, while 4500 gives "3000/3000" and 1.
    const int32_t shown = std::max(0, std::min(Store()->PlayerAccountGold(), *cost));
    if (processTxt != nullptr)
        processTxt->SetText(Framework::Utility::Text::Format("{0}/{1}", shown, *cost));
    if (process != nullptr)
        process->SetFillAmount(static_cast<float>(shown) / static_cast<float>(*cost));
}

// Order -------------------------------------------------------------------------------------------

void CashMgr::OnClickGetMoney(int64_t id, const std::string& cash) {
    // A refused claim returns before the analytics event, so such taps are not counted. The name
    // must match the one given to both Ended handlers.
    if (!BeginClaim("withdrawal order")) return;
    Analytics("player_click_tixian");
    Net()->SendWithdrawOrderRequest(
        id, Ended("withdrawal order", [this, cash] { OnSuccess_TiXian(cash); }),
        Ended("withdrawal order"));
}

void CashMgr::OnSuccess_TiXian(const std::string& cash) {
    Analytics("player_pocket_success");
    Toast("提现成功");
    // The any holds a std::string, and the window has to cast it to exactly that type.
    Open(CashWindows::kSuccess, {std::any(cash)});
}

// Binding -----------------------------------------------------------------------------------------

void CashMgr::OnClickBindWechat() {
    Analytics("player_click_bindWechat");
}

void CashMgr::OnClickBindID_Main() {
    // Spelled out as Action rather than auto, because the type stored in the any below is the one
    // its reader must name.
    App::YoungAgeMgr::Action recheck =
        Engine::MakeDelegate(App::YoungAgeMgr::Instance(), &App::YoungAgeMgr::OnGameCheckInfo);
    Open(CashWindows::kBindIDCard, {std::any(true), std::any(recheck)});
}

void CashMgr::OnClickBindIDCard(const std::string& name, const std::string& id, Action OnSuccess) {
    // The number is checked without surrounding blanks, and sent as it was checked.
    const std::string trimmedName = App::YoungAgeMgr::Trim(name);
    const std::string trimmedId = App::YoungAgeMgr::Trim(id);
    if (trimmedName.empty() || trimmedId.empty()) {
        Toast("信息不可为空");
        return;
    }
    // Both input checks come before BeginClaim, so their early returns have no claim to release.
    if (!App::YoungAgeMgr::IsIdCardValidOffline(trimmedId)) {
        Toast("信息不合规");
        return;
    }
    if (!BeginClaim("id binding")) return;
    Net()->SendTask_YoungAgeLimit_PostRequest(
        Ended("id binding", std::move(OnSuccess)),
        [this](const std::string&) { EndClaim("id binding"); }, trimmedName, trimmedId);
}

// Invitations and the friend dividend
// ---------------------------------------------------------------

void CashMgr::OnClickInvite() {
    if (Store()->IsLatest_UserFriendDividend()) {
        Open(CashWindows::kShare);
        return;
    }
    Net()->SendTask_UserFriendDividendRequest([this] { Open(CashWindows::kShare); },
                                              [] { Toast(kRetry); });
}

void CashMgr::OnClickInviteFriend() {
    Open(CashWindows::kSharePoster);
}

void CashMgr::OnClickUserDividendGetMoney() {
    // Without dividend data both checks read false, so this one stops the player with the message
    // about the amount.
    if (!TodayCanGetMoney()) {
        Toast("当前金额不满足条件");
        return;
    }
    if (TodayHasGetMoney()) {
        Toast("今日已提现");
        return;
    }
    if (!BeginClaim("dividend")) return;
    Net()->SendTask_UserFriendDividendGetMoneyRequest(
        Ended("dividend", [this] { OnUserFriendDividendSuccess(); }), Ended("dividend"));
}

void CashMgr::OnUserFriendDividendSuccess() {
    // Asks for the dividend data again, since the getters below read it from the store. The toast
    // does not wait for the answer, and no handler reports a failure.
    Net()->SendTask_UserFriendDividendRequest(nullptr, nullptr);
    Toast("提现成功");
}

std::string CashMgr::GetMyInvite() const {
    return Store()->GetMyInviteCode();
}

int32_t CashMgr::GetMyFriendsNum() const {
    return Store()->GetFriendNum();
}

// Returns an empty string, not "0", while there is no dividend data; the three amount getters
// below do the same.
std::string CashMgr::GetBalance() const {
    auto d = Store()->GetWithdraw_dividend_Data();
    return d ? d->balance : std::string();
}

std::string CashMgr::GetHasWithDraw() const {
    auto d = Store()->GetWithdraw_dividend_Data();
    return d ? d->has_withdraw_amount : std::string();
}

std::string CashMgr::GetTotalMoney() const {
    auto d = Store()->GetWithdraw_dividend_Data();
    return d ? d->total_money : std::string();
}

std::string CashMgr::GetFriend_Withdraw() const {
    auto d = Store()->GetWithdraw_dividend_Data();
    return d ? d->friend_withdraw_amount : std::string();
}

bool CashMgr::TodayCanGetMoney() const {
    auto d = Store()->GetWithdraw_dividend_Data();
    return d && d->can_withdraw;
}

bool CashMgr::TodayHasGetMoney() const {
    auto d = Store()->GetWithdraw_dividend_Data();
    return d && d->today_has_withdraw;
}

// The WeChat authorisation path (nothing calls it)
// --------------------------------------------------

void CashMgr::OnWechatAuthDone() {
    Analytics("player_wechatAuth_success");
}

void CashMgr::OnWechatAuthNotSuccess() {
    Analytics("player_wechatAuth_failed");
    Toast("微信绑定失败");
}

void CashMgr::OnGetWechatInfoDone(const std::vector<std::pair<std::string, std::string>>&) {}

void CashMgr::OnWechatAutuSuccessAndUserInfoGot() {}

// BindDesc() serves both outcomes: it is the message shown on failure and is passed back to the
// store on success.
void CashMgr::OnBindAccountSendSuccess() {
    auto* store = Store();
    if (!store->BindSuccess()) {
        Toast(store->BindDesc());
        return;
    }
    Toast("微信绑定成功");
    // The main window redraws the avatar and name from the user-info event.
    store->TempSetWithdrawAccountBindWx(true, store->BindDesc(), store->AvatarAddress(),
                                        store->WechatNickName());
    // Renews _canTakeItem once the products arrive. The next window opens without waiting for
    // that.
    SendProducts([this] { GetProductList(); }, nullptr);
    Open(CashWindows::kBindID);
}

}  // namespace Pellimorne::AppComponent
