/*
 * Checks the JSON form of the ad statistics: the names and number of stored fields, what a load
 * keeps, and how incomplete or mistyped input is read.
 */
#include "app/shell/AdData.h"

#include <gtest/gtest.h>

#include "app/shell/AdDataController.h"

namespace Pellimorne::App {
namespace {

using nlohmann::json;

TEST(AdData, IsStoredUnderItsFieldNamesAndOnlyTotalAndTodaySurviveALoad) {
    AdData d;
    d.InitializeData();
    d.TotalStatistics.RewardedShowNum = 4;
    d.TodayStatistics.BannerClickNum = 2;
    d.CurrentStatistics.SplashShowNum = 9;
    d.CurrentTenShowStatistics.NativeShowNum = 1;
    const json j = d;
    EXPECT_EQ(j["TotalStatistics"]["RewardedShowNum"], 4);
    EXPECT_EQ(j["TodayStatistics"]["BannerClickNum"], 2);
    // Six ad formats with a show and a click counter each make 12.
    EXPECT_EQ(j["TotalStatistics"].size(), 12u);
    EXPECT_EQ(j.size(), 4u);

    AdData back = j.get<AdData>();
    // All four blocks were written and read back, so it is this call that clears the last two.
    back.OnLoadDataFinish();
    EXPECT_EQ(back.TotalStatistics.RewardedShowNum, 4);
    EXPECT_EQ(back.TodayStatistics.BannerClickNum, 2);
    EXPECT_EQ(back.CurrentStatistics.SplashShowNum, 0);
    EXPECT_EQ(back.CurrentTenShowStatistics.NativeShowNum, 0);
}

TEST(AdData, AMissingCounterReadsAsZeroAndAWrongKindIsRefused) {
    const AdData d = json::parse(R"({"TotalStatistics":{"SplashShowNum":3}})").get<AdData>();
    EXPECT_EQ(d.TotalStatistics.SplashShowNum, 3);
    EXPECT_EQ(d.TotalStatistics.RewardedClickNum, 0);
    // The quoted "3" is a string, which the JSON library will not convert to an integer.
    EXPECT_THROW(json::parse(R"({"TotalStatistics":{"SplashShowNum":"3"}})").get<AdData>(),
                 json::exception);
}

}  // namespace
}  // namespace Pellimorne::App
