// Two copies of the game on one data folder: the second says so and stops without touching the
// folder; once the first has ended, the next copy starts as usual.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/E2eSupport.h"

namespace Pellimorne::E2e {
namespace {

class SecondCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/blokora-copies-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    // Starts the game headless on the shared data folder; its console goes to console-<n>.txt.
    pid_t Start(int frames) {
        const std::string log = m_dir + "/console-" + std::to_string(m_started++) + ".txt";
        return SpawnProgram({BLOKORA_BINARY_DIR "/app/blokora", "--headless", "--frames",
                             std::to_string(frames), "--data-dir", m_dir + "/data"},
                            {}, {}, log);
    }
    static int Wait(pid_t pid) { return WaitExit(pid); }
    std::string Console(int n) const {
        std::ifstream in(m_dir + "/console-" + std::to_string(n) + ".txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string LockHolder() const {
        std::ifstream in(m_dir + "/data/blokora.lock");
        std::string pid;
        in >> pid;
        return pid;
    }

    std::string m_dir;
    int m_started = 0;
};

TEST_F(SecondCopyTest, TheSecondCopyOnAFolderSaysSoAndStops) {
    const pid_t first = Start(100000);
    ASSERT_GT(first, 0);
    // Waits on a real process (not on game time): bounded, thirty seconds at most.
    for (int i = 0; i < 1500 && LockHolder() != std::to_string(first); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(LockHolder(), std::to_string(first)) << Console(0);

    const pid_t second = Start(5);
    ASSERT_GT(second, 0);
    EXPECT_EQ(Wait(second), 3);
    const std::string said = Console(1);
    EXPECT_NE(
        said.find("is in use by another copy of the game (process " + std::to_string(first) + ")"),
        std::string::npos)
        << said;
    EXPECT_NE(said.find(m_dir + "/data"), std::string::npos) << said;

    kill(first, SIGTERM);
    Wait(first);
    const pid_t third = Start(5);
    ASSERT_GT(third, 0);
    EXPECT_EQ(Wait(third), 0) << "the folder is free once the first copy has ended: " << Console(2);
}

}  // namespace
}  // namespace Pellimorne::E2e
