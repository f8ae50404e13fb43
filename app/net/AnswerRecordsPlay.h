/*
 * Records for a game round and its ranking, with one type that goes the other way. The answer
 * structs list their members in NET_FIELDS and are wrapped by the Root aliases at the end. The
 * round records build on types from AnswerRecordsTask.h, so that header has to come first.
 * GameRankUploadInfo has no such list and writes its own JSON text.
 */
#pragma once

// Records of the play-start, play-end and rank answers, and the rank upload the client writes.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/net/AnswerRecords.h"
#include "app/net/AnswerRecordsTask.h"

namespace Pellimorne::AppComponent::NetRecords {

// Has the members of TaskTaskKeyData plus random_reward_list. It does not use NET_TASK_MEMBERS,
// which would also bring in cash_withdraw_id and the task_degree pair.
struct User_task_info {
    std::string button;
    std::string desc;
    int32_t finish_times = 0;
    std::string icon;
    std::string key;
    std::string name;
    std::string next_action_url;
    std::string next_title;
    std::string receive_status;
    // Kept as text but still an amount, so it is listed with NET_UNITS like the integer rewards
    // elsewhere.
    std::string reward;
    std::string reward_red_packet_coupon;
    std::string target_url;
    std::string task_id;
    std::string task_status;
    int32_t times_limit = 0;
    List<Random_reward_listItem> random_reward_list;
    NET_FIELDS(NET_FIELD(button), NET_FIELD(desc), NET_FIELD(finish_times), NET_FIELD(icon),
               NET_FIELD(key), NET_FIELD(name), NET_FIELD(next_action_url), NET_FIELD(next_title),
               NET_FIELD(receive_status), NET_UNITS(reward), NET_UNITS(reward_red_packet_coupon),
               NET_FIELD(target_url), NET_FIELD(task_id), NET_FIELD(task_status),
               NET_FIELD(times_limit), NET_FIELD(random_reward_list))
};

// Shared by the play-start and play-end roots, so a change affects both answers. The two nested
// records are held through Ptr and need testing before use.
struct GamePlayTaskData {
    bool daily_limit = false;
    int32_t finish_times = 0;
    Ptr<Task_finish_info> task_finish_info;
    int64_t timestamp = 0;
    bool total_limit = false;
    Ptr<User_task_info> user_task_info;
    NET_FIELDS(NET_FIELD(daily_limit), NET_FIELD(finish_times), NET_FIELD(task_finish_info),
               NET_FIELD(timestamp), NET_FIELD(total_limit), NET_FIELD(user_task_info))
};

// Scores are listed with NET_FIELD, as they are points and not amounts of money or coins.
struct GameRankData {
    std::string beat_rate;
    int32_t current_score = 0;
    int64_t current_time = 0;
    int32_t last_score = 0;
    bool new_record = false;
    int32_t rank = 0;
    NET_FIELDS(NET_FIELD(beat_rate), NET_FIELD(current_score), NET_FIELD(current_time),
               NET_FIELD(last_score), NET_FIELD(new_record), NET_FIELD(rank))
};

// One entry of a user's rank list; rank_type tells the entries apart.
struct Rank_listItem {
    int32_t rank = 0;
    std::string rank_type;
    int32_t score = 0;
    NET_FIELDS(NET_FIELD(rank), NET_FIELD(rank_type), NET_FIELD(score))
};

struct GameRankUserData {
    List<Rank_listItem> rank_list;
    std::string user_name;
    NET_FIELDS(NET_FIELD(rank_list), NET_FIELD(user_name))
};

// The rank upload body: keys in declaration order, a text never set written as null.
struct GameRankUploadInfo {
    int64_t end_time = 0;
    // Unset and empty differ: unset is written as null, an empty string as "".
    std::optional<std::string> rank_type;
    int32_t score = 0;
    int64_t start_time = 0;
    std::optional<std::string> time_type;

    // Joins the five members into one compact object. With score 120, rank_type "day" and the rest
    // untouched, it gives
    // {"end_time":0,"rank_type":"day","score":120,"start_time":0,"time_type":null}. A new member
    // has to be added to this text by hand.
    std::string ToJson() const {
        auto text = [](const std::optional<std::string>& v) {
            // Going through the library adds the quotes and escapes quotes or backslashes inside
            // the text. Its dump throws on text that is not valid UTF-8.
            return v ? nlohmann::json(*v) : nlohmann::json(nullptr);
        };
        // Written by hand: the JSON object type sorts its keys, which happens to match here,
        // but the order is the record's, not the library's.
        return "{\"end_time\":" + std::to_string(end_time) +
               ",\"rank_type\":" + text(rank_type).dump() + ",\"score\":" + std::to_string(score) +
               ",\"start_time\":" + std::to_string(start_time) +
               ",\"time_type\":" + text(time_type).dump() + "}";
    }
};

using GamePlayStartRoot = Root<GamePlayTaskData>;
using GamePlayEndRoot = Root<GamePlayTaskData>;
using GameRankRoot = Root<GameRankData>;
using GameRankUserRoot = Root<GameRankUserData>;

}  // namespace Pellimorne::AppComponent::NetRecords
