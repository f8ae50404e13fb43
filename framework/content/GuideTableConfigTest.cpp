/*
 * Checks how the raw guide columns turn into derived fields. Most tests send a JSON literal
 * through a helper that runs FromJson and Reset, then compare the getters. Malformed tips are
 * recognised by the messages the TableTest fixture has collected, malformed hand entries by the
 * exception. The last test also goes through the table loader to see what one bad row does to its
 * neighbours.
 */
#include "framework/content/GuideTableConfig.h"

#include <gtest/gtest.h>

#include "framework/content/TableConfigTestSupport.h"

namespace Pellimorne::Framework::TableConfig {
namespace {

class GuideTableConfigTest : public Testing::TableTest {
protected:
    // Runs the two steps in the order the row needs. An exception from Reset leaves this helper,
    // so the test of failing rows builds its rows itself.
    GuideTableConfig Row(const char* json) {
        GuideTableConfig row;
        row.FromJson(nlohmann::json::parse(json));
        row.Reset();
        return row;
    }
};

TEST_F(GuideTableConfigTest, NameListsKeepEmptyPiecesAndEmptyMeansNone) {
    // One row covers an empty piece in the middle, an empty text, a comma inside a name, a
    // separator at the end and a JSON null, which ends up as none just like the empty text.
    auto row = Row(R"({"Id":1,"GuideObjectName_Raw":"a;;b","GuideItemName_Raw":"",
        "CustomClickEventToNext_Raw":"ClickEvent,Btn_Ok","CustomEventSend_Raw":"x;",
        "CustomEventReceivedToNext_Raw":null})");
    // Stops the test here if the list is none, since the next line dereferences it.
    ASSERT_TRUE(row.GuideObjectName());
    EXPECT_EQ(*row.GuideObjectName(), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_FALSE(row.GuideItemName()) << "an empty list is none, not empty";
    EXPECT_EQ(*row.CustomClickEventToNext(), std::vector<std::string>{"ClickEvent,Btn_Ok"});
    EXPECT_EQ(*row.CustomEventSend(), (std::vector<std::string>{"x", ""}));
    EXPECT_FALSE(row.CustomEventReceivedToNext());
    // The tip columns are absent from this row and give empty lists, unlike the name lists, which
    // become none.
    EXPECT_TRUE(row.TipCustomObjectName().empty());
    EXPECT_TRUE(row.TipHandAnimObjectName().empty());
}

TEST_F(GuideTableConfigTest, TheDefaultTipNeedsFourParts) {
    // The second case shows that blanks around a number and an exponent are accepted (1e1 is 10).
    // The last two have five and three parts, so they are logged and the new row keeps its zero
    // position and empty text.
    struct Case {
        const char* raw;
        Engine::Vector3 pos;
        const char* text;
        bool logged;
    } cases[] = {
        {"1.5,2,0,Hi", {1.5f, 2, 0}, "Hi", false},
        {"-0.25, 300 ,1e1,点击这里", {-0.25f, 300, 10}, "点击这里", false},
        {"", {0, 0, 0}, "", false},
        {"1,2,0,Hi,there", {0, 0, 0}, "", true},
        {"1,2,Hi", {0, 0, 0}, "", true},
    };
    for (const auto& c : cases) {
        // Messages pile up in the fixture, so without this a case after a logged one would seem to
        // have logged too.
        errors.clear();
        auto row =
            Row(("{\"Id\":1,\"TipDefaultContent_Raw\":\"" + std::string(c.raw) + "\"}").c_str());
        EXPECT_FLOAT_EQ(row.TipDefaultContentPos().x, c.pos.x) << c.raw;
        EXPECT_FLOAT_EQ(row.TipDefaultContentPos().y, c.pos.y) << c.raw;
        EXPECT_FLOAT_EQ(row.TipDefaultContentPos().z, c.pos.z) << c.raw;
        EXPECT_EQ(row.TipDefaultContentTxt(), c.text) << c.raw;
        EXPECT_EQ(
            Logged("TipDefaultContent_Raw wrong, should using ','to split and have four values"),
            c.logged)
            << c.raw;
    }
}

TEST_F(GuideTableConfigTest, CustomTipsAndHandsArePerEntry) {
    // "broken" has no comma and fails alone. The first hand has a blank offset, the second a full
    // one.
    auto row = Row(R"({"Id":1,"TipCustomContent_Raw":"Txt_a,Hello;broken;Txt_b,World",
        "TipHandAnimContent_Raw":"Hand,Btn_Go,;Arrow,Img_Star,1.5,-2,0"})");
    EXPECT_TRUE(Logged("TipCustomContent_Raw wrong, should using ','to split and have 2 values"));
    using Opt = std::optional<std::string>;
    // The none in the middle keeps Txt_b at index 2, in step with its text in the other list.
    EXPECT_EQ(row.TipCustomObjectName(), (std::vector<Opt>{"Txt_a", std::nullopt, "Txt_b"}));
    EXPECT_EQ(row.TipCustomContentTxt(), (std::vector<Opt>{"Hello", std::nullopt, "World"}));
    EXPECT_EQ(row.TipHandAnimObjectName(), (std::vector<std::string>{"Hand", "Arrow"}));
    EXPECT_EQ(row.TipHandAnimTargetName(), (std::vector<std::string>{"Btn_Go", "Img_Star"}));
    // The size is asserted because the lines below index into the list.
    ASSERT_EQ(row.TipHandAnimOffset().size(), 2u);
    EXPECT_EQ(row.TipHandAnimOffset()[0].x, 0);
    EXPECT_FLOAT_EQ(row.TipHandAnimOffset()[1].x, 1.5f);
    EXPECT_FLOAT_EQ(row.TipHandAnimOffset()[1].y, -2);
}

TEST_F(GuideTableConfigTest, ABadHandEntryFailsItsRow) {
    // In turn: no offset part, an offset with two values, an offset that is not a number, and an
    // object alone.
    for (const char* raw : {"Hand,Btn_Go", "Hand,Btn_Go,1,2", "Hand,Btn_Go,x,1,2", "Hand"}) {
        GuideTableConfig row;
        // FromJson stays outside the EXPECT_THROW, so the test also shows that the raw text is
        // accepted and only Reset rejects it.
        row.FromJson(nlohmann::json{{"Id", 1}, {"TipHandAnimContent_Raw", raw}});
        EXPECT_THROW(row.Reset(), std::runtime_error) << raw;
    }

    // Through the loader the whole line is reported and the guide keeps the rows before it.
    AddTable("GuideTableConfig",
             "{\"Id\":1,\"StartPoint\":true,\"NextGuide\":-1,\"MaskAlpha\":0.6}\n"
             "{\"Id\":2,\"TipHandAnimContent_Raw\":\"Hand\"}");
    // Row 2 has an object but no target or offset, so its Reset throws; the log is expected to
    // quote that line in full.
    LoadAll({&GuideTableConfig::StaticType()});
    EXPECT_TRUE(Logged("parser json fail: {\"Id\":2,\"TipHandAnimContent_Raw\":\"Hand\"}"))
        << AllErrors();
    auto first = helper->Get<GuideTableConfig>(1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->StartPoint());
    EXPECT_EQ(first->NextGuide(), -1);
    EXPECT_FLOAT_EQ(first->MaskAlpha(), 0.6f);
    // The failed row is not in the table at all, not even half filled.
    EXPECT_EQ(helper->TryGet<GuideTableConfig>(2), nullptr);
}

}  // namespace
}  // namespace Pellimorne::Framework::TableConfig
