// The game-server client: building and signing one request, and reading a 20 KB user-info answer.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/net/AnswerRecords.h"
#include "app/net/RequestParams.h"

namespace {

using namespace Pellimorne::AppComponent;

void BM_BuildAndSignRequest(benchmark::State& state) {
    const std::string secret = "5f0c2a9e81d34b7c96e0a1f2b3c4d5e6";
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
    nlohmann::json history = nlohmann::json::array();
    while (nlohmann::json{{"data", data}, {"history", history}}.dump().size() < 20000) {
        history.push_back(
            {{"day", "2026-03-02"}, {"gold", 120}, {"money", "0.30"}, {"note", "签到"}});
    }
    data["history"] = history;
    return nlohmann::json{{"status", 1000}, {"desc", ""}, {"data", data}}.dump();
}

void BM_ParseUserInfoAnswer(benchmark::State& state) {
    const std::string body = UserInfoAnswer();
    for (auto _ : state) {
        auto root = AnswerReader::FromJson<NetRecords::UserInfoRoot>(body);
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(body.size()));
    state.counters["bytes"] = double(body.size());
}
BENCHMARK(BM_ParseUserInfoAnswer);

}  // namespace
