// What a whole session would have reported to the analytics services, read from the record the
// game keeps in its data folder: a first start that plays and wins level 1, in a child process.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/WallClock.h"
#include "engine/native/NativeCalls.h"
#include "framework/content/SDKTools.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/e2e/PlayChild.h"

namespace Pellimorne::E2e {
namespace {

using Json = nlohmann::ordered_json;

class AnalyticsRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/blokora-analytics-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    std::vector<std::string> Record() {
        std::vector<std::string> lines;
        std::istringstream in(ReadText(m_dir + "/data/" + Engine::NativeCalls::kFileName));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    std::string m_dir;
};

TEST_F(AnalyticsRecordTest, AFirstSessionReportsItsStartWindowsAndTheWonLevelInOrder) {
    PlayOptions options;
    options.dataDir = m_dir + "/data";
    options.reportPath = m_dir + "/play.json";
    options.utcMilliseconds = Engine::WallClock::FromFields(2026, 3, 2, 2, 0, 0);
    options.plan = "w";
    options.settleSeconds = 10;
    const auto report = RunGameChild("--play-child", ToArgument(options), options.reportPath);
    ASSERT_TRUE(report.value("reachedPlay", false)) << report.dump(2);

    // The crash agent starts; the Umeng adapter passes the events the sensor-data table lists
    // under their raw ids; the Rangers adapter tracks every event; the Sensors adapter sends
    // nothing, because no login came (this session has no game server). The start events follow
    // 15 s after the analytics start, the session's length when the app ends.
    const std::vector<std::string> expected = {
        R"({"sdk":"crashreport","call":"configure","args":[false,")" +
            Framework::SDKTools::BuildChannelID() + R"(","1.0.0.100.release.linux","error"]})",
        R"({"sdk":"crashreport","call":"start","args":["blkr-crash-0001"]})",
        R"({"sdk":"crashreport","call":"enableExceptionHandler","args":[]})",
        R"({"sdk":"umeng","call":"event","args":["user_install"]})",
        R"({"sdk":"umeng","call":"event","args":["user_open"]})",
        R"({"sdk":"umeng","call":"onPageStart","args":["MainWindow"]})",
        R"({"sdk":"umeng","call":"event","args":["ui_MainWindow_open"]})",
        R"({"sdk":"rangers","call":"track","args":["ui_MainWindow_open"]})",
        // A new player's first level opens the guide; the session skips it.
        R"({"sdk":"rangers","call":"track","args":["ui_Guide3DMaskWindow_open"]})",
        R"({"sdk":"rangers","call":"track","args":["ui_GuideWindow_open"]})",
        R"({"sdk":"rangers","call":"track","args":["ui_GuideWindow_close",{"duration":"366"}]})",
        R"({"sdk":"rangers","call":"track","args":["ui_Guide3DMaskWindow_close",{"duration":"366"}]})",
        R"({"sdk":"rangers","call":"track","args":["ui_ClearBlockFeedbackWindow_open"]})",
        R"({"sdk":"rangers","call":"track","args":["ui_ClearBlockFeedbackWindow_close",{"duration":"1200"}]})",
        R"({"sdk":"rangers","call":"track","args":["ui_ClearBlockFeedbackWindow_open"]})",
        R"({"sdk":"rangers","call":"track","args":["ui_ClearBlockFeedbackWindow_open"]})",
        R"({"sdk":"rangers","call":"track","args":["ui_ClearBlockFeedbackWindow_close",{"duration":"1200"}]})",
        R"({"sdk":"rangers","call":"track","args":["ui_ClearBlockFeedbackWindow_open"]})",
        R"({"sdk":"rangers","call":"track","args":["ui_ClearBlockFeedbackWindow_close",{"duration":"1167"}]})",
        R"({"sdk":"rangers","call":"track","args":["ui_ClearBlockFeedbackWindow_close",{"duration":"1200"}]})",
        R"({"sdk":"umeng","call":"finishLevel","args":["1"]})",
        R"({"sdk":"rangers","call":"finishLevel","args":["1",1]})",
        R"({"sdk":"umeng","call":"event","args":["level_success","1"]})",
        R"({"sdk":"rangers","call":"track","args":["level_success",{"label":"1"}]})",
        R"({"sdk":"umeng","call":"event","args":["f_app_start"]})",
        R"({"sdk":"rangers","call":"track","args":["f_app_start"]})",
        R"({"sdk":"umeng","call":"event","args":["f_daily_retain",{"date":"0"}]})",
        R"({"sdk":"rangers","call":"track","args":["f_daily_retain",{"date":"0"}]})",
        R"({"sdk":"umeng","call":"event","args":["f_first_install"]})",
        R"({"sdk":"rangers","call":"track","args":["f_first_install"]})",
        R"({"sdk":"umeng","call":"event","args":["app_duration",{"duration_active":"22"}]})",
        R"({"sdk":"rangers","call":"track","args":["app_duration",{"duration_active":"22"}]})",
    };
    const std::vector<std::string> record = Record();
    EXPECT_EQ(record, expected);

    // Nothing personal: no name, identity or phone number (no run of 11 digits or more).
    for (const auto& line : record)
        EXPECT_FALSE(std::regex_search(line, std::regex(R"(\d{11,})"))) << line;
    EXPECT_EQ(report["levels"][0]["won"], true);
}

}  // namespace
}  // namespace Pellimorne::E2e
