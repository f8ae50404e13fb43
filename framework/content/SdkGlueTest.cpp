// The SDK glue: the analytics bridges' calls as the native side would get them, the property
// checks, the store-review links, and the analytics manager's day counting.
#include <gtest/gtest.h>

#include "engine/native/NativeCalls.h"
#include "engine/native/SystemBrowser.h"
#include "framework/content/DataAnalyticsUtils.h"
#include "framework/content/DataAnalyzeManager.h"
#include "framework/content/RangersDataAPI.h"
#include "framework/content/ReviewManager.h"
#include "framework/content/SensorsDataAPI.h"

namespace Pellimorne::Framework {
namespace {

using Json = nlohmann::ordered_json;

// The call log is shared static state, so it is emptied before each test of this fixture;
// otherwise Last() and the size comparisons would see calls left by an earlier test.
class SdkGlueTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::NativeCalls::ResetForTests(); }
    // The newest recorded call as one JSON object, or JSON null when nothing was recorded. Json is
    // the ordered variant, so the keys keep the order sdk, call, args and dump() can be compared
    // with literal text.
    static Json Last() {
        const auto& calls = Engine::NativeCalls::Calls();
        if (calls.empty()) return nullptr;
        return Json{
            {"sdk", calls.back().sdk}, {"call", calls.back().call}, {"args", calls.back().args}};
    }
};

TEST_F(SdkGlueTest, BridgeCallsCarryTheirNamesAndArgumentsInOrder) {
    RangersDataAPI::init();
    // The Sensors methods throw until init() has built their wrapper, so this has to come before
    // the cases.
    SensorsDataAPI::init();
    struct Case {
        std::function<void()> call;
        const char* expected;
    };
    // Whole texts are compared, which pins argument order and conversions as well as names: Login
    // adds "tovik" after the user id, Pay turns true into 1, and AdShowEnd leaves its last
    // argument, 7, out of the record.
    for (const Case& c : std::vector<Case>{
             {[] { RangersDataAPI::Login("u42"); },
              R"({"sdk":"rangers","call":"tovikLogin","args":["u42","tovik"]})"},
             {[] { RangersDataAPI::Pay("money", "cash", "001", 1, "coin", "¥", true, 1); },
              R"({"sdk":"rangers","call":"pay","args":["money","cash","001",1,"coin","¥",1,1]})"},
             {[] { RangersDataAPI::AdShowEnd("reward", "reward", "p", "ok", 7); },
              R"({"sdk":"rangers","call":"adShowEnd","args":["reward","reward","p","ok"]})"},
             {[] {
                  RangersDataAPI::Track("e", Json{{"k", "v"}});
              },
              R"({"sdk":"rangers","call":"track","args":["e",{"k":"v"}]})"},
             {[] { RangersDataAPI::Track("e", std::nullopt); },
              R"({"sdk":"rangers","call":"track","args":["e",null]})"},
             {[] { SensorsDataAPI::Track("x", "e", Json::object()); },
              R"({"sdk":"sensors","call":"trackEvent","args":["x","e",{}]})"},
             {[] { SensorsDataAPI::TrackTimerStart("t"); },
              R"({"sdk":"sensors","call":"trackTimerBegin","args":["t"]})"}}) {
        c.call();
        EXPECT_EQ(Last().dump(), c.expected);
    }
    // AdBtnShow is no bridge call at all.
    const size_t before = Engine::NativeCalls::Calls().size();
    RangersDataAPI::AdBtnShow("reward", "reward", "p", 7);
    // The count is compared because Last() would still show the timer call of the last case and
    // could not prove that nothing was added.
    EXPECT_EQ(Engine::NativeCalls::Calls().size(), before);
}

TEST_F(SdkGlueTest, PropertyKeysAndValuesAreCheckedAsTheServiceWants) {
    struct Case {
        std::optional<std::string> key;
        bool valid;
    };
    // Plain letters are not enough: "event" and "date" are refused as whole words, and 300 letters
    // are refused for their length. The literal "a\\d" is the three characters a, backslash, d,
    // and passes. A missing key and an empty one are both refused.
    for (const Case& c :
         {Case{"level", true}, Case{"$user_1", false} /* digits fail the stored rule */,
          Case{"a\\d", true}, Case{"event", false}, Case{"date", false}, Case{"", false},
          Case{std::nullopt, false}, Case{std::string(300, 'a'), false}, Case{"9lives", false}})
        EXPECT_EQ(DataAnalyticsUtils::AssertKey(c.key), c.valid) << c.key.value_or("<none>");
    // Strings and numbers pass as values, while a boolean makes the check fail.
    EXPECT_TRUE(DataAnalyticsUtils::AssertValue(Json{{"a", "x"}, {"b", 2.5}}));
    EXPECT_FALSE(DataAnalyticsUtils::AssertValue(Json{{"a", true}}));
    EXPECT_EQ(DataAnalyticsUtils::Parse2JsonStr(Json::object()), "{}");
    EXPECT_EQ(DataAnalyticsUtils::Parse2JsonStr(Json{{"k", "v"}}), R"({"k":"v"})");
    // Three ways to get none: a valid JSON null, text that does not parse, and, below, valid JSON
    // that is an array and not an object.
    EXPECT_EQ(DataAnalyticsUtils::Parse2JavaJSONObject("null"), std::nullopt);
    EXPECT_EQ(DataAnalyticsUtils::Parse2JavaJSONObject("{oops"), std::nullopt);
    EXPECT_EQ(DataAnalyticsUtils::Parse2Dictionary("[1]"), std::nullopt);
    EXPECT_EQ(DataAnalyticsUtils::ToDebugString(Json{{"a", "1"}}), "[a,1),]");
}

