// Version check, visitor login, user info, invite code, logout, word check and promoted apps.
#include <string>

#include "tools/devserver/Family.h"

namespace Blokora::DevServer {

using nlohmann::json;

namespace {

// The code is appended as it is, without URL escaping, which works because codes are made of a K
// and decimal digits.
constexpr const char* kInviteLink = "http://127.0.0.1/blkr/invite?code=";
constexpr int64_t kInviteeWelcomeGold = 1000;
// Sent to the client as the limit and also used to cap the degree shown: a stored 14 goes out as
// 10, while the stored count stays 14.
constexpr int kActiveDegreeLimit = 10;

// Creates the record of a device seen for the first time and returns a reference into the state.
// It overwrites whatever is stored under the id, so call it only when the device has no record.
json& NewDevice(Call& call, const std::string& deviceId) {
    json& state = call.state;
    // next_uid holds the next free number. With no counter in the state the result falls below
    // 100001, so the first player gets 100001 and the counter is set to 100002.
    int64_t uid = Bump(state, "next_uid", 1) - 1;
    if (uid < 100001) {  // a state file from before the counter
        uid = 100001;
        state["next_uid"] = uid + 1;
    }
    // The reference stays good while the codes entry is added below, since JSON objects are
    // ordered maps whose insertions do not move other entries.
    json& device = state["devices"][deviceId];
    std::string code = std::string("K").append(std::to_string(uid));
    device = json{{"uid", uid},
                  {"open_uid", "ou" + std::to_string(uid)},
                  {"nick_name", "游客" + std::to_string(uid)},
                  {"invite_code", code},
                  {"created", call.nowMs / 1000},
                  {"gold_balance", 0},
                  {"logins", 0}};
    // The way back from a code to its device, which UserInvite looks up.
    state["codes"][code] = deviceId;
    RollDay(device, call.nowMs);
    return device;
}

// Accepts 1 to 32 letters or digits, so K100001 passes and K-100001 does not.
bool IsInviteCode(const std::string& code) {
    if (code.empty() || code.size() > 32) return false;
    // Read as unsigned because isalnum is undefined for negative values, which the bytes of UTF-8
    // text could give as plain char.
    for (unsigned char c : code) {
        if (!std::isalnum(c)) return false;
    }
    return true;
}

// A fixed answer that there is no update, whatever version the client sends.
json VersionCheck(Call&) {
    return Ok(json{{"button_desc", ""},
                   {"force_flag", 0},
                   {"title", ""},
                   {"up_type", ""},
                   {"update_flag", false},
                   {"ver_desc", ""},
                   {"ver_link", ""}});
}

json LoginVisitor(Call& call) {
    // The device pointer is null for a device without a record, and the login itself then creates
    // one.
    json& device = call.device ? *call.device : NewDevice(call, call.Param("device_id"));
    // A device that logged out gets a new session id at its next login.
    if (device.value("open_uid", "").empty()) {
        // The login count makes the id differ from earlier sessions: uid 100001 with 3 logins so
        // far gets ou100001s3. It is read before the bump below, and a device that did not log out
        // keeps its id.
        device["open_uid"] = "ou" + std::to_string(Count(device, "uid")) + "s" +
                             std::to_string(Count(device, "logins"));
    }
    Bump(device, "logins");
    call.dirty = true;
    std::string code = device.value("invite_code", "");
    return Ok(json{{"avatar", ""},
                   {"invite_info", {{"invite_code", code}, {"invite_link", kInviteLink + code}}},
                   {"ip_user_count", 1},
                   {"nick_name", device["nick_name"]},
                   {"open_uid", device["open_uid"]},
                   {"phone_no", ""},
                   {"uid", Int32(Count(device, "uid"))}});
}

json UserInfo(Call& call) {
    json& device = *call.device;
    const json& checkIn = device["check_in"];
    int64_t gold = Count(device, "gold_balance");
    std::string code = device.value("invite_code", "");
    // Stays null when no code was entered or when the inviter's record cannot be found.
    json master = nullptr;
    if (device.contains("inviter")) {
        if (json* inviter = DeviceById(call.state, device["inviter"].get<std::string>())) {
            master = json{{"avatar", ""},
                          {"nick_name", (*inviter)["nick_name"]},
                          {"uid", Int32(Count(*inviter, "uid"))}};
        }
    }
    const json& savings = device["savings"];
    // Each gold amount is sent twice, as a count and converted to yuan. Coupons are converted at
    // ten gold apiece, so 50 coupons are priced as 500 gold. The piggy bank's left_count and
    // status both come from the received flag and are opposites.
    return Ok(json{{"avatar", ""},
                   {"bind_invite_code", device.contains("inviter") ? 1 : 0},
                   {"check_in",
                    {{"active_degree",
                      Int32(std::min<int64_t>(Count(device, "active_degree"), kActiveDegreeLimit))},
                     {"active_degree_limit", kActiveDegreeLimit},
                     {"continue_days", Int32(Count(checkIn, "continue_days"))},
                     {"today_has_check_in", true}}},
                   {"coin_brief",
                    {{"gold_balance", Int32(gold)},
                     {"gold_spend", Int32(Count(device, "gold_spend"))},
                     {"money_balance", Yuan(gold)},
                     {"money_spend", Yuan(Count(device, "gold_spend"))},
                     {"today_gold_income", Int32(Count(device, "today_gold_income"))},
                     {"today_money_income", Yuan(Count(device, "today_gold_income"))},
                     {"total_gold_income", Int32(Count(device, "total_gold_income"))},
                     {"total_money_income", Yuan(Count(device, "total_gold_income"))}}},
                   {"red_packet_coupon_info",
                    {{"money_balance", Yuan(Count(device, "coupon_balance") * 10)},
                     {"red_packet_coupon_balance", Int32(Count(device, "coupon_balance"))}}},
                   {"user_master_info", master},
                   {"create_time", Count(device, "created")},
                   {"in_black", device.value("in_black", false)},
                   {"invite_code", code},
                   {"invite_link", kInviteLink + code},
                   {"new_welfare",
                    {{"piggy_bank",
                      {{"left_count", savings.value("received", false) ? 0 : 1},
                       {"left_time", 0},
                       {"reward", Int32(Count(savings, "today_saving"))},
                       {"status", savings.value("received", false) ? 1 : 0},
                       {"task_times", Int32(Count(device, "ads_today"))}}}}},
                   {"nick_name", device["nick_name"]},
                   {"uid", Int32(Count(device, "uid"))}});
}

// Binds the player to the owner of a code, once per device. All refusals come before the first
// link is written, so a refused call records no inviter and pays nothing.
json UserInvite(Call& call) {
    std::string code = call.Param("invite_code");
    if (!IsInviteCode(code)) return Refuse(kBadField, "邀请码格式不正确");
    json& device = *call.device;
    if (device.contains("inviter")) return Refuse(kBadField, "已填写过邀请码");
    // With no codes stored yet, find on the null value gives end, so the reply is the same as for
    // an unknown code.
    auto owner = call.state["codes"].find(code);
    if (owner == call.state["codes"].end()) return Refuse(kBadField, "邀请码不存在");
    std::string inviterId = owner->get<std::string>();
    if (inviterId == call.Param("device_id")) return Refuse(kBadField, "不能填写自己的邀请码");
    // The code index and the device records are separate, so a code can be found whose device is
    // not; the player gets the same answer as for an unknown code.
    json* inviter = DeviceById(call.state, inviterId);
    if (!inviter) return Refuse(kBadField, "邀请码不存在");
    // The link is kept on both sides: the inviter id here leads to the dividend of an order, and
    // the invitees list below feeds the friend pages.
    device["inviter"] = inviterId;
    (*inviter)["invitees"].push_back(call.Param("device_id"));
    Credit(call, kInviteeWelcomeGold, 0);
    return Ok(true);
}

// Ends the session by emptying open_uid, which LoginVisitor takes as the sign to make a new one.
// The record keeps its uid, gold and invite code, so the player comes back to the same account.
json UserLogout(Call& call) {
    if (call.Param("reason").empty()) return Refuse(kBadField, "缺少注销原因");
    (*call.device)["open_uid"] = "";
    call.dirty = true;
    return Ok(true);
}

json WordCheck(Call& call) {
    if (!call.Has("content")) return Refuse(kBadField, "缺少内容");
    static const char* const kBlocked[] = {"赌博", "色情", "fuck"};
    std::string content = call.Param("content");
    // A plain substring match: a blocked word inside a longer text counts, and letter case
    // matters. A hit is still a successful reply, with false as its data.
    for (const char* word : kBlocked) {
        if (content.find(word) != std::string::npos) return Ok(false);
    }
    return Ok(true);
}

}  // namespace

// The three routes added with false do not depend on a device record: two never touch it and the
// login creates it. The auth handlers here read call.device without a null check, so they must
// keep the default.
void AddAccountFamilies(FamilyTable& table) {
    table.Add("GET", "version/check", VersionCheck, false);
    table.Add("POST", "login/visitor", LoginVisitor, false);
    table.Add("POST", "word/check", WordCheck, false);
    table.Add("GET", "auth/user/info", UserInfo);
    table.Add("POST", "auth/user/invite", UserInvite);
    table.Add("POST", "auth/user/logoff", UserLogout);
    AddPromotionFamilies(table);
}

}  // namespace Blokora::DevServer
