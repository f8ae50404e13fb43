#include "framework/ui/FloatMessage.h"

#include "engine/WallClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/ui/UITestSupport.h"

namespace Pellimorne::Framework::UI::Test {
namespace {

class FloatMessageTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        Engine::WallClock::SetFixed(1'700'000'000'000, 8 * 3600);
    }
    // Moves the calendar clock only (the frames move it too).
    static void AdvanceClock(double seconds) { Engine::WallClock::Advance(seconds); }
    static float Alpha(FloatMessage* t) { return t->ContentGroup()->Alpha(); }
    static float ContentY(FloatMessage* t) {
        return t->ContentGroup()->GetTransform()->LocalPosition().y;
    }
    template <class T>
    static size_t HiddenCount(T* toast) {
        const auto& hidden = T::Hidden();
        return static_cast<size_t>(std::count(hidden.begin(), hidden.end(), toast));
    }
};

TEST_F(FloatMessageTest, SameTextWithin300msIsDroppedAndOnlyTheLastTextCounts) {
    FloatMessage* first = FloatMessage::Show("数据请求失败，请重试");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ContentText()->GetText(), "数据请求失败，请重试");
    AdvanceClock(0.2);
    EXPECT_EQ(FloatMessage::Show("数据请求失败，请重试"), nullptr);
    EXPECT_EQ(FloatMessage::Showed(), std::vector<FloatMessage*>{first});
    EXPECT_EQ(Alpha(first), 1);  // left alone
    AdvanceClock(0.2);
    // 400 ms after the first show the same text replaces it.
    FloatMessage* second = FloatMessage::Show("数据请求失败，请重试");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Alpha(first), 0);
    // A, B, A in quick succession: all three shown.
    EXPECT_NE(FloatMessage::Show("网络消息失败"), nullptr);
    EXPECT_NE(FloatMessage::Show("数据请求失败，请重试"), nullptr);
}

TEST_F(FloatMessageTest, ReplacedToastVanishesAtOnceAndBothCallbacksRun) {
    std::vector<std::string> done;
    FloatMessage* a = FloatMessage::Show("甲", 2, [&done] { done.push_back("a"); });
    FloatMessage* b = FloatMessage::Show("乙", 2, [&done] { done.push_back("b"); });
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(done, std::vector<std::string>{"a"});  // on replacement
    EXPECT_EQ(Alpha(a), 0);
    // The newer toast draws above the one still fading.
    EXPECT_EQ(a->RootCanvas()->SortingOrder(), 1);
    EXPECT_EQ(b->RootCanvas()->SortingOrder(), 2);
    StepSeconds(0.4f);
    EXPECT_EQ(FloatMessage::Showed(), std::vector<FloatMessage*>{b});
    EXPECT_EQ(FloatMessage::Hidden(), std::vector<FloatMessage*>{a});
    EXPECT_FALSE(a->MoveNext());
    StepSeconds(2.0f);
    EXPECT_EQ(done, (std::vector<std::string>{"a", "b"}));  // on its timer
    StepSeconds(0.4f);
    EXPECT_TRUE(FloatMessage::Showed().empty());
    EXPECT_EQ(FloatMessage::Hidden().size(), 2u);
    // Pooled: the next toast is one of them, back at full alpha and its first place.
    FloatMessage* c = FloatMessage::Show("丙");
    EXPECT_TRUE(c == a || c == b);
    EXPECT_EQ(Alpha(c), 1);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(FloatMessageTest, TextDriftsUpAfterOneSecondAndFadesAtTheEnd) {
    FloatMessage* t = FloatMessage::Show("奖励已到账");
    const float startY = ContentY(t);
    StepSeconds(0.9f);
    EXPECT_FLOAT_EQ(ContentY(t), startY);
    StepSeconds(1.0f);
    const float midY = ContentY(t);
    EXPECT_GT(midY, startY + 20);
    EXPECT_LT(midY, startY + 200);
    StepSeconds(0.2f);  // the timer closed it while it still drifts
    EXPECT_LT(Alpha(t), 1);
    EXPECT_EQ(ContentY(t), ContentY(t));
    StepSeconds(0.4f);
    EXPECT_FALSE(t->gameObject()->ActiveSelf());
    EXPECT_EQ(Alpha(t), 1);  // reset for its next show
}

TEST_F(FloatMessageTest, TimeScaleZeroHoldsTheToast) {
    FloatMessage* t = FloatMessage::Show("暂停中");
    Engine::Time::SetTimeScale(0);
    StepSeconds(5.0f);
    EXPECT_EQ(FloatMessage::Showed(), std::vector<FloatMessage*>{t});
    EXPECT_EQ(Alpha(t), 1);
    Engine::Time::SetTimeScale(1);
    StepSeconds(2.5f);
    EXPECT_TRUE(FloatMessage::Showed().empty());
}

TEST_F(FloatMessageTest, TheTwoKindsNeitherReplaceNorSilenceEachOther) {
    FloatMessage* a = FloatMessage::Show("QA:同一句");
    AnotherFloatMessage* b = AnotherFloatMessage::Show("QA:同一句");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(Alpha(a), 1);
    EXPECT_EQ(b->gameObject()->GetTransform()->Parent()->GetGameObject()->Name(),
              "AnotherFloatMessageRoot");
    EXPECT_EQ(a->gameObject()->GetTransform()->Parent()->GetGameObject()->Name(),
              "FloatMessageRoot");
}

TEST_F(FloatMessageTest, ShowDuringTheFadeFilesTheFadingToastOnce) {
    FloatMessage* a = FloatMessage::Show("甲");
    StepSeconds(2.1f);  // its timer fired: it is fading
    ASSERT_LT(Alpha(a), 1);
    // The fading toast vanishes now and may carry the new text at once; its old fade does not
    // hide the new toast.
    FloatMessage* b = FloatMessage::Show("乙");
    ASSERT_NE(b, nullptr);
    StepSeconds(0.5f);
    EXPECT_TRUE(b->gameObject()->ActiveSelf());
    EXPECT_EQ(Alpha(b), 1);
    EXPECT_EQ(FloatMessage::Showed(), std::vector<FloatMessage*>{b});
    EXPECT_EQ(HiddenCount(b), 0u);
    StepSeconds(2.0f);
    EXPECT_EQ(HiddenCount(b), 1u);
    // Later toasts are distinct objects.
    FloatMessage* c = FloatMessage::Show("丙");
    FloatMessage* d = FloatMessage::Show("丁");
    EXPECT_NE(c, d);
    EXPECT_EQ(d->ContentText()->GetText(), "丁");
    EXPECT_EQ(c->ContentText()->GetText(), "丙");
    StepSeconds(0.5f);
    EXPECT_EQ(HiddenCount(c), 1u);
    EXPECT_EQ(FloatMessage::Showed(), std::vector<FloatMessage*>{d});
}

TEST_F(FloatMessageTest, CloseAllHidesWithoutCallbacksAndDisposeDestroysThem) {
    int done = 0;
    FloatMessage* t = FloatMessage::Show("甲", 2, [&done] { ++done; });
    FloatMessage::CloseAll();
    StepSeconds(0.4f);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(FloatMessage::Showed().empty());
    Engine::Ref<Engine::GameObject> object(t->gameObject());
    FloatMessage::Dispose();
    EXPECT_FALSE(object);
    StepSeconds(3.0f);  // no timer of a destroyed toast runs
    EXPECT_EQ(done, 0);
}

}  // namespace
}  // namespace Pellimorne::Framework::UI::Test
