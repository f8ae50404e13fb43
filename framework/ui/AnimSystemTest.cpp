/*
 * Drives tweens of the animation system through hand-stepped frames and checks the values they
 * write, their callbacks and whether their records are still running. A test starts a tween with a
 * static AnimSystem call, advances the clock with Frames, then reads the target object or a
 * captured local. Since the frames are exact eighths of a second, many results can be compared
 * with == instead of a tolerance. The tween list and the time scale are shared by the tests, so
 * the fixture resets both after each one, and it gathers logged errors for the tests that expect
 * some or none.
 */
#include "framework/ui/AnimSystem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Debug.h"
#include "engine/Player.h"
#include "engine/SceneSerializer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/SpriteRenderer.h"
#include "framework/core/Log.h"
#include "framework/core/RandomService.h"

namespace Pellimorne::Framework::UI::Test {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

// Frames of 1/8 s, which add up exactly.
constexpr float kFrame = 0.125f;

class AnimSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleOutput(false);
        Engine::SceneSerializer::RegisterEngineComponents();
        Log::EnableLog(Log::LogFilter::logDebug);
        // The handler captures this fixture, so TearDown has to clear it before the fixture is
        // destroyed. Ordinary messages and warnings are not collected.
        Engine::Debug::LogMessageReceived() +=
            [this](const std::string& text, const std::string&, Engine::LogType type) {
                if (type == Engine::LogType::Error || type == Engine::LogType::Exception)
                    errors.push_back(text);
            };
    }
    void TearDown() override {
        // Tweens left running hold lambdas that refer to locals of the test that has just
        // returned. They must be gone before the next test steps a frame.
        AnimSystem::ClearAllAnim();
        Engine::Time::SetTimeScale(1);
        Engine::Debug::LogMessageReceived().Clear();
    }
    // Each step advances real time by 1/8 s, so a 0.5 s tween takes four frames at time scale 1.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Player::Step(kFrame);
    }
    // The plain transform is swapped for a RectTransform after creation, so fetch GetTransform()
    // from the returned object and not before the swap.
    static GameObject* UiNode(const std::string& name, Engine::Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->ReplaceTransform(std::make_unique<Engine::RectTransform>());
        return go;
    }
    // A record counts as running while the system's list still holds it. Tests keep the handle
    // returned at the start, which stays usable for this question after the tween has ended.
    static bool Running(const AnimDataPtr& d) {
        const auto& list = AnimSystem::GetInstance()->animList();
        return std::find(list.begin(), list.end(), d) != list.end();
    }
    std::vector<std::string> errors;
};

// The 0.25 s delay takes two frames and the 0.5 s tween four. x is therefore 0 after frame 2, 50
// after frame 4 and 100 after frame 6, and the callback comes with that last frame, not one
// earlier.
TEST_F(AnimSystemTest, DelayHoldsTheStartValueThenTheTweenRunsItsTime) {
    GameObject* go = GameObject::Create("Coin");
    int done = 0;
    auto anim = AnimSystem::Move(go, Vector3(0, 0, 0), Vector3(100, 0, 0), /*delay*/ 0.25f,
                                 /*time*/ 0.5f, InterpType::Linear, RepeatType::Once, -1, false,
                                 true, nullptr, [&done](const std::vector<std::any>&) { ++done; });
    // Moved away after the tween was started, so that x can be 0 again only if the delay frames
    // really write the start value.
    go->GetTransform()->SetLocalPosition({-50, 0, 0});
    Frames(2);  // the delay: the start value is applied every frame
    EXPECT_EQ(go->GetTransform()->LocalPosition().x, 0);
    Frames(2);
    EXPECT_EQ(go->GetTransform()->LocalPosition().x, 50);
    Frames(1);
    EXPECT_EQ(done, 0);
    Frames(1);  // 0.75 s after the start
    EXPECT_EQ(go->GetTransform()->LocalPosition().x, 100);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Running(anim));
}

// One frame is 0.125 s into a 1 s delay, so the scale has not begun to change when FinishAnim is
// called. It must still jump to the end value, and the later frames must not bring a second
// callback.
TEST_F(AnimSystemTest, FinishDuringTheDelaySetsTheEndAndCallsBackOnce) {
    GameObject* go = GameObject::Create("Coin");
    int done = 0;
    auto anim = AnimSystem::Scale(
        go, Vector3(1, 1, 1), Vector3(2, 2, 2), 0.5f, InterpType::Default, RepeatType::Once, -1,
        false, [&done](const std::vector<std::any>&) { ++done; }, {}, 1.0f);
    Frames(1);
    AnimSystem::FinishAnim(anim);
    EXPECT_EQ(go->GetTransform()->LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(done, 1);
    Frames(10);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Running(anim));
}

