/*
 * Drives a view through shows and hides in fixed time steps and checks what it reports and lets
 * through. The fixture puts the view on an 800 by 800 panel and records progress and finished
 * callbacks; the tests step the player, then compare those records with the view's state. An
 * animated change needs steps to complete, while an instant one is checked straight after the
 * call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Player.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTestScene.h"
#include "engine/views/UIView.h"

using namespace Engine;
using Engine::Testing::UiTestScene;

namespace {

class UIViewTest : public ::testing::Test {
protected:
    UiTestScene ui;
    UIView* view = nullptr;
    std::vector<std::string> log;
    std::vector<float> progress;
    void SetUp() override {
        GameObject* panel = ui.Node("Go_Panel", {540, 960}, {800, 800});
        view = panel->AddComponent<UIView>();
        view->SetShowDuration(0.3f);
        view->SetHideDuration(0.2f);
        view->onVisibilityChanged += [this](float p) { progress.push_back(p); };
        view->onShowFinished += [this] { log.push_back("shown"); };
        view->onHideFinished += [this] { log.push_back("hidden"); };
    }
    // A frame is 0.1 s, so the 0.3 s show spans three frames and the 0.2 s hide two; the tests run
    // at least one more before they expect an end.
    static void Run(int frames) {
        for (int i = 0; i < frames; ++i) Player::Step(0.1f);
    }
};

TEST_F(UIViewTest, ShowAndHideReportProgressAndFinishOnce) {
    view->Hide(true);
    EXPECT_TRUE(view->IsHidden());
    EXPECT_EQ(view->GetComponent<CanvasGroup>()->Alpha(), 0);
    EXPECT_FALSE(view->GetComponent<CanvasGroup>()->BlocksRaycasts());
    EXPECT_TRUE(log.empty());  // instant changes run no finished callbacks
    // Leaves only the animated show's reports, so that index 1 below is its first step.
    progress.clear();

    view->Show();
    view->Show();  // already showing: no restart
    Run(1);
    EXPECT_TRUE(view->IsShowing());
    Run(3);
    EXPECT_TRUE(view->IsVisible());
    EXPECT_FLOAT_EQ(view->VisibilityProgress(), 1);
    EXPECT_FLOAT_EQ(progress.back(), 1);
    // One step covers 0.1 / 0.3 of the show. Progress is plain time: eased by OutQuad it would
    // read about 0.56.
    EXPECT_NEAR(progress[1], 1.0f / 3, 1e-3);
    EXPECT_EQ(view->GetComponent<CanvasGroup>()->Alpha(), 1);

    int actions = 0;
    view->SetHideFinishedAction([&] { ++actions; });
    view->Hide();
    EXPECT_FALSE(view->GetComponent<CanvasGroup>()->Interactable());  // no taps while it hides
    Run(3);
    EXPECT_TRUE(view->IsHidden());
    EXPECT_EQ(log, (std::vector<std::string>{"shown", "hidden"}));
    EXPECT_EQ(actions, 1);
}

TEST_F(UIViewTest, ItAnimatesOnRealTimeAndAnInstantShowCancelsAPendingHide) {
    Time::SetTimeScale(0);
    int actions = 0;
    view->SetHideFinishedAction([&] { ++actions; });
    view->Hide();
    Run(1);
    view->Show(true);
    // 0.5 s outlasts the 0.2 s hide, so a hide still pending would have raised the count.
    Run(5);
    EXPECT_TRUE(view->IsVisible());
    EXPECT_EQ(actions, 0);
    view->Hide();
    Run(3);
    EXPECT_EQ(actions, 1);
}

TEST_F(UIViewTest, AHiddenViewLetsTapsThroughToWhatLiesBelow) {
    auto* below = ui.Widget<Button>("Btn_Below", {540, 960}, {200, 200});
    int clicks = 0;
    below->onClick += [&] { ++clicks; };
    // The panel is drawn after the button, so while it shows it takes the tap.
    view->GetTransform()->SetAsLastSibling();
    view->GetGameObject()->AddComponent<Image>();
    UiTestScene::Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    // Deactivation is off by default, so the Image stays in place and only the hidden state lets
    // the tap by.
    view->Hide(true);
    UiTestScene::Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIViewTest, ScaleAndSlideComeBackToTheRestState) {
    auto* rt = ui.Rect(view->GetGameObject());
    view->SetStartScale({0.5f, 0.5f, 1});
    view->SetStartOffset({0, -300});
    view->Hide(true);
    EXPECT_FLOAT_EQ(rt->LocalScale().x, 0.5f);
    // The rest y is the 960 given to the node, so the hidden panel sits at 660.
    EXPECT_FLOAT_EQ(rt->AnchoredPosition().y, 960 - 300);
    view->Show();
    Run(5);
    EXPECT_FLOAT_EQ(rt->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(rt->AnchoredPosition().y, 960);
}

}  // namespace
