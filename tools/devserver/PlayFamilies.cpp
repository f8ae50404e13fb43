// Play start and end of the red packets (with the touch proofs), rank upload and rank query.
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/data/Encrypt.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/Family.h"

namespace Blokora::DevServer {

using nlohmann::json;

namespace {

// One row of the fixed packet table. `key` is the task_key of the requests and also names the open
// play in the device record. `counter` is not among RollDay's daily counters, so it keeps growing
// from day to day.
struct PacketKind {
    const char* key;
    const char* name;
    int64_t reward;  // gold
    int64_t coupons;
    int timesLimit;       // per day
    const char* counter;  // the device's running count of finished packets of the kind
};

constexpr PacketKind kKinds[] = {
    {"a_level_reward", "关卡红包", 300, 1, 100, "level_packets"},
    {"a_lucky_red_packet", "幸运红包", 500, 2, 20, "luck_packets"},
    {"a_bubble_red_packet", "气泡红包", 200, 1, 20, "bubble_packets"},
};

// Plays kept per device for their ad rewards; older ones are forgotten.
constexpr size_t kKeptPlays = 64;

// Compares the text, not the pointers. The result points into the constant table and stays valid;
// null means an unknown key, which both play handlers refuse.
const PacketKind* FindKind(const std::string& key) {
    for (const PacketKind& kind : kKinds) {
        if (key == kind.key) return &kind;
    }
    return nullptr;
}

// The prefix sets the packet counts apart inside "tasks_today"; the level packet's is
// "play:a_level_reward".
std::string TodayKey(const PacketKind& kind) {
    return std::string("play:") + kind.key;
}

// The member is tested first because reading a missing key of a const object is undefined. RollDay
// empties "tasks_today", so the count restarts with the local day.
int64_t FinishedToday(const json& device, const PacketKind& kind) {
    return device.contains("tasks_today") ? Count(device["tasks_today"], TodayKey(kind)) : 0;
}

// `ended` drives the button text, receive_status and task_status together, so the three cannot
// disagree. PlayStart passes the count before this play, PlayEnd the count that includes it. The
// reward goes out both as text and, in random_reward_list, as a number.
json UserTask(const PacketKind& kind, const std::string& id, int64_t finished, bool ended) {
    std::string reward = std::to_string(kind.reward);
    return json{{"button", ended ? "已领取" : "领取"},
                {"desc", kind.name},
                {"finish_times", Int32(finished)},
                {"icon", ""},
                {"key", kind.key},
                {"name", kind.name},
                {"next_action_url", ""},
                {"next_title", ""},
                {"receive_status", ended ? "1" : "0"},
                {"reward", reward},
                {"reward_red_packet_coupon", std::to_string(kind.coupons)},
                {"target_url", ""},
                {"task_id", id},
                {"task_status", ended ? "2" : "1"},
                {"times_limit", kind.timesLimit},
                {"random_reward_list", json::array({json{{"amount", Int32(kind.reward)},
                                                         {"bingo", true},
                                                         {"cash_id", 0},
                                                         {"reward_type", "gold"}}})}};
}

// The body of a play request: a JSON object, or null.
json Body(const Call& call) {
    // Broken JSON does not throw here; it gives a discarded value, which is not an object and so
    // becomes null.
    json body = json::parse(call.body, nullptr, false);
    return body.is_object() ? body : json(nullptr);
}

// Opens a play and hands out its task id, which PlayEnd later asks for. The limit counts finished
// plays, not starts, so abandoned plays use none of it. With 99 of 100 level packets finished a
// start still works; at 100 the answer is a success with daily_limit true and a null
// user_task_info.
json PlayStart(Call& call) {
    json body = Body(call);
    if (body.is_null()) return Refuse(kBadField, "请求体不是 JSON 对象");
    auto key = body.find("task_key");
    const PacketKind* kind =
        key != body.end() && key->is_string() ? FindKind(key->get<std::string>()) : nullptr;
    if (!kind) return Refuse(kBadField, "task_key 不正确");
    json& device = *call.device;
    int64_t finished = FinishedToday(device, *kind);
    bool limit = finished >= kind->timesLimit;
    json task = nullptr;
    if (!limit) {
        // A new start replaces a play of the kind that never ended (a restarted level).
        std::string id = NewTaskId(device);
        // The reward and coupons are copied into the record, where code that reaches the play
        // through PlayTask can read them without the packet table.
        json& plays = device["play_tasks"];
        plays[id] =
            json{{"key", kind->key},    {"reward", kind->reward}, {"coupons", kind->coupons},
                 {"start", call.nowMs}, {"ended", false},         {"ad_paid", false}};
        json& order = device["play_order"];
        order.push_back(id);
        // The order is kept in its own array because JSON object keys are sorted as text, where
        // "7t10" comes before "7t2". The 65th start drops the first play from both places, even
        // one that never ended; PlayEnd then refuses that play.
        while (order.size() > kKeptPlays) {
            plays.erase(order.front().get<std::string>());
            order.erase(order.begin());
        }
        // One open id per kind, so plays of different kinds can be open side by side. The record
        // of a replaced play stays in play_tasks, but PlayEnd can no longer reach it.
        device["open_play"][kind->key] = id;
        task = UserTask(*kind, id, finished, false);
    }
    call.dirty = true;
    return Ok(json{{"daily_limit", limit},
                   {"finish_times", Int32(finished)},
                   {"task_finish_info", nullptr},
                   {"timestamp", call.nowMs},
                   {"total_limit", false},
                   {"user_task_info", task}});
}

// A 32-bit float in its default text form: digits, a point, a sign and an exponent only.
std::optional<double> FloatText(std::string_view text) {
    // Bounds the input; the longest usual float text, such as "-3.402823E+38", is far shorter.
    if (text.empty() || text.size() > 24) return std::nullopt;
    // Keeps out forms that strtod would accept by itself: "inf", "nan", hexadecimal and leading
    // spaces.
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '+' &&
            c != 'E' && c != 'e') {
            return std::nullopt;
        }
    }
    // A string_view need not end in a zero byte, which strtod relies on, hence the copy.
    std::string copy(text);
    char* end = nullptr;
    double value = std::strtod(copy.c_str(), &end);
    // Everything must be consumed, so "1-2" fails, and so does "." where no number is found.
    // "1e999" overflows to infinity and is refused too.
    if (*end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

// "x;y;z" as three numbers.
std::optional<std::array<double, 3>> Vector(std::string_view text) {
    std::array<double, 3> out{};
    for (int i = 0; i < 3; ++i) {
        size_t cut = text.find(';');
        // The first two numbers must be followed by a separator and the third must not, so "1;2"
        // and "1;2;3;4" both fail. In the last round `cut` is npos and substr takes the whole
        // rest.
        if ((i < 2) != (cut != std::string_view::npos)) return std::nullopt;
        auto value = FloatText(text.substr(0, cut));
        if (!value) return std::nullopt;
        out[i] = *value;
        text = i < 2 ? text.substr(cut + 1) : std::string_view();
    }
    return out;
}

}  // namespace

// The result is a reason to refuse, so nullopt means the proof holds. The steps go from form to
// content: decipher, split into three numbers, then compare with the kind's offset.
std::optional<std::string> CheckTouchProof(const Options& options, const std::string& taskKey,
                                           const std::string& proof) {
    auto plain = Pellimorne::Framework::Encrypt::DESDeCode(proof, options.postBodyKey);
    if (!plain) return "proof does not decipher";
    auto sum = Vector(*plain);
    if (!sum) return "proof is not three numbers";
    auto offsetText = options.proofOffsets.find(taskKey);
    // A kind without a configured offset passes once its proof has deciphered into three numbers.
    if (offsetText == options.proofOffsets.end()) return std::nullopt;
    auto offset = Vector(offsetText->second);
    if (!offset) return "the kind's offset is not three numbers";
    // The sums are of screen positions and touch readings, none below zero, so a proof made with
    // the kind's offset is at least that offset (within the seven digits of the float text).
    for (int i = 0; i < 3; ++i) {
        // The slack has a fixed and a relative part. For an offset of 5000 it is 0.001 + 0.005 =
        // 0.006, so 4999.995 passes and 4999.99 does not.
        double slack = 1e-3 + std::fabs((*offset)[i]) * 1e-6;
        if ((*sum)[i] < (*offset)[i] - slack) return "proof does not carry the kind's offset";
    }
    return std::nullopt;
}

// The pointer leads into the device record, so changes through it are kept; it must not be used
// after the play is erased. Before the first start there is no play_tasks member and the answer is
// null.
json* PlayTask(json& device, const std::string& taskId) {
    auto plays = device.find("play_tasks");
    if (plays == device.end() || !plays->is_object()) return nullptr;
    auto it = plays->find(taskId);
    return it == plays->end() ? nullptr : &*it;
}

namespace {

// Checks the request, then closes the open play of its kind and pays for it. The refusals all come
// before the open play is erased or anything is paid, so a rejected end can be sent again with
// corrected fields. Nothing here sets the dirty flag directly; Credit does.
json PlayEnd(Call& call) {
    json body = Body(call);
    if (body.is_null()) return Refuse(kBadField, "请求体不是 JSON 对象");
    std::map<std::string, std::string> fields;
    // All five fields must be present as strings, though task_id may be empty.
    for (const char* key :
         {"play_time", "task_id", "task_key", "touch_gyroscope", "touch_screen"}) {
        auto it = body.find(key);
        if (it == body.end() || !it->is_string()) {
            return Refuse(kBadField, std::string("缺少 ") + key);
        }
        fields[key] = it->get<std::string>();
    }
    const PacketKind* kind = FindKind(fields["task_key"]);
    if (!kind) return Refuse(kBadField, "task_key 不正确");
    if (!IsDecimal(fields["play_time"])) return Refuse(kBadField, "play_time 不正确");
    json& device = *call.device;
    // With no play ever started, open_play is created as null, where find gives end, and the
    // request is refused.
    auto open = device["open_play"].find(kind->key);
    if (open == device["open_play"].end() || !open->is_string()) {
        return Refuse(kBadField, "游戏未开始或已结束");
    }
    // A copy, because the erase below destroys the value it is read from while the answer still
    // needs the id.
    std::string id = *open;
    // An empty task_id stands for whichever play of the kind is open; any other text must name
    // exactly that play.
    if (!fields["task_id"].empty() && fields["task_id"] != id) {
        return Refuse(kBadField, "task_id 与游戏不符");
    }
    // The signed query may carry the id as well; when it does, it must agree too.
    if (call.Has("task_id") && call.Param("task_id") != id) {
        return Refuse(kBadField, "task_id 与游戏不符");
    }
    // Without a body key the proofs cannot be deciphered, so they are not checked. The client gets
    // one general text, not the reason CheckTouchProof found.
    if (!call.options.postBodyKey.empty()) {
        for (const char* proof : {"touch_screen", "touch_gyroscope"}) {
            if (auto why = CheckTouchProof(call.options, kind->key, fields[proof])) {
                return Refuse(kBadField, "校验失败");
            }
        }
    }
    json* play = PlayTask(device, id);
    // Null when PlayStart has pruned the record while its id was still listed as open.
    if (!play) return Refuse(kBadField, "游戏未开始或已结束");
    (*play)["ended"] = true;
    (*play)["play_time"] = std::stoll(fields["play_time"]);
    // This is what stops a second payment: a repeated end finds no open play of the kind.
    device["open_play"].erase(kind->key);
    // Counted before the answer is built, so the 20th lucky packet already reports daily_limit
    // true and 0 remaining.
    int64_t finished = Bump(device["tasks_today"], TodayKey(*kind));
    Bump(device, kind->counter);
    Bump(device, "plays_today");
    // Must run before the answer reads gold_balance, so that the balance shown includes this
    // reward.
    Credit(call, kind->reward, kind->coupons);
    return Ok(json{{"daily_limit", finished >= kind->timesLimit},
                   {"finish_times", Int32(finished)},
                   {"task_finish_info",
                    {{"gold_balance", Int32(Count(device, "gold_balance"))},
                     {"gold_got", Int32(kind->reward)},
                     {"next_action_url", ""},
                     {"next_title", ""},
                     {"remaining_times", Int32(std::max<int64_t>(0, kind->timesLimit - finished))},
                     {"reward_red_packet_coupon", Int32(kind->coupons)},
                     {"time_interval", 0}}},
                   {"timestamp", call.nowMs},
                   {"total_limit", false},
                   {"user_task_info", UserTask(*kind, id, finished, true)}});
}

// Rank kinds: the best score and level are kept, play time and the level count add up.
struct RankKind {
    // `type` is both the rank_type of the requests and the key under the device's "rank".
    const char* type;
    bool best;
};
constexpr RankKind kRanks[] = {
    {"score", true}, {"level", true}, {"time", false}, {"grand_level", false}};
constexpr size_t kKeptRecords = 100;

// A number above INT64_MAX is held as unsigned and would turn negative when read as int64_t, so it
// is rejected here.
bool IsInt64(const json& v) {
    return v.is_number_integer() &&
           (!v.is_number_unsigned() || v.get<uint64_t>() <= uint64_t(INT64_MAX));
}

// A device that never uploaded counts as 0, so it still takes part in the standings.
int64_t RankValue(const json& device, const char* type) {
    return device.contains("rank") ? Count(device["rank"], type) : 0;
}

// Place among every device (1 is first) and the share of the others below.
std::pair<int64_t, int> Standing(const json& state, const json& self, const char* type) {
    // Ties share a place and count as neither above nor below. With 80 against 50, 80, 80 and 90,
    // one is above and one of four below: place 2 and 25 percent. A lone device gets place 1 and
    // 100 percent.
    int64_t mine = RankValue(self, type), above = 0, below = 0, others = 0;
    for (const auto& [id, device] : state["devices"].items()) {
        (void)id;
        // Compares addresses, so `self` must be the record inside `state`; a copy would be counted
        // among the others.
        if (&device == &self) continue;
        ++others;
        int64_t theirs = RankValue(device, type);
        if (theirs > mine) ++above;
        if (theirs < mine) ++below;
    }
    return {above + 1, others == 0 ? 100 : static_cast<int>(below * 100 / others)};
}

// Stores one result and answers with the device's new standing. All fields are checked before the
// first write, so a refused upload changes neither the rank nor the log.
json RankUpload(Call& call) {
    json body = Body(call);
    if (body.is_null()) return Refuse(kBadField, "请求体不是 JSON 对象");
    for (const char* key : {"end_time", "start_time"}) {
        if (!body.contains(key) || !IsInt64(body[key]) || body[key].get<int64_t>() < 0) {
            return Refuse(kBadField, std::string(key) + " 不正确");
        }
    }
    // A score above INT64_MAX turns negative when read and fails the test for values below zero;
    // the upper bound keeps one upload within 32 bits.
    if (!body.contains("score") || !body["score"].is_number_integer() ||
        body["score"].get<int64_t>() < 0 || body["score"].get<int64_t>() > INT32_MAX) {
        return Refuse(kBadField, "score 不正确");
    }
    const RankKind* kind = nullptr;
    if (body.contains("rank_type") && body["rank_type"].is_string()) {
        for (const RankKind& k : kRanks) {
            if (body["rank_type"] == k.type) kind = &k;
        }
    }
    if (!kind) return Refuse(kBadField, "rank_type 不正确");
    json timeType = body.value("time_type", json(nullptr));
    bool isTime = std::string_view(kind->type) == "time";
    // Play time must name exactly this list of periods; for the other kinds time_type must be null
    // or absent.
    if (isTime ? timeType != "day;week;month;total" : !timeType.is_null()) {
        return Refuse(kBadField, "time_type 不正确");
    }
    int64_t start = body["start_time"], end = body["end_time"], score = body["score"];
    if (end < start) return Refuse(kBadField, "end_time 早于 start_time");
    json& device = *call.device;
    int64_t last = RankValue(device, kind->type);
    // With 120 stored, an upload of 90 leaves a best score at 120 but brings play time to 210.
    int64_t current = kind->best ? std::max(last, score) : last + score;
    device["rank"][kind->type] = current;
    json& log = device["play_log"];
    log.push_back(json{
        {"rank_type", kind->type}, {"score", score}, {"start_time", start}, {"end_time", end}});
    while (log.size() > kKeptRecords) log.erase(log.begin());
    call.dirty = true;
    // Taken after the store, so the place reflects this upload. `last` was read before it, which
    // is what lets new_record compare old with new; an equal score is no record, and neither is
    // any upload of an adding kind.
    auto [rank, beat] = Standing(call.state, device, kind->type);
    return Ok(json{{"beat_rate", std::to_string(beat) + "%"},
                   {"current_score", Int32(current)},
                   {"current_time", call.nowMs / 1000},
                   {"last_score", Int32(last)},
                   {"new_record", kind->best && score > last},
                   {"rank", Int32(rank)}});
}

// Reads the state only, so the dirty flag stays as it was.
json RankUser(Call& call) {
    std::string language = call.Param("language");
    if (language != "cn" && language != "en") return Refuse(kBadField, "language 不正确");
    json& device = *call.device;
    // The level entry is the player's level: the best level or the count of levels played.
    int64_t level = std::max(RankValue(device, "level"), RankValue(device, "grand_level"));
    auto [scoreRank, scoreBeat] = Standing(call.state, device, "score");
    auto [levelRank, levelBeat] = Standing(call.state, device, "grand_level");
    (void)scoreBeat;
    (void)levelBeat;
    // The nickname is empty when none is stored; the English name is built from the uid, such as
    // "Guest7".
    std::string name = language == "cn" ? device.value("nick_name", "")
                                        : "Guest" + std::to_string(Count(device, "uid"));
    return Ok(
        json{{"rank_list",
              {{{"rank", Int32(scoreRank)},
                {"rank_type", "score"},
                {"score", Int32(RankValue(device, "score"))}},
               {{"rank", Int32(levelRank)}, {"rank_type", "level"}, {"score", Int32(level)}}}},
             {"user_name", name}});
}

}  // namespace

// All four keep the default `auth`, which needs a login. The handlers depend on that: they
// dereference call.device without a null test.
void AddPlayFamilies(FamilyTable& table) {
    table.Add("POST", "auth/game/play/start", PlayStart);
    table.Add("POST", "auth/game/play/end", PlayEnd);
    table.Add("POST", "auth/game/rank/v1", RankUpload);
    table.Add("GET", "auth/game/rank/user", RankUser);
}

}  // namespace Blokora::DevServer
