/*
 * Drives the development server over loopback HTTP, first as an object in the test process and
 * then as a spawned program. The fixture gives every test a directory and a server of its own.
 * Common builds a device's parameters, Query signs and encodes them, and Call sends the request
 * and returns the parsed answer, leaving the HTTP code in last_http. The status inside the JSON is
 * therefore checked apart from the HTTP code. A restart means a second Server on the same
 * directory, so what it still knows must have come from the files there.
 */
#include "tools/devserver/DevServer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <httplib.h>

#include "framework/data/Encrypt.h"

extern char** environ;

namespace Blokora::DevServer {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr const char* kKey = "12345678";
constexpr const char* kSecret = "00112233445566778899aabbccddeeff";

std::map<std::string, std::string> Common(const std::string& device, const std::string& openUid) {
    return {{"app_key", kKey},   {"ver_name", "1.0.0"}, {"ver_code", "100"},
            {"channel", "test"}, {"device_id", device}, {"up", "ANDROID"},
            {"app_ts", "1"},     {"open_uid", openUid}, {"root", "0"},
            {"sim_count", "0"},  {"dev_mode", "0"},     {"simulator", "0"}};
}

// Escapes bytes, not characters: a slash becomes %2F and a three-byte UTF-8 character becomes
// three escapes. The unsigned loop variable matters, because std::isalnum is undefined for
// negative values.
std::string Encode(const std::string& v) {
    std::string out;
    char buf[4];
    for (unsigned char c : v) {
        if (std::isalnum(c) || c == '_' || c == '-' || c == '.') {
            out += static_cast<char>(c);
        } else {
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

// Takes the map by value, so adding app_sign leaves the caller's copy unsigned. With sign off the
// map goes out as it stands, which is how a missing or stale signature reaches the server.
std::string Query(std::map<std::string, std::string> params, bool sign = true) {
    if (sign) params["app_sign"] = Server::Sign(params, kSecret);
    std::string q;
    for (const auto& [k, v] : params) q += (q.empty() ? "" : "&") + k + "=" + Encode(v);
    return q;
}

class DevServerTest : public ::testing::Test {
protected:
    // Process id and test name keep parallel runs apart. Whatever an earlier run left under the
    // same name goes first, or the server would start from its state.
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("devserver-test-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        StartServer();
    }
    // The server goes before the directory, since a state write after the removal would fail or
    // bring files back.
    void TearDown() override {
        server.reset();
        fs::remove_all(dir);
    }
    // Also serves for restarts. The new Server is built before the assignment destroys the old
    // one, so a test that needs the old state on disk must stop or reset that one first.
    void StartServer() {
        server = std::make_unique<Server>(Options{dir.string(), kKey, kSecret, ContentDir(), ""});
        port = server->Start(0);
        // In a helper a failed ASSERT leaves just the helper: after SetUp GoogleTest skips the
        // test body, but a test that restarts the server itself runs on.
        ASSERT_GT(port, 0);
    }
    std::string ContentDir() {
        fs::create_directories(dir / "content");
        // Each byte is the digit of its own offset, so bytes 2 to 4 read 234. The temporary stream
        // closes at the end of the statement, which completes the file before the server starts.
        std::ofstream(dir / "content" / "blob.bin") << "0123456789";
        return (dir / "content").string();
    }
    // Has three outcomes: the parsed JSON, a discarded value when the body is not JSON, and a
    // transport object when no response came. In the last case last_http keeps the code of the
    // call before.
    json Call(const std::string& method, const std::string& family, const std::string& query) {
        httplib::Client client("127.0.0.1", port);
        std::string path = "/lumafox/api/" + family + "?" + query;
        auto res = method == "GET" ? client.Get(path.c_str()) : client.Post(path.c_str(), "", "");
        if (!res) return json{{"transport", "none"}};
        last_http = res->status;
        return json::parse(res->body, nullptr, false);
    }
    // A refused login carries no open_uid, and converting the resulting null to a string throws,
    // which GoogleTest reports as a failure.
    std::string Login(const std::string& device) {
        json answer = Call("POST", "login/visitor", Query(Common(device, "")));
        return answer["data"]["open_uid"];
    }

    fs::path dir;
    std::unique_ptr<Server> server;
    int port = 0;
    int last_http = 0;
};

TEST(DevServerSign, KeyOrderAndKnownSignature) {
    // Underscore before digits before letters, case ignored, lower case first on a tie.
    EXPECT_TRUE(Server::KeyLess("task_id", "task_key"));
    EXPECT_TRUE(Server::KeyLess("task_key", "taskKey"));
    // By byte value the underscore (0x5F) would come after the digit (0x31); the signature's order
    // puts it first, so a plain string comparison cannot replace KeyLess.
    EXPECT_TRUE(Server::KeyLess("a_b", "a1"));
    EXPECT_TRUE(Server::KeyLess("ab", "abc"));
    EXPECT_TRUE(Server::KeyLess("key", "Key"));
    EXPECT_FALSE(Server::KeyLess("Key", "key"));
    // Keys sorted, each followed by its value, then the secret: MD5 of "akbks".
    EXPECT_EQ(Server::Sign({{"b", "k"}, {"a", "k"}}, "s"), "B6797CBCADA1D84BE128F9795FAB92A9");
}

TEST_F(DevServerTest, SignatureIsCheckedLikeARealServer) {
    auto good = Common("dev-a", "");
    auto wrongKey = good;
    wrongKey["app_key"] = "87654321";
    auto tampered = good;
    // Signed here from the untouched values and later sent with signing off, so Query does not
    // replace the signature with a matching one.
    tampered["app_sign"] = Server::Sign(good, kSecret);
    tampered["channel"] = "other";  // changed after signing
    struct Case {
        const char* name;
        std::string query;
        int status;
    } cases[] = {
        {"signed", Query(good), 1000},
        {"missing signature", Query(good, false), 4001},
        {"wrong app key", Query(wrongKey), 4001},
        {"value changed after signing", Query(tampered, false), 4001},
        {"signature of another secret",
         Query(good, false) + "&app_sign=" + Server::Sign(good, "other"), 4001},
    };
    for (const auto& c : cases) {
        json answer = Call("GET", "version/check", c.query);
        EXPECT_EQ(answer.value("status", 0), c.status) << c.name;
        // A refusal is an ordinary HTTP answer; the failure shows in the body's status alone.
        EXPECT_EQ(last_http, 200) << c.name;
    }
}

TEST_F(DevServerTest, AuthFamiliesNeedTheDevicesOwnOpenId) {
    std::string openUid = Login("dev-a");
    Login("dev-b");
    EXPECT_EQ(Call("GET", "auth/user/info", Query(Common("dev-a", openUid)))["status"], 1000);
    EXPECT_EQ(Call("GET", "auth/user/info", Query(Common("dev-a", "")))["status"], 4002);
    EXPECT_EQ(Call("GET", "auth/user/info", Query(Common("dev-b", openUid)))["status"], 4002);
    EXPECT_EQ(Call("GET", "no/such/family", Query(Common("dev-a", openUid)))["status"], 4004);
}

TEST_F(DevServerTest, StateSurvivesARestartAndIsWrittenWhole) {
    std::string first = Login("dev-a");
    std::string other = Login("dev-b");
    EXPECT_NE(first, other);
    server->Stop();
    json onDisk = json::parse(std::ifstream(server->StateFile()), nullptr, false);
    ASSERT_TRUE(onDisk.is_object());
    EXPECT_FALSE(fs::exists(server->StateFile() + ".tmp"));
    StartServer();
    EXPECT_EQ(Login("dev-a"), first);
    EXPECT_EQ(Login("dev-b"), other);
}

TEST_F(DevServerTest, UnreadableStateIsKeptAsideAndStartsAfresh) {
    // The old server must be gone before the broken file is written, or its own state write could
    // replace it.
    server.reset();
    std::ofstream(dir / "state.json") << "{ not json";
    StartServer();
    EXPECT_TRUE(fs::exists(dir / "state.json.bad"));
    EXPECT_FALSE(Login("dev-a").empty());
}

TEST_F(DevServerTest, ControlKnobsShapeTheNextAnswers) {
    std::string q = Query(Common("dev-a", ""));
    httplib::Client control("127.0.0.1", port);
    // Returns nothing because ASSERT macros need a void function. A new script replaces the one
    // before: the delay case gets status 1000 although the drop script had no limit.
    auto script = [&](const json& s) {
        auto res = control.Post("/__control/script/version/check", s.dump(), "application/json");
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200);
    };

    script({{"status", 1003}, {"desc", "维护中"}});
    json a = Call("GET", "version/check", q);
    EXPECT_EQ(a["status"], 1003);
    EXPECT_EQ(a["desc"], "维护中");

    script({{"data", {{"update_flag", 1}}}});
    EXPECT_EQ(Call("GET", "version/check", q)["data"]["update_flag"], 1);

    script({{"http_status", 500}});
    Call("GET", "version/check", q);
    EXPECT_EQ(last_http, 500);

    script({{"malformed", true}});
    EXPECT_TRUE(Call("GET", "version/check", q).is_discarded());

    script({{"drop", true}});
    EXPECT_EQ(Call("GET", "version/check", q)["transport"], "none");

    script({{"delay_ms", 300}});
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Call("GET", "version/check", q)["status"], 1000);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));

