// The anti-addiction gate against a scripted server answer, in the booted game: who is let in,
// who is asked to bind, who is refused, and the play hours in Beijing time; the offline check of
// identity numbers; the real-name window's form.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/shell/AppHooks.h"
#include "app/shell/ShellTestSupport.h"
#include "app/shell/YoungAgeLimitBindIDCardWindow.h"
#include "app/shell/YoungAgeLimitWindow.h"
#include "app/shell/YoungAgeMgr.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/ui/FloatMessage.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {
namespace {

using Framework::UI::UIManager;

// An 18-character number passes on its form, region, birth date and check character together. For
// 11010519491231002X the weighted sum of the first 17 digits is 167, and 167 mod 11 = 2 calls for
// X. With 003 at the end the sum is 169, remainder 4, which calls for 8. That is why the rows swap
// X and 8 between these two numbers.
TEST(YoungAgeIdCardTest, OfflineCheckOfIdentityNumbers) {
    struct Case {
        const char* id;
        bool valid;
        const char* why;
    };
    // The 1900 row carries its correct check digit (137 mod 11 = 5, giving 7), so only the century
    // leap rule can reject it. The 15-character 000229 must pass all the same, so its two-digit
    // year 00 must not be checked as 1900.
    const Case cases[] = {
        {"11010519491231002X", true, "check character X"},
        {"11010519491231002x", true, "lower-case x"},
        {"  11010519491231002X\t", true, "blanks around"},
        {"\xE3\x80\x80"
         "11010519491231002X",
         true, "an ideographic space before"},
        {"110105194912310028", false, "a digit where X is due"},
        {"11010519491231003X", false, "X where 8 is due"},
        {"110105194912310038", true, "check digit 8"},
        {"110105194912310039", false, "wrong check digit"},
        {"11010519491231002", false, "17 characters"},
        {"11010519491231002XX", false, "19 characters"},
        {"", false, "empty"},
        {"10010519491231002X", false, "region 10 does not exist"},
        {"110105199002300012", false, "30 February"},
        {"110105200002290013", true, "29 February of a leap year"},
        {"110105190002290017", false, "29 February of 1900"},
        {"110105194913310026", false, "month 13"},
        {"X10105194912310028", false, "a letter first"},
        {"01010519491231002X", false, "a leading zero"},
        {"1101051949123100X2", false, "X inside"},
        {"110105491231002", true, "15 characters"},
        {"110105000229002", true, "15 characters, 29 February 2000"},
        {"110105490230002", false, "15 characters, 30 February"},
        {"100105491231002", false, "15 characters, unknown region"},
        {"11010549123100X", false, "15 characters with a letter"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the printed
    // reason tells which row failed.
    for (const Case& c : cases)
        EXPECT_EQ(YoungAgeMgr::IsIdCardValidOffline(c.id), c.valid) << c.why << ": " << c.id;
}

// The client as the gate sees it: answers scripted per test, requests counted.
struct FakeNet final : IAppNetHooks {
    // The defaults describe an unbound player of age 0. The time is in seconds, as the gate keeps
    // it, not in the milliseconds of the wall clock.
    struct Answer {
        int32_t age = 0;
        int64_t currentTime = 0;
        int32_t result = 0;
    };
    std::optional<Answer> answer;  // none: the request fails
    // Counts requests that fail as well as answered ones, so the retry test can read attempts from
    // it.
    int gets = 0;
    // The binding: its values as sent and the outcome to give (empty: success).
    std::vector<std::pair<std::string, std::string>> posts;
    std::optional<std::string> postFailure;

    void Init() override {}
    void GameRankUploadPlayTime(int32_t) override {}
    void SendLoginVisitorRequest(std::function<void()>, std::function<void()>) override {}
    // The callbacks carry no data: the gate reads age, time and result from itself. All three must
    // therefore be set before onsuccess runs. The callback also runs inside the request, with no
    // frame in between. The gate is looked up at each request, because SetUp replaces the
    // instance.
    void SendTask_YoungAgeLimit_GetRequest(std::function<void()> onsuccess,
                                           std::function<void()> onfail) override {
        ++gets;
        if (!answer) {
            if (onfail) onfail();
            return;
        }
        YoungAgeMgr* gate = YoungAgeMgr::Instance();
        gate->SetAge(answer->age);
        gate->SetCurrentTime(answer->currentTime);
        gate->SetResult(answer->result);
        if (onsuccess) onsuccess();
    }
    void SendTask_YoungAgeLimit_PostRequest(std::function<void()> onsuccess,
                                            std::function<void(const std::string&)> onfail,
                                            const std::string& name,
                                            const std::string& id_no) override {
        // Recorded before the outcome is decided, so a refused binding counts as a post too.
        posts.emplace_back(name, id_no);
        if (postFailure) {
            if (onfail) onfail(*postFailure);
        } else if (onsuccess) {
            onsuccess();
        }
    }
};

// Server time of a Beijing wall-clock moment.
int64_t Beijing(int year, int month, int day, int hour, int minute, int second = 0) {
    // The fields are turned into seconds as if they were UTC, then moved back 8 hours. Friday
    // 00:00 in Beijing thus becomes Thursday 16:00 UTC, the form in which the server sends its
    // time.
    return Engine::WallClock::FromFields(year, month, day, hour, minute, second) / 1000 -
           YoungAgeMgr::kChinaOffsetSeconds;
}

class YoungAgeMgrTest : public Testing::GameTest {
protected:
    // The game boots first, and only once the main window exists does the fake take over the
    // network hook. Resetting the gate last drops whatever the boot left in it, so each test
    // starts with no failed requests and no age. The hook hands out a pointer to the fixture's own
    // member, which lives as long as the test.
    void SetUp() override {
        GameTest::SetUp();
        BootToPlay();
        ASSERT_TRUE(StepUntil([] { return UIManager::GetUI("MainWindow") != nullptr; }));
        AppHooks::SetNet([this] { return &net; });
        YoungAgeMgr::ResetInstance();
    }
    // Runs the start-time check and lets the windows open; how often the player was let in.
    int Check() {
        // Cleared first, so the count covers this check alone. The action adds to the fixture's
        // counter and not to a local, because it may run long after this method has returned, such
        // as after a binding.
        entered = 0;
        YoungAgeMgr::Instance()->CheckYoungAge(YoungAgeMgr::Action([this] { ++entered; }));
        Settle();
        return entered;
    }
    // Half a second of frames, ending early once a gate window is open: their templates load
    // over a few frames.
    void Settle() {
        // The result is ignored on purpose: a player who is let in, or a failed request, opens no
        // window, and then all 15 frames pass.
        StepUntil(
            [this] {
                return Open<YoungAgeLimitWindow>() != nullptr ||
                       Open<YoungAgeLimitBindIDCardWindow>() != nullptr;
            },
            15);
    }
    template <class W>
    W* Open() {
        // Finding the window is not enough, since one that is still loading or already closing
        // must not count as seen by the player.
        auto* w = UIManager::GetUI<W>();
        return w != nullptr && w->windowStatus == Framework::UI::UIWindowBase::WindowStatus::Open
                   ? w
                   : nullptr;
    }
    static bool Shown(Framework::UI::UIBase* w, const std::string& node) {
        // A missing node counts as hidden. A node that is active itself but lies under an inactive
        // parent is hidden as well.
        Engine::GameObject* go = w->GetGameObject(node);
        return go != nullptr && go->ActiveInHierarchy();
    }
    static void Click(Framework::UI::UIBase* w, const std::string& button) {
        // Calls the handler directly, without a touch passing through the screen, so a button can
        // be clicked again while its window is on the way out.
        w->GetButton(button)->onClick();
    }
    // What the player sees after the check: "enter", "bind", "refusal", "continue" or "time".
    std::string Outcome() {
        // Being let in outranks any window that is still open. At the end, "nothing" means no gate
        // window at all, while "empty" means the notice is open with none of its three panels
        // showing.
        if (entered > 0) return "enter";
        if (Open<YoungAgeLimitBindIDCardWindow>() != nullptr) return "bind";
        auto* w = Open<YoungAgeLimitWindow>();
        if (w == nullptr) return "nothing";
        if (Shown(w, "Go_Age8Limit")) return "refusal";
        if (Shown(w, "Go_Age16Limit")) return "continue";
        if (Shown(w, "Go_TimeLimitPanel")) return "time";
        return "empty";
    }
    void CloseWindows() {
        for (const char* name : {"YoungAgeLimitWindow", "YoungAgeLimitBindIDCardWindow"})
            if (auto* w = UIManager::GetUI(name)) UIManager::CloseUIWindow(w, false, nullptr, {});
        // Gives the closing half a second to finish, or the next check could take the old window
        // for its own.
        Play(0.5f);
    }

    void TearDown() override {
        // The errors the game logged are added only to a test that has already failed, as a hint
        // to the cause, and before the base class tears down.
        if (HasFailure())
            for (const std::string& e : m_errors) ADD_FAILURE() << "logged: " << e;
        GameTest::TearDown();
    }

    FakeNet net;
    int entered = 0;
};

// The rows sit on both sides of each limit: age 17 and 18, 20:59:59 and 21:00, Thursday 23:59:59
// and Friday 00:00, Sunday and Monday. Result 0 leads to the binding whatever the age, so the
// unbound minor is asked to bind and not refused. Result 1 frees an adult from the play hours.
TEST_F(YoungAgeMgrTest, AgeResultWeekdayAndHourDecideWhoEnters) {
    struct Row {
        const char* what;
        int32_t age, result;
        int64_t time;
        int32_t deviceOffset;  // the device's own zone
        const char* outcome;
    };
    const int32_t cst = 8 * 3600;
    // 2026-12-24 is a Thursday; 25 Friday, 26 Saturday, 27 Sunday, 28 Monday.
    const Row rows[] = {
        {"verified adult on a Thursday", 18, 1, Beijing(2026, 12, 24, 10, 0), cst, "enter"},
        {"verified adult at night", 40, 1, Beijing(2026, 12, 24, 23, 30), cst, "enter"},
        {"verified minor on a Saturday", 17, 1, Beijing(2026, 12, 26, 10, 0), cst, "refusal"},
        {"adult not bound", 30, 0, Beijing(2026, 12, 26, 10, 0), cst, "bind"},
        {"minor not bound", 12, 0, Beijing(2026, 12, 26, 10, 0), cst, "bind"},
        {"bound minor, unverified", 16, 2, Beijing(2026, 12, 26, 10, 0), cst, "refusal"},
        {"unverified adult, Saturday 20:59:59", 30, 2, Beijing(2026, 12, 26, 20, 59, 59), cst,
         "continue"},
        {"unverified adult, Saturday 21:00", 30, 2, Beijing(2026, 12, 26, 21, 0), cst, "time"},
        {"unverified adult, Thursday 20:00", 30, 2, Beijing(2026, 12, 24, 20, 0), cst, "time"},
        {"unverified adult, Thursday 23:59:59", 30, 2, Beijing(2026, 12, 24, 23, 59, 59), cst,
         "time"},
        {"unverified adult, Friday 00:00", 30, 2, Beijing(2026, 12, 25, 0, 0), cst, "continue"},
        {"unverified adult, Sunday 20:59", 30, 2, Beijing(2026, 12, 27, 20, 59), cst, "continue"},
        {"unverified adult, Sunday 23:00", 30, 2, Beijing(2026, 12, 27, 23, 0), cst, "time"},
        {"unverified adult, Monday 00:00", 30, 2, Beijing(2026, 12, 28, 0, 0), cst, "time"},
        // Still Thursday on a device set to UTC, or already Saturday on one far east: Beijing
        // time decides.
        {"Friday 01:00 in Beijing, device on UTC", 30, 2, Beijing(2026, 12, 25, 1, 0), 0,
         "continue"},
        {"Thursday 22:00 in Beijing, device at UTC+14", 30, 2, Beijing(2026, 12, 24, 22, 0),
         14 * 3600, "time"},
        {"18th birthday today, verified", 18, 1, Beijing(2026, 12, 26, 0, 0), cst, "enter"},
        {"18th birthday tomorrow, verified", 17, 1, Beijing(2026, 12, 26, 23, 59), cst, "refusal"},
    };
    for (const Row& r : rows) {
        // The device clock shows the same moment as the server, in milliseconds, so only its zone
        // can mislead the gate. Friday 01:00 in Beijing is Thursday 17:00 on UTC, and Thursday
        // 22:00 in Beijing is Friday 04:00 at UTC+14. Judging by the device's zone would turn both
        // outcomes round.
        Engine::WallClock::SetFixed(r.time * 1000, r.deviceOffset);
        net.answer = FakeNet::Answer{r.age, r.time, r.result};
        Check();
        EXPECT_EQ(Outcome(), r.outcome) << r.what;
        if (std::string(r.outcome) == "refusal") {
            EXPECT_EQ(Open<YoungAgeLimitWindow>()->GetText("Txt_8Desc")->GetText(),
                      "根据国家相关法律规定，未满18周岁的用户限制进入游戏。")
                << r.what;
        }
        CloseWindows();
    }
}

TEST_F(YoungAgeMgrTest, TheContinueNoticeLetsThePlayerInOnceAndTheOthersQuit) {
    // An unverified adult on a Saturday morning, inside the play hours.
    net.answer = FakeNet::Answer{30, Beijing(2026, 12, 26, 10, 0), 2};
    Check();
    auto* notice = Open<YoungAgeLimitWindow>();
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->OnEscapeActive());
    Click(notice, "Btn_Age16LimitOk");
    // A second click before any frame has passed, as in a quick double tap. The enter action must
    // still run only once.
    Click(notice, "Btn_Age16LimitOk");
    Play(1);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(Open<YoungAgeLimitWindow>(), nullptr);
    // Checked before the second half, which does request a quit.
    EXPECT_FALSE(Engine::Application::IsQuitRequested());

    // The same player and day at 22:00, one hour past the limit, gets the notice whose button
    // quits the game.
    net.answer = FakeNet::Answer{30, Beijing(2026, 12, 26, 22, 0), 2};
    Check();
    ASSERT_EQ(Outcome(), "time");
    Click(Open<YoungAgeLimitWindow>(), "Btn_timeLimitOk");
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
    EXPECT_EQ(entered, 0);
}

// The half second of Check counts in the timing: the first request goes out at 0 s and the retries
// at about 1 s and 2 s. The looks at 0.5, 0.75, 1.25 and 2.25 s therefore find 1, 1, 2 and 3
// requests.
TEST_F(YoungAgeMgrTest, ThreeFailedRequestsShowTheToastOnceAndALaterFailureShowsItAtOnce) {
    net.answer.reset();
    Check();
    // Half a second has passed; the retries come 1 s after each failure.
    EXPECT_EQ(net.gets, 1);
    Play(0.25f);
    EXPECT_EQ(net.gets, 1);
    Play(0.5f);
    EXPECT_EQ(net.gets, 2);
    Play(1.0f);
    EXPECT_EQ(net.gets, 3);
    ASSERT_EQ(Framework::UI::FloatMessage::Showed().size(), 1u);
    EXPECT_EQ(Framework::UI::FloatMessage::LastMsg, "未检测到网络连接，请退出重试");
    // Long enough for several more retries, so the unchanged count shows that the third failure
    // ends them.
    Play(5);
    EXPECT_EQ(net.gets, 3);
    EXPECT_EQ(entered, 0);

    Framework::UI::FloatMessage::CloseAll();
    // Emptied so that the text found after the next check can only come from a new toast.
    Framework::UI::FloatMessage::LastMsg.clear();
    Play(1);
    // No answer has come since, so the failure count still stands at three. This fourth failure
    // shows the toast at once and starts no retries.
    Check();
    EXPECT_EQ(net.gets, 4);
    EXPECT_EQ(Framework::UI::FloatMessage::LastMsg, "未检测到网络连接，请退出重试");
    Play(3);
    EXPECT_EQ(net.gets, 4);
}

TEST_F(YoungAgeMgrTest, BindingAtStartThenTheRecheckLetsAVerifiedAdultInAndClosesTheWindow) {
    // A Thursday lies outside the play days, so when the answer later changes only its result from
    // 0 to 1, nothing but the verification can let the player in.
    net.answer = FakeNet::Answer{30, Beijing(2026, 12, 24, 10, 0), 0};
    Check();
    auto* bind = Open<YoungAgeLimitBindIDCardWindow>();
    ASSERT_NE(bind, nullptr);
    EXPECT_TRUE(Shown(bind, "Go_RealNameNotice"));
    EXPECT_FALSE(Shown(bind, "Go_RealNameInput"));
    EXPECT_FALSE(Shown(bind, "Btn_Close"));
    // The window handles the back key but does not close on it. The half second that follows would
    // give a close the time to show.
    EXPECT_TRUE(bind->OnEscapeActive());
    Play(0.5f);
    ASSERT_EQ(Open<YoungAgeLimitBindIDCardWindow>(), bind) << "opened at start, it stays";

    Click(bind, "Btn_OpenNameInput");
    EXPECT_TRUE(Shown(bind, "Go_RealNameInput"));
    EXPECT_FALSE(Shown(bind, "Go_RealNameNotice"));

    // Nothing typed: the notice for a second, no request.
    Click(bind, "Btn_Check");
    EXPECT_TRUE(Shown(bind, "Go_NotInput"));
    Play(1.25f);
    EXPECT_FALSE(Shown(bind, "Go_NotInput"));
    // A number that fails the offline check: the wrong-result panel, no request.
    bind->GetInputField("Input_Name")->SetText("张三");
    // The final 8 stands where X is due. The empty list of posts covers this click and the earlier
    // one with empty fields.
    bind->GetInputField("Input_ID")->SetText("110105194912310028");
    Click(bind, "Btn_Check");
    EXPECT_TRUE(Shown(bind, "Go_WrongResult"));
    EXPECT_TRUE(net.posts.empty());
    Click(bind, "Btn_WrongBack");
    EXPECT_FALSE(Shown(bind, "Go_WrongResult"));

    // The server refuses: its text in the window; then it accepts what was checked, trimmed.
    net.postFailure = "该身份证已被其他账号绑定";
    // The lower-case x passes the offline check and is sent as typed, while the name loses its
    // blanks before it is sent.
    bind->GetInputField("Input_ID")->SetText("11010519491231002x");
    bind->GetInputField("Input_Name")->SetText(" 张三 ");
    Click(bind, "Btn_Check");
    EXPECT_TRUE(Shown(bind, "Go_WrongResult"));
    EXPECT_EQ(bind->GetText("Txt_WrongDesc")->GetText(), "该身份证已被其他账号绑定");
    Click(bind, "Btn_WrongBack");
    net.postFailure.reset();
    // Nothing is typed again: the fields keep their text through the refusal, and the same values
    // go out a second time.
    Click(bind, "Btn_Check");
    // One refused and one accepted post. The ASSERT also guards the index below.
    ASSERT_EQ(net.posts.size(), 2u);
    EXPECT_EQ(net.posts[1], (std::pair<std::string, std::string>("张三", "11010519491231002x")));
    EXPECT_TRUE(Shown(bind, "Go_RightResult"));

    // Done: the check runs again; the server now knows a verified adult.
    net.answer = FakeNet::Answer{30, Beijing(2026, 12, 24, 10, 0), 1};
    // Taken before the click, since the fake answers within the request itself.
    const int gets = net.gets;
    Click(bind, "Btn_CheckDone");
    Play(1);
    EXPECT_EQ(net.gets, gets + 1);
    // The action given to the first check has survived the binding and runs now, exactly once.
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(Open<YoungAgeLimitBindIDCardWindow>(), nullptr);
}

TEST_F(YoungAgeMgrTest, InGameTheWindowClosesWithItsButtonAndTheBackKey) {
    for (bool backKey : {false, true}) {
        // With true as the first value the window offers its close button, which stays hidden at
        // start. std::any keeps the exact type it is given, so the lambda is wrapped as the gate's
        // Action first and not stored as its own closure type.
        UIManager::OpenUIWindow("YoungAgeLimitBindIDCardWindow", nullptr,
                                {std::any(true), std::any(YoungAgeMgr::Action([] {}))});
        Settle();
        auto* bind = Open<YoungAgeLimitBindIDCardWindow>();
        ASSERT_NE(bind, nullptr);
        EXPECT_TRUE(Shown(bind, "Btn_Close"));
        if (backKey) {
            EXPECT_TRUE(bind->OnEscapeActive());
        } else {
            Click(bind, "Btn_Close");
        }
        Play(0.5f);
        EXPECT_EQ(Open<YoungAgeLimitBindIDCardWindow>(), nullptr) << "back key " << backKey;
    }
}

}  // namespace
}  // namespace Pellimorne::App
