// The controls a whole-session test uses: the WeChat binding and held answers.
#include "tools/devserver/DevServer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include <httplib.h>

namespace Blokora::DevServer {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// SetUp gives this pair to the server and Call signs with it, so both sides must keep using the
// same two constants.
constexpr const char* kKey = "12345678";
constexpr const char* kSecret = "00112233445566778899aabbccddeeff";

// Each test runs against its own server, on its own port and data directory. Call plays a device
// with signed requests, Control posts the unsigned test controls, and LogIn creates the device
// record that the other calls need.
class TestControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep parallel runs, and tests within one run, out of
        // each other's data.
        dir = fs::temp_directory_path() /
              ("devserver-controls-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so leftovers under the same name are cleared before
        // the server reads the directory.
        fs::remove_all(dir);
        server = std::make_unique<Server>(Options{dir.string(), kKey, kSecret, "", ""});
        // Port 0 leaves the choice of a free port to the system; Start returns the one it got, and
        // the clients connect to that.
        port = server->Start(0);
        ASSERT_GT(port, 0);
    }
    void TearDown() override {
        // The server goes first, so that it is no longer using the directory when that is deleted.
        server.reset();
        fs::remove_all(dir);
    }
    // A signed request of a device, as the game sends it.
    json Call(const std::string& method, const std::string& family, const std::string& device,
              const std::string& openUid, std::map<std::string, std::string> extra = {}) {
        // A map holds each key once, and insert below does not overwrite, so extra can add
        // parameters but cannot replace one of these, such as device_id.
        std::map<std::string, std::string> params = {
            {"app_key", kKey},   {"ver_name", "1.0.0"}, {"ver_code", "100"},
            {"channel", "test"}, {"device_id", device}, {"up", "ANDROID"},
            {"app_ts", "1"},     {"open_uid", openUid}, {"root", "0"},
            {"sim_count", "0"},  {"dev_mode", "0"},     {"simulator", "0"}};
        params.insert(extra.begin(), extra.end());
        // Signing comes after the extras are merged, so they are covered. The right side is
        // evaluated first, so app_sign is not yet a key when Sign reads the map.
        params["app_sign"] = Server::Sign(params, kSecret);
        std::string path = "/lumafox/api/" + family + "?";
        // Values go into the query unescaped, so a test value must not contain characters such as
        // '&'.
        for (const auto& [k, v] : params) path += k + "=" + v + "&";
        httplib::Client client("127.0.0.1", port);
        // A held answer keeps the client waiting; ninety seconds leave a test time to release it
        // before the read gives up.
        client.set_read_timeout(90);
        auto res = method == "GET" ? client.Get(path.c_str()) : client.Post(path.c_str(), "", "");
        // Parsing without exceptions turns a bad body into a discarded value, and a lost
        // connection becomes an object without status, so neither passes for a real answer.
        return res ? json::parse(res->body, nullptr, false) : json{{"transport", "none"}};
    }
    // Returns the HTTP status, or -1 when no answer came, which no expected status can equal.
    int Control(const std::string& path, const std::string& body) {
        httplib::Client client("127.0.0.1", port);
        auto res = client.Post(path.c_str(), body, "application/json");
        return res ? res->status : -1;
    }
    // The open_uid is sent empty because the device has none before its login. If the answer holds
    // no such text, the conversion to a string throws and the test fails.
    std::string LogIn(const std::string& device) {
        return Call("POST", "login/visitor", device, "")["data"]["open_uid"];
    }

    fs::path dir;
    std::unique_ptr<Server> server;
    int port = 0;
};

