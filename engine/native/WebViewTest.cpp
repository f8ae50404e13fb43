// The web view stand-in: its history and the back key, closing, its page reads and cache, its
// fades, the presses it keeps from the game, and the panel it draws over the screen.
#include "engine/native/WebView.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/EngineContext.h"
#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/input/Input.h"
#include "engine/input/TouchInput.h"
#include "engine/native/SystemBrowser.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTestSupport.h"

namespace Engine {
namespace {

// What the game sees of the back key.
class BackKeyWatcher : public Behaviour {
    PELLI_COMPONENT(BackKeyWatcher, "Tests.BackKeyWatcher")
public:
    int presses = 0;
    void Update() override {
        // A key that a view has captured does not show up here, so the count is what reached the
        // game.
        if (Input::GetKeyDown(KeyCode::Escape)) ++presses;
    }
};

class WebViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetContext();
        Debug::SetConsoleOutput(false);
        // At this width the panel's scale is 1, so its sizes are plain pixels in the tests.
        Screen::SetResolution(1080, 1920);
        // Each call is noted in reads, so a test can tell a real read from a cache hit. An address
        // not in pages answers as a failed read.
        WebView::SetPageLoaderForTest([this](const std::string& url) -> std::optional<std::string> {
            reads.push_back(url);
            auto it = pages.find(url);
            if (it == pages.end()) return std::nullopt;
            return it->second;
        });
        pages["https://web.test/a"] = "<title>Page A</title><p>alpha</p>";
        pages["https://web.test/b"] = "<title>Page B</title><p>beta</p>";
        pages["https://web.test/c"] = "<title>Page C</title>";
        host = GameObject::Create("Host");
        game = host->AddComponent<BackKeyWatcher>();
    }
    void TearDown() override {
        SystemBrowser::SetLauncherForTest(nullptr);
        ResetContext();
    }
    // Leaves a strip of 225 pixels at the top to the game. The page is still unread on return,
    // because the loader is asked in the next frame. The back button is off by default and has to
    // be switched on.
    WebView* Open(const std::string& url) {
        WebView* view = host->AddComponent<WebView>();
        view->SetFrame(0, 225, 1080, 1920 - 225);
        view->Load(url);
        view->Show(false, 0);
        view->SetBackButtonEnabled(true);
        return view;
    }
    static void Frame() { Player::Step(0.1f); }
    static void Back() {
        Input::PressKey(KeyCode::Escape);
        Frame();
    }

    std::map<std::string, std::string> pages;
    std::vector<std::string> reads;
    GameObject* host = nullptr;
    BackKeyWatcher* game = nullptr;
};

// A Ref is held instead of a pointer because the test checks that the view is destroyed.
TEST_F(WebViewTest, BackKeyWalksTheHistoryThenAsksToCloseAndTheGameNeverSeesIt) {
    Ref<WebView> view = Open("https://web.test/a");
    view->Navigate("https://web.test/b");
    view->Navigate("https://web.test/c");
    view->GoBack();
    view->Navigate("https://web.test/d");  // drops c, the page ahead
    EXPECT_EQ(view->History(), (std::vector<std::string>{"https://web.test/a", "https://web.test/b",
                                                         "https://web.test/d"}));
    int asked = 0;
    bool answer = false;
    view->SetShouldClose([&](WebView&) {
        ++asked;
        return answer;
    });

    // From d at index 2 two presses lead through b to a without a question; the third finds index
    // 0 and asks.
    Back();
    EXPECT_EQ(view->Url(), "https://web.test/b");
    Back();
    EXPECT_EQ(view->Url(), "https://web.test/a");
    EXPECT_EQ(asked, 0);
    Back();
    EXPECT_EQ(asked, 1) << "at the start of its history the view asks to close";
    ASSERT_NE(view.Get(), nullptr) << "answered no: it stays";
    answer = true;
    Back();
    EXPECT_EQ(asked, 2);
    // The destroy takes effect with this frame, so the reference is checked only after it.
    Frame();
    EXPECT_EQ(view.Get(), nullptr) << "answered yes: destroyed";
    EXPECT_EQ(game->presses, 0) << "every press was the view's";

    Back();
    EXPECT_EQ(game->presses, 1) << "with the view gone the game has the key again";
}

