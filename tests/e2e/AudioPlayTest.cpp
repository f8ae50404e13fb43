// The game's sound as a player gets it: the game binary run headless with SDL's disk audio driver,
// which writes the mixed output to a file, and with no usable sound device at all.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "framework/data/ClientSecrets.h"
#include "framework/data/FileBasedPrefs.h"
#include "tests/e2e/E2eSupport.h"

namespace Pellimorne::E2e {
namespace {

using Framework::FileBasedPrefs;

class AudioPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/blokora-audio-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    // Runs the game headless for a number of frames (30 a second, in real time) with these
    // environment variables; its exit code, and its console in `output`.
    int RunGame(const std::vector<std::string>& env, int frames, std::string* output = nullptr) {
        const std::string log = m_dir + "/console.txt";
        const pid_t pid = SpawnProgram({BLOKORA_BINARY_DIR "/app/blokora", "--headless", "--frames",
                                        std::to_string(frames), "--data-dir", m_dir + "/data"},
                                       env, {"SDL_AUDIODRIVER=", "SDL_DISKAUDIOFILE="}, log);
        if (pid <= 0) {
            ADD_FAILURE() << "the game could not be started";
            return -1;
        }
        const int code = WaitExit(pid);
        if (output != nullptr) *output = ReadText(log);
        return code;
    }

    // The stored records the game left, read as its next start reads them.
    void OpenStore() { OpenStoredRecords(m_dir + "/data"); }

    // The loudest tenth of a second (RMS of 16-bit stereo samples at 44.1 kHz), and how many
    // seconds were written.
    struct Written {
        double seconds = 0;
        double loudestRms = 0;
        int peak = 0;
    };
    static Written Measure(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        std::vector<int16_t> s(bytes.size() / 2);
        std::memcpy(s.data(), bytes.data(), s.size() * 2);
        Written w;
        w.seconds = static_cast<double>(s.size()) / (2 * 44100);
        const size_t window = 4410 * 2;
        for (size_t i = 0; i + window <= s.size(); i += window) {
            double sq = 0;
            for (size_t k = i; k < i + window; ++k) {
                sq += static_cast<double>(s[k]) * s[k];
                w.peak = std::max(w.peak, std::abs(static_cast<int>(s[k])));
            }
            w.loudestRms = std::max(w.loudestRms, std::sqrt(sq / window));
        }
        return w;
    }

    std::string m_dir;
};

TEST_F(AudioPlayTest, TheDiskDriverRecordsTheMusicAndAStoredMuteIsKeptAtTheNextStart) {
    const std::string first = m_dir + "/first.raw";
    ASSERT_EQ(RunGame({"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + first}, 120), 0);
    const Written heard = Measure(first);
    EXPECT_GT(heard.seconds, 1.0) << "the device ran while the game played";
    EXPECT_GT(heard.loudestRms, 1000) << "the main music was written once play started";
    EXPECT_LT(heard.peak, 32767) << "and never clipped";

    // The first start stored the settings it began with; the player then mutes the music.
    OpenStore();
    EXPECT_TRUE(FileBasedPrefs::GetBool("Audio_IsBgmEnable", false));
    EXPECT_TRUE(FileBasedPrefs::GetBool("Audio_IsSoundEnable", false));
    EXPECT_EQ(FileBasedPrefs::GetFloat("Audio_BgmVolume", 0), 1.0f);
    EXPECT_EQ(FileBasedPrefs::GetFloat("Audio_SoundVolume", 0), 1.0f);
    FileBasedPrefs::SetBool("Audio_IsBgmEnable", false);
    ASSERT_TRUE(FileBasedPrefs::ManualySave());

    const std::string second = m_dir + "/second.raw";
    ASSERT_EQ(RunGame({"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + second}, 120), 0);
    const Written muted = Measure(second);
    EXPECT_GT(muted.seconds, 1.0);
    EXPECT_EQ(muted.peak, 0) << "the music stays off after the restart";
    OpenStore();
    EXPECT_FALSE(FileBasedPrefs::GetBool("Audio_IsBgmEnable", true));
}

TEST_F(AudioPlayTest, WithoutASoundDeviceTheGameStartsAndPlaysSilently) {
    std::string console;
    ASSERT_EQ(RunGame({"SDL_AUDIODRIVER=no-such-device"}, 90, &console), 0) << console;
    EXPECT_NE(console.find("Audio: no sound device"), std::string::npos) << console;
    OpenStore();
    EXPECT_TRUE(FileBasedPrefs::HasKeyForBool("Audio_IsBgmEnable")) << "it got as far as its audio";
    EXPECT_TRUE(FileBasedPrefs::HasKey("Pellimorne.App.CoreData")) << "and through its start";
}

}  // namespace
}  // namespace Pellimorne::E2e
