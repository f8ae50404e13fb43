/*
 * Steps a figure through one single-pass and one looping animation, checking time, state and
 * completion reports.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Player.h"
#include "engine/ui/UiTestScene.h"
#include "engine/views/SkeletonFigure.h"

using namespace Engine;
using Engine::Testing::UiTestScene;

namespace {

TEST(SkeletonFigureTest, ANamedAnimationPlaysOnceForItsTimeAndHolds) {
    UiTestScene ui;
    auto* figure = ui.Node("Go_10Pocket", {540, 960}, {300, 300})->AddComponent<SkeletonFigure>();
    figure->SetAnimations({{"idle", 1}, {"baoji", 0.8f}});
    std::vector<std::string> done;
    figure->onComplete +=
        [&](int track, const std::string& name) { done.push_back(std::to_string(track) + name); };
    figure->Initialize(true);
    ASSERT_TRUE(figure->SetAnimation(0, "baoji", false));
    for (int i = 0; i < 7; ++i) Player::Step(0.1f);
    EXPECT_TRUE(figure->IsPlaying(0));
    // Two steps, because eight additions of 0.1 may round to just under 0.8. The overshoot is cut
    // back to the exact duration.
    Player::Step(0.1f);
    Player::Step(0.1f);
    EXPECT_FALSE(figure->IsPlaying(0));
    EXPECT_EQ(figure->CurrentAnimation(0), "baoji");
    EXPECT_FLOAT_EQ(figure->TrackTime(0), 0.8f);
    // A finished track is skipped by later updates, so it reports only once.
    EXPECT_EQ(done, (std::vector<std::string>{"0baoji"}));

    EXPECT_FALSE(figure->SetAnimation(0, "missing", false));
    EXPECT_EQ(ui.errors.size(), 1u);
    figure->SetAnimation(1, "idle", true);
    for (int i = 0; i < 25; ++i) Player::Step(0.1f);
    // 2.5 seconds of a 1 second loop add two passes to the earlier one.
    EXPECT_EQ(done.size(), 3u);
    EXPECT_TRUE(figure->IsPlaying(1));
}

}  // namespace
