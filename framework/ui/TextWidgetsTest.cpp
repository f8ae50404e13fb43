// Text styles, the word mask and random strings, over built-in text resources in a scratch
// content folder.
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "framework/content/AssetsTestSupport.h"
#include "framework/core/RandomService.h"
#include "framework/ui/MaskWord.h"
#include "framework/ui/RandomString.h"
#include "framework/ui/UITextStyleManager.h"

namespace Pellimorne::Framework::UI::Test {
namespace {

// The style table is static and outlives a test, so it is emptied both before and after each one;
// otherwise a style loaded by one test would be found by the next.
class TextWidgetsTest : public vaxo::AssetsTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        Engine::RegisterUiComponents();
        UITextStyleManager::styleDataDic().clear();
    }
    void TearDown() override {
        UITextStyleManager::styleDataDic().clear();
        Fixture::TearDown();
    }
    // Builds an input field with a word mask on the same object. Empty words write no resource,
    // which is how a test gets a missing list. The name and callback are set before Step, since
    // that frame does the loading.
    Engine::InputField* Field(const std::string& words, const std::string& textName = "BadWords") {
        if (!words.empty()) Write("content/Assets/Resources/" + textName + ".txt", words);
        Engine::GameObject* go = Engine::GameObject::Create("Input");
        go->ReplaceTransform(std::make_unique<Engine::RectTransform>());
        auto* field = go->AddComponent<Engine::InputField>();
        mask = go->AddComponent<MaskWord>();
        mask->textName = textName;
        mask->Init([this](bool hit) { hits.push_back(hit); });
        Step();  // its first frame loads the words
        return field;
    }
    MaskWord* mask = nullptr;
    std::vector<bool> hits;
};

