/*
 * Runs the data-record manager, the object records and the app data helper against both storage
 * backends, then tests the file backend, a missing helper and the module registration on their
 * own. The parameterised fixture installs a fresh helper for each test, and Restart() imitates a
 * new run so that saved values can be told from values in memory. TestData and its two controllers
 * supply the record classes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/FilesTestSupport.h"
#include "engine/PlayerPrefs.h"
#include "framework/core/FrameworkBoot.h"
#include "framework/core/PellimorneFrameworkException.h"
#include "framework/data/AppDataAttribute.h"
#include "framework/data/AppDataHelper.h"
#include "framework/data/DataRecordManager.h"
#include "framework/data/DataTestSupport.h"
#include "framework/data/DefaultDataRecordHelper.h"
#include "framework/data/FileBasedDataRecordHelper.h"
#include "framework/data/FileBasedPrefs.h"
#include "framework/data/FrameworkDataModules.h"
#include "framework/data/ObjectDataRecord.h"

namespace Pellimorne::App {

// Global because a record creates its data object itself, out of the test's reach; SetUp sets both
// counters back to 0.
int g_initializations = 0;
int g_dataFinishes = 0;

// InitializeData sets coins to 100 where plain construction gives 0, so a test can tell an
// initialised object from one merely constructed.
class TestData : public Framework::IObjectDataRecord {
    PELLI_TYPE(TestData, "Pellimorne.App.TestData")
public:
    int coins = 0;
    std::string name;
    void InitializeData() override {
        coins = 100;
        // Text outside ASCII shows that UTF-8 survives storing and reading.
        name = "新玩家";
        ++g_initializations;
    }
    void OnLoadDataFinish() override { ++g_dataFinishes; }
};
// Generates the JSON conversion for the fields listed. A new field has to be added here to be
// stored, and reading then throws if its key is absent.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(TestData, coins, name)

class TestDataController : public Framework::ObjectDataRecord<TestData> {
    PELLI_TYPE(TestDataController, "Pellimorne.App.TestDataController")
public:
    // Counts the callback of the record, while g_dataFinishes counts that of the data object.
    int finishes = 0;
    void OnLoadDataFinish() override { ++finishes; }
};

// Holds the same data class under a second key: the suffix makes it "Pellimorne.App.TestData_2".
// That gives AppDataHelper two records competing for one place.
class AliasedTestDataController : public Framework::ObjectDataRecord<TestData> {
    PELLI_TYPE(AliasedTestDataController, "Pellimorne.App.AliasedTestDataController")
public:
    AliasedTestDataController() : ObjectDataRecord("_2") {}
};

}  // namespace Pellimorne::App

using namespace Pellimorne::Framework;
using Pellimorne::App::TestData;
using Pellimorne::App::TestDataController;

namespace {

enum class Backend { File, PlayerPrefs };

class DataRecordTest : public Testing::DataTest, public ::testing::WithParamInterface<Backend> {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // Both stores keep static state, so both are reset whichever backend the test uses.
        FileBasedPrefs::ResetForTests();
        Engine::PlayerPrefs::Reload();
        FrameworkDataModules::Register();
        m_mgr = FrameworkBoot::GetModule<IDataRecordManager>();
        // Stops the set-up here on failure, because the next call already uses m_mgr.
        ASSERT_NE(m_mgr, nullptr);
        UseBackend(GetParam());
        Pellimorne::App::g_initializations = Pellimorne::App::g_dataFinishes = 0;
    }
    void UseBackend(Backend backend) {
        if (backend == Backend::File)
            m_mgr->SetDataRecordHelper(std::make_unique<FileBasedDataRecordHelper>());
        else
            m_mgr->SetDataRecordHelper(std::make_unique<DefaultDataRecordHelper>());
    }
    // A new run of the app over the same persistent folder.
    void Restart() {
        // Resets both stores and installs a new helper, so that later reads show what was saved
        // and not what was in memory.
        FileBasedPrefs::ResetForTests();
        Engine::PlayerPrefs::Reload();
        UseBackend(GetParam());
    }
    IDataRecordManager* m_mgr = nullptr;
};

// Runs each TEST_P twice, once per backend, and puts the backend's name into the test name.
INSTANTIATE_TEST_SUITE_P(Backends, DataRecordTest,
                         ::testing::Values(Backend::File, Backend::PlayerPrefs),
                         [](const auto& info) {
                             return info.param == Backend::File ? "File" : "PlayerPrefs";
                         });

TEST_P(DataRecordTest, ValuesSurviveASaveAndARestart) {
    EXPECT_TRUE(m_mgr->Load());
    m_mgr->SetBool("music", true);
    m_mgr->SetInt("level", 12);
    // 0.1f has no exact binary value, so the exact comparison after the restart shows that no
    // digits are lost in storage.
    m_mgr->SetFloat("volume", 0.1f);
    m_mgr->SetString("uid", "u-1");
    ASSERT_TRUE(m_mgr->Save());
    Restart();
    EXPECT_TRUE(m_mgr->GetBool("music"));
    EXPECT_EQ(m_mgr->GetInt("level"), 12);
    EXPECT_EQ(m_mgr->GetFloat("volume"), 0.1f);
    EXPECT_EQ(m_mgr->GetString("uid"), "u-1");
    // An absent key gives 0 without a default and the caller's value with one.
    EXPECT_EQ(m_mgr->GetInt("absent"), 0);
    EXPECT_EQ(m_mgr->GetInt("absent", 5), 5);
    EXPECT_TRUE(m_mgr->GetBool("absent", true));
    EXPECT_EQ(m_mgr->GetString("absent", "d"), "d");
    m_mgr->DeleteKey("uid");
    EXPECT_FALSE(m_mgr->HasKey("uid"));
    m_mgr->DeleteAll();
    EXPECT_FALSE(m_mgr->HasKey("level"));
    EXPECT_TRUE(m_errors.empty());
}

TEST_P(DataRecordTest, EmptyNameIsLoggedAndStillForwarded) {
    m_mgr->SetInt("", 3);
    EXPECT_EQ(m_mgr->GetInt(""), 3);
    // Two errors, one from SetInt and one from GetInt, since each call checks the name.
    ASSERT_EQ(m_errors.size(), 2u);
    EXPECT_EQ(m_errors[0], "Setting name is invalid.");
}

TEST_P(DataRecordTest, AFailedWriteIsReportedBySave) {
    m_mgr->SetInt("a", 1);
    ASSERT_TRUE(m_mgr->Save());
    const std::string file = GetParam() == Backend::File ? FileBasedPrefs::DataFilePath()
                                                         : Engine::PlayerPrefs::FilePath();
    // Changes the value after the good save, so the second Save() has something new to write.
    m_mgr->SetInt("a", 2);
    // Must stay in scope until Save() has run.
    Engine::Testing::FailingWrites full;
    EXPECT_FALSE(m_mgr->Save());
}

TEST_P(DataRecordTest, ObjectsWithAndWithoutDefaults) {
    TestData data;
    data.coins = 7;
    data.name = "é";
    m_mgr->SetObject("obj", data);
    auto back = m_mgr->GetObject<TestData>("obj");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->coins, 7);
    EXPECT_EQ(back->name, "é");
    EXPECT_FALSE(m_mgr->GetObject<TestData>("none"));
    TestData fallback;
    // -1 differs from both the constructed 0 and the stored 7, so the result shows which object
    // came back.
    fallback.coins = -1;
    EXPECT_EQ(m_mgr->GetObject<TestData>("none", fallback).coins, -1);
    EXPECT_EQ(m_mgr->GetObject<TestData>("obj", fallback).coins, 7);
}

TEST_P(DataRecordTest, AbsentRecordIsInitialisedStoredAndFinishedOnce) {
    TestDataController record;
    // The key is the type name of the data class, not of the controller.
    EXPECT_EQ(record.KeyName(), "Pellimorne.App.TestData");
    // With no stored text, loading initialises the object, stores it and runs both finish
    // callbacks once.
    record.LoadData();
    EXPECT_EQ(Pellimorne::App::g_initializations, 1);
    EXPECT_EQ(Pellimorne::App::g_dataFinishes, 1);
    EXPECT_EQ(record.finishes, 1);
    EXPECT_TRUE(m_mgr->HasKey("Pellimorne.App.TestData"));
    EXPECT_EQ(record.Data().coins, 100);

    record.Data().coins = 250;
    record.SaveData();
    // Writes the store explicitly, so the test does not depend on SaveData doing so.
    ASSERT_TRUE(m_mgr->Save());
    Restart();
    TestDataController again;
    again.LoadData();
    EXPECT_EQ(again.Data().coins, 250);
    EXPECT_EQ(again.Data().name, "新玩家");
    // Still 1: the second record found its stored text, so InitializeData did not run again.
    EXPECT_EQ(Pellimorne::App::g_initializations, 1);
}

TEST_P(DataRecordTest, ResetAndDelete) {
    TestDataController record;
    record.LoadData();
    record.Data().coins = 5;
    record.ResetData();
    EXPECT_EQ(record.Data().coins, 100);
    // One finish from LoadData and one from ResetData.
    EXPECT_EQ(record.finishes, 2);
    record.DeleteData();
    EXPECT_FALSE(m_mgr->HasKey(record.KeyName()));
    EXPECT_EQ(record.Data().coins, 100);  // memory keeps the object
    // Saving after a delete brings the key back from the object still in memory.
    record.SaveData();
    EXPECT_TRUE(m_mgr->HasKey(record.KeyName()));
}

TEST_P(DataRecordTest, UnreadableRecordStartsAfreshAndKeepsTheText) {
    // The text has no closing brace, so it is not valid JSON. The record must start with fresh
    // data and keep the old text under the ".bad" key.
    m_mgr->SetString("Pellimorne.App.TestData", "{\"coins\":\"many\"");
    TestDataController record;
    record.LoadData();
    EXPECT_EQ(record.Data().coins, 100);
    EXPECT_EQ(record.finishes, 1);
    EXPECT_EQ(m_mgr->GetString("Pellimorne.App.TestData.bad"), "{\"coins\":\"many\"");
    // The record's own key already holds the fresh object, without a SaveData call by the test.
    EXPECT_EQ(m_mgr->GetObject<TestData>("Pellimorne.App.TestData")->coins, 100);
    EXPECT_FALSE(m_errors.empty());
}

TEST_P(DataRecordTest, AppDataHelperLoadsTheRegisteredRecords) {
    AppDataAttribute::Register<TestDataController>();
    // Registered second on purpose: the later record of a data class takes the place of the
    // earlier one.
    AppDataAttribute::Register<Pellimorne::App::AliasedTestDataController>();
    AppDataHelper::Instance()->LoadDatas();
    // Both keys exist although one record stays filed, because each record is loaded before
    // duplicates are settled.
    EXPECT_TRUE(m_mgr->HasKey("Pellimorne.App.TestData"));
    EXPECT_TRUE(m_mgr->HasKey("Pellimorne.App.TestData_2"));
    // Both records hold TestData; the later one is filed.
    auto* filed =
        AppDataHelper::GetController<TestData, Pellimorne::App::AliasedTestDataController>();
    ASSERT_NE(filed, nullptr);
    EXPECT_EQ(filed->KeyName(), "Pellimorne.App.TestData_2");
    // The cast is made on a reference, so a filed record of another class throws instead of giving
    // null.
    EXPECT_THROW((AppDataHelper::GetController<TestData, TestDataController>()), std::bad_cast);
    // Records are filed by data class, so asking with a controller's type finds nothing.
    EXPECT_EQ(AppDataHelper::Instance()->GetController(TestDataController::StaticType()), nullptr);

    filed->Data().coins = 1;
    AppDataHelper::Instance()->SaveDatas();
    EXPECT_EQ(m_mgr->GetObject<TestData>("Pellimorne.App.TestData_2")->coins, 1);
    // Reaches only the filed record, so the test asks only about that record's key.
    AppDataHelper::Instance()->DeleteDatas();
    EXPECT_FALSE(m_mgr->HasKey("Pellimorne.App.TestData_2"));
}

// An int stored under "a" is not readable as text, yet HasKey sees it. The test has no fixture, so
// it sets up and removes its own data folder.
TEST(DataRecordFileBackendTest, KindsAreSeparate) {
    DataRecordManager mgr;
    // mkdtemp overwrites the X characters in place, so this must be a writable array.
    char pattern[] = "/tmp/blokora-data-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Engine::Application::SetDataDirectory(pattern);
    Engine::Application::SetContentDirectory(BLOKORA_CONTENT_DIR);
    FileBasedPrefs::ResetForTests();
    mgr.SetDataRecordHelper(std::make_unique<FileBasedDataRecordHelper>());
    mgr.SetInt("a", 1);
    EXPECT_EQ(mgr.GetString("a"), "");
    EXPECT_TRUE(mgr.HasKey("a"));
    EXPECT_EQ(mgr.GetObject<TestData>("a", TestData()).coins, 0);  // no text under "a"
    std::filesystem::remove_all(pattern);
}

TEST(DataRecordHelperTest, MissingHelperIsLoggedAndCallsThrow) {
    DataRecordManager mgr;
    // Keeps the expected error about the null helper off the console.
    Engine::Debug::SetConsoleOutput(false);
    mgr.SetDataRecordHelper(nullptr);
    EXPECT_THROW(mgr.GetInt("a"), PellimorneFrameworkException);
    // Save takes no name, so this covers the plain Helper() route next to the named one used by
    // GetInt.
    EXPECT_THROW(mgr.Save(), PellimorneFrameworkException);
}

TEST(DataRecordModuleTest, RegisteredUnderItsInterface) {
    FrameworkDataModules::Register();
    auto* mgr = FrameworkBoot::GetModule<IDataRecordManager>();
    ASSERT_NE(mgr, nullptr);
    // The shortcut and the lookup by interface must give the same object.
    EXPECT_EQ(FrameworkBoot::DataRecord(), mgr);
    EXPECT_EQ(dynamic_cast<DataRecordManager*>(mgr)->Priority(), 70);
}

}  // namespace
