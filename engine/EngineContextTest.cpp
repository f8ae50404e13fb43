/*
 * Checks what ResetContext() throws away, what it carries over and when it refuses to run. The
 * tests drive frames by hand through Player::Step, so frame counts and elapsed time are exact
 * inputs rather than wall-clock time. Behaviours append their callbacks to one shared log, which
 * is then compared as a list, so both the order and the absence of calls are tested. A test leaves
 * work behind on purpose (objects, a routine, a hook, tweens, a held pointer), resets, and then
 * steps again to see whether any of it comes back.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/EngineContext.h"
#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"

using namespace Engine;

namespace {

// At file scope because the callbacks have no handle on the running test. It outlives a test, so
// the fixture empties it first.
std::vector<std::string> g_log;

class Tracer : public Behaviour {
    PELLI_COMPONENT(Tracer, "Tests.Tracer")
public:
    std::string tag;
    void Start() override { g_log.push_back(tag + ".Start"); }
    void Update() override { g_log.push_back(tag + ".Update"); }
    void OnDisable() override { g_log.push_back(tag + ".OnDisable"); }
    void OnDestroy() override {
        // What the callback reaches must still be there while the context goes down.
        g_log.push_back(tag + ".OnDestroy at frame " + std::to_string(Time::FrameCount()));
    }
    // Never ends by itself: once started it logs after each resume, so a routine that outlived the
    // reset would show up in the log.
    Routine Forever() {
        while (true) {
            co_await NextFrame();
            g_log.push_back(tag + ".routine");
        }
    }
};

class Resetter : public Behaviour {
    PELLI_COMPONENT(Resetter, "Tests.Resetter")
public:
    std::string error;
    void Update() override {
        try {
            ResetContext();
        } catch (const std::logic_error& e) {
            // Kept in a member because the test can look at it only once Step has returned.
            error = e.what();
        }
    }
};

Tracer* MakeTracer(const std::string& tag) {
    // The tag is set after the component is added, so a callback run inside AddComponent would log
    // an empty tag. Start comes later, in the first step, and so carries the name.
    Tracer* t = GameObject::Create(tag)->AddComponent<Tracer>();
    t->tag = tag;
    return t;
}

class EngineContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        Debug::SetConsoleOutput(false);
    }
};

using Log = std::vector<std::string>;

TEST_F(EngineContextTest, AResetTearsTheOldWorldDownWithItsCallbacksAndStartsAFreshOne) {
    Tracer* scene = MakeTracer("scene");
    Tracer* kept = MakeTracer("kept");
    DontDestroyOnLoad(kept->GetGameObject());
    // Ref turns false once its object is gone; the raw pointers above must not be used after the
    // reset.
    Ref<GameObject> sceneObject(scene->GetGameObject());
    Ref<GameObject> keptObject(kept->GetGameObject());
    // Two steps bring the frame count to 2, the number OnDestroy must log. Had the clock been
    // replaced before the callbacks ran, they would log another frame.
    Player::Step(0.5f);
    Player::Step(0.5f);
    // No step runs between here and the reset, so the routine, the hook and the delayed call are
    // all still pending. The delay of 0.1 s is shorter than one later step of 0.5 s, so a
    // surviving call would be due at once.
    scene->StartRoutine(scene->Forever());
    bool hookRan = false;
    Player::AddHook(FramePhase::Gui, [&hookRan] { hookRan = true; });
    bool delayedRan = false;
    Tweens::DelayedCall(0.1f, [&delayedRan] { delayedRan = true; });
    Time::SetTimeScale(0.5f);
    g_log.clear();

    ResetContext();

    // Every object went down in the old context, with OnDisable and OnDestroy run.
    EXPECT_EQ(g_log, (Log{"scene.OnDisable", "scene.OnDestroy at frame 2", "kept.OnDisable",
                          "kept.OnDestroy at frame 2"}));
    EXPECT_FALSE(sceneObject);
    EXPECT_FALSE(keptObject);
    EXPECT_EQ(World::BehaviourCount(), 0u);
    EXPECT_EQ(SceneManager::PersistentScene()->RootCount(), 0);
    EXPECT_EQ(GameObject::Find("kept"), nullptr);
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::TimeSinceStart(), 0.0);
    EXPECT_EQ(Time::TimeScale(), 1.0f);

    // Nothing of the old world runs again; the new world runs as a first one does.
    g_log.clear();
    MakeTracer("fresh");
    for (int i = 0; i < 3; ++i) Player::Step(0.5f);
    EXPECT_EQ(g_log, (Log{"fresh.Start", "fresh.Update", "fresh.Update", "fresh.Update"}));
    EXPECT_FALSE(hookRan);
    EXPECT_FALSE(delayedRan);
    EXPECT_EQ(Time::FrameCount(), 3);
}

TEST_F(EngineContextTest, InputAndTweensWorkAgainAfterAReset) {
    // Both register frame hooks the first time they are used; a fresh context must register
    // them again rather than believe the old ones still run.
    Input::PressKey(KeyCode::Escape);
    Tweens::Float(0, 1, 1, [](float) {});
    Player::Step(0.1f);
    Input::PointerDown({10, 10});
    Player::Step(0.1f);
    // An assertion, since finding the button released after the reset proves nothing unless it was
    // held before.
    ASSERT_TRUE(Input::GetMouseButton(0));

    ResetContext();
    EXPECT_FALSE(Input::GetMouseButton(0));  // the held pointer belonged to the old context

    Input::PressKey(KeyCode::Escape);
    // Lies outside the tween's range of 0 to 1, so the final value can only have come from the
    // setter.
    float value = -1;
    // At 0.1 s a step, the tween is half done after the first step, which is why one is still
    // active; after three steps 0.3 s have passed and it has ended.
    Tweens::Float(0, 1, 0.2f, [&value](float v) { value = v; });
    Player::Step(0.1f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    Player::Step(0.1f);
    Player::Step(0.1f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(EngineContextTest, TheFoldersCarryOverAndTheRestOfTheApplicationStartsAgain) {
    Application::SetDataDirectory("/tmp/context-test-data");
    Application::SetContentDirectory("/tmp/context-test-content");
    Application::SetStreamingAssetsDirectory("/tmp/context-test-streaming");
    // The rate and the resolution differ from the values expected after the reset, so those checks
    // cannot pass just because nothing changed.
    Application::SetTargetFrameRate(30);
    Screen::SetResolution(720, 1280);
    Application::Quit(3);

    ResetContext();

    EXPECT_EQ(Application::PersistentDataPath(), "/tmp/context-test-data");
    EXPECT_EQ(Application::ContentPath(), "/tmp/context-test-content");
    EXPECT_EQ(Application::StreamingAssetsPath(), "/tmp/context-test-streaming");
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
    EXPECT_FALSE(Application::IsQuitRequested());
}

TEST_F(EngineContextTest, AResetInsideAFrameIsRefusedAndTheFrameGoesOn) {
    // The tracer shares the frame with the refused reset; its Start and Update in the log show
    // that the frame was carried through.
    Resetter* r = GameObject::Create("R")->AddComponent<Resetter>();
    Tracer* after = MakeTracer("after");
    Ref<Resetter> alive(r);
    Player::Step(0.1f);
    EXPECT_EQ(r->error, "the engine context cannot be reset inside a frame");
    ASSERT_TRUE(alive);
    EXPECT_EQ(g_log, (Log{"after.Start", "after.Update"}));
    EXPECT_EQ(after->tag, "after");
    EXPECT_EQ(Time::FrameCount(), 1);
}

}  // namespace
