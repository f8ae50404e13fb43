// The play-start, play-end and rank families against the devserver over loopback.

#include <nlohmann/json.hpp>

#include "app/net/FamiliesTestSupport.h"
#include "app/net/HTTPMsgEvents.h"
#include "framework/data/Encrypt.h"

namespace Pellimorne::AppComponent::Testing {
namespace {

using namespace App;
using nlohmann::json;

// The rows run in order and depend on each other: a start stores the task whose id the following
// end sends, and the second level start is needed for the count that changes how the level end is
// sent. Each row gives the family, the call, the path, the expected query, the result event, the
// expected callback and a check on the store. A "*" stands for a task id that is known only once
// the server has answered.
TEST_F(FamiliesTest, EveryPlayAndRankFamily) {
    LogIn();
    // Fixed sums take the place of real touches, so the end requests have input to build their
    // proofs from. Only two of the tap sums are set and the others keep their defaults.
    net->SetTouchSumsProvider([] {
        HTTPNetMgr::TouchSums sums;
        sums.tap[0] = 812.5f;
        sums.tap[1] = 1304.25f;
        return sums;
    });
    // Sets _startGameTime, which the GameRank row passes to its upload, so it has to run before
    // the table does.
    net->GameRankStartGame();
    // Builds the whole body expected of a play start, which carries nothing but its task key.
    auto start = [](const char* key) { return json{{"task_key", key}}.dump(); };
    std::vector<Row> rows = {
        {"GameStartLevelFourInOne",
         [](auto& n, auto s, auto f) { n.SendGameStartLevelFourInOneRequest(s, f); },
         true,
         "auth/game/play/start",
         {},
         HTTPMsgReceive_GameStartLevelFourInOneEventArgs::EventId(),
         "success",
         [](NetData& s) { return !s.GameStartLevelID().empty(); }},
        // The first level packet ends through the level pass, with its id in body and query.
        {"GameEndLevelPassPacket",
         [](auto& n, auto s, auto f) { n.SendGameEndLevelPassPacketRequest(s, f); },
         true,
         "auth/game/play/end",
         {{"task_id", "*"}},
         HTTPMsgReceive_GameEndLevelPassPacketEventArgs::EventId(),
         "success",
         [](NetData& s) { return bool(s.MsgReceive_GameEndLevelPassPacket); }},
        {"GameStartLevelFourInOne",
         [](auto& n, auto s, auto f) { n.SendGameStartLevelFourInOneRequest(s, f); },
         true,
         "auth/game/play/start",
         {},
         HTTPMsgReceive_GameStartLevelFourInOneEventArgs::EventId(),
         "success",
         [](NetData& s) { return s.TotalLevelNum() > 0; }},
        {"GameEndLevelFourInOne",
         [](auto& n, auto s, auto f) { n.SendGameEndLevelFourInOneRequest(s, f); },
         true,
         "auth/game/play/end",
         {},
         HTTPMsgReceive_GameEndLevelFourInOneEventArgs::EventId(),
         "success",
         [](NetData& s) { return bool(s.MsgReceive_GameEndLevelFourInOne); }},
        {"GameStartLuckPacket",
         [](auto& n, auto s, auto f) { n.SendGameStartLuckPacketRequest(s, f); },
         true,
         "auth/game/play/start",
         {},
         HTTPMsgReceive_GameStartLuckPacketEventArgs::EventId(),
         "success",
         [](NetData& s) { return s.HasLuckPacket(); }},
        {"GameEndLuckPacket",
         [](auto& n, auto s, auto f) { n.SendGameEndLuckPacketRequest(s, f); },
         true,
         "auth/game/play/end",
         {{"task_id", "*"}},
         HTTPMsgReceive_GameEndLuckPacketEventArgs::EventId(),
         "success",
         [](NetData& s) { return bool(s.MsgReceive_GameEndLuckPacket); }},
        {"GameStartRandomPacket",
         [](auto& n, auto s, auto f) { n.SendGameStartRandomPacketRequest(s, f); },
         true,
         "auth/game/play/start",
         {},
         HTTPMsgReceive_GameStartRandomPacketEventArgs::EventId(),
         "success",
         [](NetData& s) { return s.HasRandomPacket(); }},
        {"GameEndRandomPacket",
         [](auto& n, auto s, auto f) { n.SendGameEndRandomPacketRequest(s, f); },
         true,
         "auth/game/play/end",
         {{"task_id", "*"}},
         HTTPMsgReceive_GameEndRandomPacketEventArgs::EventId(),
         "success",
         [](NetData& s) { return bool(s.MsgReceive_GameEndRandomPacket); }},
        {"GameRank",
         [](auto& n, auto s, auto f) {
             n.UploadBestGameRank(n._startGameTime, 60, HTTPNetMgr::RankType::time, s, f);
         },
         true,
         "auth/game/rank/v1",
         {},
         HTTPMsgReceive_GameRankEventArgs::EventId(),
         "success",
         [](NetData& s) { return bool(s.MsgReceive_GameRank); }},
        {"GameRankUser",
         [](auto& n, auto s, auto f) { n.SendGameRankUserRequest(s, f); },
         false,
         "auth/game/rank/user",
         {{"language", "cn"}},
         HTTPMsgReceive_GameRankUserEventArgs::EventId(),
         "success",
         [](NetData& s) { return bool(s.MsgReceive_GameRankUser); }},
        {"GameRankUser",
         [](auto& n, auto s, auto f) { n.SendGameRankUserEnglishRequest(s, f); },
         false,
         "auth/game/rank/user",
         {{"language", "en"}},
         HTTPMsgReceive_GameRankUserEventArgs::EventId(),
         "success",
         nullptr},
    };
    CheckRows(*this, rows);
    // The bodies as they left.
    auto body = [&](const char* family) { return json::parse(*Sent(family).at(0).body); };
    // Compared as text, so an extra key or a space would fail here, unlike the parsed checks
    // below.
    EXPECT_EQ(*Sent("GameStartLuckPacket").at(0).body, start("a_lucky_red_packet"));
    json pass = body("GameEndLevelPassPacket");
    EXPECT_EQ(pass["task_key"], "a_level_reward");
    EXPECT_EQ(pass["task_id"], Sent("GameEndLevelPassPacket")[0].query["task_id"]);
    // The second start raised the level count above 0. From then on the level end sends an empty
    // task_id in the body and leaves the key out of the query altogether, unlike the level pass,
    // which sends the same id in both.
    EXPECT_EQ(body("GameEndLevelFourInOne")["task_id"], "") << "a count above 0";
    EXPECT_FALSE(Sent("GameEndLevelFourInOne")[0].query.count("task_id"));
    EXPECT_EQ(body("GameEndLuckPacket")["task_id"], "") << "the luck id goes in the query only";
    EXPECT_EQ(body("GameEndRandomPacket")["task_id"],
              Sent("GameEndRandomPacket")[0].query["task_id"]);
    // The rank upload went on to the rank query without callbacks.
    EXPECT_EQ(Sent("GameRankUser").size(), 3u);
    // The list may be absent and needs two entries before the second can be read, so the ASSERT
    // has to stop the test before the index is used.
    const auto& ranks = store->MsgReceive_GameRankUser->data->rank_list;
    ASSERT_TRUE(ranks && ranks->size() >= 2);
    EXPECT_EQ(store->CurrentLevel(), (*ranks)[1].score) << "the level rank of the answer";
}

// The proof texts: "x;y;z" of the sums plus the kind's offset in the float's default text,
// enciphered under the body key. The ciphers were worked out with the openssl tool from the
// settings' key and offsets, apart from the client's own cipher.
TEST_F(FamiliesTest, PlayEndProofsMatchAKnownAnswer) {
    // Each kind has three offsets, one for each sum. The cases with zero sums show them bare:
    // 137.25, -42.5 and 8.125 for the level, 61.5, 19.75 and -3.25 for the luck packet.
    const float* level = net->TouchOffset(0);
    const float* luck = net->TouchOffset(1);
    // The first case adds up as 10 + 137.25 = 147.25, 20.5 - 42.5 = -22 and 0 + 8.125. The last
    // two cases cover the limits of seven digits: 123456.7 + 137.25 is 123593.95 and is written
    // 123594, while 9999999 + 137.25 passes ten million and turns to the exponent form
    // 1.000014E+07. A sum that cancels its offset is written as a plain 0.
    struct Case {
        float sum[3];
        const float* offset;
        std::string text;
        std::string cipher;  // empty: only the text is checked
    } cases[] = {
        {{10, 20.5f, 0},
         level,
         "147.25;-22;8.125",
         "MTNCMjg5MTc4MTNERjZGODI2M0ZDQTIxQ0FDMDE2QUNFQjhGMTk4RjVDNDg1RUJC"},
        {{0, 0, 0},
         level,
         "137.25;-42.5;8.125",
         "N0MxODFDMDg0OTMyREYwNTY5MDkwQjhDNjA2MTY1QjMxODkyM0JEQjlEOTA5QjVB"},
        {{0, 0, 0},
         luck,
         "61.5;19.75;-3.25",
         "REJDQzI2QTI0MUQ3QzdBRUIyMTlBRUIxOTJERDU5QjAxNTFBNTNDRDg1MUEyQ0FD"},
        // Seven significant digits, not the float's shortest round trip (137.350006).
        {{0.1f, 0, 0},
         level,
         "137.35;-42.5;8.125",
         "OEI3NzdFNEM3RDhBNkM5MEFEM0Y1OUI4NjMwOUY5QjhGQ0QxQjI4QUEyM0UxQTk5"},
        {{123456.7f, -0.25f, -8.125f}, level, "123594;-42.75;0", ""},
        {{9999999, 0, 0}, level, "1.000014E+07;-42.5;8.125", ""},
    };
    std::string key = *Framework::ClientSecrets::Get("postBodyKey");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto proof = net->TouchProof(c.sum, c.offset);
        ASSERT_TRUE(proof);
        // Deciphering alone would also pass if both directions shared the same mistake, which is
        // why the known ciphers are compared as well. The "?" turns a proof that cannot be
        // deciphered into an ordinary mismatch instead of reading an empty optional.
        EXPECT_EQ(Framework::Encrypt::DESDeCode(*proof, key).value_or("?"), c.text);
        if (!c.cipher.empty()) {
            EXPECT_EQ(*proof, c.cipher);
        }
    }
}

TEST_F(FamiliesTest, PlayEndBodyKeysAndTheServersCheckOfTheProofs) {
    LogIn();
    // The level pass takes its task id from the answer to this start, so the start has to be
    // answered before the end is sent.
    net->SendGameStartLevelFourInOneRequest(nullptr, nullptr);
    Idle();
    // Puts the level's start 45 seconds in the past. The play time is counted in milliseconds from
    // this stamp to the moment of sending, so it must come to at least 45000, and a little more is
    // expected.
    int64_t started = Engine::WallClock::UtcNowMilliseconds() - 45000;
    store->SetLevelStartTimeStamp(std::to_string(started));
    int64_t goldBefore = Gold();
    auto calls =
        Outcome([&](Action ok, Action fail) { net->SendGameEndLevelPassPacketRequest(ok, fail); });
    // The list must hold exactly one entry, so a missing callback, a doubled one and a failure
    // after the success are all caught.
    EXPECT_EQ(calls, std::vector<std::string>{"success"});
    std::string text = *Sent("GameEndLevelPassPacket").at(0).body;
    // Compact, in key order.
    EXPECT_EQ(text.rfind("{\"play_time\":\"", 0), 0u) << text;
    json body = json::parse(text);
    // The parser keeps object keys sorted, so this list proves which keys are present but not the
    // order they were sent in. The prefix check on the raw text covers the order, as far as the
    // first key.
    std::vector<std::string> keys;
    for (auto it = body.begin(); it != body.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"play_time", "task_id", "task_key", "touch_gyroscope",
                                              "touch_screen"}));
    EXPECT_EQ(text.find(' '), std::string::npos);
    // play_time travels as a text, hence the conversion from a string.
    int64_t playTime = std::stoll(body["play_time"].get<std::string>());
    EXPECT_GE(playTime, 45000);
    EXPECT_GE(Gold(), goldBefore);

    // A body whose proof does not decipher: the server refuses it, and nothing shows success.
    net->SendGameStartLuckPacketRequest(nullptr, nullptr);
    Idle();
    // Adding the offset to a NaN still gives a NaN, so the first part of the proof can never
    // become a number. The new provider replaces the one that was set before.
    net->SetTouchSumsProvider([] {
        HTTPNetMgr::TouchSums sums;
        sums.tap[0] = std::numeric_limits<float>::quiet_NaN();
        return sums;
    });
    fired.clear();
    calls = Outcome([&](Action ok, Action fail) { net->SendGameEndLuckPacketRequest(ok, fail); });
    EXPECT_EQ(calls, std::vector<std::string>{"fail"});
    // A refused end still raises its result event once, marked as failed, and leaves no record in
    // the store, so readers cannot take the refusal for a finished packet.
    ASSERT_EQ(Events(HTTPMsgReceive_GameEndLuckPacketEventArgs::EventId()).size(), 1u);
    EXPECT_FALSE(Events(HTTPMsgReceive_GameEndLuckPacketEventArgs::EventId())[0].success);
    EXPECT_FALSE(store->MsgReceive_GameEndLuckPacket);
}

