// The daily-pick window: its rows' progress (two decimals, midpoints away from zero), which rows
// can be claimed and what a claim checks first, the video button's remaining views, a recycled
// row's bar, and the back key with the help open.
#include "app/cash/GetMoneyEveryDayWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cash/GetMoneyEveryDay_GridCell.h"
#include "app/cash/GetMoneyEveryDay_GridView.h"
#include "app/cash/RewardWindowsTestSupport.h"
#include "app/net/HTTPMsgEvents.h"
#include "app/shell/EventComponent.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Image.h"
#include "engine/views/Animator.h"

namespace Pellimorne::App::Testing {
namespace {

namespace R = AppComponent::NetRecords;
using Framework::UI::UIManager;

// The strategy defaults to "percent", so a test names one only when it wants the plain number or
// the empty text.
struct Row {
    const char* price;
    float degree;
    const char* strategy = "percent";
};

class DailyPickTest : public RewardWindowTest {
protected:
    // The daily-pick answer with its rows and the views left today.
    static void DailyPick(const std::vector<Row>& rows, int32_t viewsLeft = 3) {
        // Builds a whole answer and puts it in the response store. A window that is already open
        // hears of it only when AnswerArrives fires the event, so call that afterwards.
        auto root = std::make_shared<R::Task_DailyPickRoot>();
        root->data = std::make_shared<R::Task_DailyPickData>();
        root->data->daily_conf.emplace();
        int key = 0;
        for (const Row& r : rows) {
            R::Daily_confItem item;
            item.amount_desc = r.price;
            item.degree = r.degree;
            item.show_strategy = r.strategy;
            // Keys count up from pick0 in row order; the claim test expects pick0 for its first
            // row.
            item.task_key = "pick" + std::to_string(key++);
            root->data->daily_conf->push_back(item);
        }
        root->data->extra_conf = std::make_shared<R::Extra_conf>();
        // This is the amount the window shows as "1.50元" in Txt_OtherMoney.
        root->data->extra_conf->degree = 1.5f;
        root->data->ad_task = std::make_shared<R::Ad_task>();
        root->data->ad_task->times_limit = 10;
        // The answer carries views used, not views left: with 3 left of 10 it says 7 finished.
        root->data->ad_task->finish_times = 10 - viewsLeft;
        NetData::Instance()->MsgRecieve_DailyPick = root;
    }
    static void AnswerArrives() {
        // Fired at once rather than queued, so a test can check the rows on its next line.
        AppComponent::AppBoot::Event()->FireNow(
            nullptr, HTTPMsgReceive_DailyPickEventArgs::Create(true, HTTPMsgStateType::None));
    }
    static GetMoneyEveryDay_GridCell* Cell(GetMoneyEveryDayWindow* w, int index) {
        // The result is null when the row has no cell or a cell of another type, so rows that may
        // be out of sight need a JumpTo first.
        auto* grid = w->GetGameObject("Go_GridView")->GetComponent<GetMoneyEveryDay_GridView>();
        return dynamic_cast<GetMoneyEveryDay_GridCell*>(grid->CellFor(index));
    }
    static std::string CellText(GetMoneyEveryDay_GridCell* c, const std::string& name) {
        for (auto* text : c->GetGameObject()->GetComponentsInChildren<Engine::Text>(true))
            if (text->GetGameObject()->Name() == name) return text->GetText();
        // Differs from the empty string on purpose: a row of an unknown strategy really shows "",
        // and a missing label must not pass for that.
        return "<none>";
    }
    static float CellFill(GetMoneyEveryDay_GridCell* c) {
        for (auto* image : c->GetGameObject()->GetComponentsInChildren<Engine::Image>(true))
            if (image->GetGameObject()->Name() == "_process") return image->FillAmount();
        // Lies outside the 0 to 1 range that the cell clamps its bar to, so a missing bar can't
        // match an expected fill.
        return -1;
    }
    static void Claim(GetMoneyEveryDay_GridCell* c) {
        // Runs the click handlers directly, without Press. If the row has no such button nothing
        // happens, and the caller's expectations fail.
        for (auto* b : c->GetGameObject()->GetComponentsInChildren<Engine::Button>(true))
            if (b->GetGameObject()->Name() == "_getMoney") b->onClick();
    }
    static void Bind(bool wechat, bool idCard) {
        // A binding that is absent is left unset in a new record, so nothing bound in an earlier
        // case carries over to the next.
        auto info = std::make_shared<R::WithdrawAccountInfoRoot>();
        info->data = std::make_shared<R::WithdrawAccountInfoData>();
        if (wechat) info->data->wx_account = "wx-player";
        if (idCard) info->data->id_card = "110105194912310021";
        NetData::Instance()->MsgReceive_WithdrawAccountInfo = info;
    }
};

TEST_F(DailyPickTest, RowsShowTheirProgressWithTwoDecimalsRoundingMidpointsAwayFromZero) {
    struct Case {
        Row row;
        const char* text;
        float fill;
    };
    // The fill is the degree over 100 whatever the strategy: 35 shown as a number still fills
    // 0.35. The text is rounded but the bar is not, so 99.999 reads "100.00%" with a fill of
    // 0.99999.
    const Case cases[] = {
        {{"0.3元", 99.999f}, "100.00%", 0.99999f},
        // Exact binary midpoints: half-to-even would give 0.12 and 50.12.
        {{"0.5元", 0.125f}, "0.13%", 0.00125f},
        {{"1元", 50.125f}, "50.13%", 0.50125f},
        {{"2元", 100}, "100.00%", 1},
        {{"5元", 0}, "0.00%", 0},
        {{"10元", 35, "number"}, "35", 0.35f},
    };
    // All cases go into one answer in order, so grid row i belongs to cases[i].
    std::vector<Row> rows;
    for (const Case& c : cases) rows.push_back(c.row);
    DailyPick(rows);
    auto* w = Open<GetMoneyEveryDayWindow>();
    ASSERT_NE(w, nullptr);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].row.price);
        // Rows further down get their cells when scrolled into sight.
        w->GetGameObject("Go_GridView")
            ->GetComponent<GetMoneyEveryDay_GridView>()
            ->JumpTo(static_cast<int>(i), 0.5f);
        Engine::Player::Step(0.02f);
        // Looked up again after each jump: cells are reused, and a pointer from an earlier pass
        // could be showing another row by now.
        GetMoneyEveryDay_GridCell* c = Cell(w, static_cast<int>(i));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(CellText(c, "_price"), cases[i].row.price);
        EXPECT_EQ(CellText(c, "_priceDesc"), std::string(cases[i].row.price) + "奖励进度");
        EXPECT_EQ(CellText(c, "_processTxt"), cases[i].text);
        // The tolerance is tight enough to tell 0.99999 from a full bar, which is 0.00001 away.
        EXPECT_NEAR(CellFill(c), cases[i].fill, 1e-6);
    }
    EXPECT_EQ(TextOf(w, "Txt_OtherMoney"), "1.50元");
}

