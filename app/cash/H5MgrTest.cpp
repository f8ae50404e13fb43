// The in-app web pages: where each page is laid, the address it is given, the one-view rule and
// the close rules, the back key (and the window manager's switch of it), refused addresses, and a
// page read from the devserver as the player sees it (build/screenshots/ for a look).
#include "app/cash/H5Mgr.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cash/AdTestSupport.h"
#include "app/shell/SystemWindowHooks.h"
#include "app/shell/XieyiWindow.h"
#include "engine/Application.h"
#include "engine/input/Input.h"
#include "engine/native/SystemBrowser.h"
#include "engine/native/WebView.h"
#include "engine/net/WebRequest.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIManager.h"
#include "nlohmann/json.hpp"
#include "tools/devserver/DevServer.h"

namespace Pellimorne::App::Testing {
namespace {

namespace fs = std::filesystem;
using Framework::UI::UIManager;
using Frame = Engine::WebView::Frame;

// No trailing slash, so an expected address is this text plus a path that begins with one.
constexpr const char* kOrigin = "https://www.blokora.example";

// Serves pages from memory: a stub loader answers each read and records its address, and the query
// values come from a member that tests may change. What is checked is therefore the manager and
// the view, without a network.
class H5MgrTest : public AdTest {
protected:
    void SetUp() override {
        AdTest::SetUp();
        // The origin is process-wide and outlives a test, so it is set again for each one; the
        // origin tests below leave a different one behind.
        ASSERT_TRUE(H5Mgr::SetWebOrigin(kOrigin));
        Engine::WebView::SetPageLoaderForTest([this](const std::string& url) {
            // Recording the reads lets a test tell a page fetched again from one served out of the
            // cache.
            reads.push_back(url);
            return std::optional<std::string>("<title>page</title><p>" + url + "</p>");
        });
        mgr = H5Mgr::Instance();
        ASSERT_NE(mgr, nullptr);
        // The source copies the member at each call, so assigning to values between two opens
        // changes the second address.
        mgr->SetQuerySource([this] { return values; });
    }
    void TearDown() override {
        // Both stubs are removed here because they hold references: the loader to this fixture, a
        // launcher to local variables of its test.
        Engine::SystemBrowser::SetLauncherForTest(nullptr);
        Engine::WebView::SetPageLoaderForTest(nullptr);
        AdTest::TearDown();
    }
    void Screen(int w, int h) {
        // The openers read the screen size when they are called, so a test has to change the
        // resolution before it opens a page.
        Engine::Screen::SetResolution(w, h);
        Engine::Player::Step(0.1f);
    }
    Engine::WebView* View() const { return mgr->GetWebView(); }
    static XieyiWindow* Agreement() { return UIManager::GetUI<XieyiWindow>(); }
    static std::string AgreementTitle() {
        XieyiWindow* w = Agreement();
        // A missing window or label yields "<closed>", so the comparison fails with a readable
        // text and no null is dereferenced.
        Engine::Text* t = w ? w->GetText("Txt_title") : nullptr;
        return t ? t->GetText() : "<closed>";
    }
    // Opens an agreement page and waits until its window is open and lets the back key go.
    void OpenSettled(void (H5Mgr::*open)()) {
        (mgr->*open)();
        ASSERT_TRUE(StepUntil([] { return Agreement() != nullptr; }, 60, 0.1f));
        // Half a second outlasts the 0.3 s for which a newly opened window holds the back key.
        // Without it the first press of a test would be ignored.
        Run(0.5f);
    }
    static void Back() {
        Engine::Input::PressKey(Engine::KeyCode::Escape);
        // The press is only queued; the steps run here are what deliver it.
        Run(0.1f);
    }

