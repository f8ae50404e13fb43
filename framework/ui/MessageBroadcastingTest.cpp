/*
 * Plays banners on simulated time and checks their texts, positions, transparency and pool lists
 * at chosen moments. The steps are cut to land just before or just after a scroll leg, a timer or
 * a hide ends, so step lengths and the show times passed in belong together. The first cases
 * follow each mode through its run; the later ones replace, reuse, destroy and stop banners and
 * check that old callbacks and animations leave the next show alone.
 */
#include "framework/ui/MessageBroadcasting.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/views/UIView.h"
#include "framework/ui/UITestSupport.h"

namespace Pellimorne::Framework::UI::Test {
namespace {

using Banner = MessageBroadcasting;

class MessageBroadcastingTest : public WindowFixture {
protected:
    void TearDown() override {
        // The banner lists are static, so anything left would show up in the next case. This goes
        // before the base teardown because Dispose still uses the timers and the banners' objects.
        Banner::Dispose();
        WindowFixture::TearDown();
    }
    // The transparency of the content group alone: Close(true) sets it to 0, and the fade used
    // without a view lowers it.
    static float Alpha(Banner* b) { return b->ContentGroup()->Alpha(); }
    // The whole strip's transparency, driven by the view on "root".
    static float ViewAlpha(Banner* b) {
        return b->gameObject()
            ->GetTransform()
            ->Find("root")
            ->GetGameObject()
            ->GetComponent<Engine::CanvasGroup>()
            ->Alpha();
    }
    static Engine::Vector2 Pos(Engine::RectTransform* r) { return r->AnchoredPosition(); }
    // The line of the item that sits in the lane (anchored y 0) in the vertical roll.
    static std::string LineInView(Banner* b) {
        // The tolerance of one unit allows for steps that do not end exactly on a leg's end.
        if (std::abs(Pos(b->Item1()).y) < 1) return b->Content1()->GetText();
        if (std::abs(Pos(b->Item2()).y) < 1) return b->Content2()->GetText();
        return "(none)";
    }
    static std::vector<std::string> Lines() { return {"第一条", "第二条", "第三条"}; }
};

TEST_F(MessageBroadcastingTest, SingleLineAnimatesInStaysTwoSecondsAndHidesIntoThePool) {
    int done = 0;
    Banner* b = Banner::ShowOne("恭喜玩家获得奖励", 2, nullptr, [&done] { ++done; });
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Type(), MessageBroadcastingType::model_1);
    EXPECT_EQ(b->Content1()->GetText(), "恭喜玩家获得奖励");
    EXPECT_EQ(b->gameObject()->GetTransform()->Parent()->GetGameObject()->Name(),
              "MessageBroadcastingRoot");
    EXPECT_LT(ViewAlpha(b), 1);  // its view animates in
    // Stops just short of the 2 second timer; the 0.2 after it goes past.
    StepSeconds(1.9f);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(ViewAlpha(b), 1);
    StepSeconds(0.2f);
    EXPECT_EQ(done, 1);
    EXPECT_LT(ViewAlpha(b), 1);  // the view hides the whole strip
    // The callback has run, yet the banner counts as shown until its hide ends.
    EXPECT_EQ(Banner::Showed(), std::vector<Banner*>{b});
    StepSeconds(0.4f);
    EXPECT_TRUE(Banner::Showed().empty());
    EXPECT_EQ(Banner::Hidden(), std::vector<Banner*>{b});
    EXPECT_FALSE(b->gameObject()->ActiveSelf());
    EXPECT_FALSE(b->MoveNext());
    // Reused as a marquee: the hidden view comes back at once.
    Banner* again = Banner::ShowOneX(Lines(), 10, true);
    EXPECT_EQ(again, b);
    EXPECT_EQ(ViewAlpha(b), 1);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MessageBroadcastingTest, WithoutARootViewTheContentFadesOverAThirdOfASecond) {
    Banner* b = Banner::ShowOne("恭喜玩家获得奖励");
    // With the view destroyed after the show, the banner's reference to it is empty and Hide falls
    // back to the fade of the content.
    Engine::DestroyImmediate(b->gameObject()
                                 ->GetTransform()
                                 ->Find("root")
                                 ->GetGameObject()
                                 ->GetComponent<Engine::UIView>());
    // The timer fires at 2 seconds, so this lands inside the 0.3 second fade and the alpha lies
    // between 1 and 0.
    StepSeconds(2.1f);
    EXPECT_LT(Alpha(b), 1);
    EXPECT_GT(Alpha(b), 0);
    EXPECT_EQ(Banner::Showed(), std::vector<Banner*>{b});
    StepSeconds(0.3f);
    EXPECT_EQ(Banner::Hidden(), std::vector<Banner*>{b});
    EXPECT_EQ(Alpha(b), 1);  // ready for its next show
    EXPECT_FALSE(b->gameObject()->ActiveSelf());
}

TEST_F(MessageBroadcastingTest, MarqueeScrollsEachLineWithTheNextAndClosesAfterAllLines) {
    int done = 0;
    Banner* b = Banner::ShowOneX(Lines(), 10, false, nullptr, [&done] { ++done; });
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Content1()->GetText(), "第一条");
    EXPECT_EQ(b->Content1_1()->GetText(), "第二条");
    StepSeconds(5);
    // Half of the 10 seconds covers half of the 572 units; only a linear ease gives that value
    // here.
    EXPECT_NEAR(Pos(b->Item1()).x, -286, 3);  // linear
    EXPECT_EQ(Pos(b->Item1()).y, 0);
    StepSeconds(5.1f);
    EXPECT_EQ(b->Content1()->GetText(), "第二条");
    EXPECT_EQ(b->Content1_1()->GetText(), "第三条");
    EXPECT_LT(Pos(b->Item1()).x, 0);  // restarted from 0 a moment ago
    // About 0.1 of 10 seconds into the second leg the item has moved some 6 units, well within 20.
    EXPECT_GT(Pos(b->Item1()).x, -20);
    StepSeconds(10);
    // The last line comes with the first beside it.
    EXPECT_EQ(b->Content1()->GetText(), "第三条");
    EXPECT_EQ(b->Content1_1()->GetText(), "第一条");
    // Makes 29.8 seconds in all, so the timer set to 30 has not fired yet.
    StepSeconds(9.7f);
    EXPECT_EQ(done, 0);
    StepSeconds(0.3f);  // 30 s: three lines of 10 s
    EXPECT_EQ(done, 1);
    StepSeconds(0.5f);
    EXPECT_EQ(Banner::Hidden(), std::vector<Banner*>{b});
}

