/*
 * Tests the input hub from the key format up to real pointer input. The plain tests add handlers
 * through InputManager, raise events through InputUIEventProxy and check what was called and in
 * which order. The long-press tests build a small canvas with one pressable object and step the
 * player frame by frame. Dispatchers are static and outlive a single test, while the log hook and
 * the long-press registration belong to a fixture and are undone in its TearDown.
 */
#include "framework/ui/InputManager.h"

#include <gtest/gtest.h>

#include <cctype>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "framework/core/Log.h"
#include "framework/pool/SpawnPool.h"
#include "framework/ui/InputUIEventProxy.h"
#include "framework/ui/LongPressAcceptor.h"

namespace {

using Pellimorne::Framework::Log;
using Pellimorne::Framework::PellimorneFrameworkException;
using Pellimorne::Framework::UI::LongPressAcceptor;

// Collects the text of logged errors, so a test can check that a handler's exception was logged
// instead of reaching the caller.
class InputManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleOutput(false);
        Log::EnableLog(Log::LogFilter::logDebug);
        Engine::Debug::LogMessageReceived() +=
            [this](const std::string& text, const std::string&, Engine::LogType type) {
                if (type == Engine::LogType::Error) errors.push_back(text);
            };
    }
    // The log callback captures this, so it must be gone before the fixture is destroyed.
    void TearDown() override { Engine::Debug::LogMessageReceived().Clear(); }
    std::vector<std::string> errors;
};

struct KeyCase {
    std::string key;
    std::string expected;
};

// GoogleTest finds this overload by argument type and prints the expected key instead of the raw
// bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.expected;
}

class EventKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(EventKeyTest, KeysJoinWindowComponentParameterAndKind) {
    EXPECT_EQ(GetParam().key, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EventKeyTest,
    ::testing::Values(
        KeyCase{InputUIOnClickEvent::GetEventKey("Win@0", "Btn_Ok"), "Win@0.Btn_Ok..Click"},
        KeyCase{InputUIOnClickEvent::GetEventKey("Win@0", "Btn_Ok", "3"), "Win@0.Btn_Ok.3.Click"},
        KeyCase{InputUILongPressEvent::GetEventKey("Win@0", "Go_Hold"), "Win@0.Go_Hold..LongPress"},
        KeyCase{InputUIOnMouseEvent::GetEventKey("Cube", "Cube", true), "Cube.Cube..PressDown"},
        KeyCase{InputUIOnMouseEvent::GetEventKey("Cube", "Cube", false), "Cube.Cube..PressUp"},
        KeyCase{InputUIOnDragEvent::GetEventKey("W@1", "Go_Map"), "W@1.Go_Map..Drag"},
        KeyCase{InputUIOnScrollEvent::GetEventKey("W@1", "List"), "W@1.List..Scroll"}),
    [](const ::testing::TestParamInfo<KeyCase>& info) {
        std::string name;
        for (char c : info.param.expected)
            if (std::isalnum(static_cast<unsigned char>(c))) name += c;
        return name;
    });

// m_type says PressUp, yet the key ends in LongPress, because the key is built from KeyType and
// not from m_type. One listener key can therefore receive the presses, releases and clicks of a
// hold too.
TEST_F(InputManagerTest, LongPressEventKeepsTheLongPressKeyWhateverItsKind) {
    InputUILongPressEvent e;
    e.m_name = "Win@0";
    e.m_compName = "Go_Hold";
    e.m_type = InputUIEventType::PressUp;
    EXPECT_EQ(e.EventKey(), "Win@0.Go_Hold..LongPress");
}

// Three handlers share one key and the middle one throws. The expected order is the handlers of
// the key, then those of the class, then the every-event callback; the handler on the Btn_No key
// must stay silent.
TEST_F(InputManagerTest, KeyHandlersThenClassHandlersThenTheEveryEventCallback) {
    std::vector<std::string> order;
    const std::string key = InputUIOnClickEvent::GetEventKey("Win@0", "Btn_Ok");
    // The every-event list is filled before the first click listener is added here, because a
    // dispatcher takes the list over when it is created.
    InputManager::SetOnEveryEventDispatch({});
    InputManager::OnEveryEventDispatch() += InputEventCallBack(
        [&order](const std::string& k, IInputEventBase*) { order.push_back("every:" + k); });
    InputManager::AddListener<InputUIOnClickEvent>(
        key, [&order](InputUIOnClickEvent*) { order.push_back("key1"); });
    InputManager::AddListener<InputUIOnClickEvent>(
        key, [](InputUIOnClickEvent*) { throw std::runtime_error("broken"); });
    InputManager::AddListener<InputUIOnClickEvent>(
        key, [&order](InputUIOnClickEvent*) { order.push_back("key3"); });
    InputManager::AddAllEventListener<InputUIOnClickEvent>(
        [&order](InputUIOnClickEvent*) { order.push_back("class"); });
    InputManager::AddListener<InputUIOnClickEvent>(
        InputUIOnClickEvent::GetEventKey("Win@0", "Btn_No"),
        [&order](InputUIOnClickEvent*) { order.push_back("other"); });

    InputUIEventProxy::DispatchOnClickEvent("Win@0", "Btn_Ok", "");
    // The throw skips the handler after it on the same key only.
    EXPECT_EQ(order, (std::vector<std::string>{"key1", "class", "every:Win@0.Btn_Ok..Click"}));
    // The exception does not leave the dispatch call; it is logged once, with the event class, the
    // key and the exception text.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "DispatchSingleEvent Name: InputUIOnClickEvent key: Win@0.Btn_Ok..Click "
              "Exception: broken");