// A start answered without its task: the success event, then a failure event with Custom1;
// the caller still hears success; the luck packet's answer is dropped, the level packet's kept.
TEST_F(FamiliesTest, APlayStartWithoutItsTask) {
    LogIn();
    Blokora::DevServer::Script noTask;
    // The answer has the limits and the count but no user_task_info. Both kinds of start share one
    // path, so this script serves both cases below.
    noTask.data = json{{"finish_times", 2}, {"daily_limit", false}, {"total_limit", false}};
    server->SetScript("auth/game/play/start", noTask);
    // kept says what the store must hold afterwards. For the level, the count of 2 can still be
    // read from the stored answer. For the luck packet, the record is gone and its task id reads
    // empty.
    struct Case {
        const char* name;
        std::function<void(Action, Action)> send;
        int32_t event;
        std::function<bool()> kept;
    } cases[] = {
        {"level", [&](Action s, Action f) { net->SendGameStartLevelFourInOneRequest(s, f); },
         HTTPMsgReceive_GameStartLevelFourInOneEventArgs::EventId(),
         [&] { return store->TotalLevelNum() == 2; }},
        {"luck", [&](Action s, Action f) { net->SendGameStartLuckPacketRequest(s, f); },
         HTTPMsgReceive_GameStartLuckPacketEventArgs::EventId(),
         [&] {
             return !store->MsgReceive_GameStartLuckPacket && store->LuckPacketTaskId().empty();
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both logs are emptied for each case, since the checks count exact numbers of events and
        // expect no user info request at all.
        fired.clear();
        wires.clear();
        EXPECT_EQ(Outcome(c.send), std::vector<std::string>{"success"});
        auto events = Events(c.event);
        ASSERT_EQ(events.size(), 2u);
        EXPECT_TRUE(events[0].success);
        EXPECT_FALSE(events[1].success);
        EXPECT_EQ(events[1].state, State::Custom1);
        EXPECT_TRUE(c.kept());
        // Half a second of frame time gives a delayed refresh the chance to be sent, so that
        // finding none means more than that it was not yet due.
        Frame(0.5f);
        EXPECT_TRUE(Sent("UserInfo").empty()) << "no refresh without a task";
    }
    // A success without data at all is handled the same way, without a crash.
    Blokora::DevServer::Script noData;
    // Here data is null as a whole, so code that looks for the task must check data itself before
    // reaching into it.
    noData.data = nullptr;
    server->SetScript("auth/game/play/start", noData);
    fired.clear();
    EXPECT_EQ(Outcome([&](Action s, Action f) { net->SendGameStartLuckPacketRequest(s, f); }),
              std::vector<std::string>{"success"});
    ASSERT_EQ(Events(HTTPMsgReceive_GameStartLuckPacketEventArgs::EventId()).size(), 2u);
}

TEST_F(FamiliesTest, RankUploadBodies) {
    LogIn();
    net->GameRankStartGame();
    // Read right after the start and kept, to be compared with the start_time in the upload's
    // body.
    int64_t start = net->_startGameTime;
    EXPECT_EQ(start, HTTPNetMgr::GetCurrentTime()) << "local seconds";
    // Both uploads are sent with no wait between them, so the second replaces the first as the
    // family's latest send while the first is still unanswered.
    net->GameRankUploadPlayTime(60);
    net->GameRankUploadGrandLevel(1);
    Idle();
    auto uploads = Sent("GameRank");
    // Being replaced does not stop the first request from leaving: both bodies are recorded in the
    // order of the calls, the play time first.
    ASSERT_EQ(uploads.size(), 2u);
    json time = json::parse(*uploads[0].body), grand = json::parse(*uploads[1].body);
    EXPECT_EQ(time["rank_type"], "time");
    EXPECT_EQ(time["score"], 60);
    EXPECT_EQ(time["time_type"], "day;week;month;total");
    EXPECT_EQ(time["start_time"], start);
    EXPECT_EQ(grand["rank_type"], "grand_level");
    EXPECT_EQ(grand["score"], 1);
    // The grand level upload sets no time_type, and the key is still sent, with null as its value.
    EXPECT_TRUE(grand["time_type"].is_null());
    // The second upload left before the first was answered, so only its answer counts (one
    // outcome per family's latest send); it goes on to the rank query, whose answer refreshes
    // the user views once.
    EXPECT_EQ(Sent("GameRankUser").size(), 1u);
    EXPECT_EQ(Events(RefreshUseInfoDataEventArgs::EventId()).size(), 1u);

    // A rank answer with a single rank: stored, no unlock, still the refresh.
    Blokora::DevServer::Script one;
    // The list holds a single object with rank 1 and score 9. The level is read from the second
    // entry, so it must come out as 0 and not as 9.
    one.data = json{{"user_name", "x"}, {"rank_list", json::array({{{"rank", 1}, {"score", 9}}})}};
    server->SetScript("auth/game/rank/user", one);
    // Drops the refresh event counted above, so that the count below belongs to this answer alone.
    fired.clear();
    EXPECT_EQ(Outcome([&](Action s, Action f) { net->SendGameRankUserRequest(s, f); }),
              std::vector<std::string>{"success"});
    EXPECT_EQ(store->CurrentLevel(), 0);
    EXPECT_EQ(Events(RefreshUseInfoDataEventArgs::EventId()).size(), 1u);
}

}  // namespace
}  // namespace Pellimorne::AppComponent::Testing
