// The guide engine over rows given by the test: a run's steps, triggers and saved progress, what
// a row shows (tips, mask, highlights, hands), and rows that name missing things, which are
// logged while the guide goes on or ends.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestScene.h"
#include "framework/core/IEventManager.h"
#include "framework/data/FileBasedPrefs.h"
#include "framework/pool/SpawnPool.h"
#include "framework/ui/GuideSystemBase.h"
#include "framework/ui/GuideWindowBase.h"
#include "framework/ui/InputUIOnClickEvent.h"
#include "framework/ui/UITestSupport.h"

namespace Pellimorne::Framework::UI {
namespace {

using Json = nlohmann::json;

// An event with no payload, so Clear has nothing to reset. It goes through the template form of
// RegisterGuideEvent, whose factory returns null as soon as a row supplies any values for it.
class GuideDoneEventArgs : public Event::AppEventArgsOf<GuideDoneEventArgs> {
public:
    void Clear() override {}
};

// A game's guide: rows from the test, two step functions and a condition it registers.
class TestGuide : public GuideSystemBase {
public:
    // Everything a test row may name is registered here before the first Start. The two step
    // functions only append to calls, which lets a test check both that they ran and in what
    // order.
    TestGuide() {
        RegisterGuideFunction("Begin", [this] { calls.push_back("Begin"); });
        RegisterGuideFunction("End", [this] { calls.push_back("End"); });
        // The condition reads the member through this at each evaluation, so a test can flip
        // mayLeave while a step is already running.
        RegisterGuideCondition("MayLeave", [this] { return mayLeave; });
        RegisterGuideEvent<GuideDoneEventArgs>("GuideDoneEventArgs");
    }
    // Rows follow each other unless they say otherwise.
    void Add(Json row) {
        // The row is taken by value, so filling in a missing NextGuide leaves the caller's JSON as
        // it was. With -1 the tests expect the row with the next Id to follow: 0 leads to 1.
        if (!row.contains("NextGuide")) row["NextGuide"] = -1;
        auto r = std::make_shared<TableConfig::GuideTableConfig>();
        r->FromJson(row);
        r->Reset();
        // Rows are keyed by Id, so adding a second row with the same Id replaces the first.
        rows[r->Id()] = r;
    }
    // Gives -1 both when no guide runs and when there is no current row, so an ended guide
    // compares equal to the -1 in the table of cases below. It is separate from the fixture's
    // Step, which advances frames.
    int Step() const { return IsStart() && CurrentGuideData() ? CurrentGuideData()->Id() : -1; }

    std::map<int32_t, Row> rows;
    std::vector<std::string> calls;
    bool mayLeave = true;

protected:
    // The strict flag is ignored: a missing key gives null for the saved step and for a lenient
    // lookup alike, so a test makes a row missing simply by not adding it.
    Row FindRow(int32_t key, bool) override {
        auto it = rows.find(key);
        return it == rows.end() ? nullptr : it->second;
    }
};

// Owns one guide per test and gives it a real window scene to act on. The guide is created last
// and removed first, so it lives entirely inside the lifetime of the window fixture.
class GuideSystemTest : public Test::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // Each test is a new player: no progress from an earlier one.
        FileBasedPrefs::ResetForTests();
        // Points the guide window's name at a test prefab. The path table is static and would
        // carry over into other tests, which is why TearDown clears it.
        UIManager::s_uiCustomPath()[GuideSystemBase::kGuideWindowName] =
            "Assets/Res/AssetBundle/FolderBundle/UI/GuideTestWindow/GuideTestWindow.prefab";
        guide = std::make_unique<TestGuide>();
    }
    void TearDown() override {
        // The guide is disposed and destroyed before the base TearDown, while the windows it may
        // still have open exist.
        guide->Dispose();
        guide.reset();
        UIManager::s_uiCustomPath().clear();
        WindowFixture::TearDown();
    }
    // Starts and steps until the guide window is open.
    void StartAndOpen(int32_t key) {
        guide->Start(key);
        // The wait is capped at 20 frames, so a guide that never opens its window makes the
        // following assertions fail instead of hanging the run. One more frame is then run after
        // the opening.
        for (int i = 0; i < 20 && guide->GuideWindow() == nullptr; ++i) Step();
        Step();
    }
    GuideWindowBase* Window() { return guide->GuideWindow(); }
    bool Shown(const char* node) {
        // A closed guide window counts as not shown, so EXPECT_FALSE(Shown(...)) also passes when
        // there is no window at all.
        GuideWindowBase* w = Window();
        return w != nullptr && w->GetGameObject(node)->ActiveInHierarchy();
    }
    static void TapMask(Engine::Vector2 at = {540, 960}) { Engine::Testing::UiTestScene::Tap(at); }

