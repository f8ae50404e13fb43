/*
 * Gives each cash test its own temporary folder and local server, then runs the game in child
 * processes and compares what they reported with what the server holds. SetUp must finish before
 * Run, because the child finds the server through environment variables. Run hands back the parsed
 * report, the log and how the process ended, and the checking helpers work on that report. Starts
 * within one test share the data folder and the server, so a later start meets the state an
 * earlier one left.
 */
#pragma once

// The cash economy's end-to-end tests: a devserver in the test's process (so its state can be
// read at any moment), and starts of the game in child processes against it.

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/WallClock.h"
#include "framework/data/ClientSecrets.h"
#include "tests/e2e/CashChild.h"
#include "tests/e2e/E2eSupport.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/Family.h"

namespace Pellimorne::E2e {

class CashE2eTest : public ::testing::Test {
protected:
    using Json = nlohmann::json;

    // Both flags stay false when the process could not be started, returned a nonzero code or died
    // of another signal.
    struct Start {
        Json report;
        bool exited = false;  // by itself, with code 0
        bool killed = false;  // by SIGKILL
        std::string log;
    };

    void SetUp() override {
        // A skip leaves SetUp before the server exists, and TearDown still runs after it.
        for (const char* window : {"GetMoneyTakeItWindow", "GetMoneyWatchAdsWindow",
                                   "GetMoneyBindIDWindow", "GetMoneySuccessWindow"}) {
            const std::string prefab = std::string(BLOKORA_CONTENT_DIR) +
                                       "/Assets/Res/AssetBundle/FolderBundle/UI/" + window + "/" +
                                       window + ".prefab";
            if (!std::filesystem::exists(prefab))
                GTEST_SKIP() << "the cash windows are not in the content yet: no " << prefab;
        }
        // A writable array, because mkdtemp replaces the X characters in place with the name it
        // made.
        char pattern[] = "/tmp/blokora-cash-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        Engine::Application::SetContentDirectory(BLOKORA_CONTENT_DIR);
        Framework::ClientSecrets::Reload();
        // Dereferences the lookup directly, so each field named below must be present in the
        // loaded secrets.
        auto secret = [](const char* field) { return *Framework::ClientSecrets::Get(field); };
        Blokora::DevServer::Options options{m_dir + "/server", secret("appKey"),
                                            secret("appSecret"), "", secret("corvelSignText")};
        options.postBodyKey = secret("postBodyKey");
        options.proofOffsets = {{"a_level_reward", secret("proofOffsetLevel")},
                                {"a_lucky_red_packet", secret("proofOffsetLuck")},
                                {"a_bubble_red_packet", secret("proofOffsetBubble")}};
        server = std::make_unique<Blokora::DevServer::Server>(options);
        // Port 0 lets the system pick a free port; the number returned goes into the addresses
        // below.
        const int port = server->Start(0);
        ASSERT_GT(port, 0);
        const std::string origin = "http://127.0.0.1:" + std::to_string(port);
        setenv("BLOKORA_CORVEL_SERVER", origin.c_str(), 1);
        setenv("BLOKORA_GAME_SERVER", (origin + "/lumafox").c_str(), 1);
    }
    void TearDown() override {
        if (!server) return;
        // Stopped before the folder is removed, since the server was given a path inside it.
        server->Stop();
        unsetenv("BLOKORA_GAME_SERVER");
        unsetenv("BLOKORA_CORVEL_SERVER");
        // BLOKORA_E2E_KEEP=1 keeps the reports, logs and state of a passing test too.
        if (!HasFailure() && std::getenv("BLOKORA_E2E_KEEP") == nullptr) {
            // With an error code, a failed removal does not throw out of the teardown.
            std::error_code ec;
            std::filesystem::remove_all(m_dir, ec);
        } else {
            std::printf("kept for a look: %s\n", m_dir.c_str());
        }
    }

