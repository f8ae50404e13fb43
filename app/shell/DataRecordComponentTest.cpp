// Where the data-record wrapper writes the records to their file: on pause, focus loss and quit
// with auto-save, at every change with save-each-time, over both stores.
#include <gtest/gtest.h>

#include <string>

#include "app/shell/AppData.h"
#include "app/shell/DataRecordComponent.h"
#include "engine/Files.h"
#include "engine/PlayerPrefs.h"
#include "framework/content/UniUpdater.h"
#include "framework/data/AppDataAttribute.h"
#include "framework/data/DataRecordConfig.h"
#include "framework/data/DataTestSupport.h"
#include "framework/data/FileBasedPrefs.h"
#include "framework/data/FrameworkDataModules.h"

namespace Pellimorne::AppComponent {
namespace {

using Framework::FileBasedPrefs;
using Framework::UniUpdater;

// The defaults mean auto-save alone, so Wake({}) tests the save points without writes at each
// change.
struct Flags {
    bool autoSave = true;
    bool saveEachTime = false;
};

// A wrapper over one store, with the data-record settings the test gives, and a look at what the
// store's file holds (as the next start would read it).
class DataRecordSaveTest : public Framework::Testing::DataTest,
                           public ::testing::WithParamInterface<DataRecordHelper> {
protected:
    // Builds a content folder of its own and wakes the component on it. The order matters: the
    // folder is in use and the cached settings dropped before Awake reads them, the modules are
    // registered before it fetches one, and the store is chosen before it installs the helper.
    void Wake(Flags flags) {
        const std::string content = m_dir + "/content";
        // Encryption stays on, and the two flags vary: Wake({}) writes true for auto-save and
        // false for save-each-time.
        Write(content + "/Assets/Resources/Preferences/Preferences_DataRecord.asset",
              std::string("{\"m_isEncryptRecord\": true, \"m_isAutoSave\": ") +
                  (flags.autoSave ? "true" : "false") +
                  ", \"m_isSaveEachTime\": " + (flags.saveEachTime ? "true" : "false") + "}");
        // The new folder replaces the usual content, so the client secrets have to be copied into
        // it.
        Write(content + "/Assets/Resources/Config/ClientSecrets.asset",
              Read(std::string(BLOKORA_CONTENT_DIR) +
                   "/Assets/Resources/Config/ClientSecrets.asset"));
        UseContent(content);
        Framework::DataRecordConfig::Unload();
        Framework::FrameworkDataModules::Register();
        m_record.SetCustomDataRecordHelper(GetParam());
        m_record.Awake();
    }

    // Whether the store's file holds the key.
    bool Stored(const std::string& key) {
        if (GetParam() == DataRecordHelper::DefaultDataRecordHelper) {
            // Reloading drops values that were set but not saved, so the answer comes from what
            // was written.
            Engine::PlayerPrefs::Reload();
            return Engine::PlayerPrefs::HasKey(key);
        }
        // The reset forgets the values in memory. The encryption flag is then set again to match
        // the one Wake configured, or the file would be read the wrong way.
        FileBasedPrefs::ResetForTests();
        FileBasedPrefs::SetIsEncrypt(true);
        return FileBasedPrefs::HasKey(key);
    }

    DataRecordComponent m_record;
};

// Each case sets a key of its own, raises one event and looks for the key in the file. The order
// of the rows counts: "after-quit" must follow "quit", whose handler unsubscribes, so the same
// pause that saved before now saves nothing.
TEST_P(DataRecordSaveTest, AutoSaveWritesOnPauseFocusLossAndQuitOnly) {
    Wake({});
    UniUpdater* relay = UniUpdater::Instance();
    struct Case {
        const char* key;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*raise)(UniUpdater*);
        bool saves;
    } cases[] = {
        {"resumed", [](UniUpdater* r) { r->OnApplicationPause(false); }, false},
        {"focused", [](UniUpdater* r) { r->OnApplicationFocus(true); }, false},
        {"paused", [](UniUpdater* r) { r->OnApplicationPause(true); }, true},
        {"unfocused", [](UniUpdater* r) { r->OnApplicationFocus(false); }, true},
        {"quit", [](UniUpdater* r) { r->OnApplicationQuit(); }, true},
        {"after-quit", [](UniUpdater* r) { r->OnApplicationPause(true); }, false},
    };
    for (const Case& c : cases) {
        m_record.SetInt(c.key, 7);
        c.raise(relay);
        EXPECT_EQ(Stored(c.key), c.saves) << c.key;
    }
    EXPECT_TRUE(relay->Uni_OnApplicationPause.Empty()) << "quit unsubscribes the save points";
    EXPECT_TRUE(relay->Uni_OnApplicationQuit.Empty());
}

TEST_P(DataRecordSaveTest, ASaveWritesTheObjectRecordsToo) {
    Wake({});
    // The controller has to be registered before LoadAppDatas, which would otherwise not load its
    // record.
    Framework::AppDataAttribute::Register<App::CoreDataController>();
    App::AppData::LoadAppDatas();
    ASSERT_NE(App::AppData::CoreData(), nullptr);
    // Changes the object in memory and calls no setter of the component, so only the save on pause
    // can carry it into the store.
    App::AppData::CoreData()->SetIsPrivacyAgree(true);
    UniUpdater::Instance()->OnApplicationPause(true);
    // Besides checking the key, this makes the store read its file again, so the text fetched
    // below is the saved one.
    ASSERT_TRUE(Stored("Pellimorne.App.CoreData"));
    const std::string stored = GetParam() == DataRecordHelper::DefaultDataRecordHelper
                                   ? Engine::PlayerPrefs::GetString("Pellimorne.App.CoreData")
                                   : FileBasedPrefs::GetString("Pellimorne.App.CoreData", "");
    // Searching for the field alone keeps the test independent of the record's other fields.
    EXPECT_NE(stored.find("\"_isPrivacyAgree\":true"), std::string::npos) << stored;
}

// All three events are raised although nothing should listen, so a handler left subscribed would
// show up as a stored key.
TEST_P(DataRecordSaveTest, WithoutAutoSaveNothingSubscribesAndNothingIsWritten) {
    Wake({.autoSave = false});
    UniUpdater* relay = UniUpdater::Instance();
    EXPECT_TRUE(relay->Uni_OnApplicationPause.Empty());
    EXPECT_TRUE(relay->Uni_OnApplicationFocus.Empty());
    EXPECT_TRUE(relay->Uni_OnApplicationQuit.Empty());
    m_record.SetString("name", "红包");
    relay->OnApplicationPause(true);
    relay->OnApplicationFocus(false);
    relay->OnApplicationQuit();
    EXPECT_FALSE(Stored("name"));
}

// Auto-save is off and no event is raised, so a key found in the file must have been written by
// the change itself.
TEST_P(DataRecordSaveTest, SaveEachTimeWritesEveryChangeAtOnce) {
    Wake({.autoSave = false, .saveEachTime = true});
    m_record.SetInt("level", 3);
    EXPECT_TRUE(Stored("level"));
    m_record.DeleteKey("level");
    // The key was in the file a moment ago, so its absence shows that the deletion was saved and
    // not just made in memory.
    EXPECT_FALSE(Stored("level"));
    m_record.SetBool("music", true);
    m_record.SetFloat("volume", 0.5f);
    EXPECT_TRUE(Stored("music"));
    EXPECT_TRUE(Stored("volume"));
}

// Runs the four tests once for each store, eight in all.
INSTANTIATE_TEST_SUITE_P(Stores, DataRecordSaveTest,
                         ::testing::Values(DataRecordHelper::FileBasedDataRecordHelper,
                                           DataRecordHelper::DefaultDataRecordHelper),
                         [](const ::testing::TestParamInfo<DataRecordHelper>& info) {
                             // The returned text becomes part of the test name, for which gtest
                             // accepts only letters, digits and underscores.
                             return info.param == DataRecordHelper::FileBasedDataRecordHelper
                                        ? "PreferencesFile"
                                        : "PlayerPrefs";
                         });

}  // namespace
}  // namespace Pellimorne::AppComponent