// With no start alpha given, the tween takes 0.4 from the panel's own image and writes that alpha
// to the graphics below it. Only alpha is written, so red, blue and yellow survive. Halfway
// through the 0.5 s the alpha is 0.4 * 0.5 = 0.2.
TEST_F(AnimSystemTest, UguiAlphaStartsFromTheOwnGraphicAndKeepsEachChildsColour) {
    GameObject* panel = UiNode("Panel");
    panel->AddComponent<Engine::Image>()->SetColor({1, 0, 0, 0.4f});
    GameObject* icon = UiNode("Icon", panel->GetTransform());
    icon->AddComponent<Engine::Image>()->SetColor({0, 0, 1, 1});
    GameObject* masked = UiNode("Viewport", panel->GetTransform());
    masked->AddComponent<Engine::Image>()->SetColor({0, 1, 0, 1});
    // The mask is what sets this child apart from Icon, which has the same kind of image but does
    // fade.
    masked->AddComponent<Engine::Mask>();
    GameObject* hidden = UiNode("Badge", panel->GetTransform());
    hidden->AddComponent<Engine::Image>()->SetColor({1, 1, 0, 1});
    hidden->SetActive(false);

    AnimSystem::UguiAlpha(panel, std::nullopt, 0, 0.5f, 0, InterpType::Linear);
    // The start alpha is applied at once, to inactive children too.
    EXPECT_EQ(icon->GetComponent<Engine::Image>()->GetColor(), Color(0, 0, 1, 0.4f));
    EXPECT_EQ(hidden->GetComponent<Engine::Image>()->GetColor(), Color(1, 1, 0, 0.4f));
    Frames(2);
    EXPECT_NEAR(panel->GetComponent<Engine::Image>()->Alpha(), 0.2f, 1e-6f);
    EXPECT_EQ(panel->GetComponent<Engine::Image>()->GetColor().r, 1);
    EXPECT_EQ(icon->GetComponent<Engine::Image>()->GetColor().b, 1);
    // A graphic on a masking object is left alone.
    EXPECT_EQ(masked->GetComponent<Engine::Image>()->Alpha(), 1);
    Frames(2);
    EXPECT_EQ(icon->GetComponent<Engine::Image>()->Alpha(), 0);
}

// A pass lasts 0.25 s, or two frames, so 20 frames give room for ten passes. A count of 3 stops
// after three callbacks, while Loop with -1 calls back ten times and is still in the list.
TEST_F(AnimSystemTest, RepeatsCountPassesAndEndlessLoopsKeepGoing) {
    struct Case {
        RepeatType repeat;
        int32_t count;
        int passesRun;  // in 10 passes of time
        bool stillRunning;
    };
    const Case cases[] = {
        {RepeatType::Once, -1, 1, false},    {RepeatType::Loop, 3, 3, false},
        {RepeatType::Loop, 1, 1, false},     {RepeatType::Loop, -1, 10, true},
        {RepeatType::PingPang, 2, 2, false},
    };
    for (const Case& c : cases) {
        // Labels a failure with one number made of both fields: repeat value r with count 3 shows
        // as r * 100 + 3.
        SCOPED_TRACE(static_cast<int>(c.repeat) * 100 + c.count);
        int passes = 0;
        auto anim = AnimSystem::CustomMethodToFloat(
            [](float) {}, 0, 1, 0.25f, 0, InterpType::Linear, c.repeat, c.count, false,
            [&passes](const std::vector<std::any>&) { ++passes; });
        Frames(20);
        EXPECT_EQ(passes, c.passesRun);
        EXPECT_EQ(Running(anim), c.stillRunning);
        // The endless case would otherwise keep stepping in the next round and call a lambda that
        // refers to this round's passes.
        AnimSystem::ClearAllAnim();
    }
}

// Each direction takes four frames. The end value 1 appears once, at the turn, and the eighth
// frame is back at 0.
TEST_F(AnimSystemTest, PingPangGoesThereAndBack) {
    std::vector<float> seen;
    AnimSystem::CustomMethodToFloat([&seen](float v) { seen.push_back(v); }, 0, 1, 0.5f, 0,
                                    InterpType::Linear, RepeatType::PingPang);
    Frames(8);
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0}));
}

