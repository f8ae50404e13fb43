// The more-games list from the main window's button: fetched once per run from the devserver,
// one cell per game in answer order with the icons the server serves, the board's extra clicks
// paused while it is open, and the download pages opened only as web addresses.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/cash/PromotionAppsWindow.h"
#include "app/cash/PromotionAppsWindowScrollView.h"
#include "app/cash/PromotionMgr.h"
#include "app/cash/ShareTestSupport.h"
#include "app/play/GameMgr.h"
#include "engine/Asset.h"
#include "engine/native/SystemBrowser.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Pellimorne::App::Testing {
namespace {

using Framework::UI::UIManager;
using View::Promotion::PromotionAppsWindowCell;
using View::Promotion::PromotionAppsWindowItemData;

// Used both to count requests and to script refusals, so it has to match the route the list
// request takes; otherwise Requests() would not see it.
constexpr const char* kFamily = "auth/game/website/list";

// Gives each test a manager without a list and a browser launcher that records addresses in
// opened. The helpers look the window up anew on each call, so they can be polled while it opens
// and closes.
class PromotionTest : public ShareGameTest {
protected:
    void SetUp() override {
        ShareGameTest::SetUp();
        // The manager is a singleton: a list kept from an earlier test would answer the first tap
        // from memory and leave Requests() at 0.
        PromotionMgr::ResetInstance();
        Engine::SystemBrowser::SetLauncherForTest([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        // The launcher captures this fixture, so it must be taken out before the fixture is
        // destroyed.
        Engine::SystemBrowser::SetLauncherForTest(nullptr);
        ShareGameTest::TearDown();
    }
    static void TapMore() { UIManager::GetUI("MainWindow")->GetButton("Btn_more")->onClick(); }
    static PromotionAppsWindow* Window() { return UIManager::GetUI<PromotionAppsWindow>(); }
    // The cells showing items, in item order.
    static std::vector<PromotionAppsWindowCell*> Cells() {
        std::vector<PromotionAppsWindowCell*> cells;
        // An empty result instead of a failure lets Until poll this before the window exists.
        if (Window() == nullptr || Window()->ScrollView() == nullptr) return cells;
        for (Engine::GridCellBase* c : Window()->ScrollView()->VisibleCells())
            cells.push_back(dynamic_cast<PromotionAppsWindowCell*>(c));
        // Tests address cells by position, such as Cells()[1], so the order is fixed by item index
        // and not left to the order in which the grid returns its cells.
        std::sort(cells.begin(), cells.end(),
                  [](auto* a, auto* b) { return a->Index() < b->Index(); });
        return cells;
    }
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (PromotionAppsWindowCell* c : Cells()) names.push_back(c->_txtGameName->GetText());
        return names;
    }
    // The sprite's texture width tells which icon a cell shows; 0 means it has no sprite.
    static int IconWidth(PromotionAppsWindowCell* c) {
        const auto& s = c->_imgIcon->GetSprite();
        return s ? s->texture->Width() : 0;
    }
    void CloseWindow() {
        Window()->GetButton("Btn_close")->onClick();
        // Closing may take some frames, so the helper waits until the lookup finds no window. A
        // failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(Until([] { return Window() == nullptr; }));
    }
    int Requests() const { return server->RequestCount(kFamily); }

    std::vector<std::string> opened;
    const std::vector<std::string> kNames{"方块消消乐", "水果连连看", "泡泡龙大冒险"};
};

TEST_F(PromotionTest, TheFirstTapFetchesTheListAndALaterOneOpensItFromMemory) {
    TapMore();
    ASSERT_TRUE(Until([] { return Cells().size() == 3; }));
    EXPECT_EQ(Names(), kNames) << "answer order, whatever the sort and show flags say";
    EXPECT_EQ(Cells()[1]->_txtDescription->GetText(), "连连看新玩法，三分钟一局");
    EXPECT_EQ(Requests(), 1);
    CloseWindow();

    TapMore();
    ASSERT_TRUE(Until([] { return Cells().size() == 3; }));
    EXPECT_EQ(Names(), kNames);
    EXPECT_EQ(Requests(), 1) << "the held list is not asked for again";
}

TEST_F(PromotionTest, TheListIsBuiltBeforeTheSuccessStepOpensAnything) {
    // 99 marks a callback that has not run yet; the list has three games, so the real size cannot
    // be mistaken for it.
    size_t seen = 99;
    PromotionMgr::Instance()->TryGetPromotionAppsInfo(
        [&seen] { seen = PromotionMgr::Instance()->PromotionAppsInfo().size(); });
    ASSERT_TRUE(Until([&seen] { return seen != 99; }));
    EXPECT_EQ(seen, 3u) << "the window the step opens finds the new list";
    EXPECT_EQ(
        PromotionMgr::Instance()->PromotionAppsInfo()[2].iconAddress.find("http://127.0.0.1:"), 0u);
}

TEST_F(PromotionTest, AFailureOpensNothingDropsTheListAndTheNextTapAsksAgain) {
    Blokora::DevServer::Script refuse;
    refuse.status = 4003;
    // One refusal only: the first tap fails and the second gets the normal answer.
    refuse.times = 1;
    server->SetScript(kFamily, refuse);
    TapMore();
    // There is no window to wait for here. No active request is also true before the tap's request
    // starts, so the count must have reached 1 as well.
    Until([this] { return Requests() == 1 && Engine::WebRequest::ActiveCount() == 0; });
    // Leaves time for a window to open wrongly before its absence is checked.
    Play(1);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_FALSE(PromotionMgr::Instance()->HasPromotionAppsInfo());

    TapMore();
    ASSERT_TRUE(Until([] { return Cells().size() == 3; }));
    EXPECT_EQ(Requests(), 2);
    CloseWindow();

    // A failed answer later drops the held list: the next tap asks again.
    server->SetScript(kFamily, refuse);
    bool failed = false;
    // Sent directly, because the manager holds a list at this point and would answer from memory
    // without a request.
    AppComponent::HTTPNetMgr::Instance()->SendPromotionAppsListRequest(
        nullptr, [&failed] { failed = true; });
    ASSERT_TRUE(Until([&failed] { return failed; }));
    // The failure callback sets the flag, but the list is dropped by the result event, which may
    // be delivered after it.
    Play(0.5f);
    EXPECT_FALSE(PromotionMgr::Instance()->HasPromotionAppsInfo());
    TapMore();
    ASSERT_TRUE(Until([] { return Cells().size() == 3; }));
    // Refused tap, good tap, refused direct request, good tap: four in all.
    EXPECT_EQ(Requests(), 4);
}

TEST_F(PromotionTest, ExtraClicksPauseWhileTheListIsOpen) {
    GameMgr* game = GameMgr::Instance();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->CanClickExtra());
    TapMore();
    // Waiting for the window is enough, since the pause is set in OnOpen and does not depend on
    // the cells.
    ASSERT_TRUE(Until([] { return Window() != nullptr; }));
    EXPECT_FALSE(game->CanClickExtra());
    CloseWindow();
    EXPECT_TRUE(game->CanClickExtra());
}

TEST_F(PromotionTest, CellsShowTheServersIconsAndOpenOnlyWebPages) {
    TapMore();
    ASSERT_TRUE(Until([] { return Cells().size() == 3; }));
    // The wait for three cells above has to come first: all_of is true for an empty list, so this
    // one alone could pass with no cells at all.
    ASSERT_TRUE(Until([] {
        auto cells = Cells();
        return std::all_of(cells.begin(), cells.end(), [](auto* c) { return IconWidth(c) == 192; });
    }));
    Play(0.5f);
    Engine::RenderSystem::RenderFrame();
    std::filesystem::create_directories(kShots);
    EXPECT_TRUE(Engine::ScreenCapture::CaptureScreenshot(kShots + "promotion_window.png"));

    PromotionAppsWindowCell* first = Cells()[0];
    first->_btnDownload->onClick();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], PromotionMgr::Instance()->PromotionAppsInfo()[0].downloadAddress);
    // rfind with position 0 matches only at the start of the string, which makes it a prefix test;
    // the port after the colon is left open.
    EXPECT_EQ(opened[0].rfind("http://127.0.0.1:", 0), 0u);

    // A reused cell given a game without an icon shows the placeholder, not the last game's.
    // Its download page is no web address: the browser is not asked.
    PromotionAppsWindowItemData odd{{"怪游戏", "", "?", "javascript:alert(1)", ""}};
    // Calling UpdateContent on a filled cell does what reuse does, without scrolling the grid.
    first->UpdateContent(odd);
    EXPECT_NE(IconWidth(first), 192);
    first->_btnDownload->onClick();
    // Still the one address from the first click: the launcher was not called for the second.
    EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
}  // namespace Pellimorne::App::Testing