TEST_F(SdkGlueTest, StoreReviewOpensTheMarketPageAndTheStoreAppOnlyWhenInstalled) {
    Review::ReviewManager review;
    review.ReviewInGooglePlay_android("com.blokora.game");
    EXPECT_EQ(
        Last().dump(),
        R"({"sdk":"store","call":"openURL","args":["market://details?id=com.blokora.game"]})");
    // Taken after the market call, so the comparison below covers the refused Taptap call alone.
    const size_t before = Engine::NativeCalls::Calls().size();
    EXPECT_FALSE(review.ReviewInTaptap_android("123"));
    EXPECT_EQ(Engine::NativeCalls::Calls().size(), before) << "nothing opens without the app";
    // From here the same call with the same id succeeds, so the installed package is what decides.
    Engine::NativeCalls::SetInstalledPackagesForTest({"com.taptap"});
    EXPECT_TRUE(review.ReviewInTaptap_android("123"));
    EXPECT_EQ(Last()["args"][0], "taptap://taptap.app/app?tab_name=review&app_id=123");
    review.ReviewInSelfApp_ios_appstore();
    EXPECT_EQ(Last()["call"], "requestReview");
}

TEST(SystemBrowserTest, OnlyPlainWebAddressesAreOpened) {
    std::vector<std::string> launched;
    Engine::SystemBrowser::SetLauncherForTest([&](const std::string& url) {
        launched.push_back(url);
        return true;
    });
    // The scheme is matched without regard to case, as the second address shows.
    for (const char* url : {"https://a.example/x?y=1", "HTTP://a.example"})
        EXPECT_TRUE(Engine::SystemBrowser::OpenURL(url)) << url;
    // Refused in turn: three other schemes, two addresses without a host, a space, a leading dash,
    // and a line break followed by what looks like an option.
    for (const char* url : {"market://details?id=x", "file:///etc/passwd", "javascript:alert(1)",
                            "https://", "https:///x", "https://a.example/x y", "-https://a.example",
                            "https://a.example/\n--help"})
        EXPECT_FALSE(Engine::SystemBrowser::OpenURL(url)) << url;
    // Shows that accepted addresses arrive unchanged and in order, and that the refused ones never
    // reached the launcher.
    EXPECT_EQ(launched, (std::vector<std::string>{"https://a.example/x?y=1", "HTTP://a.example"}));
    Engine::SystemBrowser::SetLauncherForTest(nullptr);
}

TEST(DataAnalyzeDaysTest, InstallDaysCountThreeHundredSixtyFiveDaysAYear) {
    using M = DataAnalyze::DataAnalyzeManager;
    struct Case {
        int fromYear, fromMonth, fromDay, toYear, toMonth, toDay, days;
    };
    // With 365 days to a year, 2025-12-31 is day 365 and the next day is day 1, so 365 + 1 - 365 =
    // 1. In leap year 2024 the last day is 366, which gives 365 + 1 - 366 = 0. Within 2024,
    // February 28 is day 59 and March 1 is day 61, so 2.
    for (const Case& c : {Case{2026, 3, 2, 2026, 3, 2, 0}, Case{2026, 3, 2, 2026, 3, 3, 1},
                          Case{2025, 12, 31, 2026, 1, 1, 1},
                          // After the leap day of the year: day 366 to day 1 counts no day.
                          Case{2024, 12, 31, 2025, 1, 1, 0}, Case{2024, 2, 28, 2024, 3, 1, 2}})
        EXPECT_EQ(
            M::InstallDaysBetween(c.fromYear, M::DayOfYear(c.fromYear, c.fromMonth, c.fromDay),
                                  c.toYear, M::DayOfYear(c.toYear, c.toMonth, c.toDay)),
            c.days)
            << c.fromYear << "-" << c.fromMonth << "-" << c.fromDay;
    int y = 0, m = 0, d = 0;
    // A round trip: the text written for a date must parse back to the same three numbers. They
    // start at 0, so the next check also proves that the parser filled them.
    EXPECT_TRUE(M::ParseLongDate(M::LongDateText(2026, 3, 2), y, m, d));
    EXPECT_EQ(std::vector<int>({y, m, d}), (std::vector<int>{2026, 3, 2}));
    // Refused are an empty text, the dashed form, month 13, and a good date with a character after
    // it.
    for (const char* bad : {"", "2026-03-02", "2026年13月2日", "2026年3月2日x"})
        EXPECT_FALSE(M::ParseLongDate(bad, y, m, d)) << bad;
}

}  // namespace
}  // namespace Pellimorne::Framework
