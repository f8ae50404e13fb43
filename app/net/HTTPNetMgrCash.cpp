// Withdrawal products and orders, the withdrawal account, invitations, the friend dividend and
// the savings box.

#include "app/net/HTTPNetMgrSend.h"
#include "framework/ui/FloatMessage.h"

namespace Pellimorne::AppComponent {

using namespace App;  // the result events
using R = HTTPNetMgr::HTTPMsgStateType;

namespace {

// Both the failure steps and the follow-ups of the two account bindings show their text through
// here, so the notices of this group all appear with the same second argument.
void Toast(const std::string& text) {
    Framework::UI::FloatMessage::Show(text, 2);
}

// Replaces in place, left to right. The pattern must not be empty, since an empty one matches at
// every position and the loop would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, at + to.size(), so a replacement that itself
    // contains the pattern is not replaced again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// A binding's desc as the player reads it.
std::string BindingDesc(std::string desc) {
    // Only the matching phrase is swapped and the rest of the desc stays. "微信账号不可重复" becomes
    // "该微信已被其他账号绑定", while a desc with neither phrase passes through unchanged.
    ReplaceAll(desc, "微信账号不可重复", "该微信已被其他账号绑定");
    ReplaceAll(desc, "支付宝账号不可重复", "该支付宝已被其他账号绑定");
    return desc;
}

// The query text of a product type; any other number keeps the text as it was.
void ProductTypeText(HTTPNetMgr::ProductType type, std::string& text) {
    if (type == HTTPNetMgr::ProductType::alipay) text = "alipay";
    // The query value differs from the enumerator's name: wechat is sent as "wxpay".
    if (type == HTTPNetMgr::ProductType::wechat) text = "wxpay";
}

// The two coupon families share one path and differ by name. A send supersedes an earlier one of
// the same family name, so with separate names the WeChat and the Alipay list can be under way
// together without one dropping the other's answer. The two withdraw-product families below are
// split the same way.
const HTTPNetMgr::Family kCouponWithdrawProducts{"CouponWithdrawProducts", false,
                                                 "auth/redpacket/coupon/withdraw/products"};
const HTTPNetMgr::Family kCouponWithdrawProductsAli{"CouponWithdrawProductsAli", false,
                                                    "auth/redpacket/coupon/withdraw/products"};
const HTTPNetMgr::Family kWithdrawProducts{"WithdrawProducts", false, "auth/withdraw/products"};
const HTTPNetMgr::Family kWithdrawProductAlipay{"WithdrawProductAlipay", false,
                                                "auth/withdraw/products"};
const HTTPNetMgr::Family kWithdrawOrder{"WithdrawOrder", true, "auth/withdraw/order"};
const HTTPNetMgr::Family kWithdrawOrderPreCheck{"WithdrawOrderPreCheck", true,
                                                "auth/withdraw/order/pre/check"};
const HTTPNetMgr::Family kAccountBindIdCard{"AccountBindIdCard", true, "auth/account/bind/id_card"};
const HTTPNetMgr::Family kUserIdCardAuthentication{"UserIdCardAuthentication", false,
                                                   "auth/user/id_card/authentication"};
const HTTPNetMgr::Family kWithdrawAccountBindAlipay{"WithdrawAccountBindAlipay", true,
                                                    "auth/withdraw/account/bind/alipay"};
const HTTPNetMgr::Family kWithdrawAccountBindWechat{"WithdrawAccountBindWechat", true,
                                                    "auth/withdraw/account/bind/wx"};
const HTTPNetMgr::Family kWithdrawAccountInfo{"WithdrawAccountInfo", false,
                                              "auth/withdraw/account/info"};
const HTTPNetMgr::Family kAuthUserBlack{"AuthUserBlack", true, "auth/user/black"};
const HTTPNetMgr::Family kInviteContributionDegrees{"InviteContributionDegrees", false,
                                                    "auth/user/invite/contribution/degrees"};
const HTTPNetMgr::Family kUserInviteFriends{"UserInviteFriends", false, "auth/user/invite/friends"};
const HTTPNetMgr::Family kContributionDegreeWithdraw{
    "ContributionDegreeWithdraw", true, "auth/user/invite/contribution/degree/withdraw"};
const HTTPNetMgr::Family kTask_UserFriendDividend{"Task_UserFriendDividend", false,
                                                  "auth/user/friend_dividend"};
// Same path as the family above, told apart by the method: GET there, POST here. The separate name
// keeps a POST from superseding a GET that is still waiting.
const HTTPNetMgr::Family kTask_UserFriendDividendGetMoney{"Task_UserFriendDividendGetMoney", true,
                                                          "auth/user/friend_dividend"};
const HTTPNetMgr::Family kSavingBox{"SavingBox", false, "auth/savingbox"};
const HTTPNetMgr::Family kSavingBoxReceive{"SavingBoxReceive", true, "auth/savingbox/receive"};

}  // namespace

// ---- products ----

void HTTPNetMgr::SendCouponWithdrawProductsRequest(Action onsuccess, Action onfail,
                                                   ProductType withdrawType) {
    // The type chooses only the query text. The slot and the event are fixed by the method, so
    // alipay passed here would still land in MsgReceive_CouponWithdrawProducts.
    ProductTypeText(withdrawType, _queryParamCouponWithdrawProductsType);
    // Set before the answer is known, so it names the type last asked for, even when that request
    // fails. The Alipay variant below writes the same field.
    CurrentWithDrawType = int32_t(withdrawType);
    // On success the answer is stored first, then the result event, this follow-up and the
    // callback run in that order, so listeners to RefreshUseInfoDataEventArgs already find the new
    // list in its slot.
    SendTyped<NetRecords::CouponWithdrawProductsRoot,
              HTTPMsgReceive_CouponWithdrawProductsEventArgs>(
        kCouponWithdrawProducts, {{"withdraw_type", _queryParamCouponWithdrawProductsType}},
        &NetData::MsgReceive_CouponWithdrawProducts,
        [](const auto&) { FirePlain<RefreshUseInfoDataEventArgs>(); }, nullptr,
        std::move(onsuccess), std::move(onfail));
}

// Has its own family, query text and slot, and shares only CurrentWithDrawType with the WeChat
// variant.
void HTTPNetMgr::SendCouponWithdrawProductsAliRequest(Action onsuccess, Action onfail,
                                                      ProductType withdrawType) {
    ProductTypeText(withdrawType, _queryParamCouponWithdrawAlipayProductsType);
    CurrentWithDrawType = int32_t(withdrawType);
    SendTyped<NetRecords::CouponWithdrawProductsRoot,
              HTTPMsgReceive_CouponWithdrawProductsAliEventArgs>(
        kCouponWithdrawProductsAli,
        {{"withdraw_type", _queryParamCouponWithdrawAlipayProductsType}},
        &NetData::MsgReceive_CouponWithdrawProductsAli,
        [](const auto&) { FirePlain<RefreshUseInfoDataEventArgs>(); }, nullptr,
        std::move(onsuccess), std::move(onfail));
}

void HTTPNetMgr::SendWithdrawProductsRequest(Action onsuccess, Action onfail,
                                             ProductType productType) {
    ProductTypeText(productType, _queryParamWithdrawProductsType);
    // Of the two withdraw-product lists only this one goes through SendFresh and so maintains a
    // freshness flag. Its follow-up is UserInfoAfter(0), where the Alipay list only fires an
    // event.
    SendFresh<NetRecords::WithdrawProductsRoot, HTTPMsgReceive_WithdrawProductsEventArgs>(
        &NetData::_isLatest_WithdrawProducts, kWithdrawProducts,
        {{"product_type", _queryParamWithdrawProductsType}}, &NetData::MsgReceive_WithdrawProducts,
        [this](const auto&) { UserInfoAfter(0); }, std::move(onsuccess), std::move(onfail));
}

void HTTPNetMgr::SendWithdrawProductAlipayRequest(Action onsuccess, Action onfail,
                                                  ProductType productType) {
    ProductTypeText(productType, _queryParamWithdrawAlipayProductsType);
    // A plain typed send: it leaves _isLatest_WithdrawProducts alone, so that flag says nothing
    // about the Alipay list.
    SendTyped<NetRecords::WithdrawProductsRoot, HTTPMsgReceive_WithdrawProductsAlipayEventArgs>(
        kWithdrawProductAlipay, {{"product_type", _queryParamWithdrawAlipayProductsType}},
        &NetData::MsgReceive_WithdrawProductsAlipay,
        [](const auto&) { FirePlain<RefreshUseInfoDataEventArgs>(); }, nullptr,
        std::move(onsuccess), std::move(onfail));
}

// ---- orders ----

namespace {
// The product of the list in use with that id, or none.
std::optional<NetRecords::WithdrawProductsData> FindProduct(int64_t id) {
    // There may be no list in use yet; a null list gives the same result as an unknown id. The
    // match is returned as a copy, so it stays valid when a later answer replaces the list.
    const auto* list = NetData::Instance()->ProductList();
    if (list == nullptr) return std::nullopt;
    for (const auto& product : *list) {
        if (product.id == id) return product;
    }
    return std::nullopt;
}
}  // namespace

void HTTPNetMgr::SendWithdrawOrderRequest(int64_t product_id, Action onsuccess, Action onfail) {
    // The refusal toast is decided by this order's own product: one not in the list shows the
    // server's desc only if it is known to be buyable.
    _product = FindProduct(product_id);
    // The failure step runs after this method has returned, when another order or pre-check may
    // have overwritten _product. The lambda therefore keeps its own copy.
    auto product = _product;
    // The order is sent even when the product was not found locally. The lookup affects only the
    // toast, and the server decides on the order.
    SendTyped<NetRecords::WithdrawOrderRoot, HTTPMsgReceive_WithdrawOrderEventArgs>(
        kWithdrawOrder, {{"product_id", std::to_string(product_id)}},
        &NetData::MsgReceive_WithdrawOrder,
        [this](const auto&) {
            // The refreshes are staggered: the product list at 0.1 s, the user info at 0.2 s. The
            // WeChat list is requested whichever kind of product was ordered.
            After(0.1f,
                  [this] { SendWithdrawProductsRequest(nullptr, nullptr, ProductType::wechat); });
            UserInfoAfter(0.2f);
        },
        [product](R state, const NetRecords::WithdrawOrderRoot* root) {
            // All the conditions must hold for a toast. A time-out, an empty desc, a product
            // missing from the list or one with can_buy false stays silent here, and the caller's
            // onfail is then the only reaction besides the result event.
            if (state == R::StatusFail && root != nullptr && !root->desc.empty() && product &&
                product->can_buy)
                Toast(root->desc);
        },
        std::move(onsuccess), std::move(onfail));
}

void HTTPNetMgr::SendWithdrawOrderPreCheckRequest(int64_t productId, Action onsuccess,
                                                  Action onfail) {
    // Recorded already at the pre-check; if the order follows, it looks the product up again in
    // the list then in use.
    _product = FindProduct(productId);
    // The pre-check's own success callback never runs: a pre-check without limits goes on to the
    // order with both callbacks; one with limits stops.
    SendTyped<NetRecords::WithdrawOrderPreCheckRoot, HTTPMsgReceive_WithdrawOrderPreCheckEventArgs>(
        kWithdrawOrderPreCheck, {{"product_id", std::to_string(productId)}},
        &NetData::MsgReceive_WithdrawOrderPreCheck,
        [this, productId, onsuccess, onfail](const NetRecords::WithdrawOrderPreCheckRoot& root) {
            // With data missing or no_limit false, neither callback runs, so a caller must not
            // wait on them to end a busy state. onfail can come from the pre-check or from the
            // order, but not from both, because the order is sent only after the pre-check
            // succeeded. It is copied, not moved, as both requests need it.
            if (root.data && root.data->no_limit)
                SendWithdrawOrderRequest(productId, onsuccess, onfail);
        },
        nullptr, nullptr, onfail);
}

// ---- account ----

void HTTPNetMgr::SendAccountBindIdCardRequest(std::string name, std::string idNum, Action onsuccess,
                                              Action onfail) {
    // The ID number is enciphered before it enters the parameter map, so the signature covers the
    // enciphered form. An empty number is sent as "".
    SendTyped<NetRecords::AccountBindIdCardRoot, HTTPMsgReceive_AccountBindIdCardEventArgs>(
        kAccountBindIdCard, {{"real_name", name}, {"id_no", EncipherIdNo(idNum)}},
        &NetData::MsgReceive_AccountBindIdCard,
        [this](const auto&) {
            // Starts a chain: the authentication result is requested 0.1 s later, and only a
            // positive one goes on to the account info and the product lists. The null callbacks
            // keep the caller out of these later steps.
            After(0.1f, [this] { SendUserIdCardAuthenticationRequest(nullptr, nullptr); });
        },
        [](R state, const NetRecords::AccountBindIdCardRoot* root) {
            // A time-out has its own text, a refusal shows the server's desc, and anything else,
            // such as no usable response, gets the general text.
            Toast(state == R::TimeOutFail                     ? "网络超时"
                  : state == R::StatusFail && root != nullptr ? root->desc
                                                              : "网络消息失败");
        },
        std::move(onsuccess), std::move(onfail));
}

void HTTPNetMgr::SendUserIdCardAuthenticationRequest(Action onsuccess, Action onfail) {
    SendTyped<NetRecords::UserIdCardAuthenticationRoot,
              HTTPMsgReceive_UserIdCardAuthenticationEventArgs>(
        kUserIdCardAuthentication, {}, &NetData::MsgReceive_UserIdCardAuthentication,
        [this](const NetRecords::UserIdCardAuthenticationRoot& root) {
            // A request can succeed while the authentication itself is not confirmed. Any result
            // but 1 skips the reloads below, yet the caller's onsuccess still runs, so it must
            // read the stored result itself.
            if (!root.data || root.data->result != 1) return;
            After(0.1f, [this] { SendWithdrawAccountInfoRequest(nullptr, nullptr); });
            // IsChoseWx is read when the timer fires, not when the answer arrives, so a switch of
            // the payment kind within these 0.2 s decides which lists are loaded.
            After(0.2f, [this] {
                // Handed only to the withdraw-product request, so this user info refresh comes 0.1
                // s after that list has arrived. It is skipped if the list fails, and the coupon
                // list does not trigger it.
                Action then = [this] { UserInfoAfter(0.1f); };
                if (NetData::Instance()->IsChoseWx) {
                    SendWithdrawProductsRequest(then, nullptr, ProductType::wechat);
                    SendCouponWithdrawProductsRequest(nullptr, nullptr, ProductType::wechat);
                } else {
                    SendWithdrawProductAlipayRequest(then, nullptr, ProductType::alipay);
                    SendCouponWithdrawProductsAliRequest(nullptr, nullptr, ProductType::alipay);
                }
            });
        },
        nullptr, std::move(onsuccess), std::move(onfail));
}

void HTTPNetMgr::SendWithdrawAccountBindAlipayRequest(std::string real_name, std::string id_no,
                                                      std::string ali_account, Action onsuccess,
                                                      Action onfail) {
    // This binding carries the ID number as it is given.
    SendTyped<NetRecords::WithdrawAccountBindAlipayRoot,
              HTTPMsgReceive_WithdrawAccountBindAlipayEventArgs>(
        kWithdrawAccountBindAlipay,
        {{"real_name", real_name}, {"id_no", id_no}, {"ali_account", ali_account}},
        &NetData::MsgReceive_WithdrawAccountBindAlipay,
        [this](const NetRecords::WithdrawAccountBindAlipayRoot& root) {
            // A success status may still come without data. Its desc is then shown and the account
            // info is not reloaded, but onsuccess runs in both cases.
            if (root.data) {
                After(0.1f, [this] { SendWithdrawAccountInfoRequest(nullptr, nullptr); });
            } else {
                Toast(root.desc);
            }
        },
        [](R state, const NetRecords::WithdrawAccountBindAlipayRoot* root) {
            // Only a refusal has a server text to show, reworded by BindingDesc. A time-out and a
            // missing response share the fixed text.
            Toast(state == R::StatusFail && root != nullptr ? BindingDesc(root->desc)
                                                            : "绑定支付宝失败");
        },
        std::move(onsuccess), std::move(onfail));
}

void HTTPNetMgr::SendWithdrawAccountBindWechatRequest(
    std::string access_token, std::string real_name, std::string wx_nickname, std::string wx_avatar,
    std::string id_no, std::string open_id, Action onsuccess, Action onfail) {
    // Unlike the Alipay binding, this one sends the ID number enciphered.
    SendTyped<NetRecords::WithdrawAccountBindWechatRoot,
              HTTPMsgReceive_WithdrawAccountBindWechatEventArgs>(
        kWithdrawAccountBindWechat,
        {{"access_token", access_token},
         {"real_name", real_name},
         {"wx_nickname", wx_nickname},
         {"wx_avatar", wx_avatar},
         {"id_no", EncipherIdNo(id_no)},
         {"open_id", open_id}},
        &NetData::MsgReceive_WithdrawAccountBindWechat,
        [this, wx_avatar, wx_nickname](const NetRecords::WithdrawAccountBindWechatRoot& root) {
            // Without data there is nothing to put into the store, so the step ends before the
            // account and list reloads.
            if (!root.data) {
                Toast(root.desc);
                return;
            }
            // The avatar and nickname are the ones the caller passed in, captured by value because
            // the answer comes after this method has returned. They are handed over before the
            // account info is requested again.
            NetData::Instance()->TempSetWithdrawAccountBindWx(root.data, root.desc, wx_avatar,
                                                              wx_nickname);
            After(0.1f, [this] { SendWithdrawAccountInfoRequest(nullptr, nullptr); });
            After(0.2f, [this] {
                // With Alipay chosen no list is reloaded. The ID card authentication, by contrast,
                // has a branch for each kind.
                if (!NetData::Instance()->IsChoseWx) return;
                SendWithdrawProductsRequest([this] { UserInfoAfter(0.1f); }, nullptr,
                                            ProductType::wechat);
                SendCouponWithdrawProductsRequest(nullptr, nullptr, ProductType::wechat);
            });
        },
        [](R state, const NetRecords::WithdrawAccountBindWechatRoot* root) {
            Toast(state == R::StatusFail && root != nullptr ? BindingDesc(root->desc)
                                                            : "绑定微信失败");
        },
        std::move(onsuccess), std::move(onfail));
}

// The bindings and a confirmed authentication all lead here, and the user info follows 0.1 s after
// the answer. If two of them ask in quick succession, only the latest send's outcome is handled.
void HTTPNetMgr::SendWithdrawAccountInfoRequest(Action onsuccess, Action onfail) {
    SendTyped<NetRecords::WithdrawAccountInfoRoot, HTTPMsgReceive_WithdrawAccountInfoEventArgs>(
        kWithdrawAccountInfo, {}, &NetData::MsgReceive_WithdrawAccountInfo,
        [this](const auto&) { UserInfoAfter(0.1f); }, nullptr, std::move(onsuccess),
        std::move(onfail));
}

void HTTPNetMgr::SendAuthUserBlackRequest(Action onsuccess, Action onfail) {
    // The reason type is the same in every call. There is no follow-up and no failure step, so
    // only the event and the callbacks report the outcome.
    SendTyped<NetRecords::AuthUserBlackRoot, HTTPMsgReceive_AuthUserBlackEventArgs>(
        kAuthUserBlack, {{"reason_type", "8"}}, &NetData::MsgReceive_AuthUserBlack, nullptr,
        nullptr, std::move(onsuccess), std::move(onfail));
}

// ---- invitations and dividend ----

void HTTPNetMgr::SendInviteContributionDegreesRequest(Action onsuccess, Action onfail) {
    // The event is fired after the answer is stored and the freshness flag set, so a listener can
    // read the new degrees at once.
    SendFresh<NetRecords::InviteContributionDegreesRoot,
              HTTPMsgReceive_InviteContributionDegreesEventArgs>(
        &NetData::_isLatest_InviteContributionDegrees, kInviteContributionDegrees, {},
        &NetData::MsgReceive_InviteContributionDegrees,
        [](const auto&) { FirePlain<FreshInviteContributionEventArgs>(); }, std::move(onsuccess),
        std::move(onfail));
}

void HTTPNetMgr::SendUserInviteFriendsRequest(Action onsuccess, Action onfail) {
    // Needs no follow-up: the stored answer, its flag and the result event are all that listeners
    // get.
    SendFresh<NetRecords::UserInviteFriendsRoot, HTTPMsgReceive_UserInviteFriendsEventArgs>(
        &NetData::_isLatest_InviteFriends, kUserInviteFriends, {},
        &NetData::MsgReceive_UserInviteFriends, nullptr, std::move(onsuccess), std::move(onfail));
}

void HTTPNetMgr::SendContributionDegreeWithdrawRequest(Action onsuccess, Action onfail) {
    SendTyped<NetRecords::ContributionDegreeWithdrawRoot,
              HTTPMsgReceive_ContributionDegreeWithdrawEventArgs>(
        kContributionDegreeWithdraw, {}, &NetData::MsgReceive_ContributionDegreeWithdraw, nullptr,
        [](R state, const NetRecords::ContributionDegreeWithdrawRoot* root) {
            // Only a refusal with a desc is shown. A time-out or a missing response gives no toast
            // here, unlike the dividend payout below.
            if (state == R::StatusFail && root != nullptr && !root->desc.empty()) Toast(root->desc);
        },
        std::move(onsuccess), std::move(onfail));
}

void HTTPNetMgr::SendTask_UserFriendDividendRequest(Action onsuccess, Action onfail) {
    SendFresh<NetRecords::Task_UserFriendDividendRoot, HTTPMsgRecieve_UserFriendDividendEventArgs>(
        &NetData::_isLatest_UserFriendDividend, kTask_UserFriendDividend, {},
        &NetData::MsgRecieve_UserFriendDividend, nullptr, std::move(onsuccess), std::move(onfail));
}

void HTTPNetMgr::SendTask_UserFriendDividendGetMoneyRequest(Action onsuccess, Action onfail) {
    // The null slot means the answer is not stored, so nothing can be read from NetData
    // afterwards. Success also reloads nothing here; a caller that needs the new dividend state
    // has to request it.
    SendTyped<NetRecords::Task_UserFriendDividendGetMoneyRoot,
              HTTPMsgReceive_UserFriendDividendGetMoneyEventArgs>(
        kTask_UserFriendDividendGetMoney, {}, nullptr, nullptr,
        [](R state, const NetRecords::Task_UserFriendDividendGetMoneyRoot* root) {
            // Every failure gives a toast, worded as in the ID card binding, so a caller's onfail
            // need not show one of its own.
            Toast(state == R::TimeOutFail                     ? "网络超时"
                  : state == R::StatusFail && root != nullptr ? root->desc
                                                              : "网络消息失败");
        },
        std::move(onsuccess), std::move(onfail));
}

// ---- savings box ----

void HTTPNetMgr::SendSavingBoxRequest(Action onsuccess, Action onfail) {
    SendFresh<NetRecords::SavingBoxRoot, HTTPMsgReceive_SavingBoxEventArgs>(
        &NetData::_isLatest_SavingBox, kSavingBox, {}, &NetData::MsgReceive_SavingBox, nullptr,
        std::move(onsuccess), std::move(onfail));
}

void HTTPNetMgr::SendSavingBoxReceiveRequest(Action onsuccess, Action onfail) {
    SendTyped<NetRecords::SavingBoxReceiveRoot, HTTPMsgReceive_SavingBoxReceiveEventArgs>(
        kSavingBoxReceive, {}, &NetData::MsgReceive_SavingBoxReceive,
        [this](const auto&) {
            // The box is requested again before the caller's onsuccess runs, so
            // _isLatest_SavingBox has already been cleared by then. Code that needs the new box
            // state should wait for the savings box event. The user info follows a full second
            // later.
            SendSavingBoxRequest(nullptr, nullptr);
            UserInfoAfter(1.0f);
        },
        nullptr, std::move(onsuccess), std::move(onfail));
}

}  // namespace Pellimorne::AppComponent
