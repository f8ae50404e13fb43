/*
 * Exercises the language module together with the table loader, the event manager and the
 * preferences store. The fixture fixes the system language through the environment and records
 * each announced identifier; the tests add table texts, run the load phases and then look up keys.
 * Order matters throughout: the language is decided by Init before the tables are read, and events
 * are checked after DeliverEvents.
 */
#include "framework/content/LanguageManager.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/content/GuideTableConfig.h"
#include "framework/content/LanguageHelper.h"
#include "framework/content/LanguageTableConfigCategory.h"
#include "framework/content/OnLanguageChangeEventArgs.h"
#include "framework/content/TableConfigTestSupport.h"
#include "framework/data/FileBasedPrefs.h"

namespace Pellimorne::Framework::LanguageManager {
namespace {

using TableConfig::LanguageTableConfigCategory;
using TableConfig::TableType;

const TableType kLanguage = &TableConfig::LanguageTableConfig::StaticType();
const TableType kGuide = &TableConfig::GuideTableConfig::StaticType();

// Starts each test with an English system language and a subscription to the language change;
// changes collects the identifiers in the order they were announced.
class LanguageManagerTest : public TableConfig::Testing::TableTest {
protected:
    void SetUp() override {
        // By POSIX rules these two variables take precedence over LANG, so values from the machine
        // running the tests could otherwise override the one set here.
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", "en_US.UTF-8", 1);
        TableTest::SetUp();
        language = FrameworkBoot::GetModule<ILanguageManager>();
        ASSERT_NE(language, nullptr);
        FrameworkBoot::Event()->Subscribe(
            OnLanguageChangeEventArgs::EventId(),
            Engine::MakeDelegate(this, &LanguageManagerTest::OnChange));
    }
    void TearDown() override {
        // The delegate points at this fixture, so it is removed before the base tears the
        // framework down and the fixture goes away.
        FrameworkBoot::Event()->Unsubscribe(
            OnLanguageChangeEventArgs::EventId(),
            Engine::MakeDelegate(this, &LanguageManagerTest::OnChange));
        TableTest::TearDown();
    }
    void OnChange(const std::any&, Event::AppEventArgs* e) {
        // The cast relies on the handler being subscribed under this event's id alone. The
        // identifier is copied into the list, so it can be checked after the event has been
        // handled.
        changes.push_back(static_cast<OnLanguageChangeEventArgs*>(e)->LanPrefix);
    }

    // The default texts, a Chinese table and an English one.
    void AddLanguageTables() {
        // Level texts hold a "{0}" placeholder for the format tests. This default table has no
        // loading tips, which the test of a language without a table relies on.
        AddTable("LanguageTableConfig",
                 "{\"Id\":1,\"Key\":\"Lan_OK\",\"Value\":\"确定\"}\n"
                 "{\"Id\":2,\"Key\":\"Lan_Level\",\"Value\":\"第{0}关\"}");
        // Rows 3 and 5 share the text "Tip B" to show that tips are kept once; row 6 has a
        // lower-case key to show that the tip match is case-sensitive.
        AddTable("LanguageTableConfig_english",
                 "{\"Id\":1,\"Key\":\"Lan_OK\",\"Value\":\"OK\"}\n"
                 "{\"Id\":2,\"Key\":\"Lan_Level\",\"Value\":\"Level {0}\"}\n"
                 "{\"Id\":3,\"Key\":\"Lan_LoadingTip_2\",\"Value\":\"Tip B\"}\n"
                 "{\"Id\":4,\"Key\":\"Lan_LoadingTip_1\",\"Value\":\"Tip A\"}\n"
                 "{\"Id\":5,\"Key\":\"Lan_LoadingTip_3\",\"Value\":\"Tip B\"}\n"
                 "{\"Id\":6,\"Key\":\"lan_loadingtip_4\",\"Value\":\"Not a tip\"}");
        AddTable("LanguageTableConfig_chinesetraditional",
                 "{\"Id\":1,\"Key\":\"Lan_OK\",\"Value\":\"確定\"}");
        // Added last on purpose: the switching test removes the final text asset in order to
        // replace this one.
        AddTable("GuideTableConfig", "{\"Id\":1,\"GuideWindowName\":\"MainWindow\"}");
    }

