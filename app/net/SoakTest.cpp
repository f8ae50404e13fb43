// Ten thousand requests of mixed families against the devserver, with dropped connections and
// malformed bodies scripted through its control interface: every request ends in exactly one
// outcome, nothing crashes, and the heap does not grow.

#include <malloc.h>
#include <chrono>
#include <iostream>

#include <httplib.h>

#include "app/net/FamiliesTestSupport.h"

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's count of live heap bytes (its allocator serves every malloc).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace Pellimorne::AppComponent::Testing {
namespace {

using PT = HTTPNetMgr::ProductType;

// Bytes of heap in use now (the client's and the in-process devserver's together).
size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// One lane sends one family again each time its last send has ended. The lanes' families are
// none that another family sends as a follow-up, so no lane's send is superseded by another's.
struct Lane {
    const char* name;
    std::function<void(HTTPNetMgr&, Action, Action)> send;
    bool waiting = false;
    int sent = 0, succeeded = 0, failed = 0;
};

TEST_F(FamiliesTest, SoakOfTenThousandMixedRequests) {
    LogIn();
    // 10% of the answers dropped, 5% malformed, for every family, over the control interface.
    {
        httplib::Client control("127.0.0.1", server->Port());
        auto res = control.Post("/__control/script/*", R"({"drop_rate":0.1,"malformed_rate":0.05})",
                                "application/json");
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200) << res->body;
    }
    store->SetRewardAdStartTimeStamp(std::to_string(Engine::WallClock::UtcNowMilliseconds()));
    std::vector<Lane> lanes = {
        {"TaskDailyLogin", [](auto& n, auto s, auto f) { n.SendTaskDailyLoginRequest(s, f); }},
        {"Task_DailyPick", [](auto& n, auto s, auto f) { n.SendTask_DailyPickRequest(s, f); }},
        {"TaskInspire_Times",
         [](auto& n, auto s, auto f) { n.SendTaskInspire_TimesRequest(s, f); }},
        {"TaskEveryDay1stAboard",
         [](auto& n, auto s, auto f) { n.SendTaskEveryDay1stAboardRequest(s, f); }},
        {"Task_WithDrawAD", [](auto& n, auto s, auto f) { n.SendTask_WithDrawADRequest(s, f); }},
        {"TaskLucky_crit", [](auto& n, auto s, auto f) { n.SendTaskLucky_critRequest(s, f); }},
        {"CouponWithdrawProducts",
         [](auto& n, auto s, auto f) { n.SendCouponWithdrawProductsRequest(s, f, PT::wechat); }},
        {"WithdrawProductAlipay",
         [](auto& n, auto s, auto f) { n.SendWithdrawProductAlipayRequest(s, f, PT::alipay); }},
        {"InviteContributionDegrees",
         [](auto& n, auto s, auto f) { n.SendInviteContributionDegreesRequest(s, f); }},
        {"UserInviteFriends",
         [](auto& n, auto s, auto f) { n.SendUserInviteFriendsRequest(s, f); }},
        {"Task_UserFriendDividend",
         [](auto& n, auto s, auto f) { n.SendTask_UserFriendDividendRequest(s, f); }},
        {"WithdrawAccountInfo",
         [](auto& n, auto s, auto f) { n.SendWithdrawAccountInfoRequest(s, f); }},
        {"SavingBox", [](auto& n, auto s, auto f) { n.SendSavingBoxRequest(s, f); }},
        {"GameStartLevelFourInOne",
         [](auto& n, auto s, auto f) { n.SendGameStartLevelFourInOneRequest(s, f); }},
        {"GameEndLevelFourInOne",
         [](auto& n, auto s, auto f) { n.SendGameEndLevelFourInOneRequest(s, f); }},
        {"TaskLevel4in1AdReward",
         [](auto& n, auto s, auto f) { n.SendTaskLevel4in1AdRewardRequest(s, f); }},
        {"WithdrawOrder", [](auto& n, auto s, auto f) { n.SendWithdrawOrderRequest(101, s, f); }},
        {"PromotionAppsList",
         [](auto& n, auto s, auto f) { n.SendPromotionAppsListRequest(s, f); }},
        {"AuthUserBlack", [](auto& n, auto s, auto f) { n.SendAuthUserBlackRequest(s, f); }},
        {"GameRank",
         [](auto& n, auto s, auto f) {
             n.UploadBestGameRank(n._startGameTime, 60, HTTPNetMgr::RankType::time, s, f);
         }},
        {"ContributionDegreeWithdraw",
         [](auto& n, auto s, auto f) { n.SendContributionDegreeWithdrawRequest(s, f); }},
        {"Task_UserFriendDividendGetMoney",
         [](auto& n, auto s, auto f) { n.SendTask_UserFriendDividendGetMoneyRequest(s, f); }},
        {"UserInvite",
         [](auto& n, auto s, auto f) {
             n.SendUserInviteRequest("NOPE", s, [f](const std::string&) { f(); });
         }},
        {"WordCheck", [](auto& n, auto s, auto f) { n.SendWordCheckRequest("你好", s, f); }},
        {"VersionCheck", [](auto& n, auto s, auto f) { n.SendVersionCheckRequest(s, f); }},
    };
    net->SetRequestObserver(nullptr);  // the soak keeps no record of the wire
    net->SetResultObserver(nullptr);
    constexpr int kTotal = 10000, kWarm = 1000;
    int sent = 0, doubled = 0;
    size_t heapWarm = 0;
    auto began = std::chrono::steady_clock::now();
    for (int iteration = 0; iteration < 2000000; ++iteration) {
        int busy = 0;
        for (Lane& lane : lanes) {
            if (lane.waiting) {
                ++busy;
                continue;
            }
            if (sent >= kTotal) continue;
            lane.waiting = true;
            ++lane.sent;
            ++sent;
            ++busy;
            // Each callback ends the lane's send; a second outcome of one send is counted.
            auto done = std::make_shared<bool>(false);
            Lane* l = &lane;
            auto end = [l, done, &doubled](bool ok) {
                if (*done) ++doubled;
                *done = true;
                ++(ok ? l->succeeded : l->failed);
                l->waiting = false;
            };
            lane.send(
                *net, [end] { end(true); }, [end] { end(false); });
            if (sent == kWarm) heapWarm = HeapInUse();
        }
        if (busy == 0) break;
        Engine::WebRequest::WaitForActivity(1);
        Frame(0.05f);
    }
    Idle();
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    size_t heapEnd = HeapInUse();