    script({{"status", 1009}, {"times", 1}});
    EXPECT_EQ(Call("GET", "version/check", q)["status"], 1009);
    EXPECT_EQ(Call("GET", "version/check", q)["status"], 1000);

    script({{"status", 1009}});
    ASSERT_TRUE(control.Post("/__control/reset", "", "text/plain"));
    EXPECT_EQ(Call("GET", "version/check", q)["status"], 1000);

    auto count = control.Get("/__control/count/version/check");
    ASSERT_TRUE(count);
    // The nine calls include the dropped one and the eight made before the reset, so neither a
    // drop nor a reset takes anything off the count.
    EXPECT_EQ(std::stoi(count->body), 9);
    EXPECT_EQ(control.Post("/__control/script/x", "[1", "application/json")->status, 400);
}

TEST_F(DevServerTest, ContentWithByteRangesAndPages) {
    httplib::Client client("127.0.0.1", port);
    auto ranged = client.Get("/content/blob.bin", {{"Range", "bytes=2-4"}});
    ASSERT_TRUE(ranged);
    EXPECT_EQ(ranged->status, 206);
    EXPECT_EQ(ranged->body, "234");
    auto page = client.Get("/blkr/privacy");
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("privacy"), std::string::npos);
    EXPECT_EQ(client.Get("/content/../state.json")->status, 404);
}

