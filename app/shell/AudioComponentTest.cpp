// The app's audio in the booted game on the silent backend: the stored music and sound settings
// (written at the first start, restored at the next, kept out of the store by the temporary
// setters), the sound catalogue read from the shipped table, and what its play methods play.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/play/AppPlayMgr.h"
#include "app/shell/AudioComponent.h"
#include "app/shell/AudioMgr.h"
#include "app/shell/DataRecordComponent.h"
#include "app/shell/ShellTestSupport.h"
#include "engine/audio/AudioSystem.h"
#include "framework/content/UniUpdater.h"
#include "framework/data/FileBasedPrefs.h"

namespace Pellimorne::App {
namespace {

using AppComponent::AppBoot;
using AppComponent::AudioComponent;
using Engine::AudioSystem;
using Framework::FileBasedPrefs;

// Boots the whole game for each test and looks at audio from two sides: the settings as the
// component and the stored file give them, and the clips as AudioSystem reports them.
class AudioComponentTest : public Testing::GameTest {
protected:
    void SetUp() override {
        // Set before the base set-up so that it is in place when SDL opens its audio; the dummy
        // driver needs no sound device.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        GameTest::SetUp();
    }
    // What the store's file holds, as the next start reads it.
    static void ReadStoreAfresh() {
        // Dropping the values in memory forces Load to take them from the file. The encryption
        // switch comes before Load because it governs how the file is read.
        FileBasedPrefs::ResetForTests();
        FileBasedPrefs::SetIsEncrypt(true);
        FileBasedPrefs::Load();
    }
    // The volume heard from that clip now; -1 when it does not play.
    static float Heard(const std::string& clip) {
        // A muted clip that is still playing answers 0, so it stays distinct from the -1 of a clip
        // that is not playing. If a clip plays twice, the first entry counts.
        for (const auto& p : AudioSystem::NowPlaying())
            if (p.clip == clip) return p.volume;
        return -1;
    }
    // Searches the log of what was started, so a short sound that has already ended still counts,
    // unlike in Heard. ClearHeard sets the point from which it looks.
    static bool EverHeard(const std::string& clip) {
        for (const auto& h : AudioSystem::Heard())
            if (h.clip == clip && h.kind == Engine::HeardSound::Kind::Play) return true;
        return false;
    }
    // Until the game has started (the start gate opened) and its music plays.
    AppComponent::AppBoot* BootToGame() {
        AppComponent::AppBoot* boot = BootToPlay();
        EXPECT_TRUE(StepUntil([] { return AppPlayMgr::Instance()->GameStarts() > 0; }));
        // Accepts volume 0 as playing, which the test with the music stored as off depends on.
        EXPECT_TRUE(StepUntil([] { return Heard("bgm_main") >= 0; }, 60));
        return boot;
    }
};

TEST_F(AudioComponentTest, TheFirstStartTurnsEverythingOnAndWritesTheFourSettings) {
    Boot();
    AudioComponent* audio = AppBoot::Audio();
    ASSERT_NE(audio, nullptr);
    EXPECT_TRUE(audio->IsBgmEnable());
    EXPECT_TRUE(audio->IsSoundEnable());
    EXPECT_EQ(audio->BgmVolume(), 1.0f);
    EXPECT_EQ(audio->SoundVolume(), 1.0f);
    // Without this the values could still be in memory only, and the fresh read below would not
    // find them.
    AppBoot::Updater()->OnApplicationPause(true);  // an auto-save point
    ReadStoreAfresh();
    for (const char* key : {"Audio_IsBgmEnable", "Audio_IsSoundEnable"}) {
        // The key is checked first, and the fallback passed below is the opposite of the expected
        // value, so a setting that was never written cannot pass.
        EXPECT_TRUE(FileBasedPrefs::HasKeyForBool(key)) << key;
        EXPECT_TRUE(FileBasedPrefs::GetBool(key, false)) << key;
    }
    for (const char* key : {"Audio_BgmVolume", "Audio_SoundVolume"}) {
        EXPECT_TRUE(FileBasedPrefs::HasKeyForFloat(key)) << key;
        EXPECT_EQ(FileBasedPrefs::GetFloat(key, 0), 1.0f) << key;
    }
}

TEST_F(AudioComponentTest, ChangesAreStoredAndTheNextStartRestoresThem) {
    Boot();
    AudioComponent* audio = AppBoot::Audio();
    audio->SetIsSoundEnable(false);
    audio->SetBgmVolume(0.35f);
    AppBoot::Updater()->OnApplicationPause(true);
    ReadStoreAfresh();
    // Again the fallback is the opposite of the stored value, so only a real entry in the file
    // gives false.
    EXPECT_FALSE(FileBasedPrefs::GetBool("Audio_IsSoundEnable", true));
    EXPECT_EQ(FileBasedPrefs::GetFloat("Audio_BgmVolume", 1), 0.35f);
    EXPECT_TRUE(FileBasedPrefs::GetBool("Audio_IsBgmEnable", false)) << "unchanged";
}

TEST_F(AudioComponentTest, StoredSettingsAreWhatTheGameStartsWith) {
    FileBasedPrefs::SetIsEncrypt(true);
    FileBasedPrefs::SetBool("Audio_IsBgmEnable", false);
    FileBasedPrefs::SetFloat("Audio_SoundVolume", 0.25f);
    ASSERT_TRUE(FileBasedPrefs::ManualySave());
    // Clears the memory after saving, so that the boot has to take the two settings from the file.
    FileBasedPrefs::ResetForTests();
    BootToGame();
    AudioComponent* audio = AppBoot::Audio();
    EXPECT_FALSE(audio->IsBgmEnable());
    // Only two keys were stored; this switch and the music volume below come from the defaults, on
    // and 1.
    EXPECT_TRUE(audio->IsSoundEnable());
    EXPECT_EQ(audio->BgmVolume(), 1.0f);
    EXPECT_EQ(audio->SoundVolume(), 0.25f);
    // Switching the music off mutes it rather than stopping it: the clip is still listed, at
    // volume 0 and not -1.
    EXPECT_EQ(Heard("bgm_main"), 0) << "the music plays muted";
    AudioMgr::Sound_28();
    EXPECT_TRUE(StepUntil([] { return Heard("coin_get") >= 0; }, 30));
    // The stored sound volume reaches the clip itself, not just the component's getter.
    EXPECT_EQ(Heard("coin_get"), 0.25f);
}

TEST_F(AudioComponentTest, TemporarySwitchesMuteWithoutBeingStored) {
    BootToGame();
    AudioComponent* audio = AppBoot::Audio();
    audio->SetIsBgmEnableTemp(false);
    audio->SetIsSoundEnableTemp(false);
    EXPECT_FALSE(audio->IsBgmEnable());
    EXPECT_EQ(Heard("bgm_main"), 0);
    AppBoot::Updater()->OnApplicationPause(true);
    ReadStoreAfresh();
    // The boot stored true for both switches, and the temporary setters went past the record, so
    // the save made during the mute still holds true.
    EXPECT_TRUE(FileBasedPrefs::GetBool("Audio_IsBgmEnable", false));
    EXPECT_TRUE(FileBasedPrefs::GetBool("Audio_IsSoundEnable", false));
}

TEST_F(AudioComponentTest, TheCatalogueHoldsTheShippedPathsOnceTheTablesAreRead) {
    Boot();
    EXPECT_FALSE(AudioMgr::s_getCoin.has_value()) << "empty until the pre-read";
    // By the time this procedure is current the tables have been read and the catalogue is filled,
    // so the cases are compared only after it.
    ASSERT_TRUE(StepUntil([] { return CurrentProcedure() == "ProcedureAppPlayLaunch"; }));
    const std::string sound = "Assets/Res/AssetBundle/FolderBundle/Sound/";
    struct Case {
        // A reference to the catalogue's own entry, so the comparison sees the entry itself and
        // not a copy.
        const std::optional<std::string>& path;
        std::string want;
    } cases[] = {
        {AudioMgr::m_mainBgm, "Assets/Res/AssetBundle/FileBundle/Bgm/bgm_main.ogg"},
        {AudioMgr::s_clearBlock, sound + "clear_block.wav"},
        {AudioMgr::s_closeUI, sound + "ui_close.wav"},
        {AudioMgr::s_four, sound + "praise_four.wav"},
        {AudioMgr::s_eight, sound + "praise_eight.wav"},
        {AudioMgr::s_hongbaocomming, sound + "red_packet_coming.wav"},
        {AudioMgr::s_getCoin, sound + "coin_get.wav"},
    };
    // An optional equals a plain string only if it holds a value, so an entry that was never
    // filled fails here.
    for (const Case& c : cases) EXPECT_EQ(c.path, c.want);
}

TEST_F(AudioComponentTest, ThePlayMethodsPlayTheirSoundsAndTheWindowSoundsStaySilent) {
    BootToGame();
    EXPECT_EQ(Heard("bgm_main"), 1) << "the game's start plays the main music";
    // Forgets what the boot played, so that EverHeard answers only for the calls below.
    AudioSystem::ClearHeard();
    AudioMgr::Sound_3();
    AudioMgr::Sound_4();
    // Gives a sound that should stay silent time to start; checking at once would prove nothing.
    Play(0.5f);
    EXPECT_FALSE(EverHeard("ui_open"));
    EXPECT_FALSE(EverHeard("ui_close"));
    // ui_close is heard after these two calls, so the clip itself can be played and its silence
    // after Sound_4 came from that method.
    AudioMgr::Sound_4_1();
    AudioMgr::Sound_2();
    EXPECT_TRUE(StepUntil([] { return EverHeard("ui_close") && EverHeard("clear_block"); }, 30));

    // Passing true asks for a loop, so the sound does not end by itself and the id is needed to
    // stop it.
    const int32_t id = AudioMgr::Sound_23(true);
    EXPECT_TRUE(StepUntil([] { return Heard("red_packet_coming") >= 0; }, 30));
    Play(2.0f);
    EXPECT_EQ(Heard("red_packet_coming"), 1) << "looping";
    EXPECT_TRUE(AppBoot::Audio()->Stop(id));
    // One frame lets the stop take effect before the list of playing clips is read.
    Engine::Player::Step(1.0f / 30);
    EXPECT_EQ(Heard("red_packet_coming"), -1);
}

TEST_F(AudioComponentTest, ASoundWhoseRowIsMissingIsLoggedAndNotHeard) {
    BootToGame();
    // Puts in the path that an empty table value would give, so the missing row is imitated
    // without changing the shipped table.
    AudioMgr::s_getCoin = AudioMgr::ApplySoundFullPath("");
    AudioSystem::ClearHeard();
    // Errors from the boot are dropped so that the search below sees only those logged from here
    // on.
    m_errors.clear();
    AudioMgr::Sound_28();
    Play(0.5f);
    // The game plays on around it (its music goes on); nothing new starts for the missing row.
    for (const auto& h : AudioSystem::Heard())
        EXPECT_FALSE(h.kind == Engine::HeardSound::Kind::Play) << h.clip;
    bool logged = false;
    // Searching backwards from position 0 can match only at the start of the message, which makes
    // this a prefix test; the rest of the message is left open.
    for (const auto& e : m_errors)
        logged = logged || e.rfind("加载失败：Assets/Res/AssetBundle/FolderBundle/Sound/(", 0) == 0;
    EXPECT_TRUE(logged) << (m_errors.empty() ? "nothing logged" : m_errors.front());
}

}  // namespace
}  // namespace Pellimorne::App