TEST_F(AnimSystemTest, StopAnimOfAnObjectStopsAllItsTweensCallingEachBackOnce) {
    GameObject* go = GameObject::Create("Coin");
    GameObject* other = GameObject::Create("Other");
    std::vector<std::string> calls;
    // The parameters given at the start come back as std::any values. The cast needs exactly a
    // std::string, which is why the calls below wrap their letters instead of passing literals.
    auto cb = [&calls](const std::vector<std::any>& p) {
        calls.push_back(std::any_cast<std::string>(p.at(0)));
    };
    auto a = AnimSystem::Move(go, std::nullopt, Vector3(10, 0, 0), 0, 1, InterpType::Default,
                              RepeatType::Once, -1, false, true, nullptr, cb, {std::string("a")});
    auto b = AnimSystem::Scale(go, std::nullopt, Vector3(2, 2, 2), 1, InterpType::Default,
                               RepeatType::Loop, -1, false, cb, {std::string("b")});
    auto c = AnimSystem::Move(other, std::nullopt, Vector3(10, 0, 0), 0, 1, InterpType::Default,
                              RepeatType::Once, -1, false, true, nullptr, cb, {std::string("c")});
    Frames(1);
    // The true argument asks for the callbacks. Both tweens of go report in the order they were
    // started, the endless loop included, and the tween of the other object keeps running.
    AnimSystem::StopAnim(go, true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(Running(a));
    EXPECT_FALSE(Running(b));
    EXPECT_TRUE(Running(c));
    // Taken after the stop, so it is wherever the first frame left the object. Two more frames
    // must not move it.
    const Vector3 where = go->GetTransform()->LocalPosition();
    Frames(2);
    EXPECT_EQ(go->GetTransform()->LocalPosition(), where);
    // A stopped record cannot be stopped or finished a second time.
    AnimSystem::StopAnim(a, true);
    AnimSystem::FinishAnim(b);
    EXPECT_EQ(calls.size(), 2u);
}

// The first tween lasts exactly one frame, and its callback starts a second one from 0 to 8 over 1
// s. The system must cope with its list growing while it is being stepped. The new tween gets its
// first step in that same frame: 8 * 0.125 = 1.
TEST_F(AnimSystemTest, ATweenStartedInACallbackStepsInTheSamePass) {
    std::vector<float> second;
    AnimSystem::CustomMethodToFloat(
        [](float) {}, 0, 1, kFrame, 0, InterpType::Linear, RepeatType::Once, -1, false,
        [&second](const std::vector<std::any>&) {
            AnimSystem::CustomMethodToFloat([&second](float v) { second.push_back(v); }, 0, 8, 1, 0,
                                            InterpType::Linear);
        });
    Frames(1);
    EXPECT_EQ(second, std::vector<float>{1});
}

TEST_F(AnimSystemTest, CustomVector4GetsAllFourComponentsAndAThrowIsOnlyLogged) {
    std::vector<Engine::Vector4> seen;
    AnimSystem::CustomMethodToVector4(
        [&seen](Engine::Vector4 v) {
            seen.push_back(v);
            // The value is stored before the throw, so seen counts the failed call too. The
            // exception must neither leave Step nor end the tween: the second frame, at 0.25 s of
            // 0.5 s, still delivers half of each component.
            if (seen.size() == 1) throw std::runtime_error("bad value");
        },
        {0, 0, 0, 0}, {4, 8, 12, 16}, 0.5f, 0, InterpType::Linear);
    Frames(2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], (Engine::Vector4{2, 4, 6, 8}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "bad value");
}

// A duration of zero leaves no time to divide by. One frame must put both tweens at their end
// values, and a NaN would fail these equality checks, since it equals nothing. Both run on the
// same object and both leave the list.
TEST_F(AnimSystemTest, ZeroTimeEndsAtOnceWithoutNaN) {
    GameObject* go = UiNode("Panel");
    auto* image = go->AddComponent<Engine::Image>();
    int done = 0;
    AnimSystem::UguiAlpha(go, 1, 0, 0, 0, InterpType::InOutExpo, true, RepeatType::Once, -1, false,
                          [&done](const std::vector<std::any>&) { ++done; });
    std::vector<float> seen;
    AnimSystem::BezierMove(go, Vector3(0, 0, 0), Vector3(10, 10, 0), {{5, 20, 0}}, 0);
    Frames(1);
    EXPECT_EQ(image->Alpha(), 0);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(go->GetTransform()->LocalPosition(), Vector3(10, 10, 0));
    EXPECT_TRUE(AnimSystem::GetInstance()->animList().empty());
    EXPECT_TRUE(errors.empty());
}

// One target is destroyed before its first step, the other tween loses a child's graphic while it
// is running. In both cases the record is dropped with one logged error and done stays 0, so code
// that waits for the callback does not hear of the loss.
TEST_F(AnimSystemTest, DestroyedTargetsAreLoggedAndDroppedWithoutTheirCallback) {
    GameObject* before = GameObject::Create("Gone");
    GameObject* during = UiNode("Fading");
    GameObject* child = UiNode("Icon", during->GetTransform());
    child->AddComponent<Engine::Image>();
    int done = 0;
    auto cb = [&done](const std::vector<std::any>&) { ++done; };
    auto a = AnimSystem::Move(before, std::nullopt, Vector3(1, 1, 1), 0, 1, InterpType::Default,
                              RepeatType::Once, -1, false, true, nullptr, cb);
    auto b = AnimSystem::UguiAlpha(during, 1, 0, 1, 0, InterpType::Default, true, RepeatType::Once,
                                   -1, false, cb);
    Engine::DestroyImmediate(before);
    Frames(2);
    // The faded object itself still exists. Losing one graphic below it is enough to end the whole
    // tween.
    Engine::DestroyImmediate(child);
    Frames(1);
    EXPECT_FALSE(Running(a));
    EXPECT_FALSE(Running(b));
    EXPECT_EQ(done, 0);
    ASSERT_EQ(errors.size(), 2u);
    // rfind with position 0 can match only at the start, so this is a prefix test. The text of the
    // exception after the prefix is left open.
    EXPECT_EQ(errors[0].rfind("AnimSystem Error ! GameObjectName: Gone Exception: ", 0), 0u)
        << errors[0];
    EXPECT_EQ(errors[1].rfind("AnimSystem Error ! GameObjectName: Fading Exception: ", 0), 0u)
        << errors[1];
    // Stopping a destroyed object's tweens afterwards is harmless.
    AnimSystem::StopAnim(a, true);
    EXPECT_EQ(done, 0);
}

// Both values begin at -1, so a scaled result of 0 shows that the frozen tween was still applied,
// at its start value.
TEST_F(AnimSystemTest, TimeScaleFreezesScaledTweensButNotUnscaledOnesOrDelays) {
    float scaled = -1, unscaled = -1;
    AnimSystem::CustomMethodToFloat([&scaled](float v) { scaled = v; }, 0, 1, 0.5f, 0,
                                    InterpType::Linear);
    AnimSystem::CustomMethodToFloat([&unscaled](float v) { unscaled = v; }, 0, 1, 0.5f, 0.25f,
                                    InterpType::Linear, RepeatType::Once, -1, true);
    Engine::Time::SetTimeScale(0);
    // Four frames are 0.5 s of real time. The unscaled tween spends 0.25 s on its delay and the
    // other 0.25 s on half of its run, hence 0.5.
    Frames(4);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 0.5f);
    Engine::Time::SetTimeScale(2);
    // At scale 2 one frame counts as 0.25 s, which takes the scaled tween from 0 to half of its
    // 0.5 s.
    Frames(1);
    EXPECT_EQ(scaled, 0.5f);
}

