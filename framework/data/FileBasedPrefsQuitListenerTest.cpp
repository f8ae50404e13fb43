/*
 * Drives the listener through simulated player events and checks that preferences reach storage
 * without an explicit save call in the test. The fixture puts the static store into plain form, so
 * saved values can be searched as text. One test changes a value before each event and finally
 * rereads the store from scratch; the other wakes two listeners and checks which one survives.
 */
#include "framework/data/FileBasedPrefsQuitListener.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/SceneManager.h"
#include "framework/data/DataTestSupport.h"
#include "framework/data/FileBasedPrefs.h"

namespace Pellimorne::Framework {
namespace {

class FileBasedPrefsQuitListenerTest : public Testing::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        FileBasedPrefs::ResetForTests();
        FileBasedPrefs::SetIsEncrypt(false);
    }
    // What the next run of the app reads.
    static int32_t StoredLevel() {
        // The reset drops what is in memory, so the value returned can only come from the file.
        // The reset is followed by the plain setting again, because it must be in place before the
        // first read.
        FileBasedPrefs::ResetForTests();
        FileBasedPrefs::SetIsEncrypt(false);
        return FileBasedPrefs::GetInt("level", 0);
    }
};

TEST_F(FileBasedPrefsQuitListenerTest, SavesAtFocusPauseAndQuit) {
    Engine::GameObject* holder = Engine::GameObject::Create("Prefs");
    auto* listener = holder->AddComponent<FileBasedPrefsQuitListener>();
    EXPECT_EQ(FileBasedPrefsQuitListener::Instance(), listener);
    EXPECT_EQ(holder->GetScene(), Engine::SceneManager::PersistentScene());
    Engine::Player::Step(0.02f);

    struct Step {
        const char* what;
        void (*change)();
    } steps[] = {{"focus lost", [] { Engine::Player::SetFocused(false); }},
                 {"focus gained", [] { Engine::Player::SetFocused(true); }},
                 {"paused", [] { Engine::Player::SetPaused(true); }},
                 {"resumed", [] { Engine::Player::SetPaused(false); }},
                 {"quit", [] { Engine::Player::Shutdown(); }}};
    int level = 0;
    for (const Step& s : steps) {
        // A new number for each event keeps an earlier save from passing for this one: losing
        // focus must store 1, gaining it 2, and quitting 5.
        FileBasedPrefs::SetInt("level", ++level);
        s.change();
        const std::string text = FileBasedPrefs::GetSaveFileAsJson();
        EXPECT_NE(text.find("\"Key\":\"level\",\"Value\":" + std::to_string(level)),
                  std::string::npos)
            << s.what << ": " << text;
    }
    EXPECT_EQ(StoredLevel(), level);
}

TEST_F(FileBasedPrefsQuitListenerTest, ASecondListenerRemovesItsOwnObject) {
    Engine::GameObject* first = Engine::GameObject::Create("First");
    auto* listener = first->AddComponent<FileBasedPrefsQuitListener>();
    // A Ref can still be asked whether its object is gone, where a raw pointer would dangle after
    // the destruction.
    Engine::Ref<Engine::GameObject> second = Engine::GameObject::Create("Second");
    second->AddComponent<FileBasedPrefsQuitListener>();
    Engine::Player::Step(0.02f);
    EXPECT_TRUE(second.IsNull()) << "the second listener's object is destroyed";
    EXPECT_EQ(FileBasedPrefsQuitListener::Instance(), listener);
}

}  // namespace
}  // namespace Pellimorne::Framework