TEST_F(MessageBroadcastingTest, LoopingMarqueeNeverClosesAndOneLineFillsBothTexts) {
    int done = 0;
    Banner* b = Banner::ShowOneX({"恭喜玩家<color=#FF384B>小明</color>成功提现"}, 2, true, nullptr,
                                 [&done] { ++done; });
    // With one line the next index is (0 + 1) % 1 = 0, so the line stands beside itself.
    EXPECT_EQ(b->Content1()->GetText(), b->Content1_1()->GetText());
    StepSeconds(1);
    EXPECT_NEAR(Pos(b->Item1()).x, -286, 3);
    StepSeconds(1.1f);  // restarted
    EXPECT_LT(Pos(b->Item1()).x, 0);
    EXPECT_GT(Pos(b->Item1()).x, -40);
    // Without the loop a single line of 2 seconds would have closed long before this.
    StepSeconds(30);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Banner::Showed(), std::vector<Banner*>{b});
    EXPECT_EQ(Alpha(b), 1);
}

TEST_F(MessageBroadcastingTest, VerticalRollShowsTheLinesInOrderAndWraps) {
    Banner* b = Banner::ShowTwo(Lines(), 1, true);
    ASSERT_NE(b, nullptr);
    std::vector<std::string> seen{LineInView(b)};
    for (int i = 0; i < 3; ++i) {
        // Each step is one leg, so an item is in the lane at every reading: first, second, first
        // and second item in turn.
        StepSeconds(1);
        seen.push_back(LineInView(b));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"第一条", "第二条", "第三条", "第一条"}));
    // One leaves upwards while the next comes up: half way they are one line apart.
    StepSeconds(0.5f);
    // Both items travel the same height in the same time, so their distance holds during the leg
    // as well.
    EXPECT_NEAR(std::abs(Pos(b->Item1()).y - Pos(b->Item2()).y), Banner::kContentHeight, 1);
}

