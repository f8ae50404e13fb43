/*
 * Runs UIBase against a window that each test opens through the fixture, so lookups, listeners and
 * items work on live objects. SetUp leaves that window in `owner`, and the event key
 * "UITestWindow@0" seen in the expected strings belongs to it. The tests go from name lookups and
 * text over click, app and refresh events to child items and cached assets. Several lean on
 * recorders of the fixture, such as the collected `errors` and the call list that TakeCalls
 * empties, so what was recorded earlier has to be dropped before a step is checked.
 */
#include "framework/ui/UIBase.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/IEventManager.h"
#include "framework/ui/InputManager.h"
#include "framework/ui/InputUIEventProxy.h"
#include "framework/ui/UITestSupport.h"

namespace Pellimorne::Framework::UI::Test {
namespace {

// An app event for the listener tests.
class PingEventArgs : public Event::AppEventArgsOf<PingEventArgs> {
public:
    static PingEventArgs* Create() { return Acquire(); }
    void Clear() override {}
};

class UIBaseTest : public WindowFixture {
protected:
    // A failed ASSERT_NE here is fatal, so gtest skips the test body and no test runs with a null
    // `owner`.
    void SetUp() override {
        WindowFixture::SetUp();
        owner = OpenAndLoad("UITestWindow");
        ASSERT_NE(owner, nullptr);
    }
    // A detached item template: a UIBase with a button "Btn_Buy" and a nested UIBase "Box" that
    // holds "Icon".
    static std::unique_ptr<Engine::GameObject> ItemTemplate(const std::string& name) {
        // Detached objects are held by unique_ptr until AddChild takes them over. The raw pointers
        // go into m_objectList first, because after std::move the local pointers are empty and
        // get() would give null.
        auto item = Engine::GameObject::CreateDetached(name);
        item->ReplaceTransform(std::make_unique<Engine::RectTransform>());
        auto* ui = item->AddComponent<UIBase>();
        auto button = Engine::GameObject::CreateDetached("Btn_Buy");
        button->AddComponent<Engine::Image>();
        button->AddComponent<Engine::Button>();
        auto box = Engine::GameObject::CreateDetached("Box");
        auto* boxUi = box->AddComponent<UIBase>();
        auto icon = Engine::GameObject::CreateDetached("Icon");
        boxUi->m_objectList.push_back(icon.get());
        box->AddChild(std::move(icon));
        ui->m_objectList.push_back(button.get());
        ui->m_objectList.push_back(box.get());
        item->AddChild(std::move(button));
        item->AddChild(std::move(box));
        return item;
    }
    UIWindowBase* owner = nullptr;
};

TEST_F(UIBaseTest, LookupsAreCachedAndMissesThrowTheirTexts) {
    // The two calls must give the same pointer; the test sees the cache through that identity
    // alone.
    Engine::Button* close = owner->GetButton("Btn_Close");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(owner->GetButton("Btn_Close"), close);
    EXPECT_NE(owner->GetText("Txt_Title"), nullptr);
    // Two kinds of miss have different texts: a name that is not there at all, and, further down,
    // an object that exists but lacks the wanted component.
    try {
        owner->GetGameObject("Btn_Nothing");
        FAIL();
    } catch (const PellimorneFrameworkException& e) {
        EXPECT_STREQ(e.what(),
                     "UIWindowBase GetGameObject error: UITestWindow dont find ->Btn_Nothing<-");
    }
    try {
        owner->GetButton("Txt_Title");
        FAIL();
    } catch (const PellimorneFrameworkException& e) {
        EXPECT_STREQ(e.what(), "UITestWindow@0 GetButton ->Txt_Title<- is Null !");
    }
    // A destroyed child is reported as such.
    Engine::DestroyImmediate(owner->GetGameObject("Go_List"));
    // The name was still found as the argument of the destroy call just above, so the throw comes
    // from the destruction and not from a misspelt name.
    EXPECT_THROW(owner->GetGameObject("Go_List"), PellimorneFrameworkException);
}

TEST_F(UIBaseTest, DuplicateNamesInTheListKeepTheFirstAndLogOnce) {
    auto root = Engine::GameObject::Create("Dup");
    auto* ui = root->AddComponent<UIBase>();
    Engine::GameObject* a = Engine::GameObject::Create("Same", root->GetTransform());
    Engine::GameObject* b = Engine::GameObject::Create("Same", root->GetTransform());
    // The list is filled after the component was added, so the table has to be built by hand
    // afterwards.
    ui->m_objectList = {a, b};
    ui->CreateObjectTable();
    EXPECT_EQ(ui->GetGameObject("Same"), a);
    // Two entries share the name, and the count must be 1: the first is accepted silently and the
    // second is reported.
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& e) {
                                return e.find("CreateObjectTable ContainsKey ->Same<-") !=
                                       std::string::npos;
                            }),
              1);
}

