#include "framework/ui/AnimInterpolation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Pellimorne::Framework::UI::Test {
namespace {

using Engine::Vector3;

// Start 10, end 20, over 2 s; the middle values worked out by hand from the equations.
struct EaseCase {
    InterpType type;
    float middle;
};

const EaseCase kEaseCases[] = {
    {InterpType::Default, 15},          {InterpType::Linear, 15},
    {InterpType::InBack, 9.123025f},    {InterpType::OutBack, 20.876975f},
    {InterpType::InOutBack, 15},        {InterpType::OutInBack, 15},
    {InterpType::InQuad, 12.5f},        {InterpType::OutQuad, 17.5f},
    {InterpType::InoutQuad, 15},        {InterpType::InCubic, 11.25f},
    {InterpType::OutCubic, 18.75f},     {InterpType::InoutCubic, 15},
    {InterpType::OutInCubic, 15},       {InterpType::InQuart, 10.625f},
    {InterpType::OutQuart, 19.375f},    {InterpType::InOutQuart, 15},
    {InterpType::OutInQuart, 15},       {InterpType::InQuint, 10.3125f},
    {InterpType::OutQuint, 19.6875f},   {InterpType::InOutQuint, 15},
    {InterpType::OutInQuint, 15},       {InterpType::InSine, 12.9289322f},
    {InterpType::OutSine, 17.0710678f}, {InterpType::InOutSine, 15},
    {InterpType::OutInSine, 15},        {InterpType::InExpo, 10.3025f},
    {InterpType::OutExpo, 19.6971875f}, {InterpType::InOutExpo, 15.0025f},
    {InterpType::OutInExpo, 15},        {InterpType::OutBounce, 17.65625f},
    {InterpType::InBounce, 12.34375f},  {InterpType::InOutBounce, 15},
    {InterpType::OutInBounce, 15},
};

TEST(AnimInterpolationTest, EveryTypeStartsAtBeginPassesItsMiddleAndLandsOnEnd) {
    for (const EaseCase& c : kEaseCases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_NEAR(AnimInterpolation::Evaluate(c.type, 10, 20, 0, 2), 10, 1e-4f);
        EXPECT_NEAR(AnimInterpolation::Evaluate(c.type, 10, 20, 1, 2), c.middle, 1e-4f);
        EXPECT_NEAR(AnimInterpolation::Evaluate(c.type, 10, 20, 2, 2), 20, 1e-4f);
    }
}

TEST(AnimInterpolationTest, OutInHalvesRunTheOutCurveToTheMidpointThenTheIn) {
    // A quarter of the way: the Out curve from 10 to 15 at its own half time.
    EXPECT_NEAR(AnimInterpolation::OutInCubic(10, 20, 0.5f, 2), 14.375f, 1e-4f);
    EXPECT_NEAR(AnimInterpolation::OutInBounce(10, 20, 0.5f, 2), 13.828125f, 1e-4f);
    EXPECT_NEAR(AnimInterpolation::OutInExpo(10, 20, 0.5f, 2), 14.8485938f, 1e-4f);
    // Three quarters: the In curve from 15 to 20 at its half time.
    EXPECT_NEAR(AnimInterpolation::OutInCubic(10, 20, 1.5f, 2), 15.625f, 1e-4f);
}

TEST(AnimInterpolationTest, BackOvershootsAndTheSplitFormsUseTheirOwnOvershoot) {
    float lowest = 10;
    for (float t = 0; t <= 2; t += 0.05f)
        lowest = std::min(lowest, AnimInterpolation::InBack(10, 20, t, 2));
    EXPECT_LT(lowest, 10);
    // A quarter into InOutBack: half of In with s * 1.525 = 2.5949095 at u = 0.5.
    const double s = 2.5949095, u = 0.5;
    EXPECT_NEAR(AnimInterpolation::InOutBack(10, 20, 0.5f, 2), 10 + 5 * u * u * ((s + 1) * u - s),
                1e-4);
    // An explicit overshoot of 0 is a plain cubic.
    EXPECT_NEAR(AnimInterpolation::InBack(10, 20, 1, 2, 0), 11.25f, 1e-4f);
}

TEST(AnimInterpolationTest, EdgesOfTimeAndUnknownTypes) {
    // Default and Linear clamp past the end and before the start.
    EXPECT_EQ(AnimInterpolation::Evaluate(InterpType::Default, 10, 20, 5, 2), 20);
    EXPECT_EQ(AnimInterpolation::Evaluate(InterpType::Linear, 10, 20, -1, 2), 10);
    // A type outside the table gives 0.
    EXPECT_EQ(AnimInterpolation::Evaluate(static_cast<InterpType>(33), 10, 20, 1, 2), 0);
    EXPECT_EQ(AnimInterpolation::Evaluate(static_cast<InterpType>(-1), 10, 20, 1, 2), 0);
    // A zero or negative length is finished at once: the end value, never NaN.
    for (const EaseCase& c : kEaseCases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(AnimInterpolation::Evaluate(c.type, 10, 20, 0, 0), 20);
        EXPECT_EQ(AnimInterpolation::Evaluate(c.type, 10, 20, 0, -1), 20);
    }
    // A start of 10 and an end of 20 with InBounce land exactly.
    EXPECT_EQ(AnimInterpolation::InBounce(10, 20, 0, 1), 10);
    EXPECT_EQ(AnimInterpolation::InBounce(10, 20, 1, 1), 20);
}

TEST(AnimInterpolationTest, BezierCurvesAtTheirEndsAndMiddle) {
    const Vector3 a(0, 0, 0), b(10, 0, 0);
    const std::vector<Vector3> one{{5, 10, 0}};
    const std::vector<Vector3> two{{0, 10, 0}, {10, 10, 0}};
    EXPECT_EQ(AnimInterpolation::Bezier2(a, b, 0, one), a);
    EXPECT_EQ(AnimInterpolation::Bezier2(a, b, 1, one), b);
    EXPECT_EQ(AnimInterpolation::Bezier2(a, b, 0.5f, one), Vector3(5, 5, 0));
    EXPECT_EQ(AnimInterpolation::Bezier3(a, b, 0, two), a);
    EXPECT_EQ(AnimInterpolation::Bezier3(a, b, 1, two), b);
    EXPECT_EQ(AnimInterpolation::Bezier3(a, b, 0.5f, two), Vector3(5, 7.5f, 0));
    // Too few points: the lower curve instead of reading past the array.
    EXPECT_EQ(AnimInterpolation::Bezier3(a, b, 0.5f, one), Vector3(5, 5, 0));
    EXPECT_EQ(AnimInterpolation::Bezier2(a, b, 0.5f, {}), Vector3(5, 0, 0));
}

}  // namespace
}  // namespace Pellimorne::Framework::UI::Test
