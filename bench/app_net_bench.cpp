// The game-server client: building and signing one request, reading a 20 KB user-info answer,
// building a play-end body with its proofs, reading a lucky-crit answer.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/net/AnswerRecords.h"
#include "app/net/RequestParams.h"
#include "framework/data/Encrypt.h"

namespace {

using namespace Pellimorne::AppComponent;

// The fifteen parameters are rebuilt on every pass because signing adds an entry to the map, so
// the timing covers filling the map as well as signing it and joining the URL.
void BM_BuildAndSignRequest(benchmark::State& state) {
    const std::string secret = "5f2948012f2acfd26d19cde9871b9a8b";
    for (auto _ : state) {
        ParamMap map{{"app_key", "20261226"},
                     {"ver_name", "1.0.0"},
                     {"ver_code", "100"},
                     {"channel", "test"},
                     {"device_id", "0123456789abcdef0123456789abcdefblkr01000001"},
                     {"up", "ANDROID"},
                     {"app_ts", "1700028800"},
                     {"open_uid", "ou100001"},
                     {"root", "0"},
                     {"sim_count", "0"},
                     {"dev_mode", "0"},
                     {"simulator", "0"},
                     {"taskKey", "a_lucky_crit"},
                     {"task_id", "1234567"},
                     {"position", "reward"}};
        // The right side of an assignment is evaluated first since C++17, so GetSign sees the map
        // before the app_sign entry exists. GetParams runs afterwards and therefore carries the
        // signature along with the other parameters.
        map["app_sign"] = GetSign(map, secret);
        std::string url =
            "http://127.0.0.1:8765/lumafox/api/auth/task/submit/a_lucky_crit?" + GetParams(map);
        benchmark::DoNotOptimize(url);
    }
}
BENCHMARK(BM_BuildAndSignRequest);

// A user-info answer padded to about 20 KB with members the record skips, as real answers carry.
std::string UserInfoAnswer() {
    nlohmann::json data = {
        {"uid", 100001},
        {"nick_name", "游客100001"},
        {"avatar", "http://127.0.0.1/blkr/avatar.png"},
        {"invite_code", "K100001"},
        {"invite_link", "http://127.0.0.1/blkr/invite"},
        {"create_time", 1700000000123},
        {"check_in", {{"active_degree", 3}, {"continue_days", 2}, {"today_has_check_in", true}}},
        {"coin_brief", {{"gold_balance", 123456}, {"money_balance", "12.34"}}},
        {"red_packet_coupon_info",
         {{"money_balance", "1.00"}, {"red_packet_coupon_balance", 9000}}},
        {"new_welfare", {{"piggy_bank", {{"left_count", 2}, {"reward", 50}}}}}};
    // Made as an explicit array, since a default json value is null and would dump as "null"
    // rather than "[]".
    nlohmann::json history = nlohmann::json::array();
    // Each pass dumps the whole document again to measure it, which is slow but runs outside any
    // timed loop. One entry adds 63 bytes with its comma, so the loop stops less than that above
    // 20000. Moving the history inside data keeps the length, and desc and status add 24 bytes
    // more.
    while (nlohmann::json{{"data", data}, {"history", history}}.dump().size() < 20000) {
        history.push_back(
            {{"day", "2026-03-02"}, {"gold", 120}, {"money", "0.30"}, {"note", "签到"}});
    }
    data["history"] = history;
    return nlohmann::json{{"status", 1000}, {"desc", ""}, {"data", data}}.dump();
}

// The body is made once before the loop, so only reading it into the record is timed.
void BM_ParseUserInfoAnswer(benchmark::State& state) {
    const std::string body = UserInfoAnswer();
    for (auto _ : state) {
        auto root = AnswerReader::FromJson<NetRecords::UserInfoRoot>(body);
        benchmark::DoNotOptimize(root);
    }
    // Total bytes over all iterations, from which the library reports a throughput. Both factors
    // are widened first so that the product is 64-bit.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(body.size()));
    state.counters["bytes"] = double(body.size());
}
BENCHMARK(BM_ParseUserInfoAnswer);

// A play-end body: the two touch proofs (DES of "x;y;z") and the compact JSON of five texts.
void BM_BuildPlayEndBody(benchmark::State& state) {
    // DES takes an eight-byte key, and this text has exactly eight characters.
    const std::string key = "bodykey8";
    float tap[3] = {812.5f, 1304.25f, 0}, offset[3] = {137.25f, -42.5f, 8.125f};
    for (auto _ : state) {
        // std::to_string writes six decimals, so the text is "949.750000;1261.750000;8.125000": x
        // and y are tap plus offset, z is the offset alone.
        std::string text = std::to_string(tap[0] + offset[0]) + ";" +
                           std::to_string(tap[1] + offset[1]) + ";" + std::to_string(offset[2]);
        auto screen = Pellimorne::Framework::Encrypt::DESEnCode(text, key);
        // The same three offsets, already written in short form, so only their encryption is timed
        // here and not their formatting.
        auto gyroscope = Pellimorne::Framework::Encrypt::DESEnCode("137.25;-42.5;8.125", key);
        // An encryption that gives no value becomes an empty text, so the body keeps all five
        // members.
        nlohmann::json body{{"play_time", "45000"},
                            {"task_id", "1234567"},
                            {"task_key", "a_level_reward"},
                            {"touch_gyroscope", gyroscope.value_or("")},
                            {"touch_screen", screen.value_or("")}};
        std::string out = body.dump();
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_BuildPlayEndBody);

// A lucky-crit answer: nested task lists with their reward lists.
void BM_ParseLuckyCritAnswer(benchmark::State& state) {
    nlohmann::json tasks = nlohmann::json::array();
    for (int i = 0; i < 3; ++i) {
        nlohmann::json rewards = nlohmann::json::array();
        // Amounts run from 0 to 500, and only the third reward, 200, is the bingo.
        for (int r = 0; r < 6; ++r)
            rewards.push_back({{"amount", 100 * r}, {"bingo", r == 2}, {"reward_type", "gold"}});
        // The same six rewards go into both lists, so the three tasks carry 36 reward objects in
        // all.
        tasks.push_back({{"key", "a_lucky_crit_" + std::to_string(i + 1)},
                         {"task_id", std::to_string(7000 + i)},
                         {"reward", "1000"},
                         {"finish_times", i},
                         {"random_reward_list", rewards},
                         {"last_finish_reward", rewards}});
    }
    const std::string body = nlohmann::json{
        {"status", 1000},
        {"data",
         {{"degree", 45},
          {"ad_task", {{"key", "a_lucky_crit_ad"}, {"task_id", "C1"}}},
          {"task_list", tasks}}}}.dump();
    for (auto _ : state) {
        auto root = AnswerReader::FromJson<NetRecords::TaskLucky_critRoot>(body);
        benchmark::DoNotOptimize(root);
    }
    state.counters["bytes"] = double(body.size());
}
BENCHMARK(BM_ParseLuckyCritAnswer);

}  // namespace
