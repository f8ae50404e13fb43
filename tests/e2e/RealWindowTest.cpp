// The game in a real window, played as a person would: an X server of its own on a free display,
// the game started on it, real mouse clicks on tile groups through xdotool, and the game's last
// frame and stored records read after it has ended. The game runs on its own clock here, so the
// test waits for what the game shows rather than driving its frames.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/Asset.h"
#include "engine/assets/ImageDecoder.h"
#include "framework/content/SDKTools.h"
#include "framework/data/ClientSecrets.h"
#include "framework/data/FileBasedPrefs.h"
#include "tests/e2e/E2eSupport.h"

namespace Pellimorne::E2e {
namespace {

namespace fs = std::filesystem;
using Framework::FileBasedPrefs;

// The game's 10 x 10 board on its 1080 x 1920 screen: cell centres in pixels from the top left.
constexpr int kCols = 10, kRows = 10;
int CellX(int col) {
    return 90 + 100 * col;
}
int CellY(int row) {
    return 810 + 100 * row;
}

bool OnPath(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && access((dir + "/" + tool).c_str(), X_OK) == 0) return true;
    return false;
}

// The test scripts ask for SDL's dummy video driver; this game must open a real window, on the
// test's own X server.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
            const std::string& outFile = "/dev/null") {
    return SpawnProgram(args, extraEnv, {"DISPLAY=", "SDL_VIDEODRIVER="}, outFile);
}

int Wait(pid_t pid) {
    return WaitExit(pid);
}

// Polls until the condition holds or the seconds have passed.
bool WaitFor(const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return done();
}

class RealWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool missing";
        char pattern[] = "/tmp/blokora-window-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        // A display number nobody holds.
        for (int n = 120; n < 400; ++n) {
            const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            if (fs::exists(lock) || fs::exists(socket)) continue;
            m_xvfb = Spawn({"Xvfb", ":" + std::to_string(n), "-screen", "0", "1200x2200x24",
                            "-nolisten", "tcp"},
                           {}, m_dir + "/xvfb.log");
            ASSERT_GT(m_xvfb, 0);
            // The display is ours only if the lock names our server: a test starting beside this
            // one may have taken the number first, and its socket would answer for ours.
            auto ours = [&] {
                std::ifstream in(lock);
                pid_t holder = -1;
                return fs::exists(socket) && (in >> holder) && holder == m_xvfb;
            };
            if (WaitFor(ours, 10)) {
                m_display = ":" + std::to_string(n);
                break;
            }
            // Someone took it in between: stop ours and try the next.
            kill(m_xvfb, SIGTERM);
            Wait(m_xvfb);
            m_xvfb = -1;
        }
        ASSERT_FALSE(m_display.empty()) << "no X server could start";
    }

    void TearDown() override {
        if (m_game > 0) {
            kill(m_game, SIGKILL);
            Wait(m_game);
        }
        if (m_xvfb > 0) {
            kill(m_xvfb, SIGTERM);
            Wait(m_xvfb);
        }
        std::error_code ec;
        if (!HasFailure()) fs::remove_all(m_dir, ec);
    }

    int Xdotool(const std::vector<std::string>& args) {
        std::vector<std::string> all = {"xdotool"};
        all.insert(all.end(), args.begin(), args.end());
        const pid_t pid = Spawn(all, {"DISPLAY=" + m_display}, m_dir + "/xdotool.log");
        return pid > 0 ? Wait(pid) : -1;
    }

    std::string WindowId() {
        const pid_t pid = Spawn({"xdotool", "search", "--name", "^Blokora$"},
                                {"DISPLAY=" + m_display}, m_dir + "/window.txt");
        if (pid <= 0 || Wait(pid) != 0) return {};
        std::ifstream in(m_dir + "/window.txt");
        std::string id;
        in >> id;
        return id;
    }

    void OpenStore() { OpenStoredRecords(m_dir + "/data"); }

    std::string m_dir, m_display;
    pid_t m_xvfb = -1, m_game = -1;
};

// Dark pixels at cell centres: cells the board shows empty (every tile's centre is bright).
int EmptyCells(const Engine::Texture2D& shot) {
    int empty = 0;
    const auto& px = shot.Pixels();
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            const size_t i = (static_cast<size_t>(CellY(r)) * shot.Width() + CellX(c)) * 4;
            if (i + 2 >= px.size()) continue;
            const int luminance = (px[i] * 299 + px[i + 1] * 587 + px[i + 2] * 114) / 1000;
            if (luminance < 110) ++empty;
        }
    }
    return empty;
}