TEST_F(WebViewTest, TheGameKeepsTheBackKeyWhenTheViewDoesNotTakeIt) {
    // In each case just one condition is against the view and the other two are for it, so each is
    // shown to be enough alone.
    struct Case {
        const char* name;
        bool hidden, backButton, appSwitch;
    };
    for (const Case& c :
         {Case{"hidden", true, true, true}, Case{"back button off", false, false, true},
          Case{"app's switch off", false, true, false}}) {
        Ref<WebView> view = Open("https://web.test/a");
        view->Navigate("https://web.test/b");
        if (c.hidden) view->Hide(false, 0);
        view->SetBackButtonEnabled(c.backButton);
        WebView::SetBackKeyEnabled(c.appSwitch);
        // The counter runs on through the cases, so only the difference tells.
        const int before = game->presses;
        Back();
        EXPECT_EQ(game->presses, before + 1) << c.name;
        // The view must not have gone back as well while the game got the key.
        EXPECT_EQ(view->Url(), "https://web.test/b") << c.name;
        // The switch is shared by the views and would spoil the next case; the old view is
        // destroyed so that it cannot take the next key.
        WebView::SetBackKeyEnabled(true);
        Destroy(view.Get());
        Frame();
    }
}

TEST_F(WebViewTest, PagesAreReadOnceAndTheCacheIsSharedUntilCleaned) {
    Ref<WebView> view = Open("https://web.test/a");
    EXPECT_EQ(view->State(), WebView::PageState::Loading);
    Frame();
    EXPECT_EQ(view->State(), WebView::PageState::Loaded);
    EXPECT_EQ(view->Page().title, "Page A");
    EXPECT_EQ(WebView::CachedPageCount(), 1u);

    view->Navigate("https://web.test/missing");
    Frame();
    EXPECT_EQ(view->State(), WebView::PageState::Failed);
    EXPECT_EQ(WebView::CachedPageCount(), 1u) << "a failed read is not kept";

    // This view is never shown: reading a page does not depend on being visible.
    WebView* second = host->AddComponent<WebView>();
    second->Load("https://web.test/a");
    EXPECT_EQ(second->State(), WebView::PageState::Loaded) << "from the cache, at once";
    // The two reads are page a and the missing one; the second view added none. Once the cache is
    // emptied the same address makes it three.
    EXPECT_EQ(reads.size(), 2u);
    second->CleanCache();
    EXPECT_EQ(WebView::CachedPageCount(), 0u);
    second->Load("https://web.test/a");
    Frame();
    EXPECT_EQ(reads.size(), 3u);
}

TEST_F(WebViewTest, FadesTakeTheirTimeAndReportWhenDone) {
    // No page is loaded, since the fade runs without one.
    WebView* view = host->AddComponent<WebView>();
    EXPECT_FALSE(view->IsShown());
    int done = 0;
    view->Show(true, 0.4f, [&] { ++done; });
    EXPECT_TRUE(view->IsShown());
    Player::Step(0.2f);
    // 0.2 of 0.4 seconds is half the way.
    EXPECT_NEAR(view->Alpha(), 0.5f, 0.01f);
    EXPECT_EQ(done, 0);
    Player::Step(0.2f);
    EXPECT_FLOAT_EQ(view->Alpha(), 1.0f);
    EXPECT_EQ(done, 1);

    view->Hide(true, 0.4f, [&] { ++done; });
    // Brings alpha to 0.75, so the next Hide interrupts a fade that is truly under way.
    Player::Step(0.1f);
    view->Hide(false, 0.4f);  // at once: the fade's report is dropped
    EXPECT_EQ(view->Alpha(), 0.0f);
    // Longer than the rest of the old fade, so its callback would have come by now.
    Player::Step(0.5f);
    EXPECT_EQ(done, 1);
}

TEST_F(WebViewTest, PageMessagesReachTheHandlerSplitAndScriptsAreKept) {
    WebView* view = Open("https://web.test/a");
    std::vector<WebPageMessage> got;
    view->SetMessageHandler([&](WebView&, const WebPageMessage& m) { got.push_back(m); });
    view->ReceiveMessage("app://choujiang1?functionName=cb");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].path, "choujiang1");
    EXPECT_EQ(got[0].args.at("functionName"), "cb");
    view->EvaluateJavaScript("cb(1);");
    view->EvaluateJavaScript("cb(-1);");
    EXPECT_EQ(view->EvaluatedScripts(), (std::vector<std::string>{"cb(1);", "cb(-1);"}));
}

