// The app's debug tool on the recording GUI: its commands on the pages, and what each does in the
// running game; and the QA manager behind it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cash/H5Mgr.h"
#include "app/net/QATestMgr.h"
#include "app/shell/AppBoot.h"
#include "app/shell/AppData.h"
#include "app/shell/DataRecordComponent.h"
#include "debugger/DebuggerGameSupport.h"
#include "debugger/DebuggerTestSupport.h"
#include "debugger/RuntimeDebugTool.h"
#include "engine/native/WebView.h"
#include "engine/ui/Text.h"
#include "framework/data/AppConfig.h"
#include "framework/ui/FloatMessage.h"

namespace Pellimorne::Debugger {
namespace {

using AppComponent::AppBoot;
using Framework::UI::AnotherFloatMessage;
using Framework::UI::FloatMessage;
using Testing::LogCapture;

// Opens the tool on the recording GUI and turns what was drawn or shown into plain lists of
// strings, which tests compare whole.
class RuntimeDebugToolTest : public Testing::DebuggerFixture {
protected:
    void TearDown() override {
        // The toasts' pools outlive the engine's context.
        FloatMessage::Dispose();
        AnotherFloatMessage::Dispose();
        // The base goes last, so both toast pools are disposed before its own tear-down begins.
        DebuggerFixture::TearDown();
    }
    RuntimeDebugTool* OpenButtons() {
        RuntimeDebugTool* d = RuntimeDebugTool::Instance();
        // The tool's start step runs in the frame after its creation; the pages can be opened only
        // after that.
        Step();
        Open(d, {"Debug"});
        return d;
    }
    // The button page's buttons, row by row.
    std::vector<std::vector<std::string>> ButtonRows() const {
        std::vector<std::vector<std::string>> rows;
        for (const GuiCall& c : gui->Calls()) {
            // Each boxed row starts a new list. Buttons drawn before the first boxed row are left
            // out, and later ones go to the latest row.
            if (c.kind == "BeginHorizontalBox") rows.emplace_back();
            if (c.kind == "Button" && !rows.empty()) rows.back().push_back(c.text);
        }
        return rows;
    }
    // Plain toasts come first, then those of the other class marked "another: ", so an expected
    // list also tells which class showed the text. Toasts without a text component are skipped.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        for (FloatMessage* m : FloatMessage::Showed())
            if (m->ContentText()) out.push_back(m->ContentText()->GetText());
        for (AnotherFloatMessage* m : AnotherFloatMessage::Showed())
            if (m->ContentText()) out.push_back("another: " + m->ContentText()->GetText());
        return out;
    }
    void Run(float seconds) {
        // Counts 32 steps to a second and drops the fraction: 0.2 gives 6 steps, 0.5 gives 16 and
        // 2.5 gives 80.
        for (int i = 0; i < static_cast<int>(seconds * 32); ++i) Step();
    }
};

// Follows one tool through its life: the same instance before and after its start step, its button
// page, the inherited command on the other pages, then its destruction and replacement.
TEST_F(RuntimeDebugToolTest, TheButtonPageShowsTheTestersCommandsFiveARowThenHelloWorld) {
    RuntimeDebugTool* d = RuntimeDebugTool::Instance();
    EXPECT_EQ(RuntimeDebugTool::Instance(), d) << "before its start step too";
    Step();
    EXPECT_EQ(RuntimeDebugTool::Instance(), d);
    Open(d, {"Debug"});
    // Six commands of the tool and the inherited one make seven buttons, hence a row of five and a
    // row of two.
    EXPECT_EQ(ButtonRows(), (std::vector<std::vector<std::string>>{
                                {"基本信息", "QA模式开", "QA模式关", "时长排行", "广告信息"},
                                {"数盟", "HelloWorld"}}));
    // The commands are buttons only: the code and select pages keep the inherited one.
    Press("<b>Select</b>");
    gui->Press("");  // the list's toggle
    Step();
    // Searching backwards from position 0 can match only at the start, so this gathers the labels
    // that begin in bold.
    std::vector<std::string> listed;
    for (const GuiCall& c : gui->Calls())
        if (c.kind == "LabelAt" && c.text.rfind("<b>", 0) == 0) listed.push_back(c.text);
    EXPECT_EQ(listed, (std::vector<std::string>{"<b>HelloWorld</b>"}));
    // Captured from here on, so the check concerns the run of the command and not the navigation
    // before it.
    LogCapture log;
    // The first press picks the command from the list; Enter then runs it.
    Press("HelloWorld");
    Press("<b>Enter</b>");
    EXPECT_TRUE(log.Has("HelloWorld", Engine::LogType::Log)) << "the inherited command runs";

    // Gone with its object, a new one is made on the next call.
    Engine::Destroy(d->GetGameObject());
    // Gives the engine a frame to finish the removal before the handle is read.
    Step();
    // Checked through Existing because Instance would make a new tool and hide the result.
    EXPECT_EQ(RuntimeDebugTool::Existing(), nullptr);
    RuntimeDebugTool* again = RuntimeDebugTool::Instance();
    ASSERT_NE(again, nullptr);
    Step();
    EXPECT_EQ(RuntimeDebugTool::Existing(), again);
}

// The commands in the running game.
class RuntimeDebugToolGameTest : public RuntimeDebugToolTest {
protected:
    // The records and ad data are there only once the game has booted, so the order matters. A
    // failed assertion here keeps the test body from running.
    void SetUp() override {
        RuntimeDebugToolTest::SetUp();
        ASSERT_TRUE(Testing::BootGameToPlay());
        records = AppBoot::DataRecord();
        ASSERT_NE(records, nullptr);
        ASSERT_NE(App::AppData::AdData(), nullptr);
    }
    // Borrowed from the running game, not owned by the fixture.
    AppComponent::DataRecordComponent* records = nullptr;
};

TEST_F(RuntimeDebugToolGameTest, EachButtonDoesWhatItSays) {
    OpenButtons();

    // "基本信息" stores the version code and shows nothing.
    records->SetInt("CurrentVerCode", -1);
    // The stored code was set to -1 just before, so a match afterwards proves that the button
    // wrote it.
    Press("基本信息");
    EXPECT_EQ(records->GetInt("CurrentVerCode"), Framework::AppConfig::Instance().VersionCode());
    EXPECT_TRUE(Toasts().empty());

    // "时长排行" opens the play-time leaderboard page in the app's web view.
    Press("时长排行");
    // Six steps for the page to open before the web view is fetched.
    Run(0.2f);
    Engine::WebView* page = App::H5Mgr::Instance()->GetWebView();
    ASSERT_NE(page, nullptr);
    // Only the path up to the question mark is compared; the query behind it may vary.
    EXPECT_NE(page->Url().find("/blkr/ranktime.html?"), std::string::npos) << page->Url();

    // "广告信息" logs this run's and today's ad statistics as an error, counters in order.
    auto statistics = [](int rewardedShows) {
        // Rewarded shows are the only counter the test raises, so the other eleven are expected at
        // zero.
        return "{\"SplashShowNum\":0,\"SplashClickNum\":0,\"BannerShowNum\":0,"
               "\"BannerClickNum\":0,\"NativeShowNum\":0,\"NativeClickNum\":0,"
               "\"HalfInterstitialShowNum\":0,\"HalfInterstitialClickNum\":0,"
               "\"FullScreenShowNum\":0,\"FullScreenClickNum\":0,\"RewardedShowNum\":" +
               std::to_string(rewardedShows) + ",\"RewardedClickNum\":0}";
    };
    {
        LogCapture log;
        Press("广告信息");
        EXPECT_TRUE(log.Has("\n\r current: " + statistics(0) + "\n\r today: " + statistics(0),
                            Engine::LogType::Error))
            << (log.lines.empty() ? "nothing logged" : log.lines.back().text);
    }
    {
        // One rewarded show counts for both this run and today, so both sets are expected to go
        // from 0 to 1.
        App::AppData::AdData()->RewardedShow();
        LogCapture log;
        Press("广告信息");
        EXPECT_TRUE(log.Has("\n\r current: " + statistics(1) + "\n\r today: " + statistics(1),
                            Engine::LogType::Error))
            << "the live counters";
    }
}

// Each button must leave the QA switch off, show no toast and log nothing above the plain level.
TEST_F(RuntimeDebugToolGameTest, TheQaButtonsAndTheDeviceCheckChangeNothing) {
    OpenButtons();
    for (const char* button : {"QA模式开", "QA模式关", "数盟"}) {
        SCOPED_TRACE(button);
        LogCapture log;
        Press(button);
        // Sixteen more steps, so that a late effect of the press would also be caught.
        Run(0.5f);
        EXPECT_FALSE(records->GetBool("QA_SWITCH", false));
        EXPECT_TRUE(Toasts().empty());
        for (const LogCapture::Line& l : log.lines)
            EXPECT_EQ(l.type, Engine::LogType::Log) << l.text;
    }
}

// Drives the manager directly, since the tool's QA buttons leave the switch alone.
TEST_F(RuntimeDebugToolGameTest, TheQaManagerKeepsItsSwitchAndSaysSoInAToast) {
    App::QATestMgr* qa = App::QATestMgr::Instance();
    EXPECT_FALSE(qa->IsQAMode());
    EXPECT_EQ(qa->GetQADeviceId("devAblkr01000001"), "devAblkr01000001");
    qa->OpenQAMode();
    Step();
    EXPECT_TRUE(records->GetBool("QA_SWITCH", false));
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"QA模式已打开，部分功能重启生效"}));
    // 80 steps, enough to pass the two seconds a toast stays.
    Run(2.5f);
    EXPECT_TRUE(Toasts().empty()) << "for 2 s";
    EXPECT_FALSE(qa->IsQAMode()) << "nothing reads the switch";
    qa->CloseQAMode();
    Step();
    // The default is true here, so false can only come from a stored value and not from a missing
    // key.
    EXPECT_FALSE(records->GetBool("QA_SWITCH", true));
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"QA模式已关闭"}));
    // Lets the closing toast run out, so the last check sees only the message.
    Run(2.5f);
    qa->ShowQAMessage("build 7");
    Step();
    // The message appears in the other toast class, and the manager puts "QA:" in front of it.
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"another: QA:build 7"}));
}

}  // namespace
}  // namespace Pellimorne::Debugger
