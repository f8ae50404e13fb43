// Withdrawal products and orders, accounts, invites and friends, the savings box.
#include "tools/devserver/Family.h"

namespace Blokora::DevServer {

using nlohmann::json;

void AddCashFamilies(FamilyTable& table) {
    auto object = [](Call&) { return Ok(json::object()); };
    auto yes = [](Call&) { return Ok(true); };
    for (const char* path : {"auth/withdraw/order/pre/check", "auth/user/id_card/authentication",
                             "auth/account/bind/id_card", "auth/withdraw/account/info",
                             "auth/user/invite/contribution/degrees", "auth/user/invite/friends",
                             "auth/user/friend_dividend", "auth/savingbox"}) {
        table.Add(path, object);
    }
    for (const char* path :
         {"auth/withdraw/order", "auth/withdraw/account/bind/alipay",
          "auth/withdraw/account/bind/wx", "auth/user/black", "auth/savingbox/receive"}) {
        table.Add(path, yes);
    }
    table.Add("auth/redpacket/coupon/withdraw/products", [](Call&) { return Ok(json::array()); });
    table.Add("auth/withdraw/products", [](Call&) { return Ok(json::array()); });
    table.Add("auth/user/invite/contribution/degree/withdraw", [](Call&) { return Ok(0); });
}

}  // namespace Blokora::DevServer
