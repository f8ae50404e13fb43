/*
 * Drives message boxes through their static calls and the buttons of their template, then checks
 * which parts show, when the answer callback runs and which list holds the box afterwards. Answers
 * are logged as strings that include the number of boxes still shown, so one comparison covers
 * result, order and bookkeeping. Time is stepped by hand, because an answered box leaves the shown
 * list at once but needs a moment to finish hiding. The later cases add a window, to check whether
 * the boxes or the window get the back key.
 */
#include "framework/ui/MessageBox.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/UITestSupport.h"

namespace Pellimorne::Framework::UI::Test {
namespace {

using Style = MessageBoxShowStyle;

class MessageBoxTest : public WindowFixture {
protected:
    // Returns null for a path that does not exist, but the helpers below use the result directly,
    // so they need paths the template really has.
    static Engine::GameObject* Node(MessageBox* box, const std::string& path) {
        Engine::Transform* t = box->gameObject()->GetTransform()->Find(path);
        return t ? t->GetGameObject() : nullptr;
    }
    static bool Active(MessageBox* box, const std::string& path) {
        return Node(box, path)->ActiveSelf();
    }
    static std::string TextOf(MessageBox* box, const std::string& path) {
        return Node(box, path)->GetComponent<Engine::Text>()->GetText();
    }
    static void Click(MessageBox* box, const std::string& button) {
        Node(box, "root/Buttons/" + button)->GetComponent<Engine::Button>()->onClick.Invoke();
    }
    // Counts entries instead of testing for presence, so a box filed twice shows up as 2.
    static size_t HiddenCount(MessageBox* box) {
        const auto& hidden = MessageBox::Hidden();
        return static_cast<size_t>(std::count(hidden.begin(), hidden.end(), box));
    }
    // Logs the tag, the answer and the number of boxes still shown: Ok on the only box, tagged a,
    // gives "a:ok:0". The callback keeps a reference to answers, so the vector has to outlive the
    // last possible call.
    MessageBox::Completed Answer(std::vector<std::string>& answers, const std::string& tag) {
        return [&answers, tag](bool ok) {
            // The answered box has already left the shown list.
            answers.push_back(tag + (ok ? ":ok" : ":no") + ":" +
                              std::to_string(MessageBox::Showed().size()));
        };
    }
};

struct StyleCase {
    Style style;
    bool title, content, ok, no;
};

// GoogleTest finds this through argument-dependent lookup and prints it for a failing case instead
// of the raw bytes of the struct.
void PrintTo(const StyleCase& c, std::ostream* os) {
    *os << "style " << static_cast<int>(c.style);
}

class MessageBoxStyleTest : public MessageBoxTest,
                            public ::testing::WithParamInterface<StyleCase> {};

TEST_P(MessageBoxStyleTest, StyleBitsPickTheParts) {
    const StyleCase c = GetParam();
    // Title, content and both captions are passed for every style, so a part that stays off was
    // switched off by the style and not by an absent text.
    MessageBox* box = MessageBox::Show("标题", "内容", nullptr, "确定", "取消", c.style);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Active(box, "root/Title"), c.title);
    EXPECT_EQ(Active(box, "root/Content"), c.content);
    EXPECT_EQ(Active(box, "root/Buttons/Ok"), c.ok);
    EXPECT_EQ(Active(box, "root/Buttons/No"), c.no);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, MessageBoxStyleTest,
    ::testing::Values(StyleCase{Style::Default, true, true, true, true},
                      StyleCase{Style::Title_Content_Ok, true, true, true, false},
                      StyleCase{Style::Title_Ok, true, false, true, false},
                      StyleCase{Style::Title_OkNo, true, false, true, true},
                      StyleCase{Style::Content_Ok, false, true, true, false},
                      StyleCase{Style::Content_OkNo, false, true, true, true},
                      StyleCase{Style::ShowOk, false, false, true, false},
                      StyleCase{Style::ShowContent, false, true, false, false}),
    [](const ::testing::TestParamInfo<StyleCase>& info) {
        // GoogleTest wants unique suffixes of letters, digits and underscores; the number of the
        // style meets that as long as no two cases share a style.
        return "Style" + std::to_string(static_cast<int>(info.param.style));
    });

TEST_F(MessageBoxTest, ShowsTheTextsWithTheDefaultCaptions) {
    // No captions are passed, so the two button texts checked below come from the defaults of
    // Show.
    MessageBox* box = MessageBox::Show("提示", "当前网络不佳，请检查网络后再连接");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(TextOf(box, "root/Title/Text"), "提示");
    EXPECT_EQ(TextOf(box, "root/Content/Text"), "当前网络不佳，请检查网络后再连接");
    EXPECT_EQ(TextOf(box, "root/Buttons/Ok/Text"), "确定");
    EXPECT_EQ(TextOf(box, "root/Buttons/No/Text"), "取消");
    EXPECT_EQ(box->gameObject()->GetTransform()->Parent()->GetGameObject()->Name(),
              "MessageBoxRoot");
    EXPECT_TRUE(box->MoveNext());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MessageBoxTest, AnswerRunsOnceAfterTheBoxLeftTheShownList) {
    std::vector<std::string> answers;
    MessageBox* box = MessageBox::Show("提示", "内容", Answer(answers, "a"));
    Click(box, "Ok");
    EXPECT_EQ(answers, std::vector<std::string>{"a:ok:0"});
    // Hiding: still visible to a waiting routine until the view has hidden.
    EXPECT_TRUE(box->MoveNext());
    // Long enough for the hide to end; only then does MoveNext turn false and the object go
    // inactive.
    StepSeconds(0.4f);
    EXPECT_FALSE(box->MoveNext());
    EXPECT_FALSE(box->gameObject()->ActiveSelf());

    // Reused, it answers only through the latest callback; no callback is fine too.
    MessageBox* again = MessageBox::Show("提示", "内容", Answer(answers, "b"));
    EXPECT_EQ(again, box);
    Click(box, "No");
    EXPECT_EQ(answers, (std::vector<std::string>{"a:ok:0", "b:no:0"}));
    MessageBox* silent = MessageBox::Show("提示", "内容");
    Click(silent, "Ok");
    // A box without a callback still leaves the shown list when its button is clicked.
    EXPECT_TRUE(MessageBox::Showed().empty());
}

TEST_F(MessageBoxTest, DoubleTapFilesTheBoxOnce) {
    std::vector<std::string> answers;
    MessageBox* box = MessageBox::Show("提示", "内容", Answer(answers, "a"));
    Click(box, "Ok");
    Click(box, "Ok");  // the buttons still take taps while the box hides
    Click(box, "No");
    EXPECT_EQ(answers, std::vector<std::string>{"a:ok:0"});
    // Filed twice, the box would be handed to both of the next two shows, and the second text
    // would overwrite the first.
    EXPECT_EQ(HiddenCount(box), 1u);
    // Two later boxes are two objects.
    MessageBox* first = MessageBox::Show("一", "内容");
    MessageBox* second = MessageBox::Show("二", "内容");
    EXPECT_NE(first, second);
    EXPECT_EQ(TextOf(first, "root/Title/Text"), "一");
    EXPECT_EQ(TextOf(second, "root/Title/Text"), "二");
}

TEST_F(MessageBoxTest, RetryBoxShownFromTheAnswerStaysShown) {
    MessageBox* retry = nullptr;
    // The callback opens the next box while the click on the old one is still being handled; retry
    // is captured by reference because it is assigned in there.
    MessageBox* box = MessageBox::Show("提示", "网络消息失败", [&retry](bool) {
        retry = MessageBox::Show("提示", "重新连接中...");
    });
    Click(box, "Ok");
    ASSERT_EQ(retry, box);  // reused at once, while its hide had just started
    // Outlasts the hide begun by the click. If the end of that hide still counted for the reused
    // box, it would switch the new message off.
    StepSeconds(0.5f);
    EXPECT_TRUE(retry->gameObject()->ActiveSelf());
    EXPECT_TRUE(retry->MoveNext());
    EXPECT_EQ(MessageBox::Showed(), std::vector<MessageBox*>{retry});
    EXPECT_TRUE(MessageBox::Hidden().empty());
}

TEST_F(MessageBoxTest, BackKeyAnswersEveryShownBoxAndNoWindow) {
    OpenAndLoad("UITestWindow");  // would close itself on the back key
    StepSeconds(0.4f);
    std::vector<std::string> answers;
    MessageBox::Show("一", "内容", Answer(answers, "a"));
    MessageBox::Show("二", "内容", Answer(answers, "b"));
    EXPECT_FALSE(UIManager::Existing()->IsEscapeWork());
    // Drops the calls recorded so far, so the comparison after the key press covers only what the
    // press caused.
    TakeCalls();
    PressBack();
    // One press answers both boxes with no, in the order they were shown: one box is left when a
    // answers, none when b does.
    EXPECT_EQ(answers, (std::vector<std::string>{"a:no:1", "b:no:0"}));
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{});
    EXPECT_TRUE(UIManager::GetIsExits("UITestWindow"));
    // With every box answered the windows get the key again.
    EXPECT_TRUE(UIManager::Existing()->IsEscapeWork());
    PressBack();
    EXPECT_FALSE(UIManager::GetIsExits("UITestWindow"));
}