TEST_F(TextWidgetsTest, MaskWordEmptiesTheFieldOnAForbiddenWordInAnyScript) {
    // The list mixes an empty entry, an emoji, a rich-text tag and a line break. The break is
    // dropped from the entry it follows, while the empty entry stays in the list.
    Engine::InputField* field = Field("赌博,,傻瓜😡,<color=red>\r\n,cheat");
    EXPECT_EQ(mask->SentiWords,
              (std::vector<std::string>{"赌博", "", "傻瓜😡", "<color=red>", "cheat"}));
    struct Case {
        const char* typed;
        bool masked;
    };
    const Case cases[] = {
        {"你好，我想提现", false},
        {"abc", false},                   // the empty entry matches nothing
        {"我不是傻瓜😡啊", true},          // inside the text, emoji included
        {"傻瓜", false},                  // part of a word is not the word
        {"x<color=red>y</color>", true},  // a rich-text tag as typed
        {"no cheating", true},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the expected vector holds just this text's calls.
        hits.clear();
        field->SetText(c.typed);
        EXPECT_EQ(field->GetText(), c.masked ? "" : c.typed) << c.typed;
        // Exactly one hit is expected: emptying the field must not call back a second time.
        EXPECT_EQ(hits, c.masked ? std::vector<bool>{true} : std::vector<bool>{}) << c.typed;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(TextWidgetsTest, MaskWordWithoutAListNeverFires) {
    // No resource of this name is written, so the mask has no words and even a word from the other
    // test's list stays in the field.
    Engine::InputField* field = Field("", "NoSuchList");
    field->SetText("赌博");
    EXPECT_EQ(field->GetText(), "赌博");
    EXPECT_TRUE(hits.empty());
    // An empty resource name is a different case from a missing resource: it is logged.
    Field("", "");
    EXPECT_TRUE(Logged("MaskWord textName error = "));
}

TEST_F(TextWidgetsTest, RandomStringsPickOneWordPerListFromTheRandomService) {
    Write("content/Assets/Resources/FirstNames.txt", "快乐,勇敢,🐟小鱼");
    Write("content/Assets/Resources/LastNames.txt", "小明,阿杰");
    auto* names = Engine::GameObject::Create("Names")->AddComponent<RandomString>();
    EXPECT_EQ(names->GetRandomResult({"FirstNames"}), std::nullopt);  // nothing loaded yet
    names->Init({"FirstNames", "LastNames", "Missing"}, ",");
    // Three lists were asked for, but the missing one leaves no entry.
    EXPECT_EQ(names->subStringsData.size(), 2u);
    // Each list with data takes one number as its index. The first call uses 2 and 1, the next
    // uses 0 for LastNames because Missing takes none, and the last pick uses 1. A change in the
    // number or order of draws would shift every later result.
    RandomService::SetRandomList({2, 1, 0, 1});
    EXPECT_EQ(names->GetRandomResult({"FirstNames", "LastNames"}, {" "}), "🐟小鱼 阿杰");
    // A list without data adds only its separator.
    EXPECT_EQ(names->GetRandomResult({"Missing", "LastNames"}, {"-"}), "-小明");
    EXPECT_EQ(names->GetRandomResult({"FirstNames"}), "勇敢");
    // With no list, or only lists without data, there is no result at all rather than an empty
    // string.
    EXPECT_EQ(names->GetRandomResult({}), std::nullopt);
    EXPECT_EQ(names->GetRandomResult({"Missing"}), std::nullopt);
}

TEST_F(TextWidgetsTest, StylesApplyOnlyFromALoadedTable) {
    Engine::GameObject* go = Engine::GameObject::Create("Title");
    go->ReplaceTransform(std::make_unique<Engine::RectTransform>());
    auto* label = go->AddComponent<Engine::Text>();
    label->SetText("<b>恭喜</b>🎉 获得奖励");
    label->SetFontSize(30);
    auto* styled = go->AddComponent<UITextStyleComponent>();
    styled->styleName = "Title";
    // The table starts empty: the label stays as it is and nothing is logged.
    styled->SetTextStyleData(40);
    EXPECT_EQ(label->FontSize(), 30);
    EXPECT_TRUE(errors.empty());

    // The outer key is the style name and the inner one the language number written as text. The
    // file has to exist before Init, which fills the table from it.
    Write("content/Assets/Resources/Config/UITextStyleConfig.txt",
          R"({"Title": {"40": {"fontName": "Heiti", "fontSize": 48, "fontStyle": 1,
                                "alignment": 4, "richText": false, "lineSpacing": 1.2}}})");
    UITextStyleManager::Init();
    ASSERT_TRUE(UITextStyleManager::ContainsData("Title", 40));
    EXPECT_FALSE(UITextStyleManager::ContainsData("Title", 6));
    // A missing language passes silently here: the error list checked further down holds the font
    // message alone.
    styled->SetTextStyleData(6);  // another language: unchanged
    EXPECT_EQ(label->FontSize(), 30);
    styled->SetTextStyleData(40);
    EXPECT_EQ(label->FontSize(), 48);
    // The numbers of the table are enum values: fontStyle 1 reads as Bold and alignment 4 as
    // MiddleCenter.
    EXPECT_EQ(label->GetFontStyle(), Engine::FontStyle::Bold);
    EXPECT_EQ(label->Alignment(), Engine::TextAnchor::MiddleCenter);
    EXPECT_FLOAT_EQ(label->LineSpacing(), 1.2f);
    // The text itself is kept; without rich text its tags show as written.
    EXPECT_EQ(label->GetText(), "<b>恭喜</b>🎉 获得奖励");
    EXPECT_EQ(label->Runs().front().text, "<b>恭喜</b>🎉 获得奖励");
    // An unknown font is logged but does not stop the other settings, which were all applied
    // above.
    EXPECT_EQ(errors, std::vector<std::string>{"dont find font :Heiti"});
    errors.clear();
    // Asking the manager directly for a missing entry does log, with separate messages for an
    // unknown name and an unknown language.
    EXPECT_EQ(UITextStyleManager::GetTextStyleData("Body", 40), nullptr);
    EXPECT_EQ(UITextStyleManager::GetTextStyleData("Title", 6), nullptr);
    EXPECT_EQ(errors, (std::vector<std::string>{"no TextStyleData name：Body",
                                                "no TextStyleData language：6"}));
}

TEST_F(TextWidgetsTest, StyleTableSavesAndReadsBackAndRejectsBadText) {
    TextStyleData d;
    d.fontName = "Heiti";
    d.fontSize = 36;
    d.horizontalOverflow = Engine::HorizontalWrapMode::Overflow;
    ASSERT_TRUE(UITextStyleManager::SaveData({{"Tip", {{41, d}}}}));
    auto table = UITextStyleManager::LoadData();
    // Checked first because operator[] on the map would insert a missing name and hide its
    // absence.
    ASSERT_EQ(table.count("Tip"), 1u);
    EXPECT_EQ(table["Tip"][41].fontSize, 36);
    EXPECT_EQ(table["Tip"][41].horizontalOverflow, Engine::HorizontalWrapMode::Overflow);
    EXPECT_TRUE(UITextStyleManager::ParseData("{not json").empty());
    EXPECT_TRUE(UITextStyleManager::ParseData("").empty());
    // One language key that is not a number leaves the whole table empty, just as broken JSON and
    // empty text do.
    EXPECT_TRUE(UITextStyleManager::ParseData(R"({"Tip": {"zh": {}}})").empty());
}

}  // namespace
}  // namespace Pellimorne::Framework::UI::Test