    ILanguageManager* language = nullptr;
    std::vector<std::string> changes;
};

// Runs Init repeatedly on one module, showing that it decides afresh each time. A stored 10 wins
// over a Chinese system language, a stored 42 becomes 10, and 6 stays 6 although it shares its
// identifier with 40.
TEST_F(LanguageManagerTest, TheLanguageComesFromTheStoredChoiceOrTheSystem) {
    struct Case {
        const char* lang;
        int32_t stored;  // -1: none
        int32_t code;
        const char* identifier;
    } cases[] = {
        {"en_US.UTF-8", -1, 10, "english"},
        {"zh_CN.UTF-8", -1, 40, "chinese"},
        {"zh_TW.UTF-8", -1, 41, "chinesetraditional"},
        {"fr_FR.UTF-8", -1, 14, "french"},
        {"zh_CN.UTF-8", 10, 10, "english"},
        {"en_US.UTF-8", 42, 10, "english"},
        {"en_US.UTF-8", 6, 6, "chinese"},
    };
    for (const auto& c : cases) {
        setenv("LANG", c.lang, 1);
        // Removes the previous case's choice, which would otherwise win over the system language
        // of a case that stores none.
        FileBasedPrefs::DeleteKey("pellimorne_language_key");
        if (c.stored >= 0) FileBasedPrefs::SetInt("pellimorne_language_key", c.stored);
        language->Init();
        EXPECT_EQ(language->GetCurrentLanguage(), c.code) << c.lang << " " << c.stored;
        EXPECT_EQ(language->GetLangugeIdentifier(), c.identifier) << c.lang << " " << c.stored;
    }
    // Codes run from 0 to 42, so 43 and -1 are the nearest values outside on either side.
    EXPECT_EQ(LanguageHelper::GetLangugeIdentifier(43), "");
    EXPECT_EQ(LanguageHelper::GetLangugeIdentifier(-1), "");
    EXPECT_EQ(LanguageHelper::SetLang("Serbo_Croatian"), "serbo");
    EXPECT_EQ(LanguageHelper::SetLang("_Odd"), "_odd");
    EXPECT_EQ(LanguageHelper::FormatTableName("LanguageTableConfig", "chinese"),
              "LanguageTableConfig_chinese");
}

TEST_F(LanguageManagerTest, KeysResolveInTheCurrentLanguage) {
    EXPECT_EQ(language->GetValue("Lan_OK"), "Lan_OK")
        << "before the table is read a key gives itself";
    language->Init();
    AddLanguageTables();
    LoadAll({kLanguage});
    ASSERT_TRUE(errors.empty()) << AllErrors();

    for (const char* invalid : {"", "-1", "null", "Null", "NULL"})
        EXPECT_EQ(language->GetValue(invalid), "") << invalid;
    // Only the exact spellings listed above are invalid; "nULL" counts as an ordinary key without
    // a text and returns itself.
    EXPECT_EQ(language->GetValue("nULL"), "nULL");
    EXPECT_EQ(language->GetValue("Lan_OK"), "OK");
    EXPECT_EQ(language->GetValue("Lan_Missing"), "Lan_Missing");
    EXPECT_EQ(language->GetFormatValue("Lan_Level", {std::any(7)}), "Level 7");
    // A key without a text serves as its own format pattern, so its placeholder is still filled.
    EXPECT_EQ(language->GetFormatValue("n{0}", {std::any(5)}), "n5");
    EXPECT_EQ(language->PrefixGetValue("Lan", "OK"), "OK");
    EXPECT_EQ(language->PrefixGetFormatValue("Lan", "Level", {std::any(2)}), "Level 2");
    EXPECT_EQ(LanguageTableConfigCategory::QueryString("Lan_Missing", "fallback"), "fallback");
    // The rows by Id are the default table's.
    auto row =
        TableConfig::TableRecordAs<TableConfig::LanguageTableConfig>(helper->Get(kLanguage, 1));
    EXPECT_EQ(row->Value(), "确定");

    // Tips stand in row order, not key order: row 3 gives "Tip B", row 4 "Tip A", and row 5 adds
    // nothing.
    EXPECT_EQ(LanguageTableConfigCategory::LoadingTips(),
              (std::vector<std::string>{"Tip B", "Tip A"}));
    // The draw is random, so the check is that each result is one of the two tips, not which one
    // comes.
    for (int i = 0; i < 20; ++i) {
        std::string tip = language->GetOneRandomTip();
        EXPECT_TRUE(tip == "Tip A" || tip == "Tip B") << tip;
    }
}

// German leads to "LanguageTableConfig_german", which was not added, so the keys are filled from
// the default text. That text has no tip rows, hence the empty tip.
TEST_F(LanguageManagerTest, ALanguageWithoutATableReadsTheDefaultOne) {
    setenv("LANG", "de_DE.UTF-8", 1);
    language->Init();
    AddLanguageTables();
    LoadAll({kLanguage});
    EXPECT_EQ(language->GetValue("Lan_OK"), "确定");
    EXPECT_TRUE(LanguageTableConfigCategory::LoadingTips().empty());
    EXPECT_EQ(language->GetOneRandomTip(), "");
}

// The first row keeps its place under the key, and the error quotes the second row's raw text. The
// failure is logged instead of stopping the load, as the final "delay" event shows.
TEST_F(LanguageManagerTest, ADuplicateKeyFailsTheTableWithItsLine) {
    language->Init();
    AddTable("LanguageTableConfig", "{\"Id\":1,\"Key\":\"Lan_OK\",\"Value\":\"确定\"}");
    AddTable("LanguageTableConfig_english",
             "{\"Id\":1,\"Key\":\"Lan_OK\",\"Value\":\"OK\"}\n{\"Id\":2,\"Key\":\"Lan_OK\","
             "\"Value\":\"Again\"}");
    LoadAll({kLanguage});
    EXPECT_TRUE(Logged("parser json fail: {\"Id\":2,\"Key\":\"Lan_OK\",\"Value\":\"Again\"}"))
        << AllErrors();
    EXPECT_EQ(language->GetValue("Lan_OK"), "OK");
    EXPECT_EQ(events.back(), "delay") << "start-up goes on";
}

// Walks through a whole switch: first load in English, a switch to the same language, a switch to
// code 41, the reading of the new texts and finally a switch to the unknown code. The guide table
// is listed both as preloaded and as language-related, so it is read a second time after the
// change.
TEST_F(LanguageManagerTest, SwitchingReadsTheNewLanguageAndItsRelatedTables) {
    language->Init();
    AddLanguageTables();
    helper->InitLoad();
    DeliverEvents();
    helper->SetLoadTableTypes({kLanguage, kGuide}, {}, {kGuide});
    helper->PreRead();
    helper->DelayRead();
    DeliverEvents();
    EXPECT_EQ(language->GetValue("Lan_OK"), "OK");

    language->SwitchLanguage(10);
    DeliverEvents();
    EXPECT_TRUE(changes.empty()) << "the same language does nothing";
    EXPECT_FALSE(FileBasedPrefs::HasKey("pellimorne_language_key"));

    language->SwitchLanguage(41);
    // The choice can be read from the store at once; the announcement is checked only after
    // delivery.
    EXPECT_EQ(FileBasedPrefs::GetInt("pellimorne_language_key", -1), 41);
    DeliverEvents();
    ASSERT_EQ(changes, std::vector<std::string>{"chinesetraditional"});

    // What the table wrapper does on the change.
    events.clear();
    asset->ConfigTextAssets.erase(asset->ConfigTextAssets.end() - 1);  // the guide text changes
    // The new row has Id 2 in place of 1, so finding 2 and missing 1 below proves that the table
    // was read again and its old rows were dropped.
    AddTable("GuideTableConfig", "{\"Id\":2,\"GuideWindowName\":\"GuideWindow\"}");
    helper->LanguageTableRead(LanguageHelper::FormatTableName("LanguageTableConfig", changes[0]));
    EXPECT_EQ(language->GetValue("Lan_OK"), "確定");
    auto row =
        TableConfig::TableRecordAs<TableConfig::LanguageTableConfig>(helper->Get(kLanguage, 1));
    EXPECT_EQ(row->Value(), "確定") << "the new language's table stands in for the default one";
    EXPECT_NE(helper->TryGet(kGuide, 2), nullptr) << "the first related table is read at once";
    EXPECT_EQ(helper->TryGet(kGuide, 1), nullptr);
    DeliverEvents();
    EXPECT_EQ(events, std::vector<std::string>{"language"});
    // Six frames of 0.02 seconds, 0.12 in all, are enough for the related phase to report its end.
    for (int i = 0; i < 6; ++i) Frame(0.02f);
    EXPECT_EQ(events, (std::vector<std::string>{"language", "related"}));
    EXPECT_FALSE(TableConfig::TableConfigHelper::GetText("GuideTableConfig")) << "texts dropped";

    // An unknown language is stored as asked but read as English.
    language->SwitchLanguage(42);
    EXPECT_EQ(FileBasedPrefs::GetInt("pellimorne_language_key", -1), 42);
    EXPECT_EQ(language->GetCurrentLanguage(), 10);
}

// The default table and the guide table add no language. "English" is appended because the search
// for it is case-sensitive and the held name is "english".
TEST_F(LanguageManagerTest, AvailableLanguagesComeFromTheHeldTexts) {
    AddLanguageTables();
    helper->InitLoad();
    auto languages = language->GetHowManyLanguageConfigHave();
    EXPECT_EQ(languages, (std::vector<std::string>{"english", "chinesetraditional", "English"}));
    // Priority is not part of ILanguageManager, so the pointer is cast to the concrete class.
    EXPECT_EQ(static_cast<LanguageManager*>(language)->Priority(), 10);
}

}  // namespace
}  // namespace Pellimorne::Framework::LanguageManager
