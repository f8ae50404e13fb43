// Money is never given twice or lost: a double tap on a claim, a video that answers its reward
// twice, a kill between the server's answer and the save, and an answer that comes after its
// window closed each end with the server's balance shown and no claim sent twice.
#include "tests/e2e/CashFixture.h"

namespace Pellimorne::E2e {
namespace {

// The claims a level's checkpoint saw since the one before: play ends and verifications.
struct Claims {
    int playEnds = 0;
    int verifies = 0;
};
Claims Since(const nlohmann::json& before, const nlohmann::json& after) {
    return {after["playEndRequests"].get<int>() - before["playEndRequests"].get<int>(),
            after["verifyRequests"].get<int>() - before["verifyRequests"].get<int>()};
}
int LuckPockets(const nlohmann::json& level) {
    int opened = 0;
    for (const auto& p : level.value("luckPockets", nlohmann::json::array()))
        opened += p.value("closedPacket", false) ? 1 : 0;
    return opened;
}

// Each level's pocket: one play end, and one verification when it needs a video (the luck
// pockets opened on the way have theirs); the server refused no claim as a repeat.
void ExpectOneClaimPerPocket(const nlohmann::json& report, const Blokora::DevServer::Server& s) {
    ASSERT_EQ(report["levels"].size(), 2u) << report.dump(2);
    nlohmann::json previous = report["checkpoints"][0];
    for (size_t i = 0; i < 2; ++i) {
        const auto& level = report["levels"][i];
        SCOPED_TRACE(level.dump());
        EXPECT_TRUE(level["pocket"]["paid"]);
        EXPECT_EQ(level["pocket"]["paidCoupons"], "30");
        const Claims c = Since(previous, level["checkpoint"]);
        EXPECT_EQ(c.playEnds, 1 + LuckPockets(level));
        EXPECT_EQ(c.verifies, (i == 0 ? 0 : 1) + LuckPockets(level));
        previous = level["checkpoint"];
    }
    EXPECT_EQ(s.Stats("auth/ad/inspire/verify").refused, 0);
    EXPECT_EQ(s.Stats("auth/game/play/end").refused, 0);
}

TEST_F(CashE2eTest, ADoubleTapOnAClaimSendsOneClaim) {
    Json report = RunToEnd("doubletap");
    // The second pocket's second tap came while its first claim was still on its way.
    EXPECT_EQ(report.value("heldPlayEnds", Json()), 1) << report.dump(2);
    EXPECT_EQ(report["levels"][1]["pocket"].value("tapped", 0), 2);
    ExpectShownEqualsServer(report);
    ExpectOneClaimPerPocket(report, *server);
}

TEST_F(CashE2eTest, AVideoThatAnswersItsRewardTwiceIsVerifiedAndPaidOnce) {
    Json report = RunToEnd("adtwice");
    ASSERT_TRUE(report.contains("secondReward")) << "the second answer was never sent";
    ExpectShownEqualsServer(report);
    ExpectOneClaimPerPocket(report, *server);
}

TEST_F(CashE2eTest, AKillBetweenTheServersAnswerAndTheSaveLosesNothingAndClaimsNothingAgain) {
    Start killed = Run("kill");
    ASSERT_TRUE(killed.killed) << killed.report.dump(2) << "\n" << Tail(killed.log);
    ASSERT_TRUE(killed.report.value("killArmed", false));
    const Json paid = Device(killed.report);
    ASSERT_TRUE(paid.is_object());
    const int verifies = server->RequestCount("auth/ad/inspire/verify");
    const int playEnds = server->RequestCount("auth/game/play/end");
    EXPECT_EQ(server->Stats("auth/ad/inspire/verify").ok, verifies) << "the claim was paid";

    Json restart = RunToEnd("restart");
    ExpectShownEqualsServer(restart);
    const Json shown = CheckpointOf(restart, "restart");
    EXPECT_EQ(shown["serverGold"], paid["gold_balance"]) << "the restart changed the balance";
    EXPECT_EQ(server->RequestCount("auth/ad/inspire/verify"), verifies);
    EXPECT_EQ(server->RequestCount("auth/game/play/end"), playEnds);
    EXPECT_EQ(server->Stats("auth/ad/inspire/verify").refused, 0);
}

TEST_F(CashE2eTest, AnAnswerAfterItsWindowClosedShowsTheServersBalanceAndOpensNothing) {
    Json report = RunToEnd("late");
    ExpectShownEqualsServer(report);
    const Json& late = report["late"];
    ASSERT_TRUE(late.is_object()) << report.dump(2);
    EXPECT_TRUE(late["verifySent"]);
    EXPECT_TRUE(late["heldOnServer"]);
    EXPECT_TRUE(late["closedBeforeAnswer"]) << "the window closed while the answer was held";
    EXPECT_TRUE(late["nextLevelRunning"]);
    EXPECT_TRUE(late["answered"]);
    EXPECT_EQ(late["windowsAfterAnswer"], Json::array()) << "a window opened for a stale answer";
    EXPECT_TRUE(late["levelRunning"]);
    // The server paid the claim once, and the balance shown includes it.
    EXPECT_EQ(server->Stats("auth/ad/inspire/verify").refused, 0);
    const Json before = report["levels"][0]["checkpoint"];
    EXPECT_GT(late["checkpoint"]["serverGold"].get<int64_t>(), before["serverGold"].get<int64_t>());
}

}  // namespace
}  // namespace Pellimorne::E2e