    std::unique_ptr<TestGuide> guide;
};

// The starting row shared by the tests. It spells the step functions "begin" and "END" while the
// guide registers "Begin" and "End", which covers the case-insensitive lookup. The default tip
// holds a position before its text, and the 100 in it is the height checked later.
const Json kTapStep = {{"Id", 0},
                       {"NextGuide", -1},
                       {"StartPoint", true},
                       {"GuideWindowName", "GuideWindow"},
                       {"MaskAlpha", 0.5},
                       {"TipDefaultContent_Raw", "0,100,0,Tap anywhere"},
                       {"TipCustomContent_Raw", "Text_continue,go on"},
                       {"StartFuncName", "begin"},
                       {"EndFuncName", "END"},
                       {"ClickWhateverToNext", true}};

// Three rows form two groups: 0 starts and 1 ends the first, 2 starts the second. The run goes
// through the first group and then shows that the next start picks up at the second.
TEST_F(GuideSystemTest, AGuideRunsItsStepsInOrderAndSavesWhereTheNextStarts) {
    guide->Add(kTapStep);
    guide->Add(
        {{"Id", 1}, {"GuideWindowName", "GuideWindow"}, {"CallToNext", true}, {"EndPoint", true}});
    guide->Add({{"Id", 2},
                {"StartPoint", true},
                {"GuideWindowName", "GuideWindow"},
                {"ClickWhateverToNext", true}});

    // Row 1 exists but has no StartPoint, so the refusal comes from that flag and not from a
    // missing row.
    guide->Start(1);
    Step(3);
    EXPECT_FALSE(guide->IsStart()) << "only a starting step starts a guide";
    EXPECT_EQ(UIManager::GetUI(GuideSystemBase::kGuideWindowName), nullptr);

    StartAndOpen(0);
    ASSERT_EQ(guide->Step(), 0);
    EXPECT_NE(UIManager::GetUI(GuideSystemBase::kMaskWindowName), nullptr);
    EXPECT_EQ(guide->calls, std::vector<std::string>{"Begin"}) << "names ignore letter case";
    EXPECT_TRUE(Shown("mask"));
    EXPECT_FLOAT_EQ(Window()->m_mask.Get()->Alpha(), 0.5f);
    EXPECT_TRUE(Shown("Tips"));
    EXPECT_TRUE(Shown("Text_continue"));
    // Typed in at 0.1 s a character: 12 characters take 1.2 s.
    StepSeconds(0.6f);
    EXPECT_EQ(Window()->m_TipText.Get()->GetText(), "Tap an");
    // The total is now 0.6 + 0.7 = 1.3 s, past the 1.2 s the text needs, so the whole text must be
    // there.
    StepSeconds(0.7f);
    EXPECT_EQ(Window()->m_TipText.Get()->GetText(), "Tap anywhere");
    EXPECT_EQ(static_cast<Engine::RectTransform*>(Window()->m_TipTransfrom.Get()->GetTransform())
                  ->AnchoredPosition()
                  .y,
              100);

    guide->Start(0);
    EXPECT_EQ(guide->Step(), 0) << "a running guide is not started again";

    // Row 0 has ClickWhateverToNext, so a tap on the mask is enough. Leaving the row runs its
    // EndFuncName, while row 1 names no functions, so the list holds exactly two entries.
    TapMask();
    EXPECT_EQ(guide->Step(), 1);
    EXPECT_EQ(guide->calls, (std::vector<std::string>{"Begin", "End"}));
    EXPECT_FALSE(Shown("Tips")) << "a left step takes its tips along";

    // Row 1 accepts an explicit call through CallToNext, and its EndPoint makes this call finish
    // the guide instead of entering row 2.
    guide->Next();
    EXPECT_FALSE(guide->IsStart()) << "leaving an ending step ends the guide";
    EXPECT_EQ(FileBasedPrefs::GetInt("CurrentGuide", -1), 2) << "the next group's start";
    // The finished group is recorded under the key of the row it started from, 0, not under the
    // row it ended on.
    EXPECT_TRUE(FileBasedPrefs::GetBool("guideStartKey:0", false));
    // Closing takes some frames, so both windows are looked up only after ten of them.
    Step(10);
    EXPECT_EQ(UIManager::GetUI(GuideSystemBase::kGuideWindowName), nullptr);
    EXPECT_EQ(UIManager::GetUI(GuideSystemBase::kMaskWindowName), nullptr);

    // Row 0 is still in the table, so arriving at 2 proves that a start with key 0 means the saved
    // step and not the row with Id 0.
    StartAndOpen(0);
    EXPECT_EQ(guide->Step(), 2) << "resumes at the saved step";
}