TEST_F(UIBaseTest, SetTextTurnsBackslashNIntoLineBreaks) {
    // The literal holds a backslash and an "n" as two characters; the expected text holds one real
    // line break in their place.
    owner->SetText("Txt_Title", "第一行\\n第二行");
    EXPECT_EQ(owner->GetText("Txt_Title")->GetText(), "第一行\n第二行");
}

TEST_F(UIBaseTest, ClickListenersListenOnTheirKeyUntilRemoved) {
    std::vector<std::string> keys;
    InputEventHandle<InputUIOnClickEvent> onClick = [&keys](InputUIOnClickEvent* e) {
        keys.push_back(e->EventKey());
    };
    owner->AddOnClickListener("Btn_Close", onClick);
    // The same handle is registered twice and differs by the parameter alone, so one click has to
    // reach it once for each key.
    owner->AddOnClickListener("Btn_Close", onClick, "p");
    owner->GetButton("Btn_Close")->onClick.Invoke();
    // A key is the window's event key, the object name, the parameter and the event kind, joined
    // by dots. An empty parameter leaves two dots in a row.
    EXPECT_EQ(keys, (std::vector<std::string>{"UITestWindow@0.Btn_Close..Click",
                                              "UITestWindow@0.Btn_Close.p.Click"}));
    owner->RemoveOnClickListener("Btn_Close", onClick, "p");
    EXPECT_THROW(owner->RemoveOnClickListener("Btn_Close", onClick, "p"),
                 PellimorneFrameworkException);
    keys.clear();
    owner->GetButton("Btn_Close")->onClick.Invoke();
    EXPECT_EQ(keys, std::vector<std::string>{"UITestWindow@0.Btn_Close..Click"});
    owner->RemoveAllListener();
    keys.clear();
    owner->GetButton("Btn_Close")->onClick.Invoke();
    // Dispatching straight through the proxy skips the button, so this also shows that the
    // listener itself is gone and not just the button's link to it.
    InputUIEventProxy::DispatchOnClickEvent("UITestWindow@0", "Btn_Close", "");
    EXPECT_TRUE(keys.empty());
}

TEST_F(UIBaseTest, TwoAppEventHandlersOnOneIdBothRunAndBothGo) {
    int first = 0, second = 0;
    UIBase::AppEventHandler a = [&first](const std::any&, Event::AppEventArgs*) { ++first; };
    UIBase::AppEventHandler b = [&second](const std::any&, Event::AppEventArgs*) { ++second; };
    owner->AddEventListener(PingEventArgs::EventId(), a);
    owner->AddEventListener(PingEventArgs::EventId(), b);
    // The second handler on an id is reported in the log but still kept, as the counts below show.
    EXPECT_TRUE(Logged("重复的事件handler"));
    Event::IEventManager* events = UIManager::EventMgr();
    events->FireNow(PingEventArgs::EventId(), PingEventArgs::Create());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    owner->RemoveAllListener();
    events->FireNow(PingEventArgs::EventId(), PingEventArgs::Create());
    // Both counters stood at 1 before the removal, so a sum of 2 means that neither handler ran
    // again.
    EXPECT_EQ(first + second, 2);
}

TEST_F(UIBaseTest, RefreshEventsSubscribeOnceAndStopAtClose) {
    UITestWindow* w = static_cast<UITestWindow*>(owner);
    w->AddEventListener(PingEventArgs::EventId());
    w->AddEventListener(PingEventArgs::EventId());
    // Drops the calls recorded while the window opened, so that the next check sees just what the
    // event caused.
    TakeCalls();
    UIManager::EventMgr()->FireNow(PingEventArgs::EventId(), PingEventArgs::Create());
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"UITestWindow:OnRefresh"});
    // Without an animation the close finishes inside this call, and CloseUIWindow drops the
    // window's listeners on the way.
    UIManager::CloseUIWindow(w, false);
    TakeCalls();
    UIManager::EventMgr()->FireNow(PingEventArgs::EventId(), PingEventArgs::Create());
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{});
}

