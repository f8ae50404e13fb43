// Play start and play end of the red packets, the rank upload and the rank query.

#include "app/net/HTTPNetMgrSend.h"
#include "app/shell/DataNodeComponent.h"
#include "engine/WallClock.h"
#include "framework/core/Log.h"
#include "framework/core/UtilityNumber.h"
#include "framework/core/VariableWrappers.h"
#include "framework/data/ClientSecrets.h"
#include "framework/data/Encrypt.h"

namespace Pellimorne::AppComponent {

using namespace App;  // the result events
using R = HTTPNetMgr::HTTPMsgStateType;

namespace {

// The three start families share one path and the end families another, so the task_key in the
// body tells their requests apart. The name goes into the error log when an answer does not map.
// The flag is true for the families here that send a body and false for kGameRankUser, which sends
// none.
const HTTPNetMgr::Family kGameStartLevelFourInOne{"GameStartLevelFourInOne", true,
                                                  "auth/game/play/start"};
const HTTPNetMgr::Family kGameStartLuckPacket{"GameStartLuckPacket", true, "auth/game/play/start"};
const HTTPNetMgr::Family kGameStartRandomPacket{"GameStartRandomPacket", true,
                                                "auth/game/play/start"};
const HTTPNetMgr::Family kGameEndLevelFourInOne{"GameEndLevelFourInOne", true,
                                                "auth/game/play/end"};
// Shares its path with kGameEndLevelFourInOne, and by default its task_key too. The two differ in
// the task id they send, in the slot that stores the answer and in the event fired.
const HTTPNetMgr::Family kGameEndLevelPassPacket{"GameEndLevelPassPacket", true,
                                                 "auth/game/play/end"};
const HTTPNetMgr::Family kGameEndLuckPacket{"GameEndLuckPacket", true, "auth/game/play/end"};
const HTTPNetMgr::Family kGameEndRandomPacket{"GameEndRandomPacket", true, "auth/game/play/end"};
const HTTPNetMgr::Family kGameRank{"GameRank", true, "auth/game/rank/v1"};
const HTTPNetMgr::Family kGameRankUser{"GameRankUser", false, "auth/game/rank/user"};

// The values index m_touchOffsets, so they must keep the order in which LoadTouchSettings reads
// its offset names: level, luck, bubble.
enum Kind { kLevel = 0, kLuck = 1, kBubble = 2 };

// The default text of a 32-bit float: up to seven significant digits, "." as decimal point,
// and 0 (negative zero too) as "0".
std::string FloatText(float v) {
    if (v == 0.0f) return "0";
    return Framework::Utility::Number::ToString(v);
}

// Splits at the first two semicolons: "1.5;-2;3" has them at 3 and 6 and gives "1.5", "-2" and
// "3". Fewer than two semicolons return false before out is touched. A bad later part also returns
// false, but the earlier elements may already be written, so out counts only when the result is
// true.
bool ParseVector(const std::string& text, float out[3]) {
    size_t a = text.find(';');
    size_t b = a == std::string::npos ? a : text.find(';', a + 1);
    if (b == std::string::npos) return false;
    return Framework::Utility::Number::TryParseFloat(text.substr(0, a), out[0]) &&
           Framework::Utility::Number::TryParseFloat(text.substr(a + 1, b - a - 1), out[1]) &&
           Framework::Utility::Number::TryParseFloat(text.substr(b + 1), out[2]);
}

void SetNode(const char* path, std::string value) {
    // Without a data node component the value is dropped silently.
    if (auto* nodes = AppBoot::DataNode()) {
        nodes->SetData(path, std::unique_ptr<Framework::Variable<>>(
                                 std::make_unique<Framework::Variable<std::string>>(value)));
    }
}

}  // namespace

// Must run before the first play end, because TouchProof reads the key, the offsets and the flag
// set here. One missing or malformed entry clears the flag for all three kinds, not just its own.
void HTTPNetMgr::LoadTouchSettings() {
    // The body key and the offsets are agreed with the server; they live in the settings asset.
    static const char* kOffsets[3] = {"proofOffsetLevel", "proofOffsetLuck", "proofOffsetBubble"};
    m_postBodyKey = Framework::ClientSecrets::Get("postBodyKey").value_or("");
    // DES takes a key of exactly 8 bytes. A missing entry became "" above and fails this check as
    // well.
    m_touchSettingsOk = m_postBodyKey.size() == 8;
    for (int k = 0; k < 3; ++k) {
        auto text = Framework::ClientSecrets::Get(kOffsets[k]);
        if (!text || !ParseVector(*text, m_touchOffsets[k])) m_touchSettingsOk = false;
    }
    if (!m_touchSettingsOk)
        Framework::Log::Error("HTTPNetMgr: the play-end body key or touch offsets are missing.");
}

// Adds the offset to each sum, joins the three results with semicolons and enciphers the text.
// With illustrative sums 1.5, 0, 2 and offsets 10, 20, 30 the plain text is "11.5;20;32". The
// server has to arrive at the same text, so number format, separator and order are part of the
// protocol.
std::optional<std::string> HTTPNetMgr::TouchProof(const float sum[3], const float offset[3]) const {
    if (!m_touchSettingsOk) return std::nullopt;
    std::string text = FloatText(sum[0] + offset[0]) + ";" + FloatText(sum[1] + offset[1]) + ";" +
                       FloatText(sum[2] + offset[2]);
    return Framework::Encrypt::DESEnCode(text, m_postBodyKey);
}

// Returns "" both for an empty input and for a failed encryption, so a caller cannot tell the two
// apart by the result.
std::string HTTPNetMgr::EncipherIdNo(const std::string& idNo) const {
    if (idNo.empty()) return "";
    return Framework::Encrypt::DESEnCode(idNo, m_postBodyKey).value_or("");
}

// ---- play start ----

template <class EventT>
void HTTPNetMgr::SendGameStart(const Family& family,
                               std::shared_ptr<NetRecords::GamePlayStartRoot>(NetData::*slot),
                               const char* taskKey, bool clearOnFail,
                               std::function<void(const NetRecords::GamePlayStartRoot&)> withTask,
                               Action onsuccess, Action onfail) {
    nlohmann::json body{{"task_key", taskKey}};
    // SendTyped stores the answer and fires the success event before it runs the first lambda, and
    // calls onsuccess after it. The second lambda runs only on a failed send, after the failure
    // event and before onfail.
    SendTyped<NetRecords::GamePlayStartRoot, EventT>(
        family, {}, slot,
        [slot, clearOnFail, withTask](const NetRecords::GamePlayStartRoot& root) {
            if (root.data && root.data->user_task_info) {
                // The level start passes nullptr here, and calling an empty std::function would
                // throw.
                if (withTask) withTask(root);
                return;
            }
            // A start without its task: listeners hear the success and then this failure; the
            // caller still gets its success (it goes on to the next packet).
            if (!root.data)
                Framework::Log::Error("HTTPNetMgr: a play start answered without data.");
            // The slot already holds this answer, because SendTyped stored it first. Clearing it
            // before the event means that failure listeners no longer find a start without a task.
            if (clearOnFail) (NetData::Instance()->*slot).reset();
            FireResult<EventT>(false, R::Custom1);
        },
        [slot, clearOnFail](R, const NetRecords::GamePlayStartRoot*) {
            // Here the failure event has already fired, so its listeners still see the previous
            // answer in the slot; onfail sees it empty.
            if (clearOnFail) (NetData::Instance()->*slot).reset();
        },
        std::move(onsuccess), std::move(onfail), body.dump());
}

void HTTPNetMgr::SendGameStartLevelFourInOneRequest(Action onsuccess, Action onfail) {
    // With clearOnFail false the slot is never emptied: after a failed send the previous answer
    // stays, and an answer without a task stays stored as it came.
    SendGameStart<HTTPMsgReceive_GameStartLevelFourInOneEventArgs>(
        kGameStartLevelFourInOne, &NetData::MsgReceive_GameStartLevelFourInOne, "a_level_reward",
        false, nullptr, std::move(onsuccess), std::move(onfail));
}

void HTTPNetMgr::SendGameStartLuckPacketRequest(Action onsuccess, Action onfail) {
    // The lambda runs only when the answer carries a task, so a start without one does not call
    // UserInfoAfter.
    SendGameStart<HTTPMsgReceive_GameStartLuckPacketEventArgs>(
        kGameStartLuckPacket, &NetData::MsgReceive_GameStartLuckPacket, "a_lucky_red_packet", true,
        [this](const auto&) { UserInfoAfter(0.1f); }, std::move(onsuccess), std::move(onfail));
}

void HTTPNetMgr::SendGameStartRandomPacketRequest(Action onsuccess, Action onfail) {
    // The bubble packet's red-packet switch of the level controller changes nothing in the game,
    // so the answer is only stored.
    SendGameStart<HTTPMsgReceive_GameStartRandomPacketEventArgs>(
        kGameStartRandomPacket, &NetData::MsgReceive_GameStartRandomPacket, "a_bubble_red_packet",
        true, nullptr, std::move(onsuccess), std::move(onfail));
}

// ---- play end ----

template <class EventT>
void HTTPNetMgr::SendGameEnd(const Family& family,
                             std::shared_ptr<NetRecords::GamePlayEndRoot>(NetData::*slot), int kind,
                             std::string playTime, std::string taskKey, std::string bodyTaskId,
                             std::optional<std::string> queryTaskId, bool userInfoFollow,
                             Action onsuccess, Action onfail) {
    // The sums are read at the moment of sending. With no callback set, a default TouchSums is
    // used.
    TouchSums sums = m_touchSums ? m_touchSums() : TouchSums{};
    // The tap and gyroscope sums get the same offset, the one chosen by kind. If TouchProof
    // returns nothing, the body carries "" for that field and the request still goes out.
    auto screen = TouchProof(sums.tap, m_touchOffsets[kind]);
    auto gyroscope = TouchProof(sums.gyroscope, m_touchOffsets[kind]);
    // Keys in the body's order; the object type keeps them sorted, which is that order.
    nlohmann::json body{{"play_time", playTime},
                        {"task_id", bodyTaskId},
                        {"task_key", taskKey},
                        {"touch_gyroscope", gyroscope.value_or("")},
                        {"touch_screen", screen.value_or("")}};
    ParamMap custom;
    // The id in the query is independent of the one in the body. With nullopt the query gets no
    // task_id at all, whereas an empty string would still add the key.
    if (queryTaskId) custom["task_id"] = *queryTaskId;
    std::function<void(const NetRecords::GamePlayEndRoot&)> follow;
    if (userInfoFollow) follow = [this](const auto&) { UserInfoAfter(0.5f); };
    // No extra failure step is passed, so a failed end leaves the last stored end answer in its
    // slot.
    SendTyped<NetRecords::GamePlayEndRoot, EventT>(family, custom, slot, std::move(follow), nullptr,
                                                   std::move(onsuccess), std::move(onfail),
                                                   body.dump());
}

void HTTPNetMgr::SendGameEndLevelFourInOneRequest(Action onsuccess, Action onfail) {
    auto* store = NetData::Instance();
    // The start's id goes into the body only while the total level number is 0; from then on the
    // body carries an empty task_id. This family puts no id in the query.
    std::string id = store->TotalLevelNum() == 0 ? store->GameStartLevelID() : "";
    SendGameEnd<HTTPMsgReceive_GameEndLevelFourInOneEventArgs>(
        kGameEndLevelFourInOne, &NetData::MsgReceive_GameEndLevelFourInOne, kLevel,
        PlayTimeSince(store->LevelStartTimeStamp), "a_level_reward", id, std::nullopt, false,
        std::move(onsuccess), std::move(onfail));
}

void HTTPNetMgr::SendGameEndLevelPassPacketRequest(Action onsuccess, Action onfail) {
    auto* store = NetData::Instance();
    // The same rule as for the four-in-one end, but for the body only: the overload below adds the
    // stored id to the query at any level number.
    std::string id = store->TotalLevelNum() == 0 ? store->LevelPassPacketTaskId() : "";
    SendGameEndLevelPassPacketRequest(PlayTimeSince(store->LevelStartTimeStamp), "a_level_reward",
                                      id, std::move(onsuccess), std::move(onfail));
}

// The task_id argument reaches the body only. The query takes LevelPassPacketTaskId from the
// store, so a caller passing another id sends two different ones.
void HTTPNetMgr::SendGameEndLevelPassPacketRequest(std::string play_time, std::string task_key,
                                                   std::string task_id, Action onsuccess,
                                                   Action onfail) {
    SendGameEnd<HTTPMsgReceive_GameEndLevelPassPacketEventArgs>(
        kGameEndLevelPassPacket, &NetData::MsgReceive_GameEndLevelPassPacket, kLevel,
        std::move(play_time), std::move(task_key), std::move(task_id),
        NetData::Instance()->LevelPassPacketTaskId(), true, std::move(onsuccess),
        std::move(onfail));
}

// The body still has its task_id key, with an empty value.
void HTTPNetMgr::SendGameEndLuckPacketRequest(Action onsuccess, Action onfail) {
    auto* store = NetData::Instance();
    // The luck packet's id travels in the signed query only.
    SendGameEnd<HTTPMsgReceive_GameEndLuckPacketEventArgs>(
        kGameEndLuckPacket, &NetData::MsgReceive_GameEndLuckPacket, kLuck,
        PlayTimeSince(store->LevelStartTimeStamp), "a_lucky_red_packet", "",
        store->LuckPacketTaskId(), true, std::move(onsuccess), std::move(onfail));
}

void HTTPNetMgr::SendGameEndRandomPacketRequest(Action onsuccess, Action onfail) {
    auto* store = NetData::Instance();
    SendGameEndRandomPacketRequest(PlayTimeSince(store->LevelStartTimeStamp), "a_bubble_red_packet",
                                   store->RandomPacketTaskId(), std::move(onsuccess),
                                   std::move(onfail));
}

// As with the level pass packet, task_id fills the body while the query takes the stored id. The
// overload above passes that stored id, so there both are equal.
void HTTPNetMgr::SendGameEndRandomPacketRequest(std::string play_time, std::string task_key,
                                                std::string task_id, Action onsuccess,
                                                Action onfail) {
    SendGameEnd<HTTPMsgReceive_GameEndRandomPacketEventArgs>(
        kGameEndRandomPacket, &NetData::MsgReceive_GameEndRandomPacket, kBubble,
        std::move(play_time), std::move(task_key), std::move(task_id),
        NetData::Instance()->RandomPacketTaskId(), true, std::move(onsuccess), std::move(onfail));
}

// ---- rank ----

void HTTPNetMgr::GameRankStartGame() {
    ++m_rankStarts;
    // Each later upload sends this as its start_time until the next call, so call this when a game
    // begins and before any upload for it.
    _startGameTime = GetCurrentTime();
}

void HTTPNetMgr::GameRankUploadNewScore(int32_t score) {
    UploadBestGameRank(_startGameTime, score, RankType::score, nullptr, nullptr);
}

void HTTPNetMgr::GameRankUploadNewLevel(int32_t level) {
    UploadBestGameRank(_startGameTime, level, RankType::level, nullptr, nullptr);
}

void HTTPNetMgr::GameRankUploadPlayTime(int32_t seconds) {
    // The counters move before the request is sent, so they count calls and not accepted uploads.
    // Calls with 30 and 45 seconds add 2 to the count and 75 to the seconds, even if both sends
    // fail.
    ++m_uploadCalls;
    m_uploadedSeconds += seconds;
    UploadBestGameRank(_startGameTime, seconds, RankType::time, nullptr, nullptr);
}

void HTTPNetMgr::GameRankUploadGrandLevel(int32_t level) {
    ++m_grandLevelUploads;
    UploadBestGameRank(_startGameTime, level, RankType::grand_level, nullptr, nullptr);
}

void HTTPNetMgr::UploadBestGameRank(int64_t starTime, int32_t score, RankType scoreType,
                                    Action onsuccess, Action onfail) {
    // Indexed by the numeric value of RankType, so the names must stay in the order of its
    // enumerators. A value outside 0 to 3 leaves rank_type at its default.
    static const char* kNames[] = {"score", "level", "time", "grand_level"};
    NetRecords::GameRankUploadInfo info;
    info.start_time = starTime;
    info.end_time = GetCurrentTime();
    info.score = score;
    int type = int(scoreType);
    if (type >= 0 && type <= 3) info.rank_type = kNames[type];
    // Only play time uploads name their periods; for the other types time_type keeps its default.
    if (scoreType == RankType::time) info.time_type = "day;week;month;total";
    SendGameRankRequest(std::move(info), std::move(onsuccess), std::move(onfail));
}

// A successful upload at once queries the user's rank, before the caller's onsuccess runs. That
// query uses "cn", so it also replaces an "en" left by an earlier English request.
void HTTPNetMgr::SendGameRankRequest(NetRecords::GameRankUploadInfo uploadInfo, Action onsuccess,
                                     Action onfail) {
    SendTyped<NetRecords::GameRankRoot, HTTPMsgReceive_GameRankEventArgs>(
        kGameRank, {}, &NetData::MsgReceive_GameRank,
        [this](const auto&) { SendGameRankUserRequest(nullptr, nullptr); }, nullptr,
        std::move(onsuccess), std::move(onfail), uploadInfo.ToJson());
}

void HTTPNetMgr::SendGameRankUserRequest(Action onsuccess, Action onfail) {
    // Must be set before SendGameRankUser, which copies the member into the query as it sends.
    _queryParamGameRankUserLanguage = "cn";
    SendGameRankUser(std::move(onsuccess), std::move(onfail));
}

void HTTPNetMgr::SendGameRankUserEnglishRequest(Action onsuccess, Action onfail) {
    _queryParamGameRankUserLanguage = "en";
    SendGameRankUser(std::move(onsuccess), std::move(onfail));
}

void HTTPNetMgr::SendGameRankUser(Action onsuccess, Action onfail) {
    // The result event fires before the lambda below fills the nodes, so its listeners find the
    // new answer in the slot but the old node values.
    SendTyped<NetRecords::GameRankUserRoot, HTTPMsgReceive_GameRankUserEventArgs>(
        kGameRankUser, {{"language", _queryParamGameRankUserLanguage}},
        &NetData::MsgReceive_GameRankUser,
        [](const NetRecords::GameRankUserRoot& root) {
            const auto* list = root.data && root.data->rank_list ? &*root.data->rank_list : nullptr;
            // The order of the list decides the meaning: entry 0 is the score rank, entry 1 the
            // level rank. With scores 500 and 37 and ranks 12 and 8, the nodes get "500", "12",
            // "37" and "8", and the current level number is set to 37.
            if (list != nullptr && list->size() >= 2) {
                SetNode("USERRANKINFO_USERNAME", root.data->user_name);
                SetNode("USERRANKINFO_SCORE", std::to_string((*list)[0].score));
                SetNode("USERRANKINFO_RANK", std::to_string((*list)[0].rank));
                SetNode("USERRANKINFO_LVSCORE", std::to_string((*list)[1].score));
                SetNode("USERRANKINFO_LVRANK", std::to_string((*list)[1].rank));
                NetData::Instance()->SetCurrentLevelNum((*list)[1].score);
            } else {
                // Both ranks are needed for the nodes and the unlock; a shorter list sets none.
                Framework::Log::Error("HTTPNetMgr: the rank answer holds fewer than two ranks.");
            }
            // Fired after the nodes are set, so listeners read the new values. It fires for a
            // short list too, when the nodes still hold what they held before.
            FirePlain<RefreshUseInfoDataEventArgs>();
        },
        nullptr, std::move(onsuccess), std::move(onfail));
}

}  // namespace Pellimorne::AppComponent