// Screen points of the input layer have their origin at the bottom left.
Vector2 ScreenPoint(int x, int yFromTop) {
    // 100 from the top of a screen 1920 high is 1820 here.
    return {static_cast<float>(x), static_cast<float>(Screen::Height() - yFromTop)};
}
Vector2 Centre(const Draw::Box& b) {
    // The browser button, 320 to 760 across and 1764 to 1860 down, gives 540 and 1812 from the
    // top.
    return ScreenPoint((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2);
}

TEST_F(WebViewTest, PressesOnTheShownViewStayWithItAndItsButtonsWork) {
    host->AddComponent<TouchInput>();
    int fingers = 0;
    // Finger presses stand for what the game gets; those the view takes must not raise the count.
    TouchInput::OnFingerDown() += Delegate<void(Finger*)>([&](Finger*) { ++fingers; });
    std::vector<std::string> browser;
    SystemBrowser::SetLauncherForTest([&](const std::string& url) {
        browser.push_back(url);
        return true;
    });
    Ref<WebView> view = Open("https://web.test/a");
    int asked = 0;
    // Counts and agrees in one: the first request already makes 1 and closes the view.
    view->SetShouldClose([&](WebView&) { return ++asked > 0; });
    // The page must have been read first, because during loading a press on the browser button is
    // not taken as one.
    Frame();

    // Falls inside the frame, which starts at 225, so the view keeps it and the only finger
    // counted is the next one.
    Input::Tap(ScreenPoint(540, 1000));
    Frame();
    Input::Tap(ScreenPoint(540, 100));  // above the frame: the game's
    Frame();
    EXPECT_EQ(fingers, 1);

    Input::Tap(Centre(view->BrowserButtonBox()));
    Frame();
    EXPECT_EQ(browser, (std::vector<std::string>{"https://web.test/a"}));

    // A press that leaves the button before it is let go does nothing.
    Input::PointerDown(Centre(view->CloseButtonBox()));
    // The button is still down in this frame, so Update leaves the press waiting.
    Frame();
    Input::PointerMove(ScreenPoint(540, 1000));
    Input::PointerUp(ScreenPoint(540, 1000));
    Frame();
    EXPECT_EQ(asked, 0);
    Input::Tap(Centre(view->CloseButtonBox()));
    // The first frame acts on the release, and the second gives the destroy time to take effect.
    Frame();
    Frame();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(view.Get(), nullptr);
    EXPECT_EQ(fingers, 1);

    Input::Tap(ScreenPoint(540, 1000));
    Frame();
    EXPECT_EQ(fingers, 2) << "the gone view takes nothing";
}

TEST_F(WebViewTest, AHiddenViewTakesNoPresses) {
    host->AddComponent<TouchInput>();
    int fingers = 0;
    TouchInput::OnFingerDown() += Delegate<void(Finger*)>([&](Finger*) { ++fingers; });
    WebView* view = Open("https://web.test/a");
    view->Hide(false, 0);
    // The same point is kept from the game in the test above while the view is shown.
    Input::Tap(ScreenPoint(540, 1000));
    Frame();
    EXPECT_EQ(fingers, 1);
}

TEST_F(WebViewTest, ThePanelIsDrawnInItsFrameAndOnlyItsBoxIsRedrawn) {
    // Started before the view is made, so Awake can already register the overlay.
    ASSERT_TRUE(RenderSystem::Start(true));
    WebView* view = Open("https://web.test/a");
    Frame();
    RenderSystem::RenderFrame();
    // The page is white inside the frame; the screen above it is the scene's (black).
    EXPECT_TRUE(RenderTest::Near(RenderTest::ScreenPixel(540, 1920 - 1500), 0xFFFFFFFF));
    EXPECT_TRUE(RenderTest::Near(RenderTest::ScreenPixel(540, 1920 - 100), 0x000000FF));

    // The draw key is the same as for the last picture, so there is nothing to repaint.
    RenderSystem::RenderFrame();
    EXPECT_TRUE(RenderSystem::LastDamage().empty()) << "an unchanged page draws nothing";

    // The view is already at full alpha, so Show arrives at once and the Hide after it fades from
    // 1. The step of 0.1 seconds takes it to 0.75, which changes the draw key.
    view->Show(true, 0.4f);
    view->Hide(true, 0.4f);
    Player::Step(0.1f);
    RenderSystem::RenderFrame();
    const auto damage = RenderSystem::LastDamage();
    ASSERT_FALSE(damage.empty());
    for (const Draw::Box& b : damage) {
        // The strip above the frame does not change with the fade and must stay out of the damage.
        EXPECT_GE(b.y0, 225) << "only under the view";
        EXPECT_LE(b.y1, 1920);
    }
    view->Hide(false, 0);
    RenderSystem::RenderFrame();
    EXPECT_TRUE(RenderTest::Near(RenderTest::ScreenPixel(540, 1920 - 1500), 0x000000FF))
        << "hidden, the scene shows again";
    RenderSystem::Stop();
}

}  // namespace
}  // namespace Engine