TEST_F(UIBaseTest, ChildItemsGetIdsNamesAndGuidePaths) {
    auto cell = ItemTemplate("Cell");
    Engine::GameObject* list = owner->GetGameObject("Go_List");
    std::vector<UIBase*> items;
    for (int i = 0; i < 3; ++i) items.push_back(owner->CreateItem(cell.get(), list, true));
    ASSERT_TRUE(items[0] && items[1] && items[2]);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i]->UIID(), i);
        // An item's name is the owner's event key, "_" and the template's name, while its object
        // keeps the plain template name.
        EXPECT_EQ(items[i]->UIName(), "UITestWindow@0_Cell");
        EXPECT_EQ(items[i]->GetGameObject()->Name(), "Cell");
        EXPECT_EQ(items[i]->GetTransform()->Parent(), list->GetTransform());
    }
    EXPECT_EQ(owner->GetItemByIndex("Cell", 2), items[1]);  // counts from 1
    // The number after "@" is the item's id, which starts at 0, so 2 means the third item here but
    // the second one in GetItemByIndex.
    EXPECT_EQ(owner->GetItemByKey("UITestWindow@0_Cell@2"), items[2]);
    EXPECT_THROW(owner->GetItemByIndex("Cell", 4), PellimorneFrameworkException);
    EXPECT_TRUE(owner->GetItemIsExist("Cell"));
    // Guide paths: "Cell[i]" counts from 0, and nested UIBases are walked by name.
    EXPECT_EQ(owner->GetGuideDynamicCreateItem("Cell[1]"), items[1]->GetGameObject());
    EXPECT_EQ(owner->GetGuideDynamicCreateItem("Cell[1].Btn_Buy"),
              items[1]->GetGameObject("Btn_Buy"));
    EXPECT_EQ(owner->GetGuideDynamicCreateItem("Cell[0].Box.Icon"),
              items[0]->GetUIBase("Box")->GetGameObject("Icon"));
    // An unknown guide path gives null and a log entry, where GetItemByIndex throws.
    EXPECT_EQ(owner->GetGuideDynamicCreateItem("Cell[7]"), nullptr);
    EXPECT_TRUE(
        Logged("GetGuideDynamicCreateItem error :UIEventKey UITestWindow@0itemName Cell[7]"));
    EXPECT_EQ(UIBase::SplitExtend("a[1]b[22]", "[", "]"), (std::vector<std::string>{"1", "22"}));

    // Cleaning gives the items back and counts from 0 again.
    owner->CleanItem();
    EXPECT_FALSE(owner->GetItemIsExist("Cell"));
    // This call names the template instead of passing it, so "Cell" must still resolve after
    // CleanItem.
    UIBase* again = owner->CreateItem("Cell", "Go_List", true);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->UIID(), 0);
    EXPECT_EQ(again->UIName(), "UITestWindow@0_Cell");
}

TEST_F(UIBaseTest, CachedAssetAnswersAtOnceWhenAlreadyRequested) {
    const std::string sprite = "Assets/Res/AssetBundle/FolderBundle/UI/PopupCommon/RoundRect.png";
    std::vector<std::pair<std::string, bool>> done;
    UIBase::LoadDone record = [&done](const std::string& path, bool ok) {
        done.emplace_back(path, ok);
    };
    EXPECT_EQ(owner->GetCachedAssetState(sprite), AssetCachedState::NotLoad);
    auto first = owner->CacheOneAsset(sprite, Engine::Sprite::StaticType(), record);
    EXPECT_EQ(owner->GetCachedAssetState(sprite), AssetCachedState::Loading);
    auto second = owner->CacheOneAsset(sprite, Engine::Sprite::StaticType(), record);
    // Both calls share one request, so the asset is not requested a second time while it is
    // loading.
    EXPECT_EQ(first, second);
    ASSERT_EQ(done.size(), 1u);  // the second call, at once
    Step(6);
    EXPECT_EQ(done.size(), 2u);
    EXPECT_TRUE(done.back().second);
    EXPECT_EQ(owner->GetCachedAssetState(sprite), AssetCachedState::LoadSuccess);
    owner->ClearCachedAsset();
    EXPECT_EQ(owner->GetCachedAsset(sprite), nullptr);
    // The test still holds `first`, so the count that falls to 0 is the request's own and not that
    // of the shared pointer.
    EXPECT_EQ(first->refCount(), 0);
}

}  // namespace
}  // namespace Pellimorne::Framework::UI::Test