    // One start of the game on the test's data folder.
    Start Run(const std::string& mode) {
        CashOptions options;
        options.dataDir = m_dir + "/data";
        options.mode = mode;
        options.reportPath = m_dir + "/report-" + std::to_string(m_starts) + "-" + mode + ".json";
        // A Monday morning in Beijing.
        options.utcMilliseconds = Engine::WallClock::FromFields(2026, 3, 2, 2, 0, 0);
        // The counter moves on only here, so a start's report and log carry the same number:
        // report-0-session.json goes with log-0.txt, then report-1-restart.json with log-1.txt.
        const std::string logPath = m_dir + "/log-" + std::to_string(m_starts++) + ".txt";
        Start start;
        // Runs the test's own executable again, with the scene passed as one argument.
        const pid_t pid =
            SpawnProgram({"/proc/self/exe", "--cash-child", ToArgument(options)}, {}, {}, logPath);
        if (pid <= 0) {
            ADD_FAILURE() << "the game could not be started";
            return start;
        }
        int status = 0;
        // Blocks until the child has ended, so the report and the log are read only when nothing
        // more is written by it.
        waitpid(pid, &status, 0);
        start.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        start.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        start.log = ReadText(logPath);
        // Parsing without exceptions turns broken text into a discarded value; the empty object
        // put in its place keeps later value() lookups from throwing.
        start.report = Json::parse(ReadText(options.reportPath), nullptr, false);
        if (start.report.is_discarded()) start.report = Json::object();
        return start;
    }
    // A start that must end by itself, with its work done.
    Json RunToEnd(const std::string& mode) {
        // The checks here are not fatal, so the report is returned even after a failure and the
        // caller goes on with it.
        Start start = Run(mode);
        EXPECT_TRUE(start.exited) << start.report.dump(2) << "\n" << Tail(start.log);
        EXPECT_TRUE(start.report.value("finished", false)) << start.report.dump(2) << "\n"
                                                           << Tail(start.log);
        return start.report;
    }
    static std::string Tail(const std::string& log) {
        return log.size() > 6000 ? log.substr(log.size() - 6000) : log;
    }

    // Every checkpoint: the client shows the server's balance, in the store and on every window
    // that was open.
    static void ExpectShownEqualsServer(const Json& report) {
        // A fatal check returns from this helper only; the calling test continues.
        ASSERT_TRUE(report.contains("checkpoints")) << report.dump(2);
        for (const Json& c : report["checkpoints"]) {
            SCOPED_TRACE(c.dump());
            const std::string yuan = c["serverYuan"];
            ASSERT_GE(c["serverGold"].get<int64_t>(), 0);
            EXPECT_EQ(c["storeYuan"], yuan);
            EXPECT_EQ(c["storeCoupons"], c["serverCoupons"]);
            EXPECT_EQ(c.value("mainMoney", ""), yuan + "元");
            // Window fields are compared only at checkpoints that recorded them, while the main
            // balance is required at each one: with "0.3" from the server it must read "0.3元".
            if (c.contains("pocketBalance")) {
                EXPECT_EQ(c["pocketBalance"], "当前余额≈" + yuan + "元");
            }
            if (c.contains("withdrawCoupons")) {
                EXPECT_EQ(c["withdrawCoupons"], std::to_string(c["serverCoupons"].get<int64_t>()));
                EXPECT_EQ(c["withdrawMoney"], yuan);
            }
        }
    }
    // Returns a copy of the first checkpoint with the label; a missing one fails the test and
    // yields an empty object.
    static Json CheckpointOf(const Json& report, const std::string& label) {
        for (const Json& c : report.value("checkpoints", Json::array()))
            if (c["label"] == label) return c;
        ADD_FAILURE() << "no checkpoint " << label;
        return Json::object();
    }
    Json Device(const Json& report) const {
        // Reads the server's state at the moment of the call, so a record to compare across a
        // restart has to be taken before the next Run.
        return server->DeviceRecord(report.value("deviceId", ""));
    }

    std::string m_dir;
    int m_starts = 0;
    std::unique_ptr<Blokora::DevServer::Server> server;
};

}  // namespace Pellimorne::E2e