    int succeeded = 0, failed = 0;
    for (const Lane& lane : lanes) {
        EXPECT_FALSE(lane.waiting) << lane.name;
        EXPECT_EQ(lane.succeeded + lane.failed, lane.sent) << lane.name;
        succeeded += lane.succeeded;
        failed += lane.failed;
    }
    EXPECT_EQ(sent, kTotal);
    EXPECT_EQ(succeeded + failed, kTotal) << "every request accounted for";
    EXPECT_EQ(doubled, 0) << "no send ended twice";
    auto stats = server->StatsJson()["*"];
    double growthMb = (double(heapEnd) - double(heapWarm)) / (1024.0 * 1024.0);
    std::cout << "soak: " << kTotal << " requests in " << seconds << " s; " << succeeded
              << " succeeded, " << failed << " failed; server: " << stats.dump() << "; heap after "
              << kWarm << " requests " << heapWarm / 1024 << " KiB, at the end " << heapEnd / 1024
              << " KiB, growth " << growthMb << " MiB\n";
    RecordProperty("seconds", std::to_string(seconds));
    RecordProperty("heap_growth_mib", std::to_string(growthMb));
    EXPECT_LT(growthMb, 5.0);
    // The scripted faults happened, and each ended as a failure.
    EXPECT_GT(stats.value("dropped", 0), kTotal / 20);
    EXPECT_GT(stats.value("malformed", 0), kTotal / 50);
    EXPECT_GE(failed, kTotal / 10);
    // The time is reported, not judged: a loaded machine takes longer, and a hang meets the
    // test runner's time-out.
}

}  // namespace
}  // namespace Pellimorne::AppComponent::Testing