TEST_F(MessageBoxTest, WindowRoutingStaysOffWhileAnyBoxIsShown) {
    std::vector<std::string> answers;
    MessageBox* a = MessageBox::Show("一", "内容", Answer(answers, "a"));
    MessageBox::Show("二", "内容", Answer(answers, "b"));
    Click(a, "Ok");
    EXPECT_FALSE(UIManager::Existing()->IsEscapeWork());
    // A window opened under the box does not turn the routing on when its rest ends.
    OpenAndLoad("UITestWindow");
    StepSeconds(0.5f);
    EXPECT_FALSE(UIManager::Existing()->IsEscapeWork());
    TakeCalls();
    PressBack();
    // The first entry comes from the click, while b was still shown. The back key adds only b, so
    // a box already answered is not asked again.
    EXPECT_EQ(answers, (std::vector<std::string>{"a:ok:1", "b:no:0"}));
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{});
    EXPECT_TRUE(UIManager::GetIsExits("UITestWindow"));
}

TEST_F(MessageBoxTest, CloseAllAnswersNothingAndDisposeDestroysEveryBox) {
    std::vector<std::string> answers;
    MessageBox* a = MessageBox::Show("一", "内容", Answer(answers, "a"));
    MessageBox::Show("二", "内容", Answer(answers, "b"));
    MessageBox::CloseAll();
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(MessageBox::Showed().empty());
    // Both boxes are filed without any time step, so CloseAll does not wait for a hide to end.
    EXPECT_EQ(MessageBox::Hidden().size(), 2u);
    EXPECT_TRUE(UIManager::Existing()->IsEscapeWork());
    // The reference tests false once its object is destroyed, so the check after Dispose needs no
    // access through a.
    Engine::Ref<Engine::GameObject> object(a->gameObject());
    MessageBox::Dispose();
    EXPECT_FALSE(object);
    EXPECT_TRUE(MessageBox::Hidden().empty());
}

TEST_F(MessageBoxTest, MissingTemplateIsLoggedAndShowsNothing) {
    // Sends the template lookup to a prefab that cannot be loaded, so Show has nothing to build a
    // box from.
    UIManager::s_uiCustomPath()["MessageBox"] =
        "Assets/Res/AssetBundle/FolderBundle/UI/None.prefab";
    EXPECT_EQ(MessageBox::Show("提示", "内容"), nullptr);
    EXPECT_TRUE(Logged("MessageBox: the template"));
    // A failed show must not take the back key from the windows, as there would be no box whose
    // answer gives it back.
    EXPECT_TRUE(UIManager::Existing()->IsEscapeWork());
}

}  // namespace
}  // namespace Pellimorne::Framework::UI::Test