// The fixed end value (0, 0, 0) gives way to the wallet's position, which is read again as the
// tween runs. Halfway to x = 100 is 50, and after the wallet moves the coin ends at the new place,
// not the old one.
TEST_F(AnimSystemTest, PositionTweenFollowsAMovingTargetAndLandsOnIt) {
    GameObject* coin = GameObject::Create("Coin");
    GameObject* wallet = GameObject::Create("Wallet");
    wallet->GetTransform()->SetPosition({100, 0, 0});
    AnimSystem::Move(coin, Vector3(0, 0, 0), Vector3(0, 0, 0), 0, 0.5f, InterpType::Linear,
                     RepeatType::Once, -1, false, false, wallet->GetTransform());
    Frames(2);
    EXPECT_EQ(coin->GetTransform()->Position().x, 50);
    wallet->GetTransform()->SetPosition({200, 40, 0});
    Frames(2);
    EXPECT_EQ(coin->GetTransform()->Position(), Vector3(200, 40, 0));
}

TEST_F(AnimSystemTest, RadiusBezierPathStaysFlatAndEndsOnTarget) {
    // Fixes the random numbers, so the control points and the path come out the same on every run.
    RandomService::SetRandomList(std::vector<int32_t>(9, 7000));
    GameObject* go = GameObject::Create("Coin");
    // A depth other than 0 makes a path that lost its z visible in the checks below.
    go->GetTransform()->SetLocalPosition({0, 0, 3});
    auto anim = AnimSystem::BezierMove(go, std::nullopt, Vector3(100, 0, 3), 0.5f, {10, 10});
    ASSERT_EQ(anim->m_v3Contral.size(), 3u);
    Frames(2);
    EXPECT_EQ(go->GetTransform()->LocalPosition().z, 3);
    // Off the straight line, through the random control point.
    EXPECT_NE(go->GetTransform()->LocalPosition().y, 0);
    Frames(2);
    EXPECT_EQ(go->GetTransform()->LocalPosition(), Vector3(100, 0, 3));
}

