/*
 * Answers the two real-name families, which share the device record: Bind writes the identity once
 * and Query reads it back with the age at call.nowMs. Both refuse a call without a device.
 */
#include "tools/devserver/YoungAgeFamilies.h"

#include "tools/devserver/Identity.h"

namespace Blokora::DevServer {

using nlohmann::json;

namespace {

json Query(Call& call) {
    if (call.device == nullptr) return Refuse(kNotLoggedIn, "请先登录");
    return Ok(RealNameRecord(*call.device, call.nowMs));
}

json Bind(Call& call) {
    if (call.device == nullptr) return Refuse(kNotLoggedIn, "请先登录");
    const std::string name = call.Param("real_name");
    // The limit counts bytes: 64 hold 21 Chinese characters of three bytes each in UTF-8.
    if (name.empty() || name.size() > 64) return Refuse(kBadField, "请填写真实姓名");
    if (call.Param("id_no").empty()) return Refuse(kBadField, "请填写身份证号");
    // A number that does not decipher and one without a valid birth date end in the same refusal.
    const std::optional<std::string> number = DecipherIdNumber(call.options, call.Param("id_no"));
    const std::optional<std::string> birth = number ? BirthDate(*number, call.nowMs) : std::nullopt;
    if (!birth) return Refuse(kBadField, "身份证号码有误");
    // Only the mask is stored, so masks and birth dates are compared, not full numbers.
    if (std::optional<json> bound = RealName(*call.device)) {
        // The same person again is no change; another one is refused.
        if ((*bound)["id_card"] != MaskIdNumber(*number) || (*bound)["birth"] != *birth)
            return Refuse(kBadField, "该账号已完成实名认证");
        return Ok(true);
    }
    BindRealName(*call.device, name, *number, *birth);
    // Set only here, where the record has changed.
    call.dirty = true;
    return Ok(true);
}

}  // namespace

void AddYoungAgeFamilies(FamilyTable& table) {
    table.Add("GET", "auth/user/id_card/anti_addiction", Query);
    table.Add("POST", "auth/withdraw/account/bind/id_card", Bind);
}

}  // namespace Blokora::DevServer