TEST_F(DailyPickTest, ARowIsClaimedOnlyWhenFullAndBoundElseItSaysWhatIsMissing) {
    struct Case {
        const char* name;
        float degree;
        bool wechat, idCard;
        const char* expect;  // "toast", "wechat", "id" or "claim"
    };
    // Each of the first three cases breaks one condition only, so the outcome names the check that
    // stopped the claim. 99.999 is the degree that reads "100.00%" in the row and still may not be
    // claimed.
    const Case cases[] = {
        {"just below full", 99.999f, true, true, "toast"},
        {"full, no WeChat", 100, false, true, "wechat"},
        {"full, no ID card", 100, true, false, "id"},
        {"full and bound", 100, true, true, "claim"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Overrides::Reset();
        // The handlers below write to this list by reference, so both are made anew for each case.
        std::vector<std::string> calls;
        Overrides::OpenBindWeChatWindow = [&] { calls.push_back("wechat"); };
        Overrides::OpenBindIDWindow = [&] { calls.push_back("id"); };
        Overrides::OnClickGetMoney_Everyday = [&](const std::string& key, const std::string& cash) {
            calls.push_back("claim " + key + " " + cash);
        };
        // Cleared so that a toast left from earlier can't satisfy the check below.
        Framework::UI::FloatMessage::LastMsg.clear();
        DailyPick({{"0.3元", c.degree}});
        Bind(c.wechat, c.idCard);
        auto* w = Open<GetMoneyEveryDayWindow>();
        ASSERT_NE(w, nullptr);
        Claim(Cell(w, 0));
        const std::string expect = c.expect;
        if (expect == "toast") {
            EXPECT_EQ(Toast(), "当前进度未满，请继续观看视频");
            EXPECT_EQ(RewardWindowServices::ErrorSounds(), 1);
            EXPECT_TRUE(calls.empty());
        } else {
            // Exactly one service may run per click: a missing binding opens its window and the
            // claim itself is not sent. The assertion also guards the read of calls[0].
            ASSERT_EQ(calls.size(), 1u);
            // A claim passes the row's key and its price text, here "claim pick0 0.3元".
            EXPECT_EQ(calls[0], expect == "claim" ? "claim pick0 0.3元" : expect);
            EXPECT_EQ(RewardWindowServices::ErrorSounds(), 0);
        }
        // The next case opens the window afresh, so this one is closed and given 0.3 s first.
        UIManager::CloseUIWindow(w, false, nullptr, {});
        Play(0.3f);
    }
}

TEST_F(DailyPickTest, TheVideoButtonTakesTapsAndPulsesOnlyWhileViewsRemain) {
    // The order takes the button from on to off and back on, so a state left by the previous
    // opening would be noticed.
    for (int32_t left : {2, 0, 1}) {
        SCOPED_TRACE(left);
        DailyPick({{"0.3元", 10}}, left);
        auto* w = Open<GetMoneyEveryDayWindow>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(TextOf(w, "Txt_LastTime"), "今日剩余" + std::to_string(left) + "次");
        Engine::GameObject* watch = w->GetGameObject("Btn_WatchAds");
        EXPECT_EQ(watch->GetComponent<Engine::Button>()->Interactable(), left > 0);
        EXPECT_EQ(watch->GetComponent<Engine::Animator>()->Enabled(), left > 0);
        if (left == 0) {
            // A stopped pulse must leave the button upright, not tilted as it was in mid-swing.
            EXPECT_NEAR(watch->GetTransform()->LocalEulerAngles().z, 0, 1e-4);
        }
        UIManager::CloseUIWindow(w, false, nullptr, {});
        Play(0.3f);
    }
}

TEST_F(DailyPickTest, ARowShownAgainInAReusedCellSetsItsOwnBarAndText) {
    DailyPick({{"0.3元", 80}, {"1元", 40}});
    auto* w = Open<GetMoneyEveryDayWindow>();
    ASSERT_NE(w, nullptr);
    // Makes sure the bar really stood at 80 % first; otherwise the later check for 10 % would
    // prove little.
    ASSERT_NEAR(CellFill(Cell(w, 0)), 0.8f, 1e-6);
    // The next answer puts a counted row and one of another kind where the first rows were.
    DailyPick({{"0.3元", 10, "number"}, {"1元", 40, "other"}});
    AnswerArrives();
    EXPECT_EQ(CellText(Cell(w, 0), "_processTxt"), "10");
    EXPECT_NEAR(CellFill(Cell(w, 0)), 0.1f, 1e-6) << "not the 80 % of the row shown before";
    // A strategy that is neither "percent" nor "number" shows no text, and must also wipe the
    // "40.00%" from before.
    EXPECT_EQ(CellText(Cell(w, 1), "_processTxt"), "");
}

TEST_F(DailyPickTest, WithoutAnAnswerTheGridIsEmptyAndTheVideoButtonOff) {
    auto* w = Open<GetMoneyEveryDayWindow>();
    ASSERT_NE(w, nullptr);
    // No answer was stored here, so the window has to cope without rows, views or an extra amount.
    EXPECT_EQ(
        w->GetGameObject("Go_GridView")->GetComponent<GetMoneyEveryDay_GridView>()->DataCount(), 0);
    EXPECT_EQ(TextOf(w, "Txt_LastTime"), "今日剩余0次");
    EXPECT_EQ(TextOf(w, "Txt_OtherMoney"), "");
    // Press reports false when the button takes no tap.
    EXPECT_FALSE(Press(w, "Btn_WatchAds"));
}

TEST_F(DailyPickTest, TheBackKeyWithTheHelpOpenHidesOnlyTheHelp) {
    DailyPick({{"0.3元", 10}});
    auto* w = Open<GetMoneyEveryDayWindow>();
    ASSERT_NE(w, nullptr);
    // The open window keeps taps from the board; the last line checks that closing gives them
    // back.
    EXPECT_FALSE(BoardTakesTaps());
    Play(0.5f);  // the window manager takes the back key again 0.3 s after an opening
    ASSERT_TRUE(Press(w, "Btn_wenhao"));
    EXPECT_TRUE(Shows(w, "Go_NoticePanel"));
    // The first press goes to the help, the topmost thing open, and the window stays.
    Engine::Input::PressKey(Engine::KeyCode::Escape);
    Play(0.75f);
    EXPECT_FALSE(Shows(w, "Go_NoticePanel"));
    EXPECT_TRUE(IsOpen<GetMoneyEveryDayWindow>());
    // This press comes 1.25 s after the opening, too early for the window to close.
    Engine::Input::PressKey(Engine::KeyCode::Escape);
    Play(0.75f);
    EXPECT_TRUE(IsOpen<GetMoneyEveryDayWindow>()) << "before its close button shows";
    Play(1.25f);
    // The waits now add up to 3.25 s since the opening, and the same key closes the window.
    Engine::Input::PressKey(Engine::KeyCode::Escape);
    Play(0.75f);
    EXPECT_FALSE(IsOpen<GetMoneyEveryDayWindow>());
    EXPECT_TRUE(BoardTakesTaps());
}

}  // namespace
}  // namespace Pellimorne::App::Testing
