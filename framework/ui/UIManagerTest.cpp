/*
 * Opens, closes, hides and destroys windows through UIManager's static interface and checks the
 * outcome in three places: the ordered list of recorded calls, UIManager's open and hidden lists,
 * and the per-layer stacks. Hooks, listeners and callbacks append to the one list in
 * UITestWindow::Calls(), and TakeCalls() hands it over and starts it afresh. A first open merely
 * starts a load, so a test must step before it asks for the window; later opens are served from
 * the pool inside the call. Back-key tests also step past the rest that follows an open before
 * they press.
 */
#include "framework/ui/UIManager.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/views/UIView.h"
#include "framework/pool/SpawnPool.h"
#include "framework/ui/UILayerManager.h"
#include "framework/ui/UIStackManager.h"
#include "framework/ui/UITestSupport.h"

namespace Pellimorne::Framework::UI::Test {
namespace {

using Status = UIWindowBase::WindowStatus;
using Calls = std::vector<std::string>;

const char* kWindow = "UITestWindow";

// Every lifecycle event of every window, in the same list as the test window's hooks: events as
// "Name@Event", hooks as "Name:Hook".
void RecordAllEvents() {
    // Relies on the enum running without gaps from 0 to OnCompleteExitAnim. An event added after
    // that one would go unrecorded until this bound is moved.
    for (int e = 0; e <= static_cast<int>(UIEvent::OnCompleteExitAnim); ++e) {
        UIEvent ev = static_cast<UIEvent>(e);
        // The event is captured by value because the listener runs long after this loop iteration
        // has ended.
        UISystemEvent::RegisterAllUIEvent(ev, [ev](UIWindowBase* w, const std::vector<std::any>&) {
            UITestWindow::Calls().push_back(w->GetGameObject()->Name() + "@" +
                                            std::string(UIEventName(ev)));
        });
    }
}

// The label is copied into the callback, which may run several steps later when the load ends. The
// number in brackets is how many parameters arrived: opening with {1, "two"} records
// "UITestWindow:opened(2)", opening with none records "(0)".
UICallBack RecordCallback(const std::string& what) {
    return [what](UIWindowBase* w, const std::vector<std::any>& objs) {
        UITestWindow::Calls().push_back(w->GetGameObject()->Name() + ":" + what + "(" +
                                        std::to_string(objs.size()) + ")");
    };
}

// A window class no template carries.
class UIManagerTestProbe : public UIWindowBase {
    PELLI_COMPONENT(UIManagerTestProbe, "UIManagerTestProbe")
};

// Matches whole entries, so a callback must be given with its parameter count, such as
// "UITestWindow:first(0)". "Name@Event" and "Name:Hook" count separately.
int Count(const Calls& calls, const std::string& entry) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), entry));
}

class UIManagerTest : public WindowFixture {
protected:
    // The open windows' and pooled windows' counts of a name.
    static size_t OpenCount(const std::string& name) {
        // Uses find, since indexing the map would add an empty entry for a name that was merely
        // asked about.
        auto it = UIManager::s_UIs().find(name);
        return it == UIManager::s_UIs().end() ? 0 : it->second.size();
    }
    // This list holds closed windows waiting in the pool. A window hidden with HideUI or
    // HideOtherUI is a different case: it stays in the open list with status Hide.
    static size_t HiddenCount(const std::string& name) {
        auto it = UIManager::s_hideUIs().find(name);
        return it == UIManager::s_hideUIs().end() ? 0 : it->second.size();
    }
    static UIStackManager* Stacks() { return UIManager::UIStackManager(); }
    // Instances the UI pool holds of a name, in use or not.
    static int InstanceCount(const std::string& name) {
        // The name must already have a prefab pool, because at() does not create one; call this
        // after the window has loaded.
        return UIManager::UIPoolGroup()->prefabPools().at(name)->totalCount();
    }
};