TEST(DevServerProgram, PrintsItsPortChecksProofsWithTheSettingsAndStopsOnSigterm) {
    fs::path data = fs::temp_directory_path() / ("devserver-prog-" + std::to_string(::getpid()));
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string dataArg = data.string();
    const char* argv[] = {BLOKORA_DEVSERVER_BIN, "--port",        "0",
                          "--data-dir",          dataArg.c_str(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char**>(argv), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // If the parent kept its own write end, a child that died early would not give end of file and
    // the read below would hang.
    close(out[1]);
    FILE* stream = fdopen(out[0], "r");
    int port = 0;
    ASSERT_EQ(std::fscanf(stream, "%d", &port), 1);
    fclose(stream);
    EXPECT_GT(port, 0);
    httplib::Client client("127.0.0.1", port);
    auto page = client.Get("/blkr/index");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);

    // The program takes its key, secret, body key and proof offsets from the settings asset.
    json settings = json::parse(
        std::ifstream(BLOKORA_CONTENT_DIR "/Assets/Resources/Config/ClientSecrets.asset"));
    std::string key = settings["appKey"], secret = settings["appSecret"],
                bodyKey = settings["postBodyKey"], levelOffset = settings["proofOffsetLevel"];
    std::map<std::string, std::string> common = Common("prog-a", "");
    common["app_key"] = key;
    // Captures common by reference, so the open_uid stored after the login is part of later signed
    // requests.
    auto target = [&](const std::string& family) {
        auto params = common;
        params["app_sign"] = Server::Sign(params, secret);
        std::string q;
        for (const auto& [k, v] : params) q += (q.empty() ? "" : "&") + k + "=" + Encode(v);
        return "/lumafox/api/" + family + "?" + q;
    };
    auto post = [&](const std::string& family, const std::string& body) {
        auto res = client.Post(target(family).c_str(), body, "application/json");
        return res ? json::parse(res->body, nullptr, false) : json();
    };
    json login = post("login/visitor", "");
    ASSERT_EQ(login["status"], 1000);
    common["open_uid"] = login["data"]["open_uid"];
    json start = post("auth/game/play/start", R"({"task_key":"a_level_reward"})");
    ASSERT_EQ(start["status"], 1000);
    std::string id = start["data"]["user_task_info"]["task_id"];
    auto end = [&](const std::string& vector) {
        std::string proof = *Pellimorne::Framework::Encrypt::DESEnCode(vector, bodyKey);
        return post("auth/game/play/end", json{{"play_time", "1000"},
                                               {"task_id", id},
                                               {"task_key", "a_level_reward"},
                                               {"touch_gyroscope", proof},
                                               {"touch_screen", proof}}
                                              .dump());
    };
    // A refused proof leaves the play open, which is why the same task id can be paid on the next
    // line.
    EXPECT_EQ(end("0;0;0")["status"], 4003) << "without the kind's offset";
    EXPECT_EQ(end(levelOffset)["status"], 1000);

    kill(pid, SIGTERM);
    int status = 0;
    // Must come before the state file is read, since the balance is expected to be written while
    // the program stops. WIFEXITED then tells a regular exit from death by the signal.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    json saved = json::parse(std::ifstream(data / "state.json"), nullptr, false);
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["devices"]["prog-a"]["gold_balance"], 300) << "written at stop";
    fs::remove_all(data);
}

}  // namespace
}  // namespace Blokora::DevServer