TEST_F(GuideSystemTest, TheSwitchAndAFailingPostConditionHoldTheGuide) {
    Json step = kTapStep;
    step["PostConditionFuncName"] = "MayLeave";
    // The row can be left by a tap and by Next, so when neither works below, the post condition
    // must be what holds it.
    step["CallToNext"] = true;
    guide->Add(step);
    guide->Add({{"Id", 1}, {"CallToNext", true}});

    FileBasedPrefs::SetBool("GuideSwitch", false);
    EXPECT_FALSE(guide->CanStartGuide(0));
    guide->Start(0);
    Step(3);
    EXPECT_FALSE(guide->IsStart());
    FileBasedPrefs::SetBool("GuideSwitch", true);
    // The switch is on again here, so this refusal is due to the negative key alone.
    EXPECT_FALSE(guide->CanStartGuide(-1));

    StartAndOpen(0);
    guide->mayLeave = false;
    TapMask();
    guide->Next();
    EXPECT_EQ(guide->Step(), 0) << "neither a tap nor Next leaves it";
    // NextGuide moves on without asking the post condition, although mayLeave is still false.
    guide->NextGuide();
    EXPECT_EQ(guide->Step(), 1) << "a direct advance does";
}

TEST_F(GuideSystemTest, AnAppEventTheRowWaitsForMovesItOn) {
    guide->Add({{"Id", 0},
                {"StartPoint", true},
                {"GuideWindowName", "GuideWindow"},
                {"CustomEventReceivedToNext_Raw", "GuideDoneEventArgs"}});
    guide->Add({{"Id", 1}, {"CallToNext", true}});
    StartAndOpen(0);
    ASSERT_EQ(guide->Step(), 0);
    auto* e = ReferencePool::Acquire<GuideDoneEventArgs>();
    // Fire gets the event taken from the reference pool. Two frames run before the check, so the
    // test does not depend on delivery happening inside the call.
    UIManager::EventMgr()->Fire(std::any(0), e);
    Step(2);
    EXPECT_EQ(guide->Step(), 1);
}

