// A whole session as a person plays it: a first start on an empty data folder, the visitor login,
// three levels won with their reward pockets, a withdrawal bound and ordered, and a later start
// that shows the same balances. At every checkpoint the client shows what the server holds.
#include "tests/e2e/CashFixture.h"

namespace Pellimorne::E2e {
namespace {

TEST_F(CashE2eTest, AWholeSessionThenARestartShowTheServersBalances) {
    Json session = RunToEnd("session");
    ASSERT_TRUE(session.value("reachedPlay", false)) << session.dump(2);
    EXPECT_EQ(session.value("wechatMarked", 0), 200);
    EXPECT_EQ(session.value("granted", 0), 200);
    EXPECT_TRUE(session.value("guideSkipped", false));
    EXPECT_TRUE(session.value("agreed", false));
    ExpectShownEqualsServer(session);

    // The visitor login made the device; the agreement accepted is kept for later starts.
    const Json device = Device(session);
    ASSERT_TRUE(device.is_object()) << session.dump(2);
    EXPECT_FALSE(device.value("open_uid", "").empty());
    OpenStoredRecords(m_dir + "/data");
    const Json core = Json::parse(
        Framework::FileBasedPrefs::GetString("Pellimorne.App.CoreData", "{}"), nullptr, false);
    EXPECT_EQ(core.value("_isPrivacyAgree", false), true) << core.dump();

    // Three levels, each with its level pocket opened, paid and closed; the next level ran.
    ASSERT_EQ(session["levels"].size(), 3u) << session.dump(2);
    int64_t gold = CheckpointOf(session, "start")["serverGold"];
    EXPECT_EQ(gold, kCashGrantGold);
    for (size_t i = 0; i < 3; ++i) {
        const Json& level = session["levels"][i];
        SCOPED_TRACE(level.dump());
        EXPECT_TRUE(level["won"]);
        ASSERT_TRUE(level["pocketOpened"]);
        EXPECT_TRUE(level["pocket"]["closedPacket"]);
        EXPECT_TRUE(level["pocket"]["paid"]);
        // The server pays 300 gold for the level packet: 30 coupons shown.
        EXPECT_EQ(level["pocket"]["paidCoupons"], "30");
        EXPECT_TRUE(level["nextLevelRunning"]);
        const int64_t now = level["checkpoint"]["serverGold"];
        EXPECT_GT(now, gold) << "the level paid nothing";
        gold = now;
    }
    // Only the first packet is paid without a video: two verifications for three levels, plus
    // one per luck pocket opened on the way.
    size_t luck = 0;
    for (const Json& level : session["levels"])
        luck += level.value("luckPockets", Json::array()).size();
    EXPECT_EQ(server->RequestCount("auth/ad/inspire/verify"), int(2 + luck));

    // The withdrawal: the ID card bound through its window, the order sent.
    const Json& w = session["withdrawal"];
    ASSERT_TRUE(w.is_object()) << session.dump(2);
    EXPECT_FALSE(w["bindWeChatOpened"]) << "the server had the WeChat account bound";
    EXPECT_TRUE(w["bound"]);
    EXPECT_TRUE(w["boundToast"]);
    EXPECT_TRUE(w["successOpened"]);
    EXPECT_TRUE(w["orderedToast"]);
    EXPECT_EQ(w["successCash"], "￥0.3");
    EXPECT_TRUE(w["closed"]);
    const Json window = CheckpointOf(session, "withdrawal window");
    const Json ordered = CheckpointOf(session, "ordered");
    EXPECT_EQ(window["serverGold"].get<int64_t>() - ordered["serverGold"].get<int64_t>(),
              kCashGrantGold);
    const Json after = Device(session);
    ASSERT_TRUE(after["orders"].is_array());
    ASSERT_EQ(after["orders"].size(), 1u);
    EXPECT_EQ(after["orders"][0]["product_id"], 101);
    EXPECT_TRUE(after.contains("real_name")) << after.dump(2);

    // A refused answer left the shown balance as it was.
    EXPECT_EQ(CheckpointOf(session, "after a bad answer")["mainMoney"],
              CheckpointOf(session, "ordered")["mainMoney"]);

    // A later start on the same data folder: the same identity and the same balances, and no
    // claim of any kind sent again.
    const int verifies = server->RequestCount("auth/ad/inspire/verify");
    const int orders = server->RequestCount("auth/withdraw/order");
    const int bindings = server->RequestCount("auth/withdraw/account/bind/id_card");
    Json restart = RunToEnd("restart");
    ExpectShownEqualsServer(restart);
    EXPECT_TRUE(restart.value("startTipOpened", false)) << "the fourth level resumes";
    EXPECT_EQ(restart["deviceId"], session["deviceId"]);
    const Json shown = CheckpointOf(restart, "restart");
    EXPECT_EQ(shown["serverGold"], CheckpointOf(session, "end")["serverGold"]);
    EXPECT_EQ(shown["mainMoney"], CheckpointOf(session, "end")["mainMoney"]);
    EXPECT_EQ(server->RequestCount("auth/ad/inspire/verify"), verifies);
    EXPECT_EQ(server->RequestCount("auth/withdraw/order"), orders);
    EXPECT_EQ(server->RequestCount("auth/withdraw/account/bind/id_card"), bindings);
    EXPECT_EQ(server->RequestCount("login/visitor"), 2);
}

}  // namespace
}  // namespace Pellimorne::E2e