TEST_F(MessageBroadcastingTest, ASecondShowMakesTheFirstVanishAndRunsItsCallback) {
    std::vector<std::string> done;
    Banner* a = Banner::ShowTwo(Lines(), 2, true, nullptr, [&done] { done.push_back("a"); });
    StepSeconds(0.5f);
    Banner* b = Banner::ShowOneX(Lines(), 10, true, nullptr, [&done] { done.push_back("b"); });
    ASSERT_NE(a, b);
    // The callback of a runs inside the second show, without waiting for its hide.
    EXPECT_EQ(done, std::vector<std::string>{"a"});
    EXPECT_EQ(Alpha(a), 0);
    EXPECT_EQ(a->RootCanvas()->SortingOrder(), 1);
    // The first banner was still in the shown list when b started, which puts b above it.
    EXPECT_EQ(b->RootCanvas()->SortingOrder(), 2);
    // The first one's roll is over: its items stay where they stopped.
    const Engine::Vector2 stopped = Pos(a->Item1());
    // Lets the hide of a end, so it is filed and can be reused below.
    StepSeconds(0.4f);
    EXPECT_EQ(Pos(a->Item1()), stopped);
    EXPECT_EQ(Banner::Hidden(), std::vector<Banner*>{a});
    // Reused for the next show, from the template's places and with only the new callback.
    Banner* c = Banner::ShowOne("第四条", 2);
    EXPECT_EQ(c, a);
    // Showing c closes b, which adds its entry; the callback of a is used up and adds nothing
    // more.
    EXPECT_EQ(done, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Pos(c->Item1()), Engine::Vector2(0, 0));
    EXPECT_EQ(Pos(c->Item2()), Engine::Vector2(0, -Banner::kContentHeight));
    EXPECT_EQ(Alpha(c), 1);
    // Past the 2 seconds of c, which has no callback of its own, so the count stays at two.
    StepSeconds(3);
    EXPECT_EQ(done.size(), 2u);
}

TEST_F(MessageBroadcastingTest, AShowDuringTheFadeFilesTheFadingBannerOnce) {
    Banner* a = Banner::ShowOne("甲");
    StepSeconds(2.1f);  // its timer fired: hiding
    ASSERT_LT(ViewAlpha(a), 1);
    // The fading banner vanishes now and may carry the new line at once; its old fade does not
    // hide the new one.
    Banner* b = Banner::ShowOne("乙");
    StepSeconds(0.5f);
    EXPECT_EQ(Banner::Showed(), std::vector<Banner*>{b});
    EXPECT_EQ(std::count(Banner::Hidden().begin(), Banner::Hidden().end(), b), 0);
    EXPECT_TRUE(b->gameObject()->ActiveSelf());
    EXPECT_EQ(Alpha(b), 1);
    EXPECT_EQ(ViewAlpha(b), 1);
    // Both outcomes are valid: if a was reused as b it is not in the pool, otherwise it is there
    // exactly once.
    EXPECT_EQ(std::count(Banner::Hidden().begin(), Banner::Hidden().end(), a), a == b ? 0 : 1);
    // Had a been filed twice, these two shows could receive the same object and the later text
    // would replace the earlier one.
    Banner* c = Banner::ShowOne("丙");
    Banner* d = Banner::ShowOne("丁");
    EXPECT_NE(c, d);
    EXPECT_EQ(d->Content1()->GetText(), "丁");
}