TEST_F(GuideSystemTest, AHighlightedObjectGetsItsHandAndOnlyATapOnItMovesOn) {
    // The window is only made available here and opened later, so the guide has to start without
    // the object its row highlights.
    WriteResourceWindow("UITestWindow", UIType::Normal);
    guide->Add({{"Id", 0},
                {"StartPoint", true},
                {"GuideWindowName", "UITestWindow"},
                {"GuideObjectName_Raw", "Btn_Close"},
                {"MaskAlpha", 0.6},
                {"TipHandAnimContent_Raw", "Hand2RTop,Btn_Close,1,0,0"},
                {"ClickHighlightObjectToNext", true}});
    guide->Add({{"Id", 1}, {"CallToNext", true}});
    StartAndOpen(0);
    EXPECT_FALSE(Shown("Hand2RTop")) << "the row's window is not open yet";

    // The window opens later: its part of the step follows then.
    UIWindowBase* w = OpenResourceAndLoad("UITestWindow");
    ASSERT_NE(w, nullptr);
    int closeClicks = 0;
    // A listener of the window's own, counting clicks. It shows that the tap on the highlight
    // reaches the real button as well as moving the guide on.
    w->AddOnClickListener("Btn_Close",
                          UIBase::ClickHandler([&](InputUIOnClickEvent*) { ++closeClicks; }));
    Step(2);
    Engine::GameObject* button = w->GetGameObject("Btn_Close");
    auto* canvas = button->GetComponent<Engine::Canvas>();
    // The highlight puts a Canvas on the button to lift it to the "Guide" sorting layer. The check
    // after the step is left relies on the button having none otherwise.
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->SortingLayerName(), "Guide");
    ASSERT_TRUE(Shown("Hand2RTop"));
    // One target width (200) to the right of its pivot, plus half the hand's own width (240).
    const Engine::Vector3 hand = Window()->GetGameObject("Hand2RTop")->GetTransform()->Position();
    const Engine::Vector3 target = button->GetTransform()->Position();
    EXPECT_NEAR(hand.x - target.x, 200 + 120, 0.5f);
    // The row's vertical offset is 0, and a zero offset also drops the half-height shift, so the
    // hand stays level with the target.
    EXPECT_NEAR(hand.y - target.y, 0, 0.5f);

    TapMask({100, 300});
    EXPECT_EQ(guide->Step(), 0) << "a tap on the mask is no tap on the highlight";
    // The world position is passed on as a tap point, which works because world and screen points
    // coincide on an overlay canvas.
    const Engine::Vector3 p = button->GetTransform()->Position();
    Engine::Testing::UiTestScene::Tap({p.x, p.y});
    EXPECT_EQ(closeClicks, 1) << "the highlighted button sits above the mask";
    EXPECT_EQ(guide->Step(), 1);
    EXPECT_EQ(button->GetComponent<Engine::Canvas>(), nullptr) << "the highlight is cleared";
    EXPECT_FALSE(Shown("Hand2RTop"));
}

