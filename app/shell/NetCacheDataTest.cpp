/*
 * Pins the stored JSON form of the cache record: the exact text of a fresh record, a round trip
 * through both conversions, and the rejection of members of the wrong kind.
 */
#include "app/shell/NetCacheData.h"

#include <gtest/gtest.h>

namespace Pellimorne::App {
namespace {

using nlohmann::json;

TEST(NetCacheData, ANewRecordIsStoredWithZerosAndNullTexts) {
    // The keys appear in alphabetical order because nlohmann::json sorts object members by
    // default, not in the order to_json lists them.
    EXPECT_EQ(json(NetCacheData{}).dump(),
              R"({"gold_balance":0,"invite_code":null,"invite_link":null,"money_balance":0.0})");
}

TEST(NetCacheData, ReadsBackWhatItWroteAndRefusesWrongKinds) {
    NetCacheData d;
    d.gold_balance = 1200;
    d.money_balance = 1.5f;
    d.invite_code = "K7";
    NetCacheData back = json(d).get<NetCacheData>();
    EXPECT_EQ(back.gold_balance, 1200);
    EXPECT_FLOAT_EQ(back.money_balance, 1.5f);
    EXPECT_EQ(back.invite_code, std::optional<std::string>("K7"));
    // invite_link was never set, so it travels as null and must come back as no value, not as an
    // empty string.
    EXPECT_FALSE(back.invite_link);
    // Each text breaks a single member. The 1.5 case depends on the explicit integer check in
    // from_json, since the library would otherwise convert it to 1 without an error.
    for (const char* bad : {R"({"gold_balance":"5"})", R"({"gold_balance":1.5})",
                            R"({"invite_code":7})", R"({"money_balance":"1"})"}) {
        EXPECT_THROW(json::parse(bad).get<NetCacheData>(), json::exception) << bad;
    }
}

}  // namespace
}  // namespace Pellimorne::App