    // Switched off, nothing is delivered.
    order.clear();
    // The switch is static and shared by the proxies, so it is turned on again before the check,
    // or later tests would receive no events.
    IInputProxyBase::SetIsActive(false);
    InputUIEventProxy::DispatchOnClickEvent("Win@0", "Btn_Ok", "");
    IInputProxyBase::SetIsActive(true);
    EXPECT_TRUE(order.empty());
}

// Uses the overloads that take the class by name and a handler for the base event type. Adding the
// same handler twice under one key throws, and so does removing it when it is no longer there.
TEST_F(InputManagerTest, BaseTypedHandlersAreAddedOnceAndRemovedByEquality) {
    int calls = 0;
    InputEventHandle<IInputEventBase> handler = [&calls](IInputEventBase*) { ++calls; };
    const std::string key = InputUIOnClickEvent::GetEventKey("Win@0", "Btn_Ok");
    InputManager::AddListener("InputUIOnClickEvent", key, handler);
    EXPECT_THROW(InputManager::AddListener("InputUIOnClickEvent", key, handler),
                 PellimorneFrameworkException);
    InputUIEventProxy::DispatchOnClickEvent("Win@0", "Btn_Ok", "");
    // One call, not two: the refused second add left a single registration.
    EXPECT_EQ(calls, 1);
    InputManager::RemoveListener("InputUIOnClickEvent", key, handler);
    InputUIEventProxy::DispatchOnClickEvent("Win@0", "Btn_Ok", "");
    EXPECT_EQ(calls, 1);
    // Caught by hand instead of with EXPECT_THROW, because the message with the key is checked as
    // well.
    try {
        InputManager::RemoveListener("InputUIOnClickEvent", key, handler);
        FAIL();
    } catch (const PellimorneFrameworkException& e) {
        EXPECT_STREQ(e.what(),
                     "RemoveListener Exception: dont find Listener Hash ! eventKey: "
                     "->Win@0.Btn_Ok..Click<-");
    }
}

TEST_F(InputManagerTest, DispatchersAreMadeOnlyForInputEventClasses) {
    // Makes sure the dispatcher exists, whichever tests ran before, so that the load below meets
    // an existing entry.
    InputManager::GetDispatcher("InputUIOnScrollEvent");
    try {
        InputManager::LoadDispatcher("InputUIOnScrollEvent");
        FAIL();
    } catch (const PellimorneFrameworkException& e) {
        EXPECT_STREQ(e.what(), "InputUIOnScrollEvent Dispatcher has exist!");
    }
    try {
        InputManager::GetDispatcher("NoSuchEvent");
        FAIL();
    } catch (const PellimorneFrameworkException& e) {
        EXPECT_STREQ(e.what(), "NoSuchEvent is not dont have class!");
    }
    // This name is refused by the check for dispatcher class names, before the table of event
    // classes is searched.
    EXPECT_THROW(InputManager::GetDispatcher("InputDispatcher"), PellimorneFrameworkException);
    // A dispatcher of one class refuses events of another.
    InputUIOnScrollEvent scroll;
    EXPECT_THROW(InputManager::Dispatch("InputUIOnClickEvent", &scroll),
                 PellimorneFrameworkException);
}