TEST_F(RealWindowTest, MouseClicksOnTileGroupsClearThemAndRaiseTheScore) {
    const std::string shot = m_dir + "/last-frame.png";
    // At most 100 seconds at the game's 30 frames a second; it is asked to quit sooner, and writes
    // its last frame as it ends.
    m_game = Spawn({BLOKORA_BINARY_DIR "/app/blokora", "--data-dir", m_dir + "/data", "--frames",
                    "3000", "--screenshot", shot},
                   // The X client libraries keep a few allocations to the end.
                   {"DISPLAY=" + m_display, "ASAN_OPTIONS=detect_leaks=0"}, m_dir + "/game.log");
    ASSERT_GT(m_game, 0);
    std::string window;
    ASSERT_TRUE(WaitFor([&] { return !(window = WindowId()).empty(); }, 60)) << "no game window";
    // The board is there once the game reports the first level's start: every tile has landed.
    auto logged = [&](const std::string& line) {
        std::ifstream log(m_dir + "/game.log");
        std::stringstream text;
        text << log.rdbuf();
        return text.str().find(line) != std::string::npos;
    };
    ASSERT_TRUE(WaitFor([&] { return logged("开始第1关"); }, 60)) << "play did not start";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    // A new player's first level opens with the guide; this player skips it (the button at the
    // top right, below the top bar).
    ASSERT_EQ(Xdotool({"mousemove", "--window", window, "950", "290", "click", "1"}), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));

    // A person taps along the top row; on a two-colour board most tiles belong to a group.
    for (int col : {1, 4, 7, 2, 8}) {
        ASSERT_EQ(Xdotool({"mousemove", "--window", window, std::to_string(CellX(col)),
                           std::to_string(CellY(0)), "click", "1"}),
                  0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    }
    // Long enough for the last clear, fall and close to end on a loaded machine.
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    // A quit request, as the window's close gives: the game saves and writes its last frame.
    kill(m_game, SIGTERM);
    EXPECT_EQ(Wait(m_game), 0) << "the game ended badly";
    m_game = -1;

    OpenStore();
    EXPECT_GT(FileBasedPrefs::GetInt("PlayerZongFen", 0), 0) << "the score was raised";
    std::ifstream in(shot, std::ios::binary);
    ASSERT_TRUE(in.good()) << "no last frame";
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    auto image = Engine::ImageDecoder::Decode(bytes.str(), &error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->Width(), 1080);
    EXPECT_GE(EmptyCells(*image), 2) << "the cleared group has left its cells empty";
    const std::string keep = BLOKORA_BINARY_DIR "/real-window-after-clicks.png";
    std::error_code ec;
    fs::copy_file(shot, keep, fs::copy_options::overwrite_existing, ec);
}

// The hidden gesture in a real window: 21 clicks on the main window's level badge within 5 s open
// the runtime debugger on a build of the test channel and do nothing on any other; its open
// console then keeps the clicks on it from the board under it.
TEST_F(RealWindowTest, TwentyOneClicksOnTheStarOpenTheDebuggerOnlyOnTheTestChannel) {
    const bool testChannel = Framework::SDKTools::BuildChannelID() == "test";
    const std::string shot = m_dir + "/last-frame.png";
    m_game = Spawn({BLOKORA_BINARY_DIR "/app/blokora", "--data-dir", m_dir + "/data", "--frames",
                    "3000", "--screenshot", shot},
                   {"DISPLAY=" + m_display, "ASAN_OPTIONS=detect_leaks=0"}, m_dir + "/game.log");
    ASSERT_GT(m_game, 0);
    std::string window;
    ASSERT_TRUE(WaitFor([&] { return !(window = WindowId()).empty(); }, 60)) << "no game window";
    auto logged = [&](const std::string& line) {
        std::ifstream log(m_dir + "/game.log");
        std::stringstream text;
        text << log.rdbuf();
        return text.str().find(line) != std::string::npos;
    };
    ASSERT_TRUE(WaitFor([&] { return logged("开始第1关"); }, 60)) << "play did not start";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_EQ(Xdotool({"mousemove", "--window", window, "950", "290", "click", "1"}), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));

    // The level badge at the top is the star's button.
    ASSERT_EQ(Xdotool({"mousemove", "--window", window, "540", "125", "click", "--repeat", "21",
                       "--delay", "60", "1"}),
              0);
    // The gesture ends 5 s after its first click.
    std::this_thread::sleep_for(std::chrono::milliseconds(6500));
    // A click on the info count of the debugger's icon (at 10, 120 units of 1.6875 pixels, its
    // counts along the bottom) opens its window.
    ASSERT_EQ(Xdotool({"mousemove", "--window", window, "50", "286", "click", "1"}), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    // The top row of tiles, under the open console's window (200 to 580 units down).
    for (int col : {1, 4, 7}) {
        ASSERT_EQ(Xdotool({"mousemove", "--window", window, std::to_string(CellX(col)),
                           std::to_string(CellY(0)), "click", "1"}),
                  0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    kill(m_game, SIGTERM);
    EXPECT_EQ(Wait(m_game), 0) << "the game ended badly";
    m_game = -1;

    OpenStore();
    const int score = FileBasedPrefs::GetInt("PlayerZongFen", 0);
    std::ifstream in(shot, std::ios::binary);
    ASSERT_TRUE(in.good()) << "no last frame";
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    auto image = Engine::ImageDecoder::Decode(bytes.str(), &error);
    ASSERT_TRUE(image) << error;
    // The console's dark window over the score card, or the card itself.
    double luminance = 0;
    int n = 0;
    const auto& px = image->Pixels();
    for (int y = 420; y < 760; y += 4)
        for (int x = 100; x < 1000; x += 4, ++n) {
            const size_t i = (static_cast<size_t>(y) * image->Width() + x) * 4;
            luminance += (px[i] * 299 + px[i + 1] * 587 + px[i + 2] * 114) / 1000.0;
        }
    luminance /= n;
    const std::string keep = BLOKORA_BINARY_DIR "/real-window-debug-gesture.png";
    std::error_code ec;
    fs::copy_file(shot, keep, fs::copy_options::overwrite_existing, ec);
    if (testChannel) {
        EXPECT_LT(luminance, 60) << "the debugger's window is open over the game";
        EXPECT_EQ(score, 0) << "the clicks on the debugger reached the board";
    } else {
        EXPECT_GT(luminance, 90) << "no debugger on the " << Framework::SDKTools::BuildChannelID()
                                 << " channel";
        EXPECT_GT(score, 0) << "the board took the clicks";
    }
}

}  // namespace
}  // namespace Pellimorne::E2e
