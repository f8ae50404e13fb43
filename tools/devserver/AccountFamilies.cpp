// Version check, visitor login, user info, invite, logout, word check and promoted apps.
#include <string>

#include "tools/devserver/Family.h"

namespace Blokora::DevServer {

using nlohmann::json;

namespace {

json& NewDevice(json& state, const std::string& deviceId) {
    int uid = state.value("next_uid", 100001);
    state["next_uid"] = uid + 1;
    json& device = state["devices"][deviceId];
    device = json{{"uid", uid},
                  {"open_uid", "ou" + std::to_string(uid)},
                  {"nick_name", "游客" + std::to_string(uid)},
                  {"gold_balance", 0},
                  {"money_balance", "0.00"},
                  {"invite_code", "K" + std::to_string(uid)},
                  {"logins", 0}};
    return device;
}

json VersionCheck(Call&) {
    return Ok(json{{"update_flag", false},
                   {"force_flag", 0},
                   {"ver_link", ""},
                   {"title", ""},
                   {"ver_desc", ""}});
}

json LoginVisitor(Call& call) {
    json& device = call.device ? *call.device : NewDevice(call.state, call.Param("device_id"));
    device["logins"] = device.value("logins", 0) + 1;
    call.dirty = true;
    return Ok(json{{"open_uid", device["open_uid"]},
                   {"uid", device["uid"]},
                   {"nick_name", device["nick_name"]},
                   {"token", ""}});
}

json UserInfo(Call& call) {
    json& device = *call.device;
    return Ok(json{{"uid", device["uid"]},
                   {"nick_name", device["nick_name"]},
                   {"avatar", ""},
                   {"invite_code", device["invite_code"]},
                   {"invite_link", "http://127.0.0.1/blkr/invite"},
                   {"coin_brief", json{{"gold_balance", device["gold_balance"]},
                                       {"money_balance", device["money_balance"]}}},
                   {"server_time", std::to_string(call.nowMs / 1000)}});
}

}  // namespace

void AddAccountFamilies(FamilyTable& table) {
    table.Add("version/check", VersionCheck, false);
    table.Add("login/visitor", LoginVisitor, false);
    table.Add(
        "word/check", [](Call&) { return Ok(true); }, false);
    table.Add("auth/user/info", UserInfo);
    table.Add("auth/user/invite", [](Call&) { return Ok(true); });
    table.Add("auth/user/logoff", [](Call&) { return Ok(true); });
    table.Add("auth/game/website/list", [](Call&) { return Ok(json::array()); });
}

}  // namespace Blokora::DevServer
