// The task and ad-verification families against the devserver over loopback.

#include "app/net/FamiliesTestSupport.h"
#include "app/net/HTTPMsgEvents.h"
#include "framework/ui/FloatMessage.h"

namespace Pellimorne::AppComponent::Testing {
namespace {

using namespace App;

// The rows form one session against one server state, so their order is part of the test. Rows
// that fetch a task list come before those that submit from it, and a packet is paid before a
// second payment is tried.
TEST_F(FamiliesTest, EveryTaskAndAdVerificationFamily) {
    LogIn();
    // A level and a luck packet in play, and a rewarded video that began 31.5 s ago.
    net->SendGameStartLevelFourInOneRequest(nullptr, nullptr);
    net->SendGameStartLuckPacketRequest(nullptr, nullptr);
    Idle();
    // Both ids have to be in the store before the table runs, because the level and luck
    // verification rows pass no id of their own.
    ASSERT_FALSE(store->GameStartLevelID().empty());
    ASSERT_FALSE(store->LuckPacketTaskId().empty());
    store->SetRewardAdStartTimeStamp(
        std::to_string(Engine::WallClock::UtcNowMilliseconds() - 31500));
    // Gives a default item when the list is null or too short. A list that never arrived then
    // shows up as a wrong path or taskKey in its row, not as a crash.
    auto key = [](NetData& s, const std::vector<NetData::Task_listItem>* list, size_t i) {
        (void)s;
        return list && list->size() > i ? (*list)[i] : NetData::Task_listItem{};
    };
    // Each row names the family, how to send it, the expected path and parameters, the event id,
    // the expected outcome and, unless it is null, a check on the store afterwards.
    std::vector<Row> rows = {
        {"TaskEveryDay1stAboard",
         [](auto& n, auto s, auto f) { n.SendTaskEveryDay1stAboardRequest(s, f); },
         false,
         "auth/task/a_daily_reward",
         {{"taskKey", "a_daily_reward"}},
         HTTPMsgReceive_TaskEveryDay1stAboardEventArgs::EventId(),
         "success",
         [](NetData& s) {
             // The key alone would not show that the answer was marked as the latest, so the flag
             // is checked with it.
             return s.TaskDailyAboardKey() == "a_daily_reward" && s._isLatest_TaskEveryDay1st.flag;
         }},
        {"TaskEveryDay1stAboardAdReward",
         [](auto& n, auto s, auto f) { n.SendTaskEveryDay1stAboardAdRewardRequest(s, f); },
         true,
         "auth/ad/inspire/verify",
         {{"ad_space", "aboard"}, {"task_key", "a_daily_reward"}},
         HTTPMsgReceive_TaskEveryDay1stAboardAdRewardEventArgs::EventId(),
         "success",
         [](NetData& s) {
             // The message pointer is tested before its data is read, so an answer that was not
             // stored fails the check without a null access.
             return s.MsgReceive_TaskEveryDay1stAboardAdReward &&
                    s.MsgReceive_TaskEveryDay1stAboardAdReward->data;
         }},
        {"TaskDailyLogin",
         [](auto& n, auto s, auto f) { n.SendTaskDailyLoginRequest(s, f); },
         false,
         "auth/task/daily/login",
         {},
         HTTPMsgReceive_TaskDailyLoginEventArgs::EventId(),
         "success",
         [](NetData& s) { return !s.TaskDailyLoginKey().empty() && s.TaskDailyLoginItem(); }},
        {"TaskDailyLoginAdReward",
         [](auto& n, auto s, auto f) { n.SendTaskDailyLoginAdRewardRequest(s, f); },
         true,
         "auth/ad/inspire/verify",
         {{"ad_space", "DailyLogin"}},
         HTTPMsgReceive_TaskDailyLoginAdRewardEventArgs::EventId(),
         "success",
         [](NetData& s) { return bool(s.MsgReceive_TaskDailyLoginAdReward); }},
        {"WithDrawDailyLoginSubmit",
         [key](auto& n, auto s, auto f) {
             // The item is looked up when the row is sent, not when the table is built, since the
             // list comes from the TaskDailyLogin row above. Index 0 has to be a_daily_login_1 to
             // match the path below.
             auto e = key(*NetData::Instance(), NetData::Instance()->TaskDailyLoginItem(), 0);
             n.SendWithDrawDailyLoginSubmitRequest(s, f, e.key, e.task_id);
         },
         true,
         "auth/task/submit/a_daily_login_1",
         {{"taskKey", "a_daily_login_1"}, {"position", "reward"}},
         HTTPMsgReceive_WithDrawDailyLoginSubmitEventArgs::EventId(),
         "success",
         [](NetData& s) { return bool(s.MsgReceive_WithDrawDailyLoginSubmit); }},
        {"TaskInspire_Times",
         [](auto& n, auto s, auto f) { n.SendTaskInspire_TimesRequest(s, f); },
         false,
         "auth/task/inspire_times",
         {},
         HTTPMsgReceive_TaskInspire_TimesEventArgs::EventId(),
         "success",
         [](NetData& s) { return !s.DayInspirePocketADKey().empty(); }},
        {"TaskDailyWithDrawAdREward",
         [](auto& n, auto s, auto f) { n.SendTaskDailyWithDrawAdREwardRequest(s, f); },
         true,
         "auth/ad/inspire/verify",
         {{"ad_space", "dailywithdraw"}},
         HTTPMsgReceive_TaskDailyWithDrawAdREwardEventArgs::EventId(),
         "success",
         [](NetData& s) { return bool(s.MsgReceive_TaskDailyWithDrawAdREward); }},
        // Five videos open the first day-inspire pocket; one has been watched.
        {"WithdrawDailyTaskSubmit",
         [key](auto& n, auto s, auto f) {
             // Takes the first pocket from the list that the TaskInspire_Times row brought in. The
             // key and id are real, so the refusal expected here is about progress and not about
             // an unknown task.
             auto e = key(*NetData::Instance(), NetData::Instance()->DayInspirePocket(), 0);
             n.SendWithdrawDailyTaskSubmitRequest(s, f, e.key, e.task_id);
         },
         true,
         "auth/task/submit/a_inspire_red",
         {{"taskKey", "a_inspire_red"}},
         HTTPMsgReceive_WithdrawDailyTaskSubmitEventArgs::EventId(),
         "fail",
         [](NetData& s) { return !s.MsgReceive_WithdrawDailyTaskSubmit; }},
        {"Task_DailyPick",
         [](auto& n, auto s, auto f) { n.SendTask_DailyPickRequest(s, f); },
         false,
         "auth/task/daily_pick",
         {},
         HTTPMsgReceive_DailyPickEventArgs::EventId(),
         "success",
         [](NetData& s) { return s.GetDailyPickItemList() && !s.DailyPick_Ad_Key().empty(); }},
        {"Task_DailyPick_AdReward",
         [](auto& n, auto s, auto f) { n.SendTask_DailyPick_AdRewardRequest(s, f); },
         true,
         "auth/ad/inspire/verify",
         {{"ad_space", "DailyPick"}},
         HTTPMsgRecieve_DailyPickADRewardEventArgs::EventId(),
         "success",
         nullptr},
        {"Task_GetDailyPickKeyAndID",
         [](auto& n, auto s, auto f) {
             // Needs the list stored by the Task_DailyPick row. The first item's task_key becomes
             // the last part of the path, here a_daily_pick_1.
             n.SendTask_GetDailyPickKeyAndIDRequest(
                 s, f, NetData::Instance()->GetDailyPickItemList()->at(0).task_key);
         },
         false,
         "auth/task/a_daily_pick_1",
         {},
         0,
         "success",
         [](NetData& s) {
             // The submit row that follows passes neither key nor id and still expects
             // a_daily_pick_1 in its path, so both have to be in the store by now.
             return s.DailyPickItemKey() == "a_daily_pick_1" && !s.DailyPickItemID().empty();
         }},
        {"Task_Submit_DailyPick",
         [](auto& n, auto s, auto f) { n.SendTask_Submit_DailyPickRequest(s, f); },
         true,
         "auth/task/submit/a_daily_pick_1",
         {{"taskKey", "a_daily_pick_1"}, {"position", "reward"}},
         0,
         "success",
         nullptr},
        {"TaskLucky_crit",
         [](auto& n, auto s, auto f) { n.SendTaskLucky_critRequest(s, f); },
         false,
         "auth/task/lucky_crit",
         {},
         HTTPMsgReceive_TaskLucky_critEventArgs::EventId(),
         "success",
         [](NetData& s) { return !s.LuckyCritID().empty() && s.LuckyCritPocket(); }},
        {"TaskLuckyCritAdReward",
         [](auto& n, auto s, auto f) { n.SendTaskLuckyCritAdRewardRequest(s, f); },
         true,
         "auth/ad/inspire/verify",
         {{"ad_space", "Crit"}, {"task_key", "a_lucky_crit_ad"}},
         HTTPMsgReceive_TaskLuckyCritAdRewardEventArgs::EventId(),
         "success",
         [](NetData& s) { return bool(s.MsgReceive_TaskLuckyCritAdReward); }},
        // One crit video is short of the first pocket's percentage.
        {"WithdrawLuckyCritTaskSubmit",
         [key](auto& n, auto s, auto f) {
             // The list comes from the TaskLucky_crit row, and its first pocket has to be
             // a_lucky_crit_1 to match the expected path.
             auto e = key(*NetData::Instance(), NetData::Instance()->LuckyCritPocket(), 0);
             n.SendWithdrawLuckyCritTaskSubmitRequest(s, f, e.key, e.task_id);
         },
         true,
         "auth/task/submit/a_lucky_crit_1",
         {{"taskKey", "a_lucky_crit_1"}},
         HTTPMsgReceive_WithdrawLuckyCritTaskSubmitEventArgs::EventId(),
         "fail",
         [](NetData& s) { return !s.MsgReceive_WithdrawLuckyCritTaskSubmit; }},
        {"Task_WithDrawAD",
         [](auto& n, auto s, auto f) { n.SendTask_WithDrawADRequest(s, f); },
         false,
         "auth/task/a_withdraw_ad",
         {},
         HTTPMsgRecieve_WithDrawADEventArgs::EventId(),
         "success",
         [](NetData& s) { return s.GetWithDrawAdTaskKey() == "a_withdraw_ad"; }},
        {"Task_WithDrawAD_AdReward",
         [](auto& n, auto s, auto f) { n.SendTask_WithDrawAD_AdRewardRequest(s, f); },
         true,
         "auth/ad/inspire/verify",
         {{"ad_space", "withdrawad"}, {"task_key", "a_withdraw_ad"}},
         HTTPMsgRecieve_WithDrawAD_AdRewardEventArgs::EventId(),
         "success",
         [](NetData& s) { return s.GetWithDrawAdReward() > 0; }},
        {"TaskLevel4in1AdReward",
         [](auto& n, auto s, auto f) { n.SendTaskLevel4in1AdRewardRequest(s, f); },
         true,
         "auth/ad/inspire/verify",
         {{"ad_space", "level"}, {"task_key", "a_level_reward"}},
         HTTPMsgReceive_TaskLevel4in1AdRewardEventArgs::EventId(),
         "success",
         [](NetData& s) { return s.GetLevelPocketReward() > 0; }},
        // The same level packet again: the server pays it once.
        {"TaskLevelPassAdReward",
         [](auto& n, auto s, auto f) { n.SendTaskLevelPassAdRewardRequest(s, f); },
         true,
         "auth/ad/inspire/verify",
         {{"ad_space", "level"}, {"task_key", "a_level_reward"}},
         HTTPMsgReceive_TaskLevelPassAdRewardEventArgs::EventId(),
         "fail",
         [](NetData& s) { return !s.MsgReceive_TaskLevelPassAdReward; }},
        {"TaskLuckAdReward",
         [](auto& n, auto s, auto f) { n.SendTaskLuckAdRewardRequest(s, f); },
         true,
         "auth/ad/inspire/verify",
         {{"ad_space", "luck"}, {"task_key", "a_lucky_red_packet"}},
         HTTPMsgReceive_TaskLuckAdRewardEventArgs::EventId(),
         "success",
         [](NetData& s) { return s.GetLuckPocketReward() > 0; }},
        // No bubble packet was played: nothing to double.
        {"GetTaskIdRandomDouble",
         [](auto& n, auto s, auto f) { n.SendGetTaskIdRandomDoubleRequest(s, f); },
         false,
         "auth/task/a_bubble_gkjl_red_packet",
         {{"pre_task_id", ""}},
         HTTPMsgReceive_GetTaskIdRandomDoubleEventArgs::EventId(),
         "fail",
         [](NetData& s) { return s.RandomDoublePacketTaskId().empty(); }},
        {"TaskRandomAdReward",
         [](auto& n, auto s, auto f) { n.SendTaskRandomAdRewardRequest(s, f); },
         true,
         "auth/ad/inspire/verify",
         {{"ad_space", "random"}, {"task_key", "a_bubble_gkjl_red_packet"}},
         HTTPMsgReceive_TaskRandomAdRewardEventArgs::EventId(),
         "fail",
         nullptr},
        {"TaskSpinWheelAdReward",
         [](auto& n, auto s, auto f) {
             // The ad space is the caller's argument here, and the row expects it unchanged in the
             // query, with task_key and task_id present but empty.
             n.SendTaskSpinWheelAdRewardRequest(s, f, "lottery_draw_inspire_ad");
         },
         true,
         "auth/ad/inspire/verify",
         {{"ad_space", "lottery_draw_inspire_ad"}, {"task_key", ""}, {"task_id", ""}},
         HTTPMsgReceive_TaskSpinWheelAdRewardEventArgs::EventId(),
         "success",
         nullptr},
        {"WithDrawSpinWheelSubmit",
         [](auto& n, auto s, auto f) { n.SendWithDrawSpinWheelSubmitRequest(s, f, "1"); },
         true,
         "auth/lottery/draw/award/money",
         {{"award_id", "1"}},
         HTTPMsgReceive_WithDrawSpinWheelSubmitEventArgs::EventId(),
         "success",
         nullptr},
    };
    // The rows run only here; everything above just builds the table, which is why the lambdas can
    // read state that does not exist yet.
    CheckRows(*this, rows);
}

// The watch time and the exact order of an ad verification's query.
TEST_F(FamiliesTest, AdVerificationQueryOrderAndWatchTime) {
    // Starting a level first gives the store the id that the verification has to carry as its
    // task_id.
    LogIn();
    net->SendGameStartLevelFourInOneRequest(nullptr, nullptr);
    Idle();
    int64_t now = Engine::WallClock::UtcNowMilliseconds();
    // Two stamps are set in a row to show that the second replaces the first: were the older one
    // kept, play_time would come out as 90000.
    store->SetRewardAdStartTimeStamp(std::to_string(now - 90000));
    store->SetRewardAdStartTimeStamp(std::to_string(now - 31500));  // the later video counts
    // Comparing the whole list demands exactly one callback; a success followed by a second
    // outcome would fail here too.
    ASSERT_EQ(
        Outcome([&](Action ok, Action fail) { net->SendTaskLevel4in1AdRewardRequest(ok, fail); }),
        std::vector<std::string>{"success"});
    auto sent = Sent("TaskLevel4in1AdReward");
    // Asserted, not expected, because the lines below index the first element.
    ASSERT_EQ(sent.size(), 1u);
    // Whole-vector equality catches a key that is added, dropped or moved. The order agrees with
    // ParamKeyLess: sim_count stands before simulator because "_" weighs 0 and "u" weighs 2.
    EXPECT_EQ(sent[0].keys,
              (std::vector<std::string>{"ad_master", "ad_space", "app_key", "app_sign", "app_ts",
                                        "channel", "dev_mode", "device_id", "finish", "open_uid",
                                        "play_time", "root", "sim_count", "simulator", "task_id",
                                        "task_key", "up", "ver_code", "ver_name"}));
    // Milliseconds between the stamp and the send: now - (now - 31500) = 31500. The exact match
    // needs the clock to read the same at the send as when now was taken.
    EXPECT_EQ(sent[0].query["play_time"], "31500");
    EXPECT_EQ(sent[0].query["ad_master"], "topon");
    EXPECT_EQ(sent[0].query["finish"], "1");
    // The id comes from the level start above, although the send call was given none.
    EXPECT_EQ(sent[0].query["task_id"], store->GameStartLevelID());
    EXPECT_FALSE(sent[0].body) << "no body";

    // An empty start stamp measures nothing rather than failing.
    store->SetRewardAdStartTimeStamp("");
    // No lucky crit verification was sent earlier in this test, so element 0 is this one. The wire
    // is read without waiting for the answer, since only the query matters.
    net->SendTaskLuckyCritAdRewardRequest(nullptr, nullptr);
    EXPECT_EQ(Sent("TaskLuckyCritAdReward").at(0).query["play_time"], "0");
}

// The user-info follow-up of each verification, counted from its success.
TEST_F(FamiliesTest, AdVerificationFollowUpDelays) {
    // Each case sends one verification, waits for its answer, then moves time forward by hand to
    // just before and just after the delay in the table. The delays are in seconds.
    LogIn();
    struct Case {
        const char* name;
        std::function<void()> send;
        float delay;  // 0: none
    } cases[] = {
        {"level pocket", [&] { net->SendTaskLevel4in1AdRewardRequest(nullptr, nullptr); }, 1.0f},
        {"luck pocket", [&] { net->SendTaskLuckAdRewardRequest(nullptr, nullptr); }, 1.0f},
        {"level pass", [&] { net->SendTaskLevelPassAdRewardRequest(nullptr, nullptr); }, 0.5f},
        {"lucky crit", [&] { net->SendTaskLuckyCritAdRewardRequest(nullptr, nullptr); }, 0},
    };
    // The level and luck verifications need a started packet each, so both are fetched once before
    // the loop.
    net->SendGameStartLevelFourInOneRequest(nullptr, nullptr);
    net->SendGameStartLuckPacketRequest(nullptr, nullptr);
    Idle();
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The level pass pays the level packet again, which the server refuses; it is started
        // afresh for it.
        if (c.delay == 0.5f) {
            // The 0.5 in the condition picks out the level pass row. The float comparison is exact
            // because both sides are the same literal, but a new delay in the table has to be
            // changed in the condition too, or the packet is not restarted.
            net->SendGameStartLevelFourInOneRequest(nullptr, nullptr);
            Idle();
        }
        store->SetRewardAdStartTimeStamp(std::to_string(Engine::WallClock::UtcNowMilliseconds()));
        // Drops the wires of the log-in and of earlier cases, so that each UserInfo request
        // counted below belongs to this case.
        wires.clear();
        c.send();
        // Waits for the answer only. Idle is not used here because the follow-up has to be still
        // pending when the checks begin.
        ASSERT_TRUE(RunUntil([&] { return Engine::WebRequest::ActiveCount() == 0; }));
        // A frame of zero length adds nothing to the follow-up's delay, so the time measured below
        // starts at the answer.
        Frame(0);
        ASSERT_TRUE(Sent("UserInfo").empty()) << "nothing at the answer itself";
        if (c.delay > 0) {
            // For a delay of 1.0 this stops at 0.9 s, where nothing may have gone out, and the
            // next frame goes on to 1.05 s. For 0.5 the two points are 0.4 s and 0.55 s.
            Frame(c.delay - 0.1f);
            EXPECT_TRUE(Sent("UserInfo").empty());
            Frame(0.15f);
            // Exactly one: a follow-up that was scheduled twice fails as well as one that is
            // missing.
            EXPECT_EQ(Sent("UserInfo").size(), 1u);
        } else {
            // 1.5 s is longer than the longest delay in the table, so a follow-up wrongly given
            // either of the other delays would have shown by then.
            Frame(1.5f);
            EXPECT_TRUE(Sent("UserInfo").empty());
        }
        // Lets the follow-up finish, so that it neither counts as an active request nor leaves a
        // wire in the next case.
        Idle();
    }
}

// The key of a daily-pick row goes into the path escaped and into the signed query as it is.
TEST_F(FamiliesTest, ATaskKeyIsEscapedInThePath) {
    // The key is built from characters with a meaning in a URL: "../" climbs the path, "?" opens a
    // query and "#" starts a fragment. Each has to arrive as plain text inside one path segment.
    LogIn();
    wires.clear();
    auto calls = Outcome([&](Action ok, Action fail) {
        net->SendTask_GetDailyPickKeyAndIDRequest(ok, fail, "../submit/a_daily_pick_1?x=1#");
    });
    // The count is asserted before element 0 is copied out.
    ASSERT_EQ(Sent("Task_GetDailyPickKeyAndID").size(), 1u);
    const Wire w = Sent("Task_GetDailyPickKeyAndID")[0];
    // The dots are escaped as %2E as well, which PercentEncode would leave alone, so the path
    // follows a stricter rule than the query values. Underscores, letters and digits stay as they
    // are.
    EXPECT_EQ(w.path, "auth/task/%2E%2E%2Fsubmit%2Fa_daily_pick_1%3Fx%3D1%23");
    // Had the "?" gone out raw, x=1 would have opened the query ahead of app_key.
    EXPECT_EQ(w.keys.front(), "app_key") << "nothing of the key reached the query";
    // The server knows no such task: a refusal, toasted, no event.
    EXPECT_EQ(calls, std::vector<std::string>{"fail"});
    EXPECT_TRUE(fired.empty());

    // The outcome is ignored, as this part looks only at the request. The key holds a space and a
    // slash to show the path form and the query form side by side.
    Outcome([&](Action ok, Action fail) {
        net->SendWithdrawLuckyCritTaskSubmitRequest(ok, fail, "a lucky/crit", "7");
    });
    const Wire submit = Sent("WithdrawLuckyCritTaskSubmit").at(0);
    // The space becomes %20, not "+", and the slash %2F, so the key remains a single segment.
    EXPECT_EQ(submit.path, "auth/task/submit/a%20lucky%2Fcrit");
    // The same key appears unescaped here, because the signature covers the raw value.
    EXPECT_EQ(submit.query.at("taskKey"), "a lucky/crit");
    // task_id stands before taskKey.
    auto at = [&](const char* k) {
        // Gives the position of a key in the query; an absent key gets keys.size(), which lies
        // after every real position. That taskKey is present was settled by the lookup above.
        return std::find(submit.keys.begin(), submit.keys.end(), k) - submit.keys.begin();
    };
    // The two names part at the fifth character, "_" against "K". Plain byte order would put "K"
    // (0x4B) before "_" (0x5F), so this holds only with the "_" first rule of ParamKeyLess.
    EXPECT_LT(at("task_id"), at("taskKey"));
    EXPECT_LT(at("position"), at("root"));
}

// The toasts of the text-variant families, on each failure.
TEST_F(FamiliesTest, FailureToasts) {
    // Three kinds of failure are scripted on the server and paired with families, since the same
    // failure can have a different text in another family: a 502 gives one toast for withdraw-ad
    // and another for the pick item.
    LogIn();
    Blokora::DevServer::Script refused, broken, silent;
    // A refusal is an answer that arrives with a status and a description, and the description
    // itself is the expected toast.
    refused.status = 4003;
    refused.desc = "任务已失效";
    broken.httpStatus = 502;
    // The answer is malformed, and the families treat that like no answer at all: the expected
    // text is the time-out one.
    silent.malformed = true;
    struct Case {
        const char* name;
        const char* path;
        std::function<void()> send;
        Blokora::DevServer::Script script;
        std::string toast;
    } cases[] = {
        {"withdraw-ad refusal", "auth/task/a_withdraw_ad",
         [&] { net->SendTask_WithDrawADRequest(nullptr, nullptr); }, refused, "任务已失效"},
        {"withdraw-ad broken", "auth/task/a_withdraw_ad",
         [&] { net->SendTask_WithDrawADRequest(nullptr, nullptr); }, broken, "网络错误"},
        {"withdraw-ad time-out", "auth/task/a_withdraw_ad",
         [&] { net->SendTask_WithDrawADRequest(nullptr, nullptr); }, silent, "网络超时"},
        {"pick item broken", "auth/task/a_daily_pick_2",
         [&] { net->SendTask_GetDailyPickKeyAndIDRequest(nullptr, nullptr, "a_daily_pick_2"); },
         broken, "网络消息失败"},
        {"crit refusal", "auth/task/submit/a_lucky_crit_2",
         [&] {
             // The key and id are literals, not items from a stored list, because the script set
             // on this path decides the answer.
             net->SendWithdrawLuckyCritTaskSubmitRequest(nullptr, nullptr, "a_lucky_crit_2", "9");
         },
         refused, "任务已失效"},
        // Without an answer the crit submit shows the network text, not the older refusal.
        {"crit time-out", "auth/task/submit/a_lucky_crit_2",
         [&] {
             // The same call as in the refusal case, so the difference in the toast comes from the
             // script alone.
             net->SendWithdrawLuckyCritTaskSubmitRequest(nullptr, nullptr, "a_lucky_crit_2", "9");
         },
         silent, "网络超时"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to be set before the send, and under the path the case will request.
        server->SetScript(c.path, c.script);
        // LastMsg outlives a case. Two withdraw-ad cases or two crit cases share a sender, and
        // without clearing, a case that showed no toast would be judged by an older text.
        Framework::UI::FloatMessage::LastMsg.clear();
        c.send();
        Idle();
        // The toast is read only after another 5.5 s of frame time, so one that is raised late
        // still counts, and a later toast would replace the expected one.
        Frame(5.5f);
        EXPECT_EQ(Framework::UI::FloatMessage::LastMsg, c.toast);
        // Several cases use the same path, so the script is removed before the next one sets its
        // own.
        server->ClearScripts();
    }
}

}  // namespace
}  // namespace Pellimorne::AppComponent::Testing
