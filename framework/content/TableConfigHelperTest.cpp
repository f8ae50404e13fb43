/*
 * Drives the table helper through its load phases against an in-memory table asset and checks the
 * rows, the logged errors and the events that result. The fixture files a category for two row
 * types and leaves a third without one, so that tables which load, fail or are unknown can be told
 * apart. A test usually adds table texts, calls InitLoad, names the row types of each phase, runs
 * the reads and delivers the queued events before it compares them. The last test sends the same
 * calls through the manager module.
 */
#include "framework/content/TableConfigHelper.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/content/ATableConfig.h"
#include "framework/content/Assets.h"
#include "framework/content/TableConfigAttribute.h"
#include "framework/content/TableConfigManager.h"
#include "framework/content/TableConfigTestSupport.h"

namespace Pellimorne::Framework::TableConfig {
namespace {

// A row with a derived field; a negative Count makes its Reset fail.
class ItemTableConfig : public ATableConfig {
    PELLI_TYPE(ItemTableConfig, "Tests.ItemTableConfig")
public:
    // Only the plain fields are read here. Twice is left out because it depends on Count and is
    // worked out in Reset, once the row's fields are known.
    void FromJson(const nlohmann::json& row) {
        ReadId(row);
        TableRowJson::Read(row, "Name", m_Name);
        TableRowJson::Read(row, "Count", m_Count);
    }
    // The check comes before the assignment, so a row with Count -1 throws without a derived value
    // being set. A row with Count 2 gets Twice 4.
    void Reset() override {
        if (m_Count < 0) throw std::runtime_error("Count must not be negative");
        m_Twice = m_Count * 2;
    }
    PELLI_TABLE_PROPERTY(std::string, Name, {})
    PELLI_TABLE_PROPERTY(int32_t, Count, 0)
    PELLI_TABLE_PROPERTY(int32_t, Twice, 0)
};

class ItemTableConfigCategory : public ATableConfigCategory<ItemTableConfig> {
    PELLI_TYPE(ItemTableConfigCategory, "Tests.ItemTableConfigCategory")
public:
    // The two hooks only count their calls. The counters are static, so a test can read them
    // without reaching the category object.
    void EndInit() override { ++endInits; }
    void FinallyFun() override { ++finallies; }
    static inline int endInits = 0;
    static inline int finallies = 0;
};

class ShopTableConfig : public ATableConfig {
    PELLI_TYPE(ShopTableConfig, "Tests.ShopTableConfig")
public:
    void FromJson(const nlohmann::json& row) { ReadId(row); }
};

class ShopTableConfigCategory : public ATableConfigCategory<ShopTableConfig> {
    PELLI_TYPE(ShopTableConfigCategory, "Tests.ShopTableConfigCategory")
};

// A row type no category was filed for.
class OrphanTableConfig : public ATableConfig {
    PELLI_TYPE(OrphanTableConfig, "Tests.OrphanTableConfig")
public:
    void FromJson(const nlohmann::json& row) { ReadId(row); }
};

// A table is named by the address of its row type's static type object, which is why a null can
// stand in a type list.
const TableType kItem = &ItemTableConfig::StaticType();
const TableType kShop = &ShopTableConfig::StaticType();

class TableConfigHelperTest : public Testing::TableTest {
protected:
    // The base SetUp must run first, as it prepares the registries, the asset and the helper. The
    // helper therefore exists before these categories are filed, and the tests rely on it finding
    // them later than its construction.
    void SetUp() override {
        TableTest::SetUp();
        TableConfigAttribute::Register<ItemTableConfigCategory>();
        TableConfigAttribute::Register<ShopTableConfigCategory>();
    }
    // Keeps the order in which GetAll returns the rows, so comparing the result checks order as
    // well as content.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& row : helper->GetAll<ItemTableConfig>()) names.push_back(row->Name());
        return names;
    }
};

TEST_F(TableConfigHelperTest, LinesParseTheSameWhateverTheirEnds) {
    // Four spellings of the same two rows: line feeds, carriage returns with line feeds, indented
    // text with blank lines and no final line end, and a row with an unknown field beside one
    // whose Count is written out as its default 0.
    const char* texts[] = {
        "{\"Id\":1,\"Name\":\"a\",\"Count\":2}\n{\"Id\":2,\"Name\":\"b\"}\n",
        "{\"Id\":1,\"Name\":\"a\",\"Count\":2}\r\n{\"Id\":2,\"Name\":\"b\"}\r\n",
        "\n  {\"Id\":1,\"Name\":\"a\",\"Count\":2}  \n\r\n\t\n{\"Id\":2,\"Name\":\"b\"}",
        "{\"Id\":1,\"Name\":\"a\",\"Count\":2,\"Unknown\":[1]}\n{\"Id\":2,\"Name\":\"b\",\"Count\":"
        "0}",
    };
    for (const char* text : texts) {
        // The same helper is loaded again for each text. Without the clear, the asset would hold
        // several texts under one name.
        asset->ConfigTextAssets.clear();
        AddTable("ItemTableConfig", text);
        LoadAll({kItem});
        EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"})) << text;
        // The first row has Count 2 in each text, so its Reset must give 2 * 2 = 4.
        EXPECT_EQ(helper->Get<ItemTableConfig>(1)->Twice(), 4) << "Reset runs on every row";
        EXPECT_TRUE(errors.empty()) << AllErrors();
    }
}

TEST_F(TableConfigHelperTest, ABadLineStopsItsTableButNotThePhase) {
    struct Case {
        const char* line;
    } cases[] = {
        {R"({"Id":1,"Name":"again"})"},   // duplicate id
        {R"({"Id":5,"Name":)"},           // not JSON
        {R"(["Id",5])"},                  // not an object
        {R"({"Id":5,"Count":"three"})"},  // a field of the wrong kind
        {R"({"Id":5,"Count":-1})"},       // a failing Reset
        {R"({"Id":5.5})"},                // an Id that is no integer
    };
    // Errors and events pile up across loads, so both are cleared to judge each case by its own
    // load. Otherwise the second case would already see six events.
    for (const auto& c : cases) {
        asset->ConfigTextAssets.clear();
        errors.clear();
        events.clear();
        // The spaces and the carriage return around the line are there for the log check: the
        // message must quote the line as it stands in the text, not a trimmed copy.
        std::string bad = std::string("  ") + c.line + "\r";
        AddTable("ItemTableConfig",
                 "{\"Id\":1,\"Name\":\"a\"}\n" + bad + "\n{\"Id\":9,\"Name\":\"z\"}");
        AddTable("ShopTableConfig", "{\"Id\":7}");
        LoadAll({kItem, kShop});
        EXPECT_TRUE(Logged("parser json fail: " + bad)) << c.line << "\n" << AllErrors();
        // The row with Id 9 is valid but follows the bad line, so it must be absent. In the
        // duplicate case this also shows that the first row with Id 1 keeps its name "a".
        EXPECT_EQ(Names(), std::vector<std::string>{"a"}) << "rows before the bad line stay";
        EXPECT_NE(helper->TryGet<ShopTableConfig>(7), nullptr) << "the next table is still read";
        EXPECT_EQ(events, (std::vector<std::string>{"init", "pre", "delay"}));
    }
}

TEST_F(TableConfigHelperTest, TablesThatCannotBeReadAreLoggedAndThePhasesFinish) {
    // A text stored without its cipher while encryption is on, a table the asset lacks, a name of
    // the asset's list that resolved to nothing, and a row type without a category.
    asset->ConfigTextAssets.push_back(
        {"ItemTableConfig", "pellimorne!" + std::string(19 + 15, 'x') + "{\"Id\":1}"});
    // The null in the type list below carries no name, so the logged "Tests.Unknown" can only come
    // from this list of the asset.
    asset->PreLoadTableConfig = {"Tests.Unknown"};
    helper->InitLoad();
    DeliverEvents();
    // The unreadable table comes first and the null last, so the later log checks also show that a
    // failing entry does not keep the following ones from being handled.
    helper->SetLoadTableTypes({kItem, kShop, &OrphanTableConfig::StaticType(), nullptr}, {}, {});
    helper->PreRead();
    helper->DelayRead();
    DeliverEvents();

    EXPECT_TRUE(Logged("load config file fail, key: ItemTableConfig (the text does not decipher"))
        << AllErrors();
    EXPECT_TRUE(
        Logged("load config file fail, key: ShopTableConfig (the table asset holds no text"))
        << AllErrors();
    EXPECT_TRUE(Logged("ConfigComponent not found key: Tests.OrphanTableConfig")) << AllErrors();
    EXPECT_TRUE(Logged("ConfigComponent not found key: Tests.Unknown")) << AllErrors();
    // A table whose text failed still has its category and answers with an empty list. A row type
    // without a category makes GetAll throw instead.
    EXPECT_TRUE(helper->GetAll(kItem).empty());
    EXPECT_EQ(events, (std::vector<std::string>{"init", "pre", "delay"}));
    EXPECT_TRUE(helper->IsTableReadFinish());
}

TEST_F(TableConfigHelperTest, AMissingTableAssetStillEndsEveryPhase) {
    // Makes the fixture's asset source return null while it still records the requested path.
    available = false;
    LoadAll({kItem}, {kShop});
    EXPECT_TRUE(
        Logged("load table asset fail: Assets/Res/AssetBundle/FileBundle/TableConfig/"
               "table_json_config.asset"))
        << AllErrors();
    EXPECT_EQ(events, (std::vector<std::string>{"init", "pre", "delay"}));
    // An empty list, not an absent one: after a failed load the names count as read, whereas
    // before the load the optional holds nothing.
    EXPECT_EQ(helper->GetPreLoadTypesStringArray(), std::vector<std::string>{});
}

TEST_F(TableConfigHelperTest, AnAssetTheAssetSystemCannotLoadStillEndsTheInitialLoad) {
    // Takes away the in-memory source that SetUp installed, so the load goes through the engine's
    // asset system.
    TableConfigHelper::SetAssetSource(nullptr);
    vaxo::Assets::Instance();  // no manifest: the table bundle is unknown
    helper->InitLoad();
    // The failure may be reported some frames after the request. The loop gives it up to five
    // frames and stops at the first event, so a load that never ends fails the test instead of
    // hanging it.
    for (int i = 0; i < 5 && events.empty(); ++i) Frame(1.0f / 30);
    EXPECT_EQ(events, std::vector<std::string>{"init"});
    EXPECT_TRUE(
        Logged("load table asset fail: Assets/Res/AssetBundle/FileBundle/TableConfig/"
               "table_json_config.asset"))
        << AllErrors();
}

TEST_F(TableConfigHelperTest, PhasesRunInOrderAndTheirEventsArriveAtTheNextEventUpdate) {
    AddTable("ItemTableConfig", R"({"Id":1,"Name":"a"})");
    AddTable("ShopTableConfig", R"({"Id":7})");
    asset->PreLoadTableConfig = {"Tests.ItemTableConfig"};
    asset->DelayLoadTableConfig = {"Tests.ShopTableConfig"};
    asset->LanguageRelatedTableConfig = {};
    EXPECT_FALSE(helper->GetPreLoadTypesStringArray()) << "none before the asset is read";

    helper->InitLoad();
    EXPECT_EQ(requestedPaths,
              std::vector<std::string>{
                  "Assets/Res/AssetBundle/FileBundle/TableConfig/table_json_config.asset"});
    EXPECT_TRUE(events.empty()) << "handlers run at the event update, not inside the load";
    EXPECT_FALSE(helper->IsTableReadFinish());
    DeliverEvents();
    EXPECT_EQ(events, std::vector<std::string>{"init"});
    EXPECT_EQ(helper->GetPreLoadTypesStringArray(),
              std::vector<std::string>{"Tests.ItemTableConfig"});
    EXPECT_EQ(helper->GetDelayLoadTypesStringArray(),
              std::vector<std::string>{"Tests.ShopTableConfig"});
    EXPECT_TRUE(helper->GetAll(kItem).empty()) << "nothing is parsed before its phase";

    // Names resolve both in full, as for the item table, and by the simple name alone, as for the
    // shop table.
    helper->SetLoadTableTypes({TableConfigHelper::ResolveTableType("Tests.ItemTableConfig")},
                              {TableConfigHelper::ResolveTableType("ShopTableConfig")}, {});
    helper->PreRead();
    // The flag is already set when PreRead returns, although the "pre" event is still queued.
    EXPECT_TRUE(helper->IsTablePreReadFinish());
    EXPECT_EQ(ItemTableConfigCategory::endInits, 1);
    // The shop table belongs to the delayed list, so the pre-read must leave it alone.
    EXPECT_TRUE(helper->GetAll(kShop).empty());
    helper->DelayRead();
    DeliverEvents();
    EXPECT_EQ(events, (std::vector<std::string>{"init", "pre", "delay"}));
    // Rows outlive the texts they were parsed from, which are dropped when the load finishes.
    EXPECT_NE(helper->TryGet(kShop, 7), nullptr);

    // FinishLoad ran: the texts are gone and each category that had one got its last call.
    EXPECT_TRUE(helper->IsTableReadFinish());
    EXPECT_EQ(ItemTableConfigCategory::finallies, 1);
    EXPECT_FALSE(TableConfigHelper::GetText("ItemTableConfig"));
    EXPECT_TRUE(Logged("ConfigDict is null"));
}

TEST_F(TableConfigHelperTest, DelayedTablesAreReadOnePerPause) {
    AddTable("ItemTableConfig", R"({"Id":1,"Name":"a"})");
    AddTable("ShopTableConfig", R"({"Id":7})");
    helper->InitLoad();
    DeliverEvents();
    helper->SetLoadTableTypes({}, {kItem, kShop}, {});
    // The argument is a pause in milliseconds. The item table is read at 0.00 s, the shop table
    // after one pause at about 0.10 s, and the event follows a further pause at about 0.20 s.
    helper->DelayRead(100);
    EXPECT_EQ(helper->GetAll(kItem).size(), 1u) << "the first table is read inside the call";
    EXPECT_TRUE(helper->GetAll(kShop).empty());

    // -1 marks a moment not seen yet, so each variable keeps only the first frame at which its
    // condition held.
    float shopAt = -1, eventAt = -1;
    for (int frame = 1; frame <= 20; ++frame) {
        Frame(0.02f);
        float now = frame * 0.02f;
        if (shopAt < 0 && !helper->GetAll(kShop).empty()) shopAt = now;
        if (eventAt < 0 && !events.empty() && events.back() == "delay") eventAt = now;
    }
    // The tolerance is slightly more than one frame of 0.02 s, as a pause can only be noticed at a
    // frame.
    EXPECT_NEAR(shopAt, 0.10f, 0.025f);
    EXPECT_NEAR(eventAt, 0.20f, 0.025f);
    EXPECT_TRUE(helper->IsTableReadFinish());
}

TEST_F(TableConfigHelperTest, AnEmptyDelayedListFinishesAtOnce) {
    helper->InitLoad();
    helper->SetLoadTableTypes({}, {}, {});
    // With nothing to read the pause is not waited for: the load is finished on return, with no
    // frame stepped. No "pre" event is expected below because PreRead is not called.
    helper->DelayRead(100);
    EXPECT_TRUE(helper->IsTableReadFinish());
    DeliverEvents();
    EXPECT_EQ(events, (std::vector<std::string>{"init", "delay"}));
}

TEST_F(TableConfigHelperTest, SingleLoadReadsOneTableWithoutAnEvent) {
    AddTable("ItemTableConfig", R"({"Id":1,"Name":"a"})");
    AddTable("ShopTableConfig", R"({"Id":7})");
    helper->InitLoad();
    DeliverEvents();
    // Drops the "init" event, so that the empty list below speaks for SingleLoad alone.
    events.clear();
    helper->SingleLoad(kShop);
    DeliverEvents();
    EXPECT_NE(helper->TryGet(kShop, 7), nullptr);
    EXPECT_TRUE(events.empty());
    // A single load also ends the load as a whole: the finished flag is set and the texts are
    // released, though no phase was run.
    EXPECT_TRUE(helper->IsTableReadFinish());
    EXPECT_FALSE(TableConfigHelper::GetText("ShopTableConfig"));
}

TEST_F(TableConfigHelperTest, QueriesAnswerFromTheLoadedRows) {
    AddTable("ItemTableConfig", "{\"Id\":3,\"Name\":\"c\"}\n{\"Id\":1,\"Name\":\"a\"}");
    // An empty text is a valid table without rows, unlike a table the asset lacks.
    AddTable("ShopTableConfig", "");
    LoadAll({kItem, kShop});

    EXPECT_EQ(Names(), (std::vector<std::string>{"c", "a"})) << "line order";
    // GetOne gives the first row in line order, here Id 3, not the lowest Id.
    EXPECT_EQ(helper->GetOne<ItemTableConfig>()->Name(), "c");
    // In a known table a missing id gives null from both Get and TryGet. They differ for an
    // unknown table, where Get throws and TryGet still gives null.
    EXPECT_EQ(helper->Get(kItem, 99), nullptr);
    EXPECT_EQ(helper->TryGet(kItem, 99), nullptr);
    EXPECT_EQ(helper->TryGet(&OrphanTableConfig::StaticType(), 1), nullptr);
    EXPECT_EQ(helper->GetCategory<OrphanTableConfig>(), nullptr);
    // The cast shows that the category is an object of the registered class, so its overridden
    // hooks are the ones called.
    EXPECT_NE(dynamic_cast<ItemTableConfigCategory*>(helper->GetCategory<ItemTableConfig>()),
              nullptr);
    // Caught by hand because the message is compared too, which EXPECT_THROW alone does not do.
    try {
        helper->Get(&OrphanTableConfig::StaticType(), 1);
        FAIL() << "an unknown table throws";
    } catch (const PellimorneFrameworkException& e) {
        EXPECT_STREQ(e.what(), "ConfigComponent not found key: Tests.OrphanTableConfig");
    }
    EXPECT_THROW(helper->GetAll(&OrphanTableConfig::StaticType()), PellimorneFrameworkException);
    EXPECT_THROW(helper->GetOne(kShop), PellimorneFrameworkException) << "an empty table";
    EXPECT_EQ(helper->TryGet<ShopTableConfig>(1), nullptr);

    // A row of another type given as T is an invalid cast.
    auto row = helper->Get(kItem, 1);
    EXPECT_THROW(TableRecordAs<ShopTableConfig>(row), PellimorneFrameworkException);

    // A re-read starts from nothing: rows whose lines are gone are dropped.
    asset->ConfigTextAssets.clear();
    AddTable("ItemTableConfig", R"({"Id":1,"Name":"only"})");
    // The earlier load released its texts, so SingleLoad has to fetch the asset again without a
    // new InitLoad.
    helper->SingleLoad(kItem);
    EXPECT_EQ(Names(), std::vector<std::string>{"only"});
}

TEST_F(TableConfigHelperTest, TheModulePassesEverythingToItsHelper) {
    TableConfigManager manager;
    EXPECT_EQ(manager.Priority(), 60);
    EXPECT_FALSE(manager.NeedUpdate());
    // The null is logged and also stored, so the calls that follow run without a helper and must
    // give null or false rather than fail.
    manager.SetTableConfigHelper(nullptr);
    EXPECT_TRUE(Logged("Setting helper is invalid."));
    EXPECT_NO_THROW(manager.InitLoad());
    EXPECT_EQ(manager.TryGet(kItem, 1), nullptr);
    EXPECT_FALSE(manager.IsTableReadFinish());

    AddTable("ItemTableConfig", R"({"Id":1,"Name":"a"})");
    asset->PreLoadTableConfig = {"Tests.ItemTableConfig"};
    // A helper can be set after the module has been used without one, and the next call goes to
    // it.
    manager.SetTableConfigHelper(helper);
    manager.InitLoad();
    DeliverEvents();
    EXPECT_EQ(manager.GetHelperPreLoadTypesStringArray(),
              std::vector<std::string>{"Tests.ItemTableConfig"});
    manager.SetHelperLoadTableTypes({kItem}, {}, {});
    manager.PreRead();
    EXPECT_TRUE(manager.IsTablePreReadFinish());
    EXPECT_EQ(manager.Get<ItemTableConfig>(1)->Name(), "a");
}

}  // namespace
}  // namespace Pellimorne::Framework::TableConfig