TEST_F(UIManagerTest, FirstOpenLoadsThenRunsTheLifecycleInOrder) {
    RecordAllEvents();
    // The result is null because the template is still loading, not because the open was refused.
    // The window comes from GetUI once the load is over.
    EXPECT_EQ(UIManager::OpenUIWindow(kWindow, RecordCallback("opened"), {1, std::string("two")}),
              nullptr);
    EXPECT_TRUE(UIManager::GeIsCreating(kWindow));
    EXPECT_TRUE(UIManager::GetUiIsOrTryOpen(kWindow));
    Step(6);
    UIWindowBase* w = UIManager::GetUI(kWindow);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(UIManager::GeIsCreating(kWindow));
    // For each step the global listener is heard before the window's own hook, and the open
    // callback comes last, after the enter animation is complete. The exact comparison also fails
    // on any extra or repeated call.
    EXPECT_EQ(TakeCalls(),
              (Calls{"UITestWindow@OnInit", "UITestWindow:OnInit", "UITestWindow@OnOpen",
                     "UITestWindow:OnOpen", "UITestWindow@OnOpened",
                     "UITestWindow@OnStartEnterAnim", "UITestWindow@OnCompleteEnterAnim",
                     "UITestWindow:OnCompleteEnterAnim", "UITestWindow:opened(2)"}));
    EXPECT_EQ(w->windowStatus, Status::Open);
    EXPECT_EQ(w->GetGameObject()->Name(), kWindow);
    EXPECT_TRUE(w->GetGameObject()->ActiveInHierarchy());
    ASSERT_EQ(w->m_OpenUIParams.size(), 2u);
    EXPECT_EQ(std::any_cast<std::string>(w->m_OpenUIParams[1]), "two");
    // The key is the window name, "@" and the instance id; the first instance has id 0.
    EXPECT_EQ(w->UIEventKey(), "UITestWindow@0");
    EXPECT_EQ(Stacks()->GetLastUI(UIType::Normal), w);
    EXPECT_TRUE(UIManager::m_assetsDict().count(kWindow));

    // Once pooled, the whole open runs inside the call, callback included.
    UIManager::CloseUIWindow(w, false);
    EXPECT_EQ(TakeCalls(),
              (Calls{"UITestWindow@OnClose", "UITestWindow:OnClose", "UITestWindow@OnClosed"}));
    // The same pointer comes back and OnInit is absent from the calls below: a pooled instance is
    // initialised once and then goes through OnOpen at each reopening.
    EXPECT_EQ(UIManager::OpenUIWindow(kWindow, RecordCallback("again")), w);
    EXPECT_EQ(TakeCalls(),
              (Calls{"UITestWindow@OnOpen", "UITestWindow:OnOpen", "UITestWindow@OnOpened",
                     "UITestWindow@OnStartEnterAnim", "UITestWindow@OnCompleteEnterAnim",
                     "UITestWindow:OnCompleteEnterAnim", "UITestWindow:again(0)"}));
    // The streamed message is evaluated when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(UIManagerTest, SecondOpenWhileLoadingIsDroppedWithItsCallback) {
    EXPECT_EQ(UIManager::OpenUIWindow(kWindow, RecordCallback("first")), nullptr);
    EXPECT_EQ(UIManager::OpenUIWindow(kWindow, RecordCallback("second")), nullptr);
    // A create in the same frame loads nothing twice and makes no second window.
    EXPECT_EQ(UIManager::CreateUIWindow(kWindow),
              vaxo::Assets::AssetRequests
                  ["Assets/Res/AssetBundle/FolderBundle/UI/UITestWindow/UITestWindow.prefab"]);
    Step(6);
    Calls calls = TakeCalls();
    // Both callbacks would report zero parameters, so the labels alone tell them apart. The second
    // one is lost for good, not queued until the load ends.
    EXPECT_EQ(Count(calls, "UITestWindow:first(0)"), 1);
    EXPECT_EQ(Count(calls, "UITestWindow:second(0)"), 0);
    EXPECT_EQ(OpenCount(kWindow), 1u);
    EXPECT_EQ(HiddenCount(kWindow), 1u);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(UIManagerTest, PerNameLimitsBoundOpensAndInstances) {
    // Sets the most windows of this name that may be open at once. It has to be in place before
    // the opens it should bound.
    UIManager::s_uiRestrict()[kWindow] = 1;
    UIWindowBase* first = OpenAndLoad(kWindow);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(UIManager::OpenUIWindow(kWindow), nullptr);  // one may be open
    UIManager::CloseUIWindow(kWindow, false);
    TakeCalls();
    // Reopened from the pool: the same instance and id, no second init.
    EXPECT_EQ(UIManager::OpenUIWindow(kWindow), first);
    EXPECT_EQ(first->UIID(), 0);
    EXPECT_EQ(Count(TakeCalls(), "UITestWindow:OnInit"), 0);
    // The pool counts used and idle instances alike, so 1 proves that neither the refused open nor
    // the reopening spawned another.
    EXPECT_EQ(InstanceCount(kWindow), 1);

    // Limit 0: never opened or created, nothing loaded.
    UIManager::s_uiRestrict()["Nothing"] = 0;
    EXPECT_EQ(UIManager::OpenUIWindow("Nothing"), nullptr);
    EXPECT_EQ(UIManager::CreateUIWindowFromPool("Nothing"), nullptr);
    EXPECT_FALSE(UIManager::GeIsCreating("Nothing"));
    // Asks with count, because indexing the request map would itself create the entry whose
    // absence is being checked.
    EXPECT_EQ(vaxo::Assets::AssetRequests.count(
                  "Assets/Res/AssetBundle/FolderBundle/UI/Nothing/Nothing.prefab"),
              0u);
}

TEST_F(UIManagerTest, SecondInstanceGetsTheNextFreeIdAndIsTheNewest) {
    UIManager::s_uiRestrict()[kWindow] = 2;
    UIWindowBase* a = OpenAndLoad(kWindow);
    // The template is already in the pool, so this open returns its window at once. Ids go 0 for
    // a, 1 for b, and the third open below is refused by the limit of 2.
    UIWindowBase* b = UIManager::OpenUIWindow(kWindow);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->UIID(), 0);
    EXPECT_EQ(b->UIID(), 1);
    EXPECT_EQ(UIManager::OpenUIWindow(kWindow), nullptr);
    // With several instances open, a lookup by name gives the newest. Closing by name uses the
    // same choice, so b goes first and a becomes the answer again.
    EXPECT_EQ(UIManager::GetUI(kWindow), b);
    UIManager::CloseUIWindow(kWindow, false);  // closes the newest
    EXPECT_EQ(UIManager::GetUI(kWindow), a);
    EXPECT_EQ(UIManager::GetHideUI(kWindow), b);
    UIManager::CloseUIWindow(kWindow, false);
    EXPECT_FALSE(UIManager::GetIsExits(kWindow));
    EXPECT_EQ(UIManager::GetUI(kWindow), nullptr);
    EXPECT_TRUE(UIManager::GetIsExitsHide(a));
}