TEST_F(MessageBroadcastingTest, InsideAWindowItSitsUnderTheWindowsRootOnce) {
    WriteResourceWindow("NewsWindow", UIType::Normal);
    UIWindowBase* w = OpenResourceAndLoad("NewsWindow");
    ASSERT_NE(w, nullptr);
    // The holder is looked for under a child named "root", so the window gets one here before the
    // first show.
    Engine::GameObject* root = Engine::GameObject::Create("root", w->GetTransform());
    root->ReplaceTransform(std::make_unique<Engine::RectTransform>());
    Banner* a = Banner::ShowOneX(Lines(), 10, true, w);
    ASSERT_NE(a, nullptr);
    Engine::Transform* holder = a->gameObject()->GetTransform()->Parent();
    EXPECT_EQ(holder->GetGameObject()->Name(), "MessageBroadcastingRoot");
    EXPECT_EQ(holder->Parent(), root->GetTransform());
    // Closes a by showing a banner outside the window; half a second later a is back in the pool.
    Banner::ShowOne("换一条");
    StepSeconds(0.5f);
    // Reused in the same window: the same holder, not a second one.
    Banner* b = Banner::ShowOneX(Lines(), 10, true, w);
    EXPECT_EQ(b->gameObject()->GetTransform()->Parent(), holder);
    EXPECT_EQ(root->GetTransform()->ChildCount(), 1);
}

TEST_F(MessageBroadcastingTest, ABannerGoneWithItsWindowIsForgotten) {
    WriteResourceWindow("NewsWindow", UIType::Normal);
    UIWindowBase* w = OpenResourceAndLoad("NewsWindow");
    ASSERT_NE(w, nullptr);
    int done = 0;
    Banner::ShowOneX(Lines(), 1, false, w, [&done] { ++done; });
    Engine::DestroyImmediate(w->GetGameObject());
    // Three lines of 1 second set the timer to 3, so it goes off within this step, after the
    // object is gone.
    StepSeconds(4);  // its scroll and timer do not touch the dead object
    Banner* b = Banner::ShowOne("新的一条");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Banner::Showed(), std::vector<Banner*>{b});
    // Checks the parents too: a banner still tied to the destroyed window could not be active in
    // the hierarchy.
    EXPECT_TRUE(b->gameObject()->ActiveInHierarchy());
}

TEST_F(MessageBroadcastingTest, NoLinesShowsNothing) {
    // Empty input is refused before Show touches the lists, so a banner already running would not
    // be closed by it either.
    EXPECT_EQ(Banner::ShowOneX({}, 10, true), nullptr);
    EXPECT_EQ(Banner::ShowTwo({}), nullptr);
    EXPECT_TRUE(Banner::Showed().empty());
    EXPECT_TRUE(Logged("no line to show"));
}

TEST_F(MessageBroadcastingTest, TimeScaleZeroHoldsTheTimerAndCloseAllRunsNoCallback) {
    int done = 0;
    Banner* b = Banner::ShowOne("暂停中", 2, nullptr, [&done] { ++done; });
    Engine::Time::SetTimeScale(0);
    StepSeconds(5);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Banner::Showed(), std::vector<Banner*>{b});
    // The time scale is global, so it is restored for the hide below and for the cases that
    // follow.
    Engine::Time::SetTimeScale(1);
    Banner::CloseAll();
    // Long enough for the hide and for the 2 second timer, had CloseAll not cancelled it.
    StepSeconds(3);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Banner::Hidden(), std::vector<Banner*>{b});
    // Lets the test see that the object is destroyed without using b, which Dispose frees.
    Engine::Ref<Engine::GameObject> object(b->gameObject());
    Banner::Dispose();
    EXPECT_FALSE(object);
    EXPECT_TRUE(Banner::Hidden().empty());
}

}  // namespace
}  // namespace Pellimorne::Framework::UI::Test
