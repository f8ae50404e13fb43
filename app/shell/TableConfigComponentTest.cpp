// The table wrapper's phase lists: the fixed tables come first, unknown names stay as empty
// entries, and a language change reads the language table of the new prefix.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/AppShellTables.h"
#include "app/shell/ConstTableConfig.h"
#include "app/shell/NameTableConfig.h"
#include "app/shell/TableConfigComponent.h"
#include "framework/content/FrameworkContentModules.h"
#include "framework/content/GuideTableConfig.h"
#include "framework/content/LanguageTableConfig.h"

namespace Pellimorne::AppComponent {
namespace {

using Framework::TableConfig::TableType;
using Framework::TableConfig::TypeNames;

// A table type is the address of the row class's static type object, so the lists below are
// compared by identity and not by name.
const TableType kConst = &App::ConstTableConfig::StaticType();
const TableType kLanguage = &Framework::TableConfig::LanguageTableConfig::StaticType();
const TableType kGuide = &Framework::TableConfig::GuideTableConfig::StaticType();
const TableType kName = &App::NameTableConfig::StaticType();

class TableListsTest : public ::testing::Test {
protected:
    // Names are looked up among the registered tables, so without this even the known name would
    // come back as null. It runs before each test, so registering again must do no harm.
    void SetUp() override {
        Framework::FrameworkContentModules::Register();
        App::AppShellTables::Register();
    }
};

TEST_F(TableListsTest, TheFixedTablesLeadEvenWhenTheAssetListsNothing) {
    EXPECT_EQ(TableConfigComponent::PreLoadTypes(std::nullopt),
              (std::vector<TableType>{kConst, kLanguage, kGuide}));
    // An asset without a list and one with an empty list must give the same result.
    EXPECT_EQ(TableConfigComponent::PreLoadTypes(TypeNames{std::vector<std::string>{}}),
              (std::vector<TableType>{kConst, kLanguage, kGuide}));
    EXPECT_EQ(TableConfigComponent::LanguageRelatedLoadTypes(std::nullopt),
              (std::vector<TableType>{kGuide}));
    EXPECT_TRUE(TableConfigComponent::DelayLoadTypes(std::nullopt).empty());
}

// One known and one unknown name: the unknown one keeps its place as null, so the pre-load list
// has 3 + 2 = 5 entries.
TEST_F(TableListsTest, TheAssetsNamesFollowInOrderAndUnknownNamesStayEmpty) {
    const TypeNames names =
        std::vector<std::string>{"Pellimorne.App.NameTableConfig", "Pellimorne.App.NoSuchTable"};
    EXPECT_EQ(TableConfigComponent::PreLoadTypes(names),
              (std::vector<TableType>{kConst, kLanguage, kGuide, kName, nullptr}));
    // With no fixed tables, the two names alone make the list, in the order given.
    EXPECT_EQ(TableConfigComponent::DelayLoadTypes(names),
              (std::vector<TableType>{kName, nullptr}));
}

TEST_F(TableListsTest, ALanguageTableIsNamedByTheTableAndThePrefix) {
    EXPECT_EQ(TableConfigComponent::FormatTableName("LanguageTableConfig", "english"),
              "LanguageTableConfig_english");
}

}  // namespace
}  // namespace Pellimorne::AppComponent
