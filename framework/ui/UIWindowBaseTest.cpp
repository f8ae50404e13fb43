/*
 * Exercises window behaviour through a loaded test window and through small hand-built objects.
 * The guard tests advance time in steps chosen to fall between the end of an older timer and the
 * end of a newer one, so a stale timer would show. Widget and DragProbe record the calls they
 * receive, which lets the tests compare exact keys, order and counts.
 */
#include "framework/ui/UIWindowBase.h"

#include "engine/ui/Button.h"
#include "framework/ui/DragUIInput.h"
#include "framework/ui/InputUIEventProxy.h"
#include "framework/ui/UITestSupport.h"

namespace Pellimorne::Framework::UI::Test {
namespace {

class UIWindowBaseTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        window = OpenAndLoad("UITestWindow");
        // A failed ASSERT leaves SetUp at once, so the next line never dereferences a null window.
        ASSERT_NE(window, nullptr);
        close = window->GetButton("Btn_Close");
    }
    UIWindowBase* window = nullptr;
    Engine::Button* close = nullptr;
};

TEST_F(UIWindowBaseTest, ClickGuardHoldsTheButtonForItsRealSeconds) {
    window->BtnCanClickControl(close, 1.0f);
    // The second call replaces the first guard, and the name must still be listed only once.
    window->BtnCanClickControl(close, 1.0f);
    EXPECT_EQ(window->m_btnControledList, std::vector<std::string>{"Btn_Close"});
    EXPECT_FALSE(close->Interactable());
    // Real time: the guard ends even while the game is paused.
    Engine::Time::SetTimeScale(0);
    StepSeconds(1.1f);
    EXPECT_TRUE(close->Interactable());
    // A new guard replaces a running one: the older timer does not end it early.
    window->BtnCanClickControl(close, 1.0f);
    StepSeconds(0.5f);
    // Counted from the guard started just above, this one starts at 0.5 s and ends at 1.5 s. The
    // check at 1.2 s lies past the replaced timer's end at 1.0 s, and the check at 1.6 s lies past
    // the new one.
    window->BtnCanClickControl(close, 1.0f);
    StepSeconds(0.7f);
    EXPECT_FALSE(close->Interactable());
    StepSeconds(0.4f);
    EXPECT_TRUE(close->Interactable());
}

TEST_F(UIWindowBaseTest, ClosingEndsTheGuardAndAStaleTimerCannotEndANewOne) {
    window->BtnCanClickControl(close, 1.0f);
    UIManager::CloseUIWindow(window, false);
    // No time has passed, so it is the closing that gives the button back and not the timer.
    EXPECT_TRUE(close->Interactable());
    EXPECT_TRUE(window->m_btnControledList.empty());
    StepSeconds(0.5f);
    UIManager::OpenUIWindow("UITestWindow");
    // The old window and button pointers are used again, so the test depends on the closed window
    // being kept and reopened as the same instance. The new guard runs from 0.5 s to 1.5 s; the
    // cancelled one would have ended at 1.0 s.
    window->BtnCanClickControl(close, 1.0f);
    StepSeconds(0.7f);  // past the first guard's end
    EXPECT_FALSE(close->Interactable());
    StepSeconds(0.4f);
    EXPECT_TRUE(close->Interactable());
}

TEST_F(UIWindowBaseTest, DefaultBackKeyAnswerIsNoUnlessTheWindowClosesItself) {
    // The base class answers false to Escape2CloseWindow, so this bare window returns before it
    // reaches the window manager. The loaded window has to answer true for the next expectation to
    // hold.
    UIWindowBase plain;
    EXPECT_FALSE(plain.OnEscapeActive());
    EXPECT_TRUE(window->OnEscapeActive());
    EXPECT_FALSE(UIManager::GetIsExits(window));
}

// A life-cycle component that counts its init and dispose calls.
class Widget : public Engine::Behaviour, public UILifeCycleInterface {
    PELLI_COMPONENT(Widget, "Pellimorne.Framework.UI.Test.Widget")
public:
    void Init(const std::string& key, int32_t id) override {
        // Key and id are joined in one string, so a single comparison checks both values and the
        // number of calls.
        inits.push_back(key + "#" + std::to_string(id));
    }
    void Dispose() override { ++disposed; }
    std::vector<std::string> inits;
    int disposed = 0;
};

TEST_F(UIWindowBaseTest, NestedLifeCycleComponentsAreInitialisedOnceEach) {
    auto root = Engine::GameObject::Create("Holder");
    auto* holder = root->AddComponent<UIWindowBase>();
    Engine::GameObject* a = Engine::GameObject::Create("A", root->GetTransform());
    auto* widget = a->AddComponent<Widget>();
    Engine::GameObject* nested = Engine::GameObject::Create("Nested", root->GetTransform());
    auto* inner = nested->AddComponent<UIBase>();
    inner->m_objectList = {a};  // the same widget again, one level down
    // The walk meets A first and initialises its widget, then enters Nested and finds A again in
    // that list. The second meeting only produces the log line.
    holder->m_objectList = {a, nested};
    holder->InitWindow(3);
    EXPECT_EQ(widget->inits, std::vector<std::string>{"Holder@3#0"});
    EXPECT_TRUE(Logged("InitWindow 重复的引用 Holder@3 A"));
    holder->Dispose();
    // Registered once, the widget must also be disposed once, though two lists refer to it.
    EXPECT_EQ(widget->disposed, 1);
}

// Records the drag and press events its own callbacks dispatch.
class DragProbe : public DragUIInput {
    PELLI_COMPONENT(DragProbe, "Pellimorne.Framework.UI.Test.DragProbe")
public:
    std::vector<std::string> keys;
    void OnBeginDragEvent(InputUIOnBeginDragEvent* e) override { keys.push_back(e->EventKey()); }
    void OnDragEvent(InputUIOnDragEvent* e) override {
        // The horizontal delta is cut to a whole number, so 12 is recorded as ":12" without
        // decimals.
        keys.push_back(e->EventKey() + ":" + std::to_string(int(e->m_delta.x)));
    }
    void OnEndDragEvent(InputUIOnEndDragEvent* e) override { keys.push_back(e->EventKey()); }
    void OnMouseDownEvent(InputUIOnMouseEvent* e) override { keys.push_back(e->EventKey()); }
};

TEST_F(UIWindowBaseTest, DragWindowHearsItsOwnPointerEvents) {
    auto* probe = Engine::GameObject::Create("Map")->AddComponent<DragProbe>();
    // The "@0" part of the key does not appear in the event keys expected below.
    probe->InitEvent("Map@0");
    Engine::PointerEventData data;
    data.delta = {12, 0};
    probe->OnPointerDown(data);
    probe->OnBeginDrag(data);
    probe->OnDrag(data);
    probe->OnEndDrag(data);
    EXPECT_EQ(probe->keys, (std::vector<std::string>{"Map.Map..PressDown", "Map.Map..BeginDrag",
                                                     "Map.Map..Drag:12", "Map.Map..EndDrag"}));
    // Destroyed, it listens no more.
    Engine::DestroyImmediate(probe->GetGameObject());
    // No expectation follows: the probe is already destroyed, so its keys cannot be read. The
    // dispatch only has to get through without reaching the dead listener.
    InputUIEventProxy::DispatchMouseEvent("Map", "Map", true, "");
}

}  // namespace
}  // namespace Pellimorne::Framework::UI::Test