TEST_F(TestControlsTest, WechatMarkedBoundShowsInTheAccountAndIsOneDevicesOnly) {
    // A control names its device in the path, and a device that has never logged in is not found.
    EXPECT_EQ(Control("/__control/wechat/nobody", "{}"), 404);
    const std::string a = LogIn("dev-a");
    const std::string b = LogIn("dev-b");
    EXPECT_EQ(Call("GET", "auth/withdraw/account/info", "dev-a", a)["data"]["wx_account"], "");

    EXPECT_EQ(Control("/__control/wechat/dev-a", R"({"open_id":"wx-a","nickname":"小明"})"), 200);
    json info = Call("GET", "auth/withdraw/account/info", "dev-a", a)["data"];
    EXPECT_EQ(info["wx_account"], "wx-a");
    EXPECT_EQ(info["wx_nickname"], "小明");
    // Marking it again is harmless; another device cannot have the same account, by the control
    // or by the binding family.
    EXPECT_EQ(Control("/__control/wechat/dev-a", R"({"open_id":"wx-a"})"), 200);
    // The control answers 404 here although dev-b exists: the account already belongs to dev-a.
    EXPECT_EQ(Control("/__control/wechat/dev-b", R"({"open_id":"wx-a"})"), 404);
    json bind = Call("POST", "auth/withdraw/account/bind/wx", "dev-b", b,
                     {{"access_token", "t"}, {"open_id", "wx-a"}});
    EXPECT_EQ(bind["status"], kBadField);
    // Neither refused attempt left a trace on dev-b.
    EXPECT_EQ(Call("GET", "auth/withdraw/account/info", "dev-b", b)["data"]["wx_account"], "");

    // Bodies that cannot name an account are refused; an empty body takes a default id.
    EXPECT_EQ(Control("/__control/wechat/dev-b", "[1]"), 400);
    EXPECT_EQ(Control("/__control/wechat/dev-b", R"({"open_id":7})"), 404);
    EXPECT_EQ(Control("/__control/wechat/dev-b", R"({"open_id":"has space"})"), 404);
    EXPECT_EQ(Control("/__control/wechat/dev-b", ""), 200);
    // The default id is "wx-" and the device id, so dev-b becomes "wx-dev-b".
    EXPECT_EQ(server->DeviceRecord("dev-b")["account"]["wx_account"], "wx-dev-b");
}

// A held answer has done its work when the server holds it; it reaches the client only at the
// release, and other families are answered meanwhile.
TEST_F(TestControlsTest, AHeldAnswerArrivesAtItsRelease) {
    const std::string open = LogIn("dev-h");
    Script hold;
    hold.hold = true;
    hold.times = 1;
    server->SetScript("auth/savingbox/receive", hold);
    // Fifty coins wait unreceived in the box, so the receive call has a visible effect: the
    // balance must rise by exactly 50.
    server->PatchDevice("dev-h", json{{"savings", {{"today_saving", 50}, {"received", false}}}});
    const int64_t before = server->DeviceRecord("dev-h").value("gold_balance", int64_t(0));

    // The launch policy matters: a deferred call would start only at get(), and the server would
    // never have an answer to hold.
    auto answer = std::async(std::launch::async,
                             [&] { return Call("POST", "auth/savingbox/receive", "dev-h", open); });
    // Polls for up to 500 times 10 ms, five seconds, until the request has reached the server and
    // is being held.
    for (int i = 0; i < 500 && server->HeldCount("auth/savingbox/receive") == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(server->HeldCount("auth/savingbox/receive"), 1);
    EXPECT_EQ(answer.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    // The balance has already risen while the client still waits, so the hold comes after the
    // handler's work and not before it.
    EXPECT_EQ(server->DeviceRecord("dev-h").value("gold_balance", int64_t(0)), before + 50);
    EXPECT_EQ(Call("GET", "auth/user/info", "dev-h", open)["status"], kOk);

    // The family name, slashes included, is the rest of the release path. The repeated call
    // further down is refused because the box is already emptied.
    EXPECT_EQ(Control("/__control/release/auth/savingbox/receive", ""), 200);
    json got = answer.get();
    EXPECT_EQ(got["status"], kOk);
    EXPECT_EQ(got["data"], true);
    EXPECT_EQ(server->HeldCount("auth/savingbox/receive"), 0);
    // The script held one answer only.
    EXPECT_EQ(Call("POST", "auth/savingbox/receive", "dev-h", open)["status"], kBadField);
}

TEST_F(TestControlsTest, StoppingTheServerLetsHeldAnswersGo) {
    const std::string open = LogIn("dev-s");
    Script hold;
    hold.hold = true;
    server->SetScript("auth/user/info", hold);
    auto answer = std::async(std::launch::async,
                             [&] { return Call("GET", "auth/user/info", "dev-s", open); });
    for (int i = 0; i < 500 && server->HeldCount("auth/user/info") == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(server->HeldCount("auth/user/info"), 1);
    auto start = std::chrono::steady_clock::now();
    // Nothing releases this answer, so Stop has to. The ten seconds cover both Stop and the
    // client's wait, and lie far below the client's ninety-second timeout, so a timeout cannot
    // pass for a release.
    server->Stop();
    answer.wait();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

}  // namespace
}  // namespace Blokora::DevServer