// Each case breaks one thing in an otherwise valid starting row, then checks the logged message
// and where the guide stands afterwards.
TEST_F(GuideSystemTest, RowsNamingMissingThingsAreLoggedAndTheGuideGoesOnOrEnds) {
    WriteResourceWindow("UITestWindow", UIType::Normal);
    // The window is open before the first case, so highlights and hands are looked up when the
    // step begins and a miss shows at once.
    ASSERT_NE(OpenResourceAndLoad("UITestWindow"), nullptr);
    struct Case {
        const char* what;
        Json row;
        const char* logged;
        int stepAfter;  // -1: the guide has ended
    };
    // The second row waits for an explicit call, so a guide that moves on rests there and Step
    // reads 1.
    const Json next = {{"Id", 1}, {"CallToNext", true}};
    Json base = {{"Id", 0}, {"StartPoint", true}, {"GuideWindowName", "UITestWindow"}};
    // Copies the base row and lets the extra keys override it, so base stays unchanged from case
    // to case.
    auto with = [&](Json extra) {
        Json row = base;
        row.update(extra);
        return row;
    };
    // Most cases add ConditionToNextKey so that the step can still be left despite the broken
    // part. The missing highlight and the row without a trigger have no such way out, so there the
    // guide itself must leave the step.
    const std::vector<Case> cases = {
        {"an unknown step function",
         with({{"StartFuncName", "NoSuchStep"}, {"ConditionToNextKey", true}}),
         "StartFuncName names no guide function: NoSuchStep", 1},
        {"a highlight that is not there",
         with({{"GuideObjectName_Raw", "Btn_Nothing"}, {"ClickHighlightObjectToNext", true}}),
         "dont find ->Btn_Nothing<-", 1},
        {"a hand whose target is not there",
         with({{"GuideObjectName_Raw", "Btn_Close"},
               {"TipHandAnimContent_Raw", "Hand2RTop,Btn_Gone,0,0,0"},
               {"ConditionToNextKey", true}}),
         "ShowGuideUIByObject: cannot point ->Hand2RTop<- at ->Btn_Gone<-", 1},
        {"a tip text node that is not there",
         with({{"TipCustomContent_Raw", "Text_nowhere,hello"}, {"ConditionToNextKey", true}}),
         "ShowCustomTips: no text node ->Text_nowhere<-", 1},
        {"an event class nobody registered",
         with({{"CustomEventSend_Raw", "NoSuchEventArgs,Int32,3"}, {"ConditionToNextKey", true}}),
         "class: NoSuchEventArgs not inherit from AppEventArgs", 1},
        {"no way to go on", base, "has no way to go on", 1},
        {"a next step with no row", with({{"NextGuide", 7}, {"ConditionToNextKey", true}}),
         "the next step has no row; the guide ends", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        guide->rows.clear();
        guide->Add(c.row);
        guide->Add(next);
        StartAndOpen(0);
        Step(3);
        EXPECT_TRUE(Logged(c.logged)) << c.logged;
        EXPECT_EQ(guide->Step(), c.stepAfter);
        // Ending the guide and running ten frames lets its windows close before the next case. The
        // errors are cleared so that a message logged by one case cannot satisfy another.
        guide->EndGuide();
        Step(10);
        errors.clear();
    }

    // With an empty table there is no row to start or resume, which both logs the message and
    // leaves the guide uninitialised.
    guide->rows.clear();
    guide->Start(0);
    EXPECT_TRUE(Logged("LoadFirstGuide :新手引导无记录！"));
    EXPECT_FALSE(guide->IsInit()) << "the guide is disposed";
}

TEST_F(GuideSystemTest, TheGuideWindowsEffectsComeFromThePoolOnceLoaded) {
    auto* w = dynamic_cast<GuideWindowBase*>(OpenAndLoad(GuideSystemBase::kGuideWindowName));
    ASSERT_NE(w, nullptr);
    // The first request finds no template in the pool: it starts a load and returns null, and the
    // effect turns up in m_effectList only when the load completes.
    EXPECT_EQ(w->CreateEffect("wancheng"), nullptr) << "not pooled yet";
    EXPECT_TRUE(Logged("请先load好资源 wancheng"));
    Step(10);
    ASSERT_EQ(w->m_effectList.size(), 1u) << "spawned once loaded";
    Engine::GameObject* first = w->m_effectList[0].Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Parent(), w->GetGameObject());
    // The template is in the pool by now, so the same call returns an object directly and the list
    // grows to two entries, which ClearEffect then gives back.
    Engine::GameObject* second = w->CreateEffect("wancheng");
    ASSERT_NE(second, nullptr) << "from the pool at once";
    w->ClearEffect();
    EXPECT_TRUE(w->m_effectList.empty());
    EXPECT_FALSE(UIManager::UIPoolGroup()->IsSpawned(second->GetTransform()));

    // A name without an asset also returns null at first. The failure is known only when the
    // request completes, hence the frames before the check.
    EXPECT_EQ(w->CreateEffect("no_such_effect"), nullptr);
    Step(10);
    EXPECT_TRUE(Logged("CreateEffect 加载失败，查看资源是否存在，格式是否正确:no_such_effect"));
}

}  // namespace
}  // namespace Pellimorne::Framework::UI