    H5Mgr* mgr = nullptr;
    // In the order of the struct: open id, app key, version code.
    H5Mgr::QueryValues values{"u-1", "12345678", 7};
    std::vector<std::string> reads;
};

// Runs every case through the same manager, so each page also replaces the view of the case before
// it. Frames are x, y, width, height in screen pixels.
TEST_F(H5MgrTest, EachPageOpensAtItsFrameAndAddress) {
    struct Case {
        const char* name;
        int w, h;
        std::function<void(H5Mgr*)> open;
        Frame frame;
        std::string address;
    };
    // Shared by the two rank pages; the withdrawal record takes just the first two values, and the
    // agreement pages have no query.
    const std::string query = "?open_uid=u-1&app_key=12345678&env=prod&ver=7&language=cn";
    // The agreement heights are the screen height less 225: 2340 gives 2115 and 1920 gives 1695.
    // The rank page leaves margins of 134 across and 530 down, hence 946 x 1390.
    const Case cases[] = {
        {"privacy",
         1080,
         2340,
         [](H5Mgr* m) { m->OpenYinsi(); },
         {0, 225, 1080, 2115},
         "/blkr/yinsi.html"},
        {"user agreement",
         1080,
         1920,
         [](H5Mgr* m) { m->OpenYonghu(); },
         {0, 225, 1080, 1695},
         "/blkr/yonghu.html"},
        {"settlement",
         1080,
         1920,
         [](H5Mgr* m) { m->OpenJiesuan(); },
         {0, 225, 1080, 1695},
         "/blkr/jiesuan.html"},
        {"partner",
         1080,
         1920,
         [](H5Mgr* m) { m->OpenYunzhanghu(); },
         {0, 225, 1080, 1695},
         "/blkr/yunzhanghu.html"},
        {"service",
         1080,
         1920,
         [](H5Mgr* m) { m->OpenKefu(); },
         {0, 225, 1080, 1695},
         "/blkr/kefu.html"},
        {"cancel account",
         1080,
         1920,
         [](H5Mgr* m) { m->OpenZhuxiao(); },
         {0, 225, 1080, 1695},
         "/blkr/zhuxiao.html"},
        // w = 900, h = 900 / 966 * 1541 = 1435.71 truncated, y = (2340 - 1435) / 2 + 175.
        {"play-time rank, tall phone",
         1080,
         2340,
         [](H5Mgr* m) { m->OpenRankTime(); },
         {90, 627, 900, 1435},
         "/blkr/ranktime.html" + query},
        {"play-time rank",
         1080,
         1920,
         [](H5Mgr* m) { m->OpenRankTime(); },
         {90, 417, 900, 1435},
         "/blkr/ranktime.html" + query},
        // x = (W - 850) * 0.5 truncated.
        {"withdrawal record",
         1081,
         1920,
         [](H5Mgr* m) { m->OpenTixian(100); },
         {115, 370, 850, 1080},
         "/blkr/record.html?open_uid=u-1&app_key=12345678"},
        {"rank",
         1080,
         1920,
         [](H5Mgr* m) { m->OnRankWindowOpened(nullptr, {}); },
         {67, 330, 946, 1390},
         "/blkr/rank.html" + query},
    };
    for (const Case& c : cases) {
        // Set for each case, since the expected rectangle depends on it.
        Screen(c.w, c.h);
        c.open(mgr);
        Engine::WebView* view = View();
        // Fatal, because the lines below dereference the view; the other checks only report and
        // let the remaining cases run.
        ASSERT_NE(view, nullptr) << c.name;
        EXPECT_EQ(view->GetFrame(), c.frame) << c.name;
        EXPECT_EQ(view->Url(), kOrigin + c.address) << c.name;
        EXPECT_TRUE(view->IsShown()) << c.name;
        // No step has run since the open, so full opacity here shows that the view did not fade
        // in.
        EXPECT_EQ(view->Alpha(), 1.0f) << c.name << ": shown at once";
        EXPECT_TRUE(view->BackButtonEnabled()) << c.name;
        EXPECT_EQ(view->SpinnerText(), "加载中...") << c.name;
        EXPECT_FALSE(view->BouncesEnabled() || view->ZoomEnabled() ||
                     view->HorizontalScrollBarEnabled() || view->VerticalScrollBarEnabled())
            << c.name;
        EXPECT_FALSE(view->ContentInsetAdjustment()) << c.name;
        EXPECT_EQ(view->BackgroundColor().a, 0.0f) << c.name;
    }
    mgr->OpenRank();
    EXPECT_EQ(View()->Url(), kOrigin + std::string("/blkr/rank.html") + query)
        << "the rank opener does nothing";
}

TEST_F(H5MgrTest, TheAgreementPagesOpenInTheirTitledWindow) {
    mgr->OpenYonghu();
    Run(0.5f);
    EXPECT_EQ(AgreementTitle(), "用户协议");
    // The first window is closed so that the second title is read from a window opened for the
    // second page.
    Agreement()->GetButton("Btn_close")->onClick();
    Run(0.5f);
    mgr->OpenYunzhanghu();
    Run(0.5f);
    EXPECT_EQ(AgreementTitle(), "经济合作伙伴协议");
}

TEST_F(H5MgrTest, QueryValuesAreEncodedSoTheyCannotRewriteTheAddress) {
    // Characters that would change the address if inserted raw: '&' would start another parameter,
    // '#' would begin the fragment, and "%67" would be read as an escape.
    values = {"a&b=c#d e/?", "1234%678", -3};
    mgr->OpenRankTime();
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(View()->Url(), std::string(kOrigin) +
                                 "/blkr/ranktime.html?open_uid=a%26b%3Dc%23d%20e%2F%3F"
                                 "&app_key=1234%25678&env=prod&ver=-3&language=cn");
    // Empty values keep their keys, so the shape of the query does not depend on what is known
    // about the player.
    values = {"", "", 0};
    mgr->OpenTixian(0);
    EXPECT_EQ(View()->Url(), std::string(kOrigin) + "/blkr/record.html?open_uid=&app_key=");
    // "{3}" lies outside the accepted digits, and the last '{' has nothing after it, which
    // exercises the length check at the end of the pattern.
    EXPECT_EQ(H5Mgr::FillQuery("{0}{1}{2}{3}{", {"x", "y", 5}), "xy5{3}{")
        << "only the three placeholders are filled";
}

TEST_F(H5MgrTest, ASecondPageDestroysTheFirstViewWithItsCache) {
    mgr->OpenYonghu();
    // A Ref turns null once its object is destroyed, which is how the test watches the first view
    // go.
    Engine::Ref<Engine::WebView> first = View();
    // Gives the stub page time to load; until then there would be no cache entry for the second
    // open to clear.
    Run(0.1f);
    ASSERT_EQ(first->State(), Engine::WebView::PageState::Loaded);
    EXPECT_EQ(Engine::WebView::CachedPageCount(), 1u);

    mgr->OpenYinsi();
    Engine::Ref<Engine::WebView> second = View();
    // Compared before any step, while the first view still exists, so the two pointers cannot be
    // equal by reuse of memory.
    EXPECT_NE(second.Get(), first.Get());
    EXPECT_EQ(Engine::WebView::CachedPageCount(), 0u) << "the first view's cache was cleared";
    Run(0.1f);
    // Destruction completes in a later step, unlike the cache, which was already empty right after
    // the open.
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_NE(second.Get(), nullptr);
    mgr->OpenYonghu();
    Run(0.1f);
    // With a surviving cache entry the loader would have been asked for this address once, not
    // twice.
    EXPECT_EQ(std::count(reads.begin(), reads.end(), kOrigin + std::string("/blkr/yonghu.html")), 2)
        << "read again: nothing was left of the cache";
}

TEST_F(H5MgrTest, ClosingTheWindowHidesTheViewAndKeepsItUntilTheNextPage) {
    mgr->OpenYinsi();
    Run(0.5f);
    Engine::Ref<Engine::WebView> view = View();
    ASSERT_NE(Agreement(), nullptr);
    Agreement()->GetButton("Btn_close")->onClick();
    Run(0.5f);
    EXPECT_EQ(Agreement(), nullptr);
    ASSERT_NE(view.Get(), nullptr) << "hidden, not destroyed";
    EXPECT_FALSE(view->IsShown());
    EXPECT_EQ(view->Alpha(), 0.0f) << "at once";
    // The manager still returns a hidden view, which is what lets TempShow bring it back.
    EXPECT_EQ(View(), view.Get());

    // The network dialog's and the web window's slots reach the same view.
    mgr->TempShow();
    Run(0.2f);
    // 0.2 s of a 0.4 s fade is one half; the tolerance allows for the size of the steps.
    EXPECT_NEAR(view->Alpha(), 0.5f, 0.05f) << "a 0.4 s fade";
    Run(0.3f);
    // Goes through the slot and not the manager's method, so the wiring is covered as well.
    SystemWindowHooks::Call(SystemWindowHooks::TempHide);
    Run(0.2f);
    // Still visible halfway, which tells a fade from an immediate hide. The next 0.3 s bring the
    // total to 0.5 s, past the end of the fade.
    EXPECT_GT(view->Alpha(), 0.0f);
    Run(0.3f);
    EXPECT_EQ(view->Alpha(), 0.0f);
    EXPECT_NE(view.Get(), nullptr);

    mgr->OpenYonghu();
    Run(0.1f);
    // Opening another page is what finally destroys the hidden view.
    EXPECT_EQ(view.Get(), nullptr);
}

TEST_F(H5MgrTest, TheBackKeyGoesBackThenDestroysTheViewAndLeavesTheWindow) {
    // The settled opener is needed: a press during the window's opening hold would reach neither
    // the view nor the window.
    OpenSettled(&H5Mgr::OpenYinsi);
    Engine::Ref<Engine::WebView> view = View();
    // Adds a second history entry, so the first press has a page to return to.
    view->Navigate(kOrigin + std::string("/blkr/kefu.html"));
    Back();
    EXPECT_EQ(view->Url(), kOrigin + std::string("/blkr/yinsi.html"));
    EXPECT_NE(Agreement(), nullptr);
    // No history is left, so this press closes the view; its close callback has the manager drop
    // its reference too.
    Back();
    EXPECT_EQ(view.Get(), nullptr) << "at the start of its history it closes";
    EXPECT_EQ(View(), nullptr);
    EXPECT_NE(Agreement(), nullptr) << "the title window stays";
    // With the view gone, nothing stands between the key and the window.
    Back();
    Run(0.5f);
    EXPECT_EQ(Agreement(), nullptr) << "the next press is the window's";
}

TEST_F(H5MgrTest, TheWindowManagersBackKeySwitchIsTheViewsToo) {
    mgr->OpenYinsi();
    Engine::Ref<Engine::WebView> view = View();
    // Stops as soon as the window exists and deliberately does not settle, because the next checks
    // must fall inside the 0.3 s hold.
    ASSERT_TRUE(StepUntil([] { return Agreement() != nullptr; }, 60, 0.1f));
    // A window that just opened holds the back key for 0.3 s: the view leaves it too.
    EXPECT_FALSE(Engine::WebView::BackKeyEnabled());
    Back();
    EXPECT_NE(view.Get(), nullptr);
    EXPECT_NE(Agreement(), nullptr);
    // Together with the 0.1 s of the press this makes 0.5 s, so the hold has ended.
    Run(0.4f);
    EXPECT_TRUE(Engine::WebView::BackKeyEnabled());

    // Switches the key off by hand, without a newly opened window, to show that the view follows
    // the manager's switch and not just the hold.
    UIManager::Instance()->SetIsEscapeWork(false);
    EXPECT_FALSE(Engine::WebView::BackKeyEnabled());
    Back();
    EXPECT_NE(view.Get(), nullptr);
    EXPECT_NE(Agreement(), nullptr);
    UIManager::Instance()->SetIsEscapeWork(true);
    // One press closes one layer: the view takes it and the window stays.
    Back();
    EXPECT_EQ(view.Get(), nullptr);
    EXPECT_NE(Agreement(), nullptr);
}

TEST_F(H5MgrTest, AddressesOutsideTheWebOriginAreRefusedAndTheShownPageStays) {
    mgr->OpenYinsi();
    Engine::Ref<Engine::WebView> view = View();
    // The entries fail at different checks: '@' at the permitted host characters, the other port
    // at the comparison of authorities, and the missing separator because the path letters become
    // part of the host.
    const char* refused[] = {
        "http://www.blokora.example/blkr/yinsi.html",       // another scheme
        "https://evil.example/blkr/yinsi.html",             // another host
        "https://www.blokora.example.evil.example/blkr/x",  // a longer host
        "https://www.blokora.example@evil.example/blkr/x",  // a user part
        "https://www.blokora.example:8443/blkr/x",          // another port
        "https://www.blokora.exampleblkr/x",                // no separator
        "javascript:alert(1)",
        "file:///etc/passwd",
        "https://www.blokora.example/blkr/a b",  // a blank
        "",
    };
    for (const char* url : refused) {
        mgr->OpenUrlInternal(url, 0, 0, 100, 100);
        // Comparing pointers, not addresses, shows that the view was not even rebuilt.
        EXPECT_EQ(View(), view.Get()) << url;
    }
    // Lets a pending destroy complete; had a refused call queued one, the reference would now be
    // null.
    Run(0.1f);
    EXPECT_NE(view.Get(), nullptr);
    EXPECT_EQ(view->Url(), kOrigin + std::string("/blkr/yinsi.html"));

    mgr->OpenUrlInternal("HTTPS://WWW.Blokora.example/blkr/x?y=1", 0, 0, 100, 100);
    EXPECT_NE(View(), view.Get()) << "scheme and host compare without case";
}

// Needs no fixture: the functions under test are static and open no page.
TEST(H5MgrOrigin, OnlyHttpsOrThisMachinesHttpIsAnOrigin) {
    struct Case {
        const char* origin;
        bool accepted;
    };
    const Case cases[] = {
        {"https://www.blokora.example", true},
        {"https://www.blokora.example/", true},
        {"https://web.test:8443", true},
        {"http://127.0.0.1:8765", true},
        {"http://127.0.0.1", true},
        {"http://www.blokora.example", false},
        {"http://localhost:8765", false},
        {"http://127.0.0.2:80", false},
        {"http://127.0.0.1.evil.example", false},
        {"ftp://www.blokora.example", false},
        {"https://www.blokora.example/blkr", false},
        {"https://user@www.blokora.example", false},
        {"https://", false},
        {"https://:443", false},
        {"https://host:99999x", false},
        {"www.blokora.example", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(H5Mgr::IsAcceptableOrigin(c.origin), c.accepted) << c.origin;
    // The slash given here is trimmed, as the last check of this test shows.
    ASSERT_TRUE(H5Mgr::SetWebOrigin("https://a.example/"));
    EXPECT_FALSE(H5Mgr::SetWebOrigin("http://a.example"));
    EXPECT_EQ(H5Mgr::WebOrigin(), "https://a.example") << "a refused origin keeps the old one";
}

TEST(H5MgrOrigin, TheShippedSettingsAskForHttps) {
    // Reads the asset file itself, so neither the environment variable nor an origin set by
    // another test can influence the result.
    std::ifstream in(BLOKORA_CONTENT_DIR "/Assets/Resources/Config/ShellLinks.asset");
    ASSERT_TRUE(in);
    const auto settings = nlohmann::json::parse(in);
    // A missing field or one that is not a string throws, which fails the test.
    const std::string origin = settings.at("webOrigin");
    EXPECT_TRUE(H5Mgr::IsAcceptableOrigin(origin));
    // rfind from position 0 is a starts-with test. It is needed besides the acceptance check,
    // which would also pass http on 127.0.0.1.
    EXPECT_EQ(origin.rfind("https://", 0), 0u);
}

TEST_F(H5MgrTest, LinksOpenInTheSystemBrowserAndScriptsReachThePage) {
    std::vector<std::string> opened;
    // Takes the place of the real launcher, so nothing leaves the test; returning true reports the
    // launch as done.
    Engine::SystemBrowser::SetLauncherForTest([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    mgr->OpenUrlExternal("https://games.example/download");
    mgr->OpenUrlExternal("intent://x");
    // The second address never reaches the launcher: the browser wrapper filters by address first.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://games.example/download"}));

    mgr->ChouJiangRunScripts("cb(1);");  // no view: nothing
    mgr->OpenYinsi();
    mgr->ChouJiangRunScripts("cb(1);");
    // One entry after two calls: the script sent while no view existed was dropped, not kept for
    // the next page.
    EXPECT_EQ(View()->EvaluatedScripts(), (std::vector<std::string>{"cb(1);"}));
}

// The devserver's pages, read over HTTP and drawn as the player sees them.
class H5MgrPagesTest : public H5MgrTest {
protected:
    void SetUp() override {
        H5MgrTest::SetUp();
        // Takes out the stub installed by the base class, so that pages are really fetched over
        // HTTP.
        Engine::WebView::SetPageLoaderForTest(nullptr);
        // The process id keeps test processes running side by side out of each other's data.
        dir = fs::temp_directory_path() / ("h5-pages-" + std::to_string(::getpid()));
        server = std::make_unique<Blokora::DevServer::Server>(
            Blokora::DevServer::Options{(dir / "data").string(), "00000000", "secret", "", ""});
        // Port 0 asks for any free port, so the origin can only be set after the start, once the
        // real number is known.
        const int port = server->Start(0);
        ASSERT_GT(port, 0);
        ASSERT_TRUE(H5Mgr::SetWebOrigin("http://127.0.0.1:" + std::to_string(port)));
        fs::create_directories(kShots);
    }
    void TearDown() override {
        // TearDown also runs when SetUp ended early, so the server may not exist.
        if (server) server->Stop();
        Engine::RenderSystem::Stop();
        H5MgrTest::TearDown();
        // Last, after the server that keeps its data there has stopped.
        fs::remove_all(dir);
    }
    // Frames that wait for the transfer, until the page has come.
    bool WaitForPage() {
        // Stepping alone does not move a real transfer along, so each round first waits for
        // network activity and then runs one frame. 300 rounds of 1/30 s are 10 s of game time
        // before giving up.
        for (int i = 0; i < 300; ++i) {
            Engine::WebView* view = View();
            // Any state but Loading ends the wait, a failure included, so callers still have to
            // check how the page ended.
            if (view && view->State() != Engine::WebView::PageState::Loading) return true;
            Engine::WebRequest::WaitForActivity(20);
            Engine::Player::Step(1.0f / 30);
        }
        return false;
    }
    void Shoot(const std::string& name) {
        // The capture takes what was last drawn, so a frame is rendered first.
        Engine::RenderSystem::RenderFrame();
        EXPECT_TRUE(Engine::ScreenCapture::CaptureScreenshot(kShots + name));
    }

    fs::path dir;
    std::unique_ptr<Blokora::DevServer::Server> server;
    const std::string kShots = BLOKORA_BINARY_DIR "/screenshots/";
};

TEST_F(H5MgrPagesTest, TheAgreementAndTheRankPagesShowTheirText) {
    Screen(1080, 2340);
    // Drawing is needed for the screenshots; TearDown stops it again, also after a failed check.
    ASSERT_TRUE(Engine::RenderSystem::Start(true));
    mgr->OpenYinsi();
    Run(0.5f);
    ASSERT_TRUE(WaitForPage());
    EXPECT_EQ(View()->State(), Engine::WebView::PageState::Loaded);
    // The title comes from the page that was served, not from the window around it.
    EXPECT_EQ(View()->Page().title, "隐私政策");
    ASSERT_FALSE(View()->Page().paragraphs.empty());
    Shoot("web_privacy.png");

    Agreement()->GetButton("Btn_close")->onClick();
    Run(0.5f);
    mgr->OpenRankTime();
    Run(0.5f);
    ASSERT_TRUE(WaitForPage());
    EXPECT_EQ(View()->Page().title, "时长排行");
    Shoot("web_ranktime.png");

    // A page the server does not have.
    mgr->OpenUrlInternal(H5Mgr::WebOrigin() + "/missing/page.html", 90, 627, 900, 1435);
    // True here only means that loading has ended; the next line checks that it ended in failure.
    ASSERT_TRUE(WaitForPage());
    EXPECT_EQ(View()->State(), Engine::WebView::PageState::Failed);
    Shoot("web_failed.png");
}

}  // namespace
}  // namespace Pellimorne::App::Testing
