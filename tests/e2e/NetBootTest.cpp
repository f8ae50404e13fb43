// The game booted headless against the devserver: the visitor login and the refresh after it, the
// stored identity on a second start, and no secret in the log of a whole boot.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/WallClock.h"
#include "engine/native/NativeCalls.h"
#include "framework/data/ClientSecrets.h"
#include "framework/data/FileBasedPrefs.h"
#include "tests/e2e/BootChild.h"
#include "tools/devserver/DevServer.h"

// Start hands this array to posix_spawn, which is how the server addresses that SetUp puts in the
// environment reach the game in the child process.
extern char** environ;

namespace Pellimorne::E2e {
namespace {

using Json = nlohmann::json;

// A file that cannot be opened reads as an empty string. Start depends on that to turn a missing
// report into an empty object instead of a parse error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class NetBootTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/blokora-netboot-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        // The content directory comes first, then the reload, then the server, whose options
        // dereference the values that Get returns. Server and game must work from the same keys
        // and sign text.
        Engine::Application::SetContentDirectory(BLOKORA_CONTENT_DIR);
        Framework::ClientSecrets::Reload();
        m_server = std::make_unique<Blokora::DevServer::Server>(
            Blokora::DevServer::Options{m_dir + "/server", *Framework::ClientSecrets::Get("appKey"),
                                        *Framework::ClientSecrets::Get("appSecret"), "",
                                        *Framework::ClientSecrets::Get("corvelSignText")});
        // The port Start returns, not the 0 passed in, goes into both addresses below. A value of
        // 0 or less stops the set-up before a child could be pointed at it.
        int port = m_server->Start(0);
        ASSERT_GT(port, 0);
        setenv("BLOKORA_CORVEL_SERVER", ("http://127.0.0.1:" + std::to_string(port)).c_str(), 1);
        setenv("BLOKORA_GAME_SERVER",
               ("http://127.0.0.1:" + std::to_string(port) + "/lumafox").c_str(), 1);
    }
    // The server stops before its folder, which lies under m_dir, is removed. The error_code
    // overload keeps a failed removal from throwing out of the fixture.
    void TearDown() override {
        m_server->Stop();
        unsetenv("BLOKORA_GAME_SERVER");
        unsetenv("BLOKORA_CORVEL_SERVER");
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    // One start with its output (stdout and stderr) kept in a log file.
    Json Start() {
        BootOptions options;
        options.utcMilliseconds = Engine::WallClock::FromFields(2026, 3, 2, 2, 0, 0);
        options.dataDir = m_dir + "/data";
        // Report and log of one start share a number, because m_starts only goes up when the log
        // path is made: the first start writes report-0.json and log-0.txt, the second
        // report-1.json and log-1.txt. The data folder has no number, so a second start finds what
        // the first one stored.
        options.reportPath = m_dir + "/report-" + std::to_string(m_starts) + ".json";
        options.playSeconds = 3;
        options.waitForNetwork = true;
        m_logPath = m_dir + "/log-" + std::to_string(m_starts++) + ".txt";
        const std::string argument = ToArgument(options);
        // The child is this same test binary, told by the flag to run the game. The argv entries
        // must be writable, null-terminated char arrays, hence the local arrays and the copy of
        // the argument with its added '\0'.
        char self[] = "/proc/self/exe";
        char flag[] = "--boot-child";
        std::vector<char> arg(argument.begin(), argument.end());
        arg.push_back('\0');
        char* argv[] = {self, flag, arg.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Stdout is opened on the file first and stderr is then duplicated from it, so both write
        // through one file offset and neither overwrites the other. In the reverse order stderr
        // would go to the parent's old stdout.
        posix_spawn_file_actions_addopen(&actions, 1, m_logPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t pid = 0;
        // posix_spawn returns its error code directly. The file actions are released before the
        // result is looked at, so both outcomes free them.
        int spawned = posix_spawn(&pid, self, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            ADD_FAILURE() << "the game could not be started";
            return {};
        }
        int status = 0;
        // Blocks until the child has ended, so the report, the log and the stored files are no
        // longer being written when they are read.
        waitpid(pid, &status, 0);
        std::string text = ReadFile(options.reportPath);
        Json report = text.empty() ? Json::object() : Json::parse(text);
        // A bad exit is recorded with the log as its message but does not stop the function, so
        // the caller can still print what the report holds.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(m_logPath);
        return report;
    }

    std::string m_dir;
    std::string m_logPath;
    int m_starts = 0;
    std::unique_ptr<Blokora::DevServer::Server> m_server;
};

TEST_F(NetBootTest, VisitorLoginRefreshAndTheStoredIdentity) {
    Json first = Start();
    ASSERT_TRUE(first.contains("openUid")) << first.dump(2);
    std::string openUid = first["openUid"];
    EXPECT_FALSE(openUid.empty()) << ReadFile(m_logPath);
    EXPECT_TRUE(first["storedVersionCheck"]);
    EXPECT_TRUE(first["storedLogin"]);
    EXPECT_FALSE(first["storedUserInviteCode"].get<std::string>().empty());
    EXPECT_EQ(first["staggeredRefresh"].size(), 9u);
    // One server serves both starts of this test, so its counters add up: 1 here and 2 after the
    // second start.
    EXPECT_EQ(m_server->RequestCount("login/visitor"), 1);
    // The login chain asks for the user info; answers of the refresh ask again (products do).
    EXPECT_GE(m_server->RequestCount("auth/user/info"), 1);
    EXPECT_EQ(m_server->RequestCount("auth/savingbox"), 1);
    for (const char* item :
         {"APPSTORE_URL_CODE", "IsOpenFullModule", "IsOpenPromotionAppsWindow",
          "IsShowRewardWithNoneClick", "YoungAgeLimit", "MainWindowElements", "ForbidRules"}) {
        EXPECT_EQ(m_server->RequestCount(std::string("corvel/") + item), 1) << item;
    }

    // No secret of the settings asset shows in the log of the whole boot.
    std::string log = ReadFile(m_logPath);
    for (const char* field : {"appSecret", "postBodyKey", "corvelSignText", "tableConfigKey",
                              "prefsFileKey", "encryptHelperDefaultKey"}) {
        std::string secret = *Framework::ClientSecrets::Get(field);
        // Searching for an empty string succeeds at position 0, so an empty secret would be
        // reported as a leak in whatever the log holds. The assertion gives the real cause
        // instead.
        ASSERT_FALSE(secret.empty()) << field;
        EXPECT_EQ(log.find(secret), std::string::npos) << field << " appears in the log";
    }

    // The saved cache record is there after the first run, as made.
    auto cache = [this] {
        // The record was written by another process, so this one is pointed at the same data
        // folder and its prefs are reset before reading. The steps are repeated on each call
        // because the second call follows another child's run on that folder.
        Engine::Application::SetDataDirectory(m_dir + "/data");
        Framework::ClientSecrets::Reload();
        Framework::FileBasedPrefs::ResetForTests();
        Framework::FileBasedPrefs::SetIsEncrypt(true);
        return Json::parse(
            Framework::FileBasedPrefs::GetString("Pellimorne.App.NetCacheData", "{}"));
    };
    // The whole object is compared, so an added or missing field fails too. A record that was
    // never saved reads as the default "{}" and does not match.
    const Json made = {{"gold_balance", 0},
                       {"invite_code", nullptr},
                       {"invite_link", nullptr},
                       {"money_balance", 0.0}};
    EXPECT_EQ(cache(), made);

    Json second = Start();
    EXPECT_EQ(second["openUid"], openUid) << "the same device keeps its identity";
    EXPECT_EQ(m_server->RequestCount("login/visitor"), 2);
    EXPECT_EQ(cache(), made) << "nothing writes the cache record";
}

TEST_F(NetBootTest, TheLoginReachesEveryAnalyticsServiceWithTheUserIdAndNothingPersonal) {
    Json first = Start();
    ASSERT_TRUE(first.contains("openUid")) << first.dump(2);
    Engine::Application::SetDataDirectory(m_dir + "/data");
    Framework::ClientSecrets::Reload();
    Framework::FileBasedPrefs::ResetForTests();
    Framework::FileBasedPrefs::SetIsEncrypt(true);
    const std::string uid = Framework::FileBasedPrefs::GetString("uid", "");
    // The id is built into the expected lines and the nickname below; an empty one would make
    // those comparisons meaningless.
    ASSERT_FALSE(uid.empty());

    std::vector<std::string> record;
    std::istringstream in(ReadFile(m_dir + "/data/" + Engine::NativeCalls::kFileName));
    // The record holds one call per line, and lines are compared as whole strings, so key order
    // and spacing count as well as the values.
    for (std::string line; std::getline(in, line);) record.push_back(line);
    // In this order, each once (other calls come between them).
    const std::vector<std::string> login = {
        R"({"sdk":"umeng","call":"onProfileSignIn","args":[")" + uid + R"("]})",
        R"({"sdk":"umeng","call":"event","args":["user_login"]})",
        R"({"sdk":"sensors","call":"login","args":[")" + uid + R"("]})",
        R"({"sdk":"sensors","call":"track","args":["user_login",{"content_id":103,"module":1}]})",
        R"({"sdk":"rangers","call":"tovikLogin","args":[")" + uid + R"(","tovik"]})",
        R"({"sdk":"crashreport","call":"setUserId","args":[")" + uid + R"("]})"};
    auto at = record.begin();
    for (const auto& call : login) {
        EXPECT_EQ(std::count(record.begin(), record.end(), call), 1) << call;
        // The search resumes from the previous match, not from the start, and this checks the
        // order. If one call is found at index 4, the next is looked for from index 4 on, so a
        // copy at index 2 counts as missing.
        at = std::find(at, record.end(), call);
        ASSERT_NE(at, record.end()) << call << " is missing or out of order";
    }
    // The player's name from the server never leaves for an analytics service.
    const std::string nickName = "游客" + uid;
    for (const auto& line : record) EXPECT_EQ(line.find(nickName), std::string::npos) << line;
}

}  // namespace
}  // namespace Pellimorne::E2e