// A press on a real UI object, through the engine's pointer stream.
class LongPressTest : public InputManagerTest {
protected:
    // Builds the scene that a pointer press needs: an event system, a canvas with a raycaster, and
    // a 400 by 400 image under it that carries the acceptor. The canvas gets its RectTransform
    // before Go_Hold is created, since the child is parented to the transform the canvas has at
    // that time. The cast before SetSizeDelta relies on the ReplaceTransform just above it.
    void SetUp() override {
        InputManagerTest::SetUp();
        Engine::RegisterUiComponents();
        Engine::GameObject* es = Engine::GameObject::Create("EventSystem");
        es->AddComponent<Engine::EventSystem>();
        Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
        canvas->ReplaceTransform(std::make_unique<Engine::RectTransform>());
        canvas->AddComponent<Engine::Canvas>();
        canvas->AddComponent<Engine::GraphicRaycaster>();
        Engine::GameObject* hold = Engine::GameObject::Create("Go_Hold", canvas->GetTransform());
        hold->ReplaceTransform(std::make_unique<Engine::RectTransform>());
        static_cast<Engine::RectTransform*>(hold->GetTransform())->SetSizeDelta({400, 400});
        hold->AddComponent<Engine::Image>();
        acceptor = hold->AddComponent<LongPressAcceptor>();
        // The handler notes the kind and the key of each event. The registration takes effect only
        // with the AddListener call that follows.
        info = InputUIEventProxy::GetLongPressListener(acceptor, "Win@0", "Go_Hold", "",
                                                       [this](InputUILongPressEvent* e) {
                                                           kinds.push_back(e->m_type);
                                                           keys.push_back(e->EventKey());
                                                       });
        info->AddListener();
        Engine::Player::Step(1.0f / 30);
    }
    // Runs before the base TearDown, while the handler's captured fixture is still alive. A test
    // may already have given info away; RemoveAndRecycle ignores null.
    void TearDown() override {
        RemoveAndRecycle(std::move(info));
        InputManagerTest::TearDown();
    }
    // The middle of the 1080 by 1920 screen that the tests set: 1080 / 2 = 540 and 1920 / 2 = 960.
    Engine::Vector2 Center() const { return {540, 960}; }
    LongPressAcceptor* acceptor = nullptr;
    std::unique_ptr<InputlongPressRegisterInfo> info;
    std::vector<InputUIEventType> kinds;
    std::vector<std::string> keys;
};

TEST_F(LongPressTest, HoldingPastASecondReportsALongPressBetweenDownAndUp) {
    Engine::Screen::SetResolution(1080, 1920);
    Engine::Input::PointerDown(Center());
    // 29 frames of 1/30 s make about 0.97 s, just short of the one second limit, so only PressDown
    // has been reported. The next step of 1/15 s brings the total to about 1.03 s.
    for (int i = 0; i < 29; ++i) Engine::Player::Step(1.0f / 30);
    EXPECT_EQ(kinds, std::vector<InputUIEventType>{InputUIEventType::PressDown});
    Engine::Player::Step(1.0f / 15);  // past 1 s of scaled time
    EXPECT_EQ(kinds.size(), 2u);
    Engine::Input::PointerUp(Center());
    Engine::Player::Step(1.0f / 30);
    // A release after a long press still reports PressUp and Click.
    EXPECT_EQ(kinds, (std::vector<InputUIEventType>{
                         InputUIEventType::PressDown, InputUIEventType::LongPress,
                         InputUIEventType::PressUp, InputUIEventType::Click}));
    // The four kinds arrive under one key, which is why a single registration sees them all.
    for (const std::string& k : keys) EXPECT_EQ(k, "Win@0.Go_Hold..LongPress");
}

// The pointer goes down and up at once, so no LongPress appears between the two.
TEST_F(LongPressTest, ShortTapIsDownUpClick) {
    Engine::Screen::SetResolution(1080, 1920);
    Engine::Input::Tap(Center());
    Engine::Player::Step(1.0f / 30);
    EXPECT_EQ(kinds,
              (std::vector<InputUIEventType>{InputUIEventType::PressDown, InputUIEventType::PressUp,
                                             InputUIEventType::Click}));
    // Removed: the acceptor's reports go nowhere.
    RemoveAndRecycle(std::move(info));
    // The move above left info null, so TearDown has nothing more to remove. The list is emptied
    // so that it shows only what the second tap reports.
    kinds.clear();
    Engine::Input::Tap(Center());
    Engine::Player::Step(1.0f / 30);
    EXPECT_TRUE(kinds.empty());
}

}  // namespace