// No start is passed, so the curve begins at the object's (-20, 0, 0). At its middle a quadratic
// curve weighs start, control and end by 1/4, 1/2 and 1/4: x = -5 + 0 + 5 = 0 and y = 40 / 2 = 20.
TEST_F(AnimSystemTest, ShortBezierFormsStartWhereTheObjectIs) {
    GameObject* go = GameObject::Create("Coin");
    go->GetTransform()->SetLocalPosition({-20, 0, 0});
    int passes = 0;
    auto anim = AnimSystem::BezierMove(
        go, Vector3(20, 0, 0), {{0, 40, 0}}, 0.5f, InterpType::Linear, RepeatType::Loop, true,
        PathType::Bezier2, [&passes](const std::vector<std::any>&) { ++passes; });
    Frames(2);
    EXPECT_EQ(go->GetTransform()->LocalPosition(), Vector3(0, 20, 0));  // the curve's middle
    // Eight frames in all make 1 s, which is two passes of 0.5 s.
    Frames(6);
    EXPECT_EQ(passes, 2);  // the repeat asked for is kept
    EXPECT_TRUE(Running(anim));
}

// The eight frames cover the full 1 s. The object goes off on the second frame and on again on the
// sixth, and the record has left the list by the end.
TEST_F(AnimSystemTest, BlinkTogglesTheObjectEverySpaceForItsTime) {
    GameObject* go = GameObject::Create("Hint");
    std::vector<bool> states;
    AnimSystem::Blink(go, 0.25f, 1.0f, false, [&](const std::vector<std::any>&) {});
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        states.push_back(go->ActiveSelf());
    }
    // The timer starts at 0: the first toggle comes once it is below 0, then every 0.25 s.
    EXPECT_EQ(states, (std::vector<bool>{true, false, false, false, false, true, true, true}));
    EXPECT_TRUE(AnimSystem::GetInstance()->animList().empty());
}

// The list is read as key and value in turn. A key given twice keeps its later value, and a last
// key without a value is dropped. With the end at 4 and no start given, half of the 0.5 s yields
// 2.
TEST_F(AnimSystemTest, ParamHashFillsARecordAndRejectsWrongKinds) {
    float last = -1;
    AnimSystem::AnimParamHash hash(
        {AnimParamType::AnimType, AnimType::Custom_Float, AnimParamType::ToFloat, 1.0f,
         AnimParamType::ToFloat, 4.0f, AnimParamType::Time, 0.5f, AnimParamType::InteType,
         InterpType::Linear, AnimParamType::CustomMethodFloat,
         AnimCustomMethodFloat([&last](float v) { last = v; }), AnimParamType::DelayTime});
    EXPECT_EQ(hash.count(AnimParamType::DelayTime), 0u);  // the unpaired key
    ASSERT_NE(AnimSystem::ValueTo(hash), nullptr);
    Frames(2);
    EXPECT_EQ(last, 2);  // the later ToFloat won
    // Time is the int 1 here, where the record above got a float, and there is no AnimType. The
    // result is null with one logged error instead of an exception.
    EXPECT_EQ(AnimSystem::ValueTo(AnimSystem::AnimParamHash({AnimParamType::Time, 1})), nullptr);
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace Pellimorne::Framework::UI::Test
