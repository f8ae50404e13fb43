// The anti-addiction families of the devserver, called through its family table with a fixed
// clock: the binding deciphers the number and keeps it masked, the query answers the age in
// Beijing.
#include "tools/devserver/YoungAgeFamilies.h"

#include <gtest/gtest.h>

#include <chrono>

#include "tools/devserver/DevServer.h"

namespace Blokora::DevServer {
namespace {

using nlohmann::json;

// Milliseconds of a Beijing wall-clock moment.
int64_t BeijingMs(int y, int m, int d, int hh, int mm) {
    using namespace std::chrono;
    // sys_days counts from the epoch in UTC, so the result below subtracts Beijing's eight hours.
    // For 00:30 that adds 1800 - 28800 = -27000 seconds, which lands at 16:30 UTC on the day
    // before.
    const auto day = sys_days(year(y) / month(static_cast<unsigned>(m)) / static_cast<unsigned>(d));
    return duration_cast<milliseconds>(day.time_since_epoch()).count() +
           (int64_t(hh) * 3600 + int64_t(mm) * 60 - 8 * 3600) * 1000;
}

// "440304200812261231" (born 2008-12-26) and "110105194912310038" (born 1949-12-31) as the
// client enciphers them under "12345678".
constexpr const char* kBornDec2008 =
    "NENDOTRFOTlFNzIwNDcyM0QyNTMwRTZBQUFCN0Q2MkFGMjkyMUQyMzg0NERCMzQ0";
constexpr const char* kBornDec1949 =
    "QjlCMkVGM0UzMTk0RTVGRjhGMkYwMzUwM0YzM0I4NUExQzQ4N0IwRkMwQTRGMEU1";

// Calls the handlers straight from the family table, without HTTP or a signature. The device and
// the dirty flag belong to the fixture, so what one call binds is there for the next call in the
// same test.
class YoungAgeFamiliesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be the key under which the two sealed constants were enciphered, or no binding here
        // would succeed.
        options.postBodyKey = "12345678";
        AddYoungAgeFamilies(table);
    }
    json Call(const std::string& method, const std::string& family,
              std::map<std::string, std::string> params, int64_t nowMs) {
        const FamilyTable::Entry* entry = table.Find(method, family);
        EXPECT_NE(entry, nullptr) << method << " " << family;
        // EXPECT_NE does not stop the function, so a missing family returns a null answer here
        // instead of following a null pointer.
        if (entry == nullptr) return json();
        EXPECT_TRUE(entry->auth) << family << " needs the login";
        const std::string body;
        // The type needs its namespace because the method Call hides it in this scope. The flag a
        // handler sets through it is the fixture's own dirty.
        DevServer::Call call{family, method, params, body, state, &device, dirty, nowMs, options};
        return entry->handler(call);
    }
    json Query(int64_t nowMs) { return Call("GET", "auth/user/id_card/anti_addiction", {}, nowMs); }
    // Binds at a fixed moment, 10:00 on 2026-12-26 in Beijing, so the outcome does not depend on
    // the real clock.
    json Bind(const std::string& name, const std::string& sealedId) {
        return Call("POST", "auth/withdraw/account/bind/id_card",
                    {{"real_name", name}, {"id_no", sealedId}}, BeijingMs(2026, 12, 26, 10, 0));
    }

    Options options;
    FamilyTable table;
    json state = json::object();
    // Holds a uid and no real name, which is how an unbound device looks to the handlers.
    json device = json{{"uid", 100001}};
    // Nothing sets it back, so a test that expects false must check before its first successful
    // binding.
    bool dirty = false;
};

TEST_F(YoungAgeFamiliesTest, AnUnboundDeviceIsNotBoundAndGetsTheServerTime) {
    const int64_t now = BeijingMs(2026, 12, 26, 10, 0);
    json answer = Query(now);
    EXPECT_EQ(answer["status"], kOk);
    // The whole object is compared, so an extra key would fail as well. current_time is in
    // seconds, hence the division.
    EXPECT_EQ(answer["data"],
              (json{{"age", 0}, {"current_time", now / 1000}, {"name", ""}, {"result", 0}}));
}

TEST_F(YoungAgeFamiliesTest, TheEighteenthBirthdayCountsFromMidnightInBeijingAndOnlyMasksAreKept) {
    json bound = Bind("李小明", kBornDec2008);
    EXPECT_EQ(bound["status"], kOk);
    EXPECT_EQ(bound["data"], true);
    EXPECT_TRUE(dirty);
    // Searching the dump of the whole record finds a full name or number under any key.
    const std::string kept = device.dump();
    EXPECT_EQ(kept.find("440304200812261231"), std::string::npos) << kept;
    EXPECT_EQ(kept.find("李小明"), std::string::npos) << kept;

    // 00:30 on the birthday in Beijing is still the day before in UTC.
    json on = Query(BeijingMs(2026, 12, 26, 0, 30));
    EXPECT_EQ(on["data"]["age"], 18);
    EXPECT_EQ(on["data"]["result"], 1);
    // The mask keeps the first character and puts a single star for the other two.
    EXPECT_EQ(on["data"]["name"], "李*");
    // One minute before midnight, and 31 minutes before the query above, the age is still 17.
    EXPECT_EQ(Query(BeijingMs(2026, 12, 25, 23, 59))["data"]["age"], 17);
}

TEST_F(YoungAgeFamiliesTest, ABindingWithoutUsableValuesIsRefusedAndABoundAccountKeepsItsName) {
    struct Case {
        std::map<std::string, std::string> params;
        const char* why;
    };
    // The first two rows stop at the checks for an empty field. The last two pass those and fail
    // while the number is deciphered or its birth date is read.
    const Case cases[] = {
        {{{"id_no", kBornDec2008}}, "no name"},
        {{{"real_name", "李小明"}}, "no number"},
        {{{"real_name", "李小明"}, {"id_no", "440304200812261231"}}, "a number in the clear"},
        {{{"real_name", "李小明"}, {"id_no", "RjU4NDdBNjRGNzU5QjlGMw=="}}, "not a number"},
    };
    for (const Case& c : cases) {
        json answer = Call("POST", "auth/withdraw/account/bind/id_card", c.params, 0);
        EXPECT_EQ(answer["status"], kBadField) << c.why;
        EXPECT_FALSE(answer["desc"].get<std::string>().empty()) << c.why;
    }
    // Checked after the whole loop: no refusal may mark the device as changed.
    EXPECT_FALSE(dirty);
    EXPECT_EQ(Query(0)["data"]["result"], 0);

    // An ASSERT, because the lines after it mean nothing unless the device is bound.
    ASSERT_EQ(Bind("李小明", kBornDec2008)["status"], kOk);
    EXPECT_EQ(Bind("李小明", kBornDec2008)["status"], kOk) << "the same person again";
    // This number is valid in itself; it is refused because the device already carries another
    // one.
    EXPECT_EQ(Bind("王五", kBornDec1949)["status"], kBadField);
    EXPECT_EQ(Query(BeijingMs(2026, 12, 26, 10, 0))["data"]["name"], "李*");
}

}  // namespace
}  // namespace Blokora::DevServer
