// Requests per second the devserver answers over loopback: a read that changes nothing, and a
// write (a play start) whose state changes are written to disk together.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include <httplib.h>

#include "tools/devserver/DevServer.h"

namespace {

using Blokora::DevServer::Options;
using Blokora::DevServer::Server;
using nlohmann::json;

// Runs a devserver inside the benchmark process and sends it signed requests, from one client
// thread and then from eight. The shared Fixture starts the server and logs in a visitor, whose id
// goes into the later requests. Each benchmark thread signs its targets once before the timed loop
// and uses a client of its own, so signing is not measured. Failed or lost requests are counted
// and reported instead of ending the run.
constexpr const char* kKey = "12345678";
constexpr const char* kSecret = "00112233445566778899aabbccddeeff";

struct Fixture {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("devserver-bench-" + std::to_string(::getpid()));
    std::unique_ptr<Server> server;
    int port = 0;
    std::string openUid;

    Fixture() {
        std::filesystem::remove_all(dir);
        server = std::make_unique<Server>(Options{dir.string(), kKey, kSecret, "", ""});
        port = server->Start(0);
        httplib::Client client("127.0.0.1", port);
        // openUid is still empty for this first request; the login answer supplies the id that
        // later targets carry.
        auto res = client.Post(Target("login/visitor").c_str(), "", "application/json");
        openUid = json::parse(res->body)["data"]["open_uid"];
    }
    ~Fixture() {
        // The server is stopped before its folder is deleted, so it cannot write state into a
        // folder being removed.
        server.reset();
        std::filesystem::remove_all(dir);
    }
    std::string Target(const std::string& family) const {
        std::map<std::string, std::string> params = {
            {"app_key", kKey},   {"ver_name", "1.0.0"},    {"ver_code", "100"},
            {"channel", "test"}, {"device_id", "bench-1"}, {"up", "ANDROID"},
            {"app_ts", "1"},     {"open_uid", openUid},    {"root", "0"},
            {"sim_count", "0"},  {"dev_mode", "0"},        {"simulator", "0"}};
        // The signature covers the twelve parameters above and is added to the map only
        // afterwards. The map is sorted by key, so the query starts with app_key, app_sign and
        // app_ts. Values are joined as they stand and must not need URL escaping.
        params["app_sign"] = Server::Sign(params, kSecret);
        std::string q;
        for (const auto& [k, v] : params) q += (q.empty() ? "" : "&") + k + "=" + v;
        return "/lumafox/api/" + family + "?" + q;
    }
};

// Eight threads may arrive here together; the language has one of them build the static while the
// others wait.
Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void Run(benchmark::State& state, const std::string& family, bool post) {
    Fixture& f = Shared();
    std::string target = f.Target(family);
    httplib::Client client("127.0.0.1", f.port);
    int failures = 0;
    for (auto _ : state) {
        auto res = post ? client.Post(target.c_str(), R"({"task_key":"a_level_reward"})",
                                      "application/json")
                        : client.Get(target.c_str());
        if (!res || res->status != 200) ++failures;
        benchmark::DoNotOptimize(res);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["failures"] = failures;
}

void BM_DevServerUserInfo(benchmark::State& state) {
    Run(state, "auth/user/info", false);
}
BENCHMARK(BM_DevServerUserInfo)->Threads(1)->Threads(8)->UseRealTime();

void BM_DevServerPlayStart(benchmark::State& state) {
    Run(state, "auth/game/play/start", true);
    // Counters are summed over threads, so only one thread reports this figure for the shared
    // server; otherwise it would be added up eight times.
    if (state.thread_index() == 0) {
        state.counters["state_writes"] = Shared().server->StateWrites();
    }
}
BENCHMARK(BM_DevServerPlayStart)->Threads(1)->Threads(8)->UseRealTime();

// The families of a session in turn, with every answer scripted to drop one time in ten and to
// be malformed one time in twenty, as the client's soak test runs them.
void BM_DevServerMixedWithKnobs(benchmark::State& state) {
    Fixture& f = Shared();
    const std::pair<const char*, bool> families[] = {
        {"auth/user/info", false},
        {"auth/task/lucky_crit", false},
        {"auth/task/daily_pick", false},
        {"auth/savingbox", false},
        {"auth/game/play/start", true},
        {"auth/user/invite/friends", false},
        {"auth/withdraw/account/info", false},
        {"auth/user/friend_dividend", false},
    };
    std::vector<std::string> targets;
    for (const auto& [family, post] : families) targets.push_back(f.Target(family));
    Blokora::DevServer::Script knobs;
    knobs.dropRate = 0.1;
    knobs.malformedRate = 0.05;
    // One thread sets the script for all. The library holds every thread at the start of its timed
    // loop until the others are there, so no timed request runs before the script is in place.
    if (state.thread_index() == 0) f.server->SetScript("*", knobs);
    httplib::Client client("127.0.0.1", f.port);
    size_t i = 0;
    int lost = 0;
    for (auto _ : state) {
        // n picks both the target and its method, so targets must keep the order of families. Each
        // thread starts at 0 and repeats after eight requests: the tenth has i = 9 and n = 1.
        size_t n = i++ % targets.size();
        auto res = families[n].second
                       ? client.Post(targets[n].c_str(), R"({"task_key":"a_level_reward"})",
                                     "application/json")
                       : client.Get(targets[n].c_str());
        // Counts only requests that got no answer. A malformed answer still counts as answered,
        // because the body is not looked at.
        if (!res) ++lost;
        benchmark::DoNotOptimize(res);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["lost"] = lost;
    // Clears the shared server's scripts after the timed loop, so they do not carry over into a
    // later run.
    if (state.thread_index() == 0) f.server->ClearScripts();
}
BENCHMARK(BM_DevServerMixedWithKnobs)->Threads(1)->Threads(8)->UseRealTime();

}  // namespace