TEST_F(UIManagerTest, AnimatedCloseRunsExitAnimationThenCloseSteps) {
    // The third argument is the window's answer to the back key and the fourth gives it enter and
    // exit animations that take time, which a plain window passes through inside the call.
    WriteResourceWindow("AnimWindow", UIType::Normal, 2, /*animated=*/true);
    RecordAllEvents();
    UIWindowBase* w = OpenResourceAndLoad("AnimWindow", RecordCallback("opened"));
    ASSERT_NE(w, nullptr);
    // The enter animation waits for the view to be fully shown.
    EXPECT_EQ(w->windowStatus, Status::OpenAnim);
    StepSeconds(0.3f);
    EXPECT_EQ(w->windowStatus, Status::Open);
    TakeCalls();

    // Unlike the close without animation, this one returns while the window is still on its way
    // out; the rest of the close happens in the later steps.
    UIManager::CloseUIWindow(w, true, RecordCallback("closed"));
    EXPECT_EQ(w->windowStatus, Status::CloseAnim);
    // During the exit animation the window is shown but in neither list.
    EXPECT_TRUE(w->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(UIManager::GetIsExits(w));
    EXPECT_FALSE(UIManager::GetIsExitsHide(w));
    StepSeconds(0.3f);
    // The close callback runs after the exit animation is complete but before OnClose, so code in
    // it still sees a window that has not had its close hook.
    EXPECT_EQ(TakeCalls(),
              (Calls{"AnimWindow@OnStartExitAnim", "AnimWindow@OnCompleteExitAnim",
                     "AnimWindow:OnCompleteExitAnim", "AnimWindow:closed(0)", "AnimWindow@OnClose",
                     "AnimWindow:OnClose", "AnimWindow@OnClosed"}));
    EXPECT_EQ(w->windowStatus, Status::Close);
    EXPECT_FALSE(w->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(UIManager::GetIsExitsHide(w));
    EXPECT_EQ(Stacks()->GetLastUI(UIType::Normal), nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(UIManagerTest, CloseWithoutAnimationSkipsTheCallbackAndLogsUnknownNames) {
    RecordAllEvents();
    UIWindowBase* w = OpenAndLoad(kWindow);
    TakeCalls();
    // The callback belongs to the end of the exit animation. With no animation asked for there is
    // no such moment, and "closed(0)" is missing from the calls below.
    UIManager::CloseUIWindow(w, false, RecordCallback("closed"));
    EXPECT_EQ(TakeCalls(),
              (Calls{"UITestWindow@OnClose", "UITestWindow:OnClose", "UITestWindow@OnClosed"}));
    // Two failures with different outcomes: an unknown name is logged and the call returns, while
    // a pointer to a window that is already closed throws.
    UIManager::CloseUIWindow("Missing");
    EXPECT_TRUE(Logged("CloseUIWindow Error UI ->Missing<-  not Exist!"));
    EXPECT_THROW(UIManager::CloseUIWindow(w, false), PellimorneFrameworkException);
}

// The back key ---------------------------------------------------------------------------------

TEST_F(UIManagerTest, BackKeyGoesDownTheLayersUntilAWindowTakesIt) {
    // The answer 0 passes the key on to the next layer, and 2 takes it and closes the window. The
    // layers are asked in the order pop-up, normal, fixed, whatever order the windows were opened
    // in.
    WriteResourceWindow("PopRefuses", UIType::PopUp, /*escapeAnswer=*/0);
    WriteResourceWindow("FixedCloses", UIType::Fixed, 2);
    UIWindowBase* normal = OpenAndLoad(kWindow);  // closes itself on the back key
    UIWindowBase* pop = OpenResourceAndLoad("PopRefuses");
    UIWindowBase* fixed = OpenResourceAndLoad("FixedCloses");
    ASSERT_TRUE(normal && pop && fixed);
    // Opening a window puts the back key to rest for 0.3 seconds; a press before that would be
    // ignored and the test would see no calls.
    StepSeconds(0.4f);
    TakeCalls();
    PressBack();
    // The pop-up is asked and declines, then the normal window takes the key and closes. The fixed
    // window is not asked at all. OnCompleteExitAnim appears without any step in between, since
    // this window has no animation to wait for.
    EXPECT_EQ(TakeCalls(), (Calls{"PopRefuses:OnEscapeActive", "UITestWindow:OnEscapeActive",
                                  "UITestWindow:OnCompleteExitAnim", "UITestWindow:OnClose"}));
    EXPECT_FALSE(UIManager::GetIsExits(kWindow));
    EXPECT_TRUE(UIManager::GetIsExits("PopRefuses"));
    EXPECT_TRUE(UIManager::GetIsExits("FixedCloses"));
    // The next press finds the normal stack empty and reaches the fixed layer.
    PressBack();
    EXPECT_EQ(TakeCalls(), (Calls{"PopRefuses:OnEscapeActive", "FixedCloses:OnEscapeActive",
                                  "FixedCloses:OnCompleteExitAnim", "FixedCloses:OnClose"}));
}

TEST_F(UIManagerTest, BackKeyRestsForThreeTenthsOfASecondAfterEachOpen) {
    // The answer 1 takes the key but leaves the window open, so the last check sees a single
    // OnEscapeActive and no close.
    WriteResourceWindow("Other", UIType::Normal, 1);
    OpenAndLoad(kWindow);
    OpenResourceAndLoad("Other");
    StepSeconds(0.4f);
    UIManager::CloseUIWindow("Other", false);
    EXPECT_TRUE(UIManager::Existing()->IsEscapeWork());
    UIManager::OpenUIWindowFromResourcesAsync("Other");
    EXPECT_FALSE(UIManager::Existing()->IsEscapeWork());
    StepSeconds(0.2f);
    // A second open restarts the rest: its timer replaces the first one.
    UIManager::CloseUIWindow("Other", false);
    UIManager::OpenUIWindowFromResourcesAsync("Other");
    // Now 0.4 seconds have passed since the first reopening but 0.2 since the second. The first
    // timer would have run out at 0.3, so a key still at rest shows that it was replaced.
    StepSeconds(0.2f);
    EXPECT_FALSE(UIManager::Existing()->IsEscapeWork());
    TakeCalls();
    PressBack();
    // A press during the rest is dropped, not saved: after the rest ends, just the new press is
    // heard.
    EXPECT_EQ(TakeCalls(), Calls{});
    // Brings the time since the second reopening to 0.3 seconds, the full rest.
    StepSeconds(0.1f);
    EXPECT_TRUE(UIManager::Existing()->IsEscapeWork());
    PressBack();
    EXPECT_EQ(TakeCalls(), Calls{"Other:OnEscapeActive"});
}

TEST_F(UIManagerTest, BackKeyDuringTheExitAnimationClosesNothingMore) {
    WriteResourceWindow("AnimWindow", UIType::Normal, 2, /*animated=*/true);
    UIWindowBase* below = OpenAndLoad(kWindow);
    UIWindowBase* top = OpenResourceAndLoad("AnimWindow");
    ASSERT_TRUE(below && top);
    StepSeconds(0.4f);
    TakeCalls();
    PressBack();
    EXPECT_EQ(top->windowStatus, Status::CloseAnim);
    // Pressed again while it slides out: neither a second close of it nor a close of the
    // window below.
    PressBack();
    UIManager::CloseLastUI(UIType::Normal);
    // Closing a window that is still animating out is ignored, whereas closing one that has
    // finished closing throws.
    UIManager::CloseUIWindow(top, true);
    // Long enough for the exit animation to end, so a second close that had wrongly been queued
    // would show up in the counts below.
    StepSeconds(0.4f);
    Calls calls = TakeCalls();
    EXPECT_EQ(Count(calls, "AnimWindow:OnClose"), 1);
    EXPECT_EQ(Count(calls, "AnimWindow:OnEscapeActive"), 1);  // the second press is spent
    EXPECT_EQ(Count(calls, "UITestWindow:OnEscapeActive"), 0);
    EXPECT_EQ(Count(calls, "UITestWindow:OnClose"), 0);
    EXPECT_EQ(top->windowStatus, Status::Close);
    EXPECT_EQ(HiddenCount("AnimWindow"), 1u);
    EXPECT_TRUE(UIManager::GetIsExits(below));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(UIManagerTest, LimitOneWindowReopenedDuringItsExitAnimationIsNotSpawnedTwice) {
    WriteResourceWindow("AnimWindow", UIType::Normal, 2, /*animated=*/true);
    UIManager::s_uiRestrict()["AnimWindow"] = 1;
    UIWindowBase* w = OpenResourceAndLoad("AnimWindow");
    ASSERT_NE(w, nullptr);
    StepSeconds(0.3f);
    UIManager::CloseUIWindow(w, true);
    // At this moment the window is in neither the open nor the hidden list, so a limit check that
    // counted just those lists would find room and spawn a second instance. The open must be
    // refused instead.
    EXPECT_EQ(UIManager::OpenUIWindowFromResourcesAsync("AnimWindow"), nullptr);
    StepSeconds(0.3f);
    EXPECT_EQ(InstanceCount("AnimWindow"), 1);
    // The sum is used because one instance must sit in exactly one of the two lists once the exit
    // animation is over.
    EXPECT_EQ(OpenCount("AnimWindow") + HiddenCount("AnimWindow"), 1u);
    // Once closed it is reopened from the pool.
    EXPECT_EQ(UIManager::OpenUIWindowFromResourcesAsync("AnimWindow"), w);
}

// Placement --------------------------------------------------------------------------------------

TEST_F(UIManagerTest, WindowsFillTheirLayerAndComeToTheFront) {
    WriteResourceWindow("Game", UIType::GameUI, 0);
    // The last argument overrides serialized fields of the template; m_PosZ becomes the window's
    // local z when it is placed.
    WriteResourceWindow("Pop", UIType::PopUp, 0, false, {{"m_PosZ", -50}});
    UICameraData& entry = UIManager::UILayerManager()->GetUICameraDataByKey("");
    UIWindowBase* normal = OpenAndLoad(kWindow);
    UIWindowBase* pop = OpenResourceAndLoad("Pop");
    ASSERT_TRUE(normal && pop);
    EXPECT_EQ(normal->GetTransform()->Parent(), entry.m_NormalLayerParent.Get());
    EXPECT_EQ(pop->GetTransform()->Parent(), entry.m_PopUpLayerParent.Get());
    auto* rt = static_cast<Engine::RectTransform*>(pop->GetTransform());
    // Anchors from (0, 0) to (1, 1) with a zero size delta stretch the window over its whole
    // layer, whatever the layer's size.
    EXPECT_EQ(rt->AnchorMin(), (Engine::Vector2{0, 0}));
    EXPECT_EQ(rt->AnchorMax(), (Engine::Vector2{1, 1}));
    EXPECT_EQ(rt->SizeDelta(), (Engine::Vector2{0, 0}));
    EXPECT_FLOAT_EQ(rt->LocalPosition().z, -50);
    // Later siblings are drawn over earlier ones, so the last index means in front.
    EXPECT_EQ(rt->GetSiblingIndex(), rt->Parent()->ChildCount() - 1);

    // A game window keeps its place among its siblings.
    UIWindowBase* game = OpenResourceAndLoad("Game");
    ASSERT_NE(game, nullptr);
    Engine::Transform* gameLayer = entry.m_GameUILayerParent.Get();
    EXPECT_EQ(game->GetTransform()->Parent(), gameLayer);
    // Put first, with another object created after it, so that a move to the front on reopening
    // would change the index from 0 to at least 1 and be noticed.
    game->GetTransform()->SetSiblingIndex(0);
    Engine::GameObject::Create("After", gameLayer);
    UIManager::CloseUIWindow(game, false);
    UIManager::OpenUIWindowFromResourcesAsync("Game");
    EXPECT_EQ(game->GetTransform()->GetSiblingIndex(), 0);
    EXPECT_EQ(game->GetTransform()->LocalPosition().z, 0);
    // The game layer keeps no stack, so asking for its last window is an error. The top bar has a
    // stack that is merely empty and gives null.
    EXPECT_THROW(Stacks()->GetLastUI(UIType::GameUI), PellimorneFrameworkException);
    EXPECT_EQ(Stacks()->GetLastUI(UIType::PopUp), pop);
    EXPECT_EQ(Stacks()->GetLastUI(UIType::TopBar), nullptr);
}

TEST_F(UIManagerTest, UnknownCameraKeyLeavesTheWindowPooledNotHalfOpen) {
    WriteResourceWindow("Lost", UIType::Normal, 0, false, {{"cameraKey", "Nowhere"}});
    UIWindowBase* normal = OpenAndLoad(kWindow);
    Engine::Transform* before = normal->GetTransform()->Parent();
    std::string key = "Nowhere";
    // The key is looked up before anything is moved: the throw leaves the window under its old
    // parent.
    EXPECT_THROW(UIManager::ChangeUICamera(normal, key), PellimorneFrameworkException);
    EXPECT_EQ(normal->GetTransform()->Parent(), before);

    // Its template loads, but it cannot be placed: logged, and it stays pooled and off the stack.
    UIManager::OpenUIWindowFromResourcesAsync("Lost");
    // The placement fails during the load, after the open call has returned, so the error reaches
    // the log and not the caller. The creating mark is cleared as well, which keeps the name from
    // being stuck as loading.
    Step(4);
    EXPECT_TRUE(Logged("Dont Find UILayerData by Nowhere"));
    EXPECT_FALSE(UIManager::GetIsExits("Lost"));
    EXPECT_EQ(Stacks()->GetLastUI(UIType::Normal), normal);
    EXPECT_FALSE(UIManager::GeIsCreating("Lost"));
}

// Show, hide, close all
// ----------------------------------------------------------------------------

TEST_F(UIManagerTest, ShowHideAndCloseAll) {
    WriteResourceWindow("A", UIType::Normal, 0);
    WriteResourceWindow("B", UIType::PopUp, 0);
    UIWindowBase* t = OpenAndLoad(kWindow);
    UIWindowBase* a = OpenResourceAndLoad("A");
    UIWindowBase* b = OpenResourceAndLoad("B");
    ASSERT_TRUE(t && a && b);
    TakeCalls();
    // Hides the open windows except the named one. They stay in the open list, unlike closed
    // windows, so ShowOtherUI can bring them back without a new open.
    UIManager::HideOtherUI("A");
    EXPECT_EQ(t->windowStatus, Status::Hide);
    EXPECT_FALSE(t->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(UIManager::GetIsExits(t));
    EXPECT_EQ(a->windowStatus, Status::Open);
    UIManager::ShowOtherUI("A");
    // Both directions visit the pop-up layer before the normal one, though the normal window was
    // opened first. A, the exception, gets no call.
    EXPECT_EQ(TakeCalls(),
              (Calls{"B:OnHide", "UITestWindow:OnHide", "B:OnShow", "UITestWindow:OnShow"}));
    EXPECT_TRUE(t->GetGameObject()->ActiveSelf());
    EXPECT_EQ(UIManager::HideUI<UITestWindow>(), t);
    EXPECT_EQ(UIManager::ShowUI(kWindow), t);

    UIManager::CloseAllUI(false);
    EXPECT_FALSE(UIManager::GetIsExits(kWindow));
    EXPECT_FALSE(UIManager::GetIsExits("A"));
    EXPECT_FALSE(UIManager::GetIsExits("B"));
    EXPECT_EQ(UIManager::GetNormalUICount(), 0);
}

TEST_F(UIManagerTest, TypedEntryPointsUseTheClassName) {
    EXPECT_EQ(UIManager::OpenUIWindow<UITestWindow>(), nullptr);
    Step(6);
    UITestWindow* w = UIManager::GetUI<UITestWindow>();
    ASSERT_NE(w, nullptr);
    UIManager::CloseUIWindow<UITestWindow>(false);
    EXPECT_EQ(UIManager::GetHideUI<UITestWindow>(), w);
    // A window of that name that is not of the class is a cast error.
    WriteResourceWindow("UIManagerTestProbe", UIType::Normal);
    ASSERT_NE(OpenResourceAndLoad("UIManagerTestProbe"), nullptr);
    EXPECT_THROW(UIManager::GetUI<UIManagerTestProbe>(), PellimorneFrameworkException);
}

// Destruction ------------------------------------------------------------------------------------

TEST_F(UIManagerTest, DestroyedWindowsLeaveTheStacks) {
    WriteResourceWindow("Pop", UIType::PopUp, 2);
    UIWindowBase* normal = OpenAndLoad(kWindow);
    UIWindowBase* pop = OpenResourceAndLoad("Pop");
    ASSERT_TRUE(normal && pop);
    StepSeconds(0.4f);
    // Destroying one window sends its instance back to the pool, which is why the pointer may
    // still be read below. CloseAndDestroyUIWindow goes further and destroys the instance itself.
    UIManager::DestroyUI(pop);
    EXPECT_EQ(Stacks()->GetLastUI(UIType::PopUp), nullptr);
    EXPECT_FALSE(UIManager::GetIsExits(pop));
    EXPECT_FALSE(pop->GetGameObject()->ActiveSelf());  // back in the pool
    // All open windows destroyed at once: the back key and CloseLastUI find nothing to reach.
    UIManager::DestroyAllActiveUI();
    EXPECT_EQ(Stacks()->GetLastUI(UIType::Normal), nullptr);
    // Clears the calls made by the destruction, so the empty list expected below speaks for the
    // back key and CloseLastUI alone.
    TakeCalls();
    PressBack();
    UIManager::CloseLastUI(UIType::Normal);
    EXPECT_EQ(TakeCalls(), Calls{});
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(UIManagerTest, CloseAndDestroyDropsTheTemplateAfterTheExitAnimation) {
    WriteResourceWindow("AnimWindow", UIType::Normal, 2, /*animated=*/true);
    UIWindowBase* w = OpenResourceAndLoad("AnimWindow");
    ASSERT_NE(w, nullptr);
    StepSeconds(0.3f);
    // The reference tests false once its object is destroyed. The raw pointer cannot tell, and
    // must not be used after the steps below.
    Engine::Ref<UIWindowBase> first(w);
    TakeCalls();
    UIManager::CloseAndDestroyUIWindow("AnimWindow", true);
    // The pool has to outlive the call, because the instance it owns is still playing its exit
    // animation.
    EXPECT_TRUE(UIManager::UIPoolGroup()->HasPrefabPool("AnimWindow"));
    StepSeconds(0.3f);
    Calls calls = TakeCalls();
    EXPECT_EQ(Count(calls, "AnimWindow:OnClose"), 1);
    EXPECT_EQ(Count(calls, "AnimWindow:OnUIDestroy"), 1);
    EXPECT_FALSE(UIManager::UIPoolGroup()->HasPrefabPool("AnimWindow"));
    EXPECT_EQ(UIManager::m_assetsDict().count("AnimWindow"), 0u);
    EXPECT_FALSE(first);
    // The next open builds a fresh instance from the template again.
    UIWindowBase* again = OpenResourceAndLoad("AnimWindow");
    ASSERT_NE(again, nullptr);
    // OnInit runs again, which a reopening from the pool would not do; this is the sign of a new
    // instance.
    EXPECT_EQ(Count(TakeCalls(), "AnimWindow:OnInit"), 1);
}

TEST_F(UIManagerTest, CloseAndDestroyOfAClosedNameWaitsForTheNextClose) {
    UIWindowBase* w = OpenAndLoad(kWindow);
    UIManager::CloseUIWindow(w, false);
    // With no open window of the name the close part logs an error, but the wish to destroy is
    // remembered. The ordinary close further down then drops the pool.
    UIManager::CloseAndDestroyUIWindow(kWindow, false);
    EXPECT_TRUE(Logged("CloseUIWindow Error UI ->UITestWindow<-  not Exist!"));
    EXPECT_TRUE(UIManager::UIPoolGroup()->HasPrefabPool(kWindow));
    UIManager::OpenUIWindow(kWindow);
    UIManager::CloseUIWindow(kWindow, false);
    EXPECT_FALSE(UIManager::UIPoolGroup()->HasPrefabPool(kWindow));
}

TEST_F(UIManagerTest, TemplateThatFailsToLoadIsLoggedAndMayBeTriedAgain) {
    EXPECT_EQ(UIManager::OpenUIWindow("NoSuchWindow"), nullptr);
    Step(3);
    EXPECT_TRUE(Logged("the window NoSuchWindow cannot be opened"));
    // The mark must be cleared on failure; otherwise the second open would be taken for one made
    // during a load and dropped without a new attempt.
    EXPECT_FALSE(UIManager::GeIsCreating("NoSuchWindow"));
    // Emptied so that the second check cannot be met by the message of the first attempt.
    errors.clear();
    EXPECT_EQ(UIManager::OpenUIWindow("NoSuchWindow"), nullptr);
    Step(3);
    EXPECT_TRUE(Logged("the window NoSuchWindow cannot be opened"));
}

// Lookups by event key ---------------------------------------------------------------------------

TEST_F(UIManagerTest, EventKeysFindWindowsAndTheirItems) {
    UIWindowBase* w = OpenAndLoad(kWindow);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(UIManager::GetUIWindowByEventKey("UITestWindow@0"), w);
    // Each item template is detached from the scene and owned by the returned pointer, so it must
    // be kept alive while items are created from it.
    auto makeItem = [](const std::string& name) {
        std::unique_ptr<Engine::GameObject> item = Engine::GameObject::CreateDetached(name);
        item->AddComponent<UIBase>();
        return item;
    };
    auto cell = makeItem("Cell");
    // An underscore also joins the window and item parts of a key, so this name checks that the
    // split does not break "Item_Cell" apart.
    auto underscored = makeItem("Item_Cell");
    UIBase* c0 = w->CreateItem(cell.get(), w->GetGameObject("Go_List"), true);
    UIBase* u0 = w->CreateItem(underscored.get(), w->GetGameObject("Go_List"), true);
    ASSERT_TRUE(c0 && u0);
    EXPECT_EQ(c0->UIEventKey(), "UITestWindow@0_Cell@0");
    EXPECT_EQ(UIManager::GetUIBaseByEventKey("UITestWindow@0_Cell@0.Btn_Buy..Click"), c0);
    // The window part is "UITestWindow@0" and the item part "Item_Cell@1"; what follows the first
    // dot names a control and its event and does not affect the result. The id is 1 although this
    // is the first item of its name, so the ids run on across the window's items.
    EXPECT_EQ(UIManager::GetUIBaseByEventKey("UITestWindow@0_Item_Cell@1.Btn..Click"), u0);
    // Without an item part the key stands for the window itself.
    EXPECT_EQ(UIManager::GetUIBaseByEventKey("UITestWindow@0.Btn_Close..Click"), w);

    UIManager::CloseUIWindow(w, false);
    // The lookup covers open windows. A closed one throws here even though its instance still
    // waits in the pool.
    EXPECT_THROW(UIManager::GetUIWindowByEventKey("UITestWindow@0"), PellimorneFrameworkException);
}

// Screen values and the notch fix ----------------------------------------------------------------

struct NotchCase {
    float safeTopOffset;
    float expectedTop;  // the content root's upper offset y
};

// Found by GoogleTest through the argument type; it makes a failing case print its values instead
// of raw bytes.
void PrintTo(const NotchCase& c, std::ostream* os) {
    *os << "safe top offset " << c.safeTopOffset;
}

class NotchTest : public UIManagerTest, public ::testing::WithParamInterface<NotchCase> {};

TEST_P(NotchTest, ContentStartsBelowTheNotch) {
    const NotchCase c = GetParam();
    // The area loses the offset from its height: 120 leaves 1800 of 1920. It must be set before
    // the open, since the window fits its content root as it opens.
    Engine::Screen::SetSafeArea({0, 0, 1080, 1920 - c.safeTopOffset});
    UIWindowBase* w = OpenAndLoad(kWindow);
    ASSERT_NE(w, nullptr);
    auto* root = static_cast<Engine::RectTransform*>(w->m_uiRoot->GetTransform());
    EXPECT_FLOAT_EQ(root->OffsetMax().y, c.expectedTop);
}

// An offset of 40 is raised to 100, 120 is used as it is, and 0 leaves the content at the top
// edge. The result is negative because the upper edge moves down.
INSTANTIATE_TEST_SUITE_P(Offsets, NotchTest,
                         ::testing::Values(NotchCase{40, -100}, NotchCase{120, -120},
                                           NotchCase{0, 0}),
                         [](const ::testing::TestParamInfo<NotchCase>& info) {
                             // Test names may hold letters and digits but no decimal point, hence
                             // the cast. Two offsets with the same whole part would give the same
                             // name, which GoogleTest rejects.
                             return "Offset" + std::to_string(int(info.param.safeTopOffset));
                         });

struct HeightCase {
    int screenHeight;
    float canvasScale;
    float expected;
};

void PrintTo(const HeightCase& c, std::ostream* os) {
    *os << "screen height " << c.screenHeight << ", canvas scale " << c.canvasScale;
}

class HeightScaleTest : public UIManagerTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(HeightScaleTest, TallScreensScaleTheListedObjects) {
    const HeightCase c = GetParam();
    Engine::Screen::SetResolution(1080, c.screenHeight);
    // An enabled scaler would compute its own factor and overwrite the one set on the next
    // statement.
    UIManager::GetCanvas()->GetGameObject()->GetComponent<Engine::CanvasScaler>()->SetEnabled(
        false);
    UIManager::GetCanvas()->SetScaleFactor(c.canvasScale);
    EXPECT_FLOAT_EQ(UIManager::Existing()->GetSafeHeightScale(), c.expected);
    UIWindowBase* w = OpenAndLoad(kWindow);
    ASSERT_NE(w, nullptr);
    // A value of -1 means that no scaling applies, so the listed object must keep its scale of 1
    // and not take on the -1.
    const float applied = c.expected > 0 ? c.expected : 1;
    EXPECT_FLOAT_EQ(w->GetGameObject("Img_Bg")->GetTransform()->LocalScale().x, applied);
}

// The figures fit height / canvas scale / 1920, used when it is above 1: 2340 / 1.0 / 1920 =
// 1.21875. At scale 1.5 the height counts as 1560, below 1920, and a height of exactly 1920 gives
// 1; both yield -1.
INSTANTIATE_TEST_SUITE_P(Screens, HeightScaleTest,
                         ::testing::Values(HeightCase{2340, 1.0f, 1.21875f},
                                           HeightCase{2340, 1.5f, -1}, HeightCase{1920, 1.0f, -1}));

// Lifecycle listeners --------------------------------------------------------------------------

TEST_F(UIManagerTest, ListenerThatThrowsLetsTheNameListenersRun) {
    // Registered for every window, while the second listener below is bound to one name. The
    // exception is caught and logged during dispatch, so it neither stops the other listener nor
    // reaches the code that opens the window.
    UISystemEvent::RegisterAllUIEvent(
        UIEvent::OnOpen,
        [](UIWindowBase*, const std::vector<std::any>&) { throw std::runtime_error("boom"); });
    UICallBack byName = [](UIWindowBase* w, const std::vector<std::any>&) {
        UITestWindow::Calls().push_back(w->UIName() + ":byName");
    };
    UISystemEvent::RegisterEvent(kWindow, UIEvent::OnOpen, byName);
    OpenAndLoad(kWindow);
    EXPECT_EQ(Count(TakeCalls(), "UITestWindow:byName"), 1);
    EXPECT_TRUE(Logged("UISystemEvent Dispatch error:boom"));
    UISystemEvent::RemoveEvent(kWindow, UIEvent::OnOpen, byName);
    // Taking away a listener for an event or a window name that has none is logged and otherwise
    // does nothing.
    UISystemEvent::RemoveAllUIEvent(UIEvent::OnShow, byName);
    EXPECT_TRUE(Logged("RemoveAllUIEvent don't exits: OnShow"));
    UISystemEvent::RemoveEvent("Other", UIEvent::OnOpen, byName);
    EXPECT_TRUE(Logged("RemoveEvent 不存在的事件！ UIName Other UIEvent OnOpen"));
}

}  // namespace
}  // namespace Pellimorne::Framework::UI::Test
