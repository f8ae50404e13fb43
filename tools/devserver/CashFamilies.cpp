// Withdrawal products and orders, accounts and real name, invites and the friend dividend, the
// savings box and the black-list report.
#include <string>
#include <string_view>

#include "tools/devserver/Family.h"
#include "tools/devserver/Identity.h"

namespace Blokora::DevServer {

using nlohmann::json;

namespace {

// A withdrawal product: its price in yuan, how often a player may take it, and what the player
// must have done first.
struct Product {
    // Base ids must stay within one block of 100 or the offsets would collide: product 101 also
    // owns 201, 301 and 401.
    int id;  // the WeChat product; the Alipay one is id + 100, the coupon ones + 200 and + 300
    const char* price;
    // The same price as the text above in hundredths of a yuan. The text is only shown and this
    // number is what gets charged, so change both together.
    int64_t cents;
    // Counted per full id, so the WeChat and Alipay forms of a product each have their own
    // allowance.
    int withdrawTimes;
    // From here on zero means no condition, since no count is below zero, and a table row can
    // leave out its trailing zeros. Product 104, for example, asks for level 20 and 10 level
    // packets but no check-ins or ads.
    int passLevel = 0;
    int checkInDays = 0;
    int inspireAds = 0;
    int levelRewards = 0;
    int luckyRewards = 0;
};

// The list in the order the withdrawal window shows it.
constexpr Product kProducts[] = {
    {101, "0.3", 30, 1},
    {102, "0.5", 50, 1, 5},
    {103, "0.8", 80, 1, 10, 2, 5},
    {104, "1", 100, 3, 20, 0, 0, 10},
    {105, "5", 500, 5, 50, 7, 0, 0, 20},
    {106, "100", 10000, 10, 300, 30, 300},
};

enum class Pay { Wechat, Alipay };

// Other text, the empty string included, gives no value, and the caller refuses the request.
std::optional<Pay> PayType(const std::string& text) {
    if (text == "wxpay") return Pay::Wechat;
    if (text == "alipay") return Pay::Alipay;
    return std::nullopt;
}

// Gold per cent is worked out first, so the price is exact only while kGoldPerYuan is a multiple
// of 100.
int64_t CostGold(const Product& p) {
    return p.cents * (kGoldPerYuan / 100);
}

// The better of the two ranks counts. A device without a rank has level 0 and meets only products
// that ask for no level.
int64_t PassLevel(const json& device) {
    if (!device.contains("rank")) return 0;
    return std::max(Count(device["rank"], "level"), Count(device["rank"], "grand_level"));
}

// Counts are keyed by the id as text, the same key Order raises. The contains check is needed
// because indexing a const JSON object with a missing key is undefined.
int64_t Withdrawn(const json& device, int productId) {
    return device.contains("withdrawn") ? Count(device["withdrawn"], std::to_string(productId)) : 0;
}

// Why the player may not take a product now (balance aside), or "".
std::string Unmet(const json& device, const Product& p, int productId) {
    // The first condition that fails decides the message. A player at level 3 with no check-ins
    // who looks at product 103 is told only about level 10, and hears of the check-ins once that
    // is reached.
    if (Withdrawn(device, productId) >= p.withdrawTimes) return "该档位已提现";
    if (PassLevel(device) < p.passLevel) return "通关" + std::to_string(p.passLevel) + "关后可提现";
    if (Count(Sub(device, "check_in"), "continue_days") < p.checkInDays) {
        return "连续签到" + std::to_string(p.checkInDays) + "天后可提现";
    }
    if (Count(device, "ads_total") < p.inspireAds) {
        return "观看" + std::to_string(p.inspireAds) + "次视频后可提现";
    }
    if (Count(device, "level_packets") < p.levelRewards) {
        return "领取" + std::to_string(p.levelRewards) + "次关卡红包后可提现";
    }
    if (Count(device, "luck_packets") < p.luckyRewards) {
        return "领取" + std::to_string(p.luckyRewards) + "次幸运红包后可提现";
    }
    return "";
}

const char* TypeText(Pay pay) {
    return pay == Pay::Wechat ? "wxpay" : "alipay";
}
const char* TypeDesc(Pay pay) {
    return pay == Pay::Wechat ? "微信" : "支付宝";
}

json ProductRecord(const json& device, const Product& p, Pay pay, bool coupon) {
    // The offsets add up: product 103 as an Alipay coupon is 103 + 100 + 200 = 403. The same id
    // goes to Unmet, so the limit is checked against this variant's own count.
    int id = p.id + (pay == Pay::Alipay ? 100 : 0) + (coupon ? 200 : 0);
    std::string unmet = Unmet(device, p, id);
    std::string name = std::string(p.price) + "元";
    json r = json::object();
    r["actual_price"] = p.price;
    // Covers the product's own conditions only. Real name, bound account and balance are checked
    // by OrderRefusal, so an order can still be refused when this is true.
    r["can_buy"] = unmet.empty();
    r["can_not_buy_msg"] = unmet;
    r["check_in_days"] = Int32(Count(Sub(device, "check_in"), "continue_days"));
    r["desc"] = name + (coupon ? "红包券提现" : "现金提现");
    r["face_price"] = p.price;
    // Coupon records leave out the withdrawal count and the ad and packet fields, though Unmet
    // applies those conditions to coupons too.
    if (!coupon) r["has_withdraw_times"] = Int32(Withdrawn(device, id));
    r["id"] = id;
    r["image"] = "";
    if (!coupon) {
        r["inspire_ad_times"] = Int32(Count(device, "ads_total"));
        r["level_reward_times"] = Int32(Count(device, "level_packets"));
        r["lucky_reward_times"] = Int32(Count(device, "luck_packets"));
    }
    r["name"] = name;
    r["need_check_in_days"] = p.checkInDays;
    if (!coupon) {
        r["need_inspire_ad_times"] = p.inspireAds;
        r["need_level_reward_times"] = p.levelRewards;
        r["need_lucky_reward_times"] = p.luckyRewards;
    }
    r["need_pass_level"] = p.passLevel;
    r["pass_level"] = Int32(PassLevel(device));
    r["withdraw_times"] = p.withdrawTimes;
    r["withdraw_type"] = TypeText(pay);
    r["withdraw_type_desc"] = TypeDesc(pay);
    return r;
}

// Serves both product lists. The two routes name the pay type field differently, so the name is
// passed in and reused in the refusal text.
json Products(Call& call, const char* param, bool coupon) {
    auto pay = PayType(call.Param(param));
    if (!pay) return Refuse(kBadField, std::string(param) + " 不正确");
    json list = json::array();
    for (const Product& p : kProducts) list.push_back(ProductRecord(*call.device, p, *pay, coupon));
    return Ok(list);
}

// The cash product of an id, with its pay type.
std::optional<std::pair<const Product*, Pay>> FindProduct(const std::string& text) {
    // Nine digits at most keep the number within int, so stoi cannot overflow here or when the
    // callers parse the same text again.
    if (!IsDecimal(text) || text.size() > 9) return std::nullopt;
    int id = std::stoi(text);
    for (const Product& p : kProducts) {
        // 203 gives product 103 with Alipay. Coupon ids such as 303 match nothing, so only cash
        // products can be ordered. The pointer leads into the constant table and stays valid.
        if (id == p.id) return std::pair{&p, Pay::Wechat};
        if (id == p.id + 100) return std::pair{&p, Pay::Alipay};
    }
    return std::nullopt;
}

const json& Account(const json& device) {
    // A shared empty object stands in for a missing account, because value() throws on a JSON null
    // but falls back to its default on an empty object.
    static const json kNone = json::object();
    return device.contains("account") ? device["account"] : kNone;
}

// Why an order of the product would be refused now, or "".
std::string OrderRefusal(const json& device, const Product& p, Pay pay, int id) {
    // Order and PreCheck both decide through this function, so the pre-check and the order agree.
    // The product's conditions come first, then the real name, the account of the chosen pay type
    // and last the gold.
    std::string unmet = Unmet(device, p, id);
    if (!unmet.empty()) return unmet;
    if (!HasRealName(device)) return "请先实名认证";
    if (pay == Pay::Wechat && Account(device).value("wx_account", "").empty()) {
        return "请先绑定微信";
    }
    if (pay == Pay::Alipay && Account(device).value("alipay_account", "").empty()) {
        return "请先绑定支付宝";
    }
    // A balance equal to the cost is enough.
    if (Count(device, "gold_balance") < CostGold(p)) return "金额不足";
    return "";
}

// Pays out a cash product at once. Every check runs before the first change, so a refused order
// leaves balance, counts and dividend as they were.
json Order(Call& call) {
    auto found = FindProduct(call.Param("product_id"));
    if (!found) return Refuse(kBadField, "商品不存在");
    auto [product, pay] = *found;
    // The full id is kept, Alipay offset included, for the withdrawal count and the order record.
    // Parsing cannot fail, since FindProduct has accepted the same text.
    int id = std::stoi(call.Param("product_id"));
    json& device = *call.device;
    std::string refusal = OrderRefusal(device, *product, pay, id);
    if (!refusal.empty()) return Refuse(kBadField, refusal);
    int64_t cost = CostGold(*product);
    // Cannot go below zero, because OrderRefusal has just compared the balance with the same cost.
    Bump(device, "gold_balance", -cost);
    Bump(device, "gold_spend", cost);
    // This count is what Unmet compares with withdrawTimes, so a product allowed once is refused
    // from the next call on.
    Bump(device["withdrawn"], std::to_string(id));
    json& orders = device["orders"];
    // The number runs per device, so the uid is put in front to keep ids apart between players:
    // number 4 of uid 100001 is 100001w4.
    int64_t number = Bump(device, "next_order");
    orders.push_back(
        json{{"order_id", std::to_string(Count(device, "uid")) + "w" + std::to_string(number)},
             {"product_id", id},
             {"price", product->price},
             {"gold", cost},
             {"pay", TypeText(pay)},
             {"state", "paid"},
             {"time", call.nowMs / 1000}});
    // The inviter's dividend: a tenth of what the friend takes out.
    if (device.contains("inviter")) {
        if (json* inviter = DeviceById(call.state, device["inviter"].get<std::string>())) {
            json& dividend = (*inviter)["dividend"];
            // Integer division drops any remainder. A cost of 3000 gold adds 300 to both balance
            // and total, while friend_withdraw records the full 3000. The tenth is extra and is
            // not taken from the friend.
            Bump(dividend, "balance", cost / 10);
            Bump(dividend, "total", cost / 10);
            Bump(dividend, "friend_withdraw", cost);
        }
    }
    call.dirty = true;
    return Ok(true);
}

// Tells whether an order would go through now, without changing anything and without giving the
// reason.
json PreCheck(Call& call) {
    auto found = FindProduct(call.Param("product_id"));
    if (!found) return Refuse(kBadField, "商品不存在");
    auto [product, pay] = *found;
    int id = std::stoi(call.Param("product_id"));
    const json& device = *call.device;
    // Counts the stored invitee ids directly. It is only shown: both limits below are 0 and
    // no_limit is true, so friends are no condition for a withdrawal.
    int invitees = device.contains("invitees") ? Int32(device["invitees"].size()) : 0;
    return Ok(json{{"invite_num", invitees},
                   {"invite_num_limit", 0},
                   {"money_limit", Int32(CostGold(*product) / 10)},
                   {"no_limit", true},
                   {"pass", OrderRefusal(device, *product, pay, id).empty()},
                   {"success_user", invitees},
                   {"success_user_limit", 0}});
}

json AccountInfo(Call& call) {
    const json& device = *call.device;
    const json& account = Account(device);
    // Empty when no real name is bound, and the fields then go out as empty strings. The stored
    // id_card is the masked number, as the comparison in BindIdentity shows.
    auto named = RealName(device);
    return Ok(json{{"alipay_account", account.value("alipay_account", "")},
                   {"bank_account", ""},
                   {"id_card", named ? named->value("id_card", "") : ""},
                   {"phone", ""},
                   {"real_name", named ? named->value("name", "") : ""},
                   {"uid", Int32(Count(device, "uid"))},
                   {"wx_account", account.value("wx_account", "")},
                   {"wx_nickname", account.value("wx_nickname", "")}});
}

// Binds the real name of an `id_no` field unless the device has one; "" or why it is refused.
std::string BindIdentity(Call& call, const std::string& name, const std::string& idNo,
                         bool enciphered) {
    // The size is in bytes, so 64 leaves room for 21 Chinese characters of three bytes each.
    if (name.empty() || name.size() > 64) return "姓名不正确";
    // A number that cannot be deciphered and one without a valid birth date both end without a
    // birth value, so they get the same refusal.
    auto number = enciphered ? DecipherIdNumber(call.options, idNo) : std::optional(idNo);
    auto birth = number ? BirthDate(*number, call.nowMs) : std::nullopt;
    if (!birth) return "身份证号不正确";
    json& device = *call.device;
    // A bound identity cannot be changed, but sending the same number again succeeds and writes
    // nothing, so a player can bind a second account with it. The comparison uses the masked
    // number and the birth date; the name bound first stays.
    if (auto named = RealName(device)) {
        if ((*named)["id_card"] != MaskIdNumber(*number) || (*named)["birth"] != *birth) {
            return "已实名认证，不可更换";
        }
        return "";
    }
    BindRealName(device, name, *number, *birth);
    call.dirty = true;
    return "";
}

json BindIdCard(Call& call) {
    std::string idNo = call.Param("id_no");
    // Caught here so that an empty field gets its own message instead of the one for a wrong
    // number.
    if (idNo.empty()) return Refuse(kBadField, "身份证号不能为空");
    std::string why = BindIdentity(call, call.Param("real_name"), idNo, true);
    if (!why.empty()) return Refuse(kBadField, why);
    return Ok(RealNameRecord(*call.device, call.nowMs));
}

// Claims an account for this device in the server-wide index; false when another device has it.
bool Claim(Call& call, const char* index, const std::string& account) {
    json& owners = call.state[index];
    // The index is null before the first claim and is made an object, so that the lookup and the
    // insert below work on one type.
    if (!owners.is_object()) owners = json::object();
    std::string self = call.Param("device_id");
    auto it = owners.find(account);
    // The owner may claim its account again, so repeating a binding works; only another device's
    // entry blocks it.
    if (it != owners.end() && *it != self) return false;
    owners[account] = self;
    return true;
}

// Checks the account text, then the identity, then claims the account and stores it. The order
// matters: a player whose identity is refused must not reserve the account.
json BindAlipay(Call& call) {
    std::string account = call.Param("ali_account");
    if (!IsAccountText(account)) return Refuse(kBadField, "支付宝账号不正确");
    // This binding carries the ID number in the clear.
    std::string why = BindIdentity(call, call.Param("real_name"), call.Param("id_no"), false);
    if (!why.empty()) return Refuse(kBadField, why);
    // A refusal at this point leaves in place the real name that the step before may have bound.
    if (!Claim(call, "alipay_accounts", account)) return Refuse(kBadField, "支付宝账号不可重复");
    (*call.device)["account"]["alipay_account"] = account;
    call.dirty = true;
    return Ok(true);
}

json BindWechat(Call& call) {
    std::string openId = call.Param("open_id");
    // The token only has to be present; its content is not looked at.
    if (call.Param("access_token").empty()) return Refuse(kBadField, "微信授权已失效");
    if (!IsAccountText(openId)) return Refuse(kBadField, "微信账号不正确");
    std::string idNo = call.Param("id_no");
    // The ID number is optional here, unlike for Alipay. A player who leaves it out can bind
    // WeChat, but OrderRefusal asks for a real name before any withdrawal.
    if (!idNo.empty()) {
        std::string why = BindIdentity(call, call.Param("real_name"), idNo, true);
        if (!why.empty()) return Refuse(kBadField, why);
    }
    // As for Alipay, the claim comes after the identity check and before the account is stored.
    if (!Claim(call, "wx_accounts", openId)) return Refuse(kBadField, "微信账号不可重复");
    json& account = (*call.device)["account"];
    // The access token is a credential of the player's and is not kept.
    account["wx_account"] = openId;
    account["wx_nickname"] = call.Param("wx_nickname");
    account["wx_avatar"] = call.Param("wx_avatar");
    call.dirty = true;
    return Ok(true);
}

// Sets the flag that UserInfo reports as in_black. The reason must be a decimal number and is
// stored as text; a later report overwrites it.
json UserBlack(Call& call) {
    if (!IsDecimal(call.Param("reason_type"))) return Refuse(kBadField, "reason_type 不正确");
    (*call.device)["in_black"] = true;
    (*call.device)["black_reason"] = call.Param("reason_type");
    call.dirty = true;
    return Ok(true);
}

// Returns the records of the players this one invited, as pointers into the shared state, so they
// must not be kept past the removal of a device. Ids without a record are left out, so the result
// can be shorter than the stored list that PreCheck counts.
std::vector<json*> Invitees(Call& call) {
    std::vector<json*> out;
    const json& device = *call.device;
    if (!device.contains("invitees")) return out;
    for (const json& id : device["invitees"]) {
        if (json* friendDevice = DeviceById(call.state, id.get<std::string>())) {
            out.push_back(friendDevice);
        }
    }
    return out;
}

json ContributionDegrees(Call& call) {
    json items = json::array();
    const json& device = *call.device;
    const json& earned = Sub(device, "contributions");
    for (json* f : Invitees(call)) {
        // Earned points are kept on the inviter's record under the friend's uid as text, while the
        // nickname comes from the friend's own record and is therefore current.
        items.push_back(
            json{{"contribution_degree", Int32(Count(earned, std::to_string(Count(*f, "uid"))))},
                 {"friend_nick_name", (*f)["nick_name"]}});
    }
    return Ok(
        json{{"contribution_degree_items", items},
             {"friend_num", Int32(items.size())},
             {"total_contribution_degree", Int32(Count(device, "contribution_total"))},
             {"friend_contribution_degree_balance", Int32(Count(device, "contribution_balance"))}});
}

json InviteFriends(Call& call) {
    json friends = json::array();
    for (json* f : Invitees(call))
        friends.push_back(json{{"avatar", ""}, {"nick", (*f)["nick_name"]}});
    return Ok(json{{"friends", friends}});
}

// Turns the whole contribution balance into gold; a part cannot be taken. 12 points pay 120 gold,
// and the reply is the 12 points, not the gold. contribution_total is left alone, so the lifetime
// figure survives.
json ContributionWithdraw(Call& call) {
    json& device = *call.device;
    int64_t balance = Count(device, "contribution_balance");
    if (balance <= 0) return Refuse(kBadField, "暂无可提取的贡献值");
    // The amount was copied above, so clearing the balance does not lose it, and a repeated call
    // is refused.
    device["contribution_balance"] = 0;
    // Ten gold for every point, paid without feeding the savings box or the inviter.
    Bump(device, "gold_balance", balance * 10);
    Bump(device, "total_gold_income", balance * 10);
    call.dirty = true;
    return Ok(Int32(balance));
}

// Multiplied before dividing, since 3 / 10 on its own would be 0 in integer arithmetic.
constexpr int64_t kDividendMinimum = kGoldPerYuan * 3 / 10;  // 0.3 yuan

json Dividend(Call& call) {
    const json& device = *call.device;
    const json& d = Sub(device, "dividend");
    int64_t balance = Count(d, "balance");
    bool today = d.value("today_has_withdraw", false);
    // can_withdraw uses the same minimum and daily flag as DividendCashOut, so change the two
    // together. friend_num counts only friends whose records are found.
    return Ok(json{{"friend_num", Int32(Invitees(call).size())},
                   {"invite_code", device.value("invite_code", "")},
                   {"withdraw_dividend",
                    {{"balance", Yuan(balance)},
                     {"can_withdraw", balance >= kDividendMinimum && !today},
                     {"friend_withdraw_amount", Yuan(Count(d, "friend_withdraw"))},
                     {"has_withdraw_amount", Yuan(Count(d, "has_withdraw"))},
                     {"today_has_withdraw", today},
                     {"total_money", Yuan(Count(d, "total"))}}}});
}

json DividendCashOut(Call& call) {
    json& d = (*call.device)["dividend"];
    // Indexing creates a null when there is no dividend yet, and value() throws on null, so it is
    // made an object first.
    if (!d.is_object()) d = json::object();
    if (d.value("today_has_withdraw", false)) return Refuse(kBadField, "今日已提现");
    int64_t balance = Count(d, "balance");
    if (balance < kDividendMinimum) return Refuse(kBadField, "当前金额不满足条件");
    d["balance"] = 0;
    // The full balance moves to the running sum of what was cashed out. The player's gold is not
    // touched, and total keeps counting everything earned.
    Bump(d, "has_withdraw", balance);
    // Refuses a second cash-out while it is set, even if a friend's order refills the balance.
    d["today_has_withdraw"] = true;
    call.dirty = true;
    return Ok(true);
}

json SavingBox(Call& call) {
    const json& savings = (*call.device)["savings"];
    int64_t saved = Count(savings, "today_saving");
    // After the box is received the first amount drops to 0, while the second still shows what was
    // saved.
    return Ok(json{{"today_can_receive_coin", savings.value("received", false) ? 0 : Int32(saved)},
                   {"today_saving_coin", Int32(saved)}});
}

// Pays the saved gold out once. The received flag is the guard against a second payment, since
// today_saving keeps its value for SavingBox to show.
json SavingBoxReceive(Call& call) {
    json& device = *call.device;
    json& savings = device["savings"];
    if (savings.value("received", false)) return Refuse(kBadField, "今日已领取");
    int64_t saved = Count(savings, "today_saving");
    if (saved <= 0) return Refuse(kBadField, "暂无可领取的金币");
    savings["received"] = true;
    Bump(device, "gold_balance", saved);
    Bump(device, "total_gold_income", saved);
    // Counts as today's income too, unlike the gold from ContributionWithdraw, which raises only
    // the balance and the total.
    Bump(device, "today_gold_income", saved);
    call.dirty = true;
    return Ok(true);
}

}  // namespace

// Every handler here uses call.device without a null check, so none of the routes passes the false
// that the login routes use. A path can appear once per method: GET on friend_dividend shows the
// dividend and POST cashes it out.
void AddCashFamilies(FamilyTable& table) {
    table.Add("GET", "auth/withdraw/products",
              [](Call& call) { return Products(call, "product_type", false); });
    table.Add("GET", "auth/redpacket/coupon/withdraw/products",
              [](Call& call) { return Products(call, "withdraw_type", true); });
    table.Add("POST", "auth/withdraw/order", Order);
    table.Add("POST", "auth/withdraw/order/pre/check", PreCheck);
    table.Add("GET", "auth/withdraw/account/info", AccountInfo);
    table.Add("POST", "auth/account/bind/id_card", BindIdCard);
    table.Add("GET", "auth/user/id_card/authentication",
              [](Call& call) { return Ok(RealNameRecord(*call.device, call.nowMs)); });
    table.Add("POST", "auth/withdraw/account/bind/alipay", BindAlipay);
    table.Add("POST", "auth/withdraw/account/bind/wx", BindWechat);
    table.Add("POST", "auth/user/black", UserBlack);
    table.Add("GET", "auth/user/invite/contribution/degrees", ContributionDegrees);
    table.Add("GET", "auth/user/invite/friends", InviteFriends);
    table.Add("POST", "auth/user/invite/contribution/degree/withdraw", ContributionWithdraw);
    table.Add("GET", "auth/user/friend_dividend", Dividend);
    table.Add("POST", "auth/user/friend_dividend", DividendCashOut);
    table.Add("GET", "auth/savingbox", SavingBox);
    table.Add("POST", "auth/savingbox/receive", SavingBoxReceive);
}

}  // namespace Blokora::DevServer
