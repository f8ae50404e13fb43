// The anti-addiction families of the devserver, called through its family table with a fixed
// clock: the binding deciphers and keeps the number, the query answers the age in Beijing.
#include "tools/devserver/YoungAgeFamilies.h"

#include <gtest/gtest.h>

#include <chrono>

namespace Blokora::DevServer {
namespace {

using nlohmann::json;

constexpr const char* kBodyKey = "12345678";

// Milliseconds of a Beijing wall-clock moment.
int64_t BeijingMs(int y, int m, int d, int hh, int mm) {
    using namespace std::chrono;
    const auto day = sys_days(year(y) / month(static_cast<unsigned>(m)) / static_cast<unsigned>(d));
    return duration_cast<milliseconds>(day.time_since_epoch()).count() +
           (int64_t(hh) * 3600 + int64_t(mm) * 60 - 8 * 3600) * 1000;
}

class YoungAgeFamiliesTest : public ::testing::Test {
protected:
    void SetUp() override { AddYoungAgeFamilies(table, kBodyKey); }
    json Call(const std::string& family, std::map<std::string, std::string> params, int64_t nowMs,
              bool withDevice = true) {
        const FamilyTable::Entry* entry = table.Find(family);
        EXPECT_NE(entry, nullptr) << family;
        if (entry == nullptr) return json();
        EXPECT_TRUE(entry->auth) << family << " needs the login";
        const std::string method = "GET", body;
        DevServer::Call call{family, method, params, body, state, withDevice ? &device : nullptr,
                             dirty,  nowMs};
        return entry->handler(call);
    }
    json Query(int64_t nowMs) { return Call("auth/user/id_card/anti_addiction", {}, nowMs); }
    json Bind(const std::string& name, const std::string& sealedId) {
        return Call("auth/withdraw/account/bind/id_card",
                    {{"real_name", name}, {"id_no", sealedId}}, BeijingMs(2026, 12, 26, 10, 0));
    }

    FamilyTable table;
    json state = json::object();
    json device = json{{"uid", 100001}};
    bool dirty = false;
};

TEST(YoungAgeDes, DecodesTheClientsEnciphering) {
    // Worked with the client's helper: "abc" under "12345678".
    EXPECT_EQ(DesDecode("RjU4NDdBNjRGNzU5QjlGMw==", kBodyKey), "abc");
    EXPECT_EQ(DesDecode("RjU4NDdBNjRGNzU5QjlGMw==", "87654321"), std::nullopt);
    EXPECT_EQ(DesDecode("not base64!", kBodyKey), std::nullopt);
    EXPECT_EQ(DesDecode("", kBodyKey), std::nullopt);
}

TEST(YoungAgeAge, WholeYearsWithTheBirthdayCounted) {
    struct Case {
        int by, bm, bd, y, m, d, age;
    };
    const Case cases[] = {
        {2008, 12, 26, 2026, 12, 26, 18}, {2008, 12, 26, 2026, 12, 25, 17},
        {2008, 12, 26, 2027, 1, 1, 18},   {2008, 2, 29, 2026, 2, 28, 17},
        {2008, 2, 29, 2026, 3, 1, 18},    {2030, 1, 1, 2026, 12, 26, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AgeOn(c.by, c.bm, c.bd, c.y, c.m, c.d), c.age)
            << c.by << "-" << c.bm << "-" << c.bd << " on " << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(BirthDate("110105194912310028"), 19491231);
    EXPECT_EQ(BirthDate("110105491231002"), 19491231);
    EXPECT_EQ(BirthDate("110105800101002"), 19800101);
    EXPECT_EQ(BirthDate("1101051949"), std::nullopt);
}

TEST_F(YoungAgeFamiliesTest, AnUnboundDeviceIsNotBoundAndGetsTheServerTime) {
    const int64_t now = BeijingMs(2026, 12, 26, 10, 0);
    json answer = Query(now);
    EXPECT_EQ(answer["status"], kOk);
    EXPECT_EQ(answer["data"],
              (json{{"age", 0}, {"current_time", now / 1000}, {"name", ""}, {"result", 0}}));
}

TEST_F(YoungAgeFamiliesTest, TheEighteenthBirthdayCountsFromMidnightInBeijing) {
    // Born 2008-12-26; the number enciphered as the client does ("44030420081226123" + "1").
    const std::string sealed = "NENDOTRFOTlFNzIwNDcyM0QyNTMwRTZBQUFCN0Q2MkFGMjkyMUQyMzg0NERCMzQ0";
    ASSERT_EQ(DesDecode(sealed, kBodyKey), "440304200812261231");
    json bound = Bind("李小明", sealed);
    EXPECT_EQ(bound, (json{{"status", kOk}, {"desc", ""}, {"data", true}}));
    EXPECT_TRUE(dirty);
    EXPECT_EQ(device["id_card"]["id_no"], "440304200812261231");

    // 00:30 on the birthday in Beijing is still the day before in UTC.
    json on = Query(BeijingMs(2026, 12, 26, 0, 30));
    EXPECT_EQ(on["data"]["age"], 18);
    EXPECT_EQ(on["data"]["result"], 1);
    EXPECT_EQ(on["data"]["name"], "李*");
    json before = Query(BeijingMs(2026, 12, 25, 23, 59));
    EXPECT_EQ(before["data"]["age"], 17);
}

TEST_F(YoungAgeFamiliesTest, ABindingWithoutUsableValuesIsRefused) {
    struct Case {
        std::map<std::string, std::string> params;
        const char* why;
    };
    const Case cases[] = {
        {{{"id_no", "NENDOTRFOTlFNzIwNDcyM0QyNTMwRTZBQUFCN0Q2MkFGMjkyMUQyMzg0NERCMzQ0"}},
         "no name"},
        {{{"real_name", "李小明"}}, "no number"},
        {{{"real_name", "李小明"}, {"id_no", "440304200812261231"}}, "a number in the clear"},
        {{{"real_name", "李小明"}, {"id_no", "RjU4NDdBNjRGNzU5QjlGMw=="}}, "not a number"},
    };
    for (const Case& c : cases) {
        json answer = Call("auth/withdraw/account/bind/id_card", c.params, 0);
        EXPECT_EQ(answer["status"], kBadField) << c.why;
        EXPECT_FALSE(answer["desc"].get<std::string>().empty()) << c.why;
    }
    EXPECT_FALSE(dirty);
    EXPECT_FALSE(device.contains("id_card"));
    // A second binding of a bound account is refused and keeps the first.
    ASSERT_EQ(Bind("李小明",
                   "NENDOTRFOTlFNzIwNDcyM0QyNTMwRTZBQUFCN0Q2MkFGMjkyMUQyMzg0NERCMzQ0")["status"],
              kOk);
    json again = Bind("王五", "NENDOTRFOTlFNzIwNDcyM0QyNTMwRTZBQUFCN0Q2MkFGMjkyMUQyMzg0NERCMzQ0");
    EXPECT_EQ(again["status"], kBadField);
    EXPECT_EQ(device["id_card"]["real_name"], "李小明");
}

}  // namespace
}  // namespace Blokora::DevServer
