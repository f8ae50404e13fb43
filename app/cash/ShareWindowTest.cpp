// The invitation poster as a player meets it over the running game: what it shows, the region it
// captures, the file a share leaves and the hook that reports it, and how it closes.
#include "app/cash/ShareWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/cash/QRDecodeTestSupport.h"
#include "app/cash/ShareNativeMgr.h"
#include "app/cash/ShareTestSupport.h"
#include "engine/Asset.h"
#include "engine/Files.h"
#include "engine/assets/ImageDecoder.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/views/UIView.h"

namespace Pellimorne::App::Testing {
namespace {

namespace fs = std::filesystem;
using Framework::UI::UIManager;
namespace R = AppComponent::NetRecords;

// Sends each poster through CaptureSize and then RegionStart, as a tap does. In the second case
// (540.8 - 140) * 2 = 801.6 is cut to 801, its integer half is 400, and 540.8 - 400 = 140.8 starts
// the region at 140. In the third, (960.5 - 300) * 2 = 1321 has the half 660, and 300.5 is cut to
// 300.
TEST(ShareRegionTest, TheRegionIsTwiceThePostersHalfTruncatedAndCentredByIntegerHalves) {
    struct Case {
        const char* name;
        Engine::Vector3 centre, corner;
        int32_t width, height, x, y;
    };
    const Case cases[] = {
        {"phone poster", {540, 1200, 0}, {140, 400, 0}, 800, 1600, 140, 400},
        {"801.6 wide", {540.8f, 1200, 0}, {140, 400, 0}, 801, 1600, 140, 400},
        {"odd height", {540, 960.5f, 0}, {340, 300, 0}, 400, 1321, 340, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t w = 0, h = 0, x = -1, y = -1;
        ShareWindow::CaptureSize(c.centre, c.corner, &w, &h);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        ASSERT_TRUE(ShareNativeMgr::RegionStart(ScreenshotType::Center, c.centre.x, c.centre.y, w,
                                                h, &x, &y));
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
    int32_t x = 0, y = 0;
    // LeftDown takes the point itself, cut to whole pixels, so 140.9 gives 140 and the size plays
    // no part.
    ASSERT_TRUE(ShareNativeMgr::RegionStart(ScreenshotType::LeftDown, 140.9f, 400, 10, 10, &x, &y));
    EXPECT_EQ(x, 140);
    EXPECT_EQ(y, 400);
    // The enum has the fixed underlying type int32_t, so casting 7 is well defined although no
    // enumerator has that value.
    EXPECT_FALSE(ShareNativeMgr::RegionStart(static_cast<ScreenshotType>(7), 1, 1, 1, 1, &x, &y));
}

TEST(ShareGreetingTest, TheNickNameFollowsTheFullWidthCommaGreeting) {
    EXPECT_EQ(ShareWindow::Greeting("小明"), "Hi，我是小明");
    EXPECT_EQ(ShareWindow::Greeting(""), "Hi，我是");
}

// Ends in characters outside ASCII, so a decoded match also shows that their UTF-8 bytes survive
// the QR code.
const std::string kLink = "https://blkr.example/invite?code=K7Q2&from=海报";

// Starts each test with the window already pooled and nothing at the share path. The player's
// records have to be set before the window opens, which OpenAs takes care of, because OnOpen reads
// them once per opening.
class ShareWindowTest : public ShareGameTest {
protected:
    void SetUp() override {
        ShareGameTest::SetUp();
        // Opened and closed once, so that later openings run at once from the pool: the player's
        // records a test sets cannot be replaced by a refresh before the window reads them.
        ASSERT_NE(Open(), nullptr);
        UIManager::CloseUIWindow<ShareWindow>(false);
        ASSERT_TRUE(StepUntil([] { return UIManager::GetHideUI("ShareWindow") != nullptr; }));
        // A file from an earlier run would pass for this test's share. The recursive removal also
        // copes with the folder that the failed-write test puts at this path.
        fs::remove_all(ShareNativeMgr::SharePath());
    }
    // The records the poster shows, set just before it opens.
    void SetPlayer(const std::string& link, const std::string& nick, const std::string& code) {
        NetData* net = NetData::Instance();
        // The user info is created only when there is none, so its other fields stay as they are,
        // while the dividend record below is replaced whole on every call.
        if (net->MsgReceive_UserInfo == nullptr) {
            net->MsgReceive_UserInfo = std::make_shared<R::UserInfoRoot>();
            net->MsgReceive_UserInfo->data = std::make_shared<R::UserInfoData>();
        }
        net->MsgReceive_UserInfo->data->invite_link = link;
        net->MsgRecieve_UserFriendDividend = std::make_shared<R::Task_UserFriendDividendRoot>();
        net->MsgRecieve_UserFriendDividend->data =
            std::make_shared<R::Task_UserFriendDividendData>();
        net->MsgRecieve_UserFriendDividend->data->invite_code = code;
        // This record is not created here: it has to exist already, which is why SetUp waits for
        // the login first.
        net->MsgReceive_LoginVisitor->data->nick_name = nick;
    }
    ShareWindow* OpenAs(const std::string& link) {
        SetPlayer(link, "小明", "K7Q2");
        return Open();
    }
    // Steps frames until the window exists and its panel is visible. Running out of frames marks
    // the test as failed but still returns, possibly with null, so callers assert on the result
    // before using it.
    ShareWindow* Open() {
        UIManager::OpenUIWindow<ShareWindow>();
        ShareWindow* w = nullptr;
        EXPECT_TRUE(StepUntil([&] {
            w = UIManager::GetUI<ShareWindow>();
            Engine::UIView* panel = w ? w->GetUIView("Go_SharePanel") : nullptr;
            return panel != nullptr && panel->IsVisible();
        }));
        return w;
    }
    // A missing text gives a marker string, so the comparison fails with a readable message
    // instead of a null access.
    static std::string TextOf(ShareWindow* w, const char* name) {
        Engine::Text* t = w->GetText(name);
        return t ? t->GetText() : "<none>";
    }
    // Gives null when the file cannot be read. The decoder's error text is dropped, so callers
    // judge by the texture alone.
    static std::shared_ptr<Engine::Texture2D> ReadShared() {
        std::optional<std::string> bytes = Engine::Files::ReadAll(ShareNativeMgr::SharePath());
        if (!bytes) return nullptr;
        std::string error;
        return Engine::ImageDecoder::Decode(*bytes, &error);
    }
    // Shares and waits for the frame's end and the write.
    void Share(ShareWindow* w) {
        w->GetButton("Btn_Share")->onClick();
        Play(0.25f);
    }
};

TEST_F(ShareWindowTest, ThePosterShowsTheGreetingTheInviteCodeAndTheLinksCode) {
    ShareWindow* w = OpenAs(kLink);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(TextOf(w, "Txt_Name"), "Hi，我是小明");
    EXPECT_EQ(TextOf(w, "Txt_InviteCode"), "K7Q2");
    const auto& qr = w->GetImage("Img_QRCode")->GetSprite();
    ASSERT_NE(qr, nullptr);
    EXPECT_EQ(qr->texture->Width(), ShareWindow::kQrSize);
    EXPECT_EQ(DecodeQr(*qr->texture), std::vector<std::string>{kLink});
    Play(0.5f);
    Engine::RenderSystem::RenderFrame();
    fs::create_directories(kShots);
    EXPECT_TRUE(Engine::ScreenCapture::CaptureScreenshot(kShots + "share_poster.png"));
}

TEST_F(ShareWindowTest, WithoutALinkThePosterShowsTheFallbackPicture) {
    ShareWindow* w = OpenAs("");
    ASSERT_NE(w, nullptr);
    const auto& shown = w->GetImage("Img_QRCode")->GetSprite();
    const auto& fallback = w->GetImage("Img_Tempqrcode")->GetSprite();
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(fallback, nullptr);
    // The two sprites are compared by size and pixels, not by pointer. That no code can be read
    // from the picture also rules out one generated from the missing link.
    EXPECT_EQ(shown->texture->Width(), fallback->texture->Width());
    EXPECT_EQ(shown->texture->Pixels(), fallback->texture->Pixels());
    EXPECT_TRUE(DecodeQr(*shown->texture).empty());
    // The window is pooled: a later opening with a link makes the code again.
    UIManager::CloseUIWindow(w, false, nullptr, {});
    Play(0.5f);
    ASSERT_TRUE(StepUntil([] { return UIManager::GetHideUI("ShareWindow") != nullptr; }));
    w = OpenAs(kLink);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(DecodeQr(*w->GetImage("Img_QRCode")->GetSprite()->texture),
              std::vector<std::string>{kLink});
}

TEST_F(ShareWindowTest, EachShareWritesThePosterRegionAgainAndReportsIt) {
    ShareWindow* w = OpenAs(kLink);
    ASSERT_NE(w, nullptr);
    Share(w);
    std::shared_ptr<Engine::Texture2D> poster = ReadShared();
    ASSERT_NE(poster, nullptr);
    // This size follows from the poster's layout on the 1080 by 1920 screen set by ShareGameTest,
    // so moving the panel or its lower-left marker changes both numbers.
    EXPECT_EQ(poster->Width(), 820);
    EXPECT_EQ(poster->Height(), 1340);
    EXPECT_EQ(DecodeQr(*poster), std::vector<std::string>{kLink}) << "the poster's code scans";
    fs::create_directories(kShots);
    fs::copy_file(ShareNativeMgr::SharePath(), kShots + "share_poster_captured.png",
                  fs::copy_options::overwrite_existing);
    EXPECT_EQ(w->ShareReports(), 1);

    // Text that is no picture takes the file's place, so the 820 wide texture read below can only
    // come from a new write.
    std::ofstream(ShareNativeMgr::SharePath(), std::ios::trunc) << "stale";
    Share(w);
    poster = ReadShared();
    ASSERT_NE(poster, nullptr) << "the second share replaced the file";
    EXPECT_EQ(poster->Width(), 820);
    EXPECT_EQ(w->ShareReports(), 2);
}

TEST_F(ShareWindowTest, AFailedWriteIsNotReportedAndSaveStoresNothing) {
    ShareWindow* w = OpenAs(kLink);
    ASSERT_NE(w, nullptr);
    w->GetButton("Btn_Save")->onClick();
    Play(0.25f);
    // Checked after some frames have run, so that a file written late would still be noticed.
    EXPECT_FALSE(fs::exists(ShareNativeMgr::SharePath()));
    EXPECT_EQ(w->ShareReports(), 0);

    // A folder where the file should go: the write cannot replace it.
    fs::create_directories(fs::path(ShareNativeMgr::SharePath()) / "taken");
    Share(w);
    EXPECT_EQ(w->ShareReports(), 0);
    EXPECT_TRUE(fs::is_directory(ShareNativeMgr::SharePath()));
    // The folder holds an entry, and plain fs::remove refuses a directory that is not empty.
    fs::remove_all(ShareNativeMgr::SharePath());
}

// Asks for a close twice, by tap and by back key, then reopens the window. The second request must
// be swallowed by m_closing, and nothing from the first opening may close the second.
TEST_F(ShareWindowTest, ItClosesOnceWhateverIsTappedWhileItCloses) {
    ShareWindow* w = OpenAs(kLink);
    ASSERT_NE(w, nullptr);
    Engine::Button* close = w->GetButton("Btn_close");
    close->onClick();
    EXPECT_FALSE(close->Interactable()) << "locked for a second";
    EXPECT_FALSE(w->GetUIView("Go_SharePanel")->IsVisible()) << "the poster goes at once";
    // The back key just before the close is due.
    StepUntil([] { return false; }, 7);
    // The condition of the step above is never true, so its seven frames run in full and the key
    // arrives while the first close is still waiting.
    Engine::Input::PressKey(Engine::KeyCode::Escape);
    EXPECT_TRUE(StepUntil([] { return UIManager::GetHideUI("ShareWindow") != nullptr; }, 60));
    // Opened again at once: no close left over from the first one may reach it.
    ASSERT_NE(OpenAs(kLink), nullptr);
    // Runs past both the 0.27 close delay and the button's one-second lock, so a leftover close
    // would have struck by now and the button has to be usable again.
    Play(1.5f);
    EXPECT_NE(UIManager::GetUI<ShareWindow>(), nullptr);
    EXPECT_TRUE(UIManager::GetUI<ShareWindow>()->GetButton("Btn_close")->Interactable());
}

TEST_F(ShareWindowTest, TheAvatarIsTheMainWindowsOne) {
    // The unusual 7 by 7 size is the mark by which the copied picture is recognised. It is set
    // before the window opens because OnOpen copies the head sprite at that moment only.
    auto face = std::make_shared<Engine::Texture2D>(7, 7);
    UIManager::GetUI("MainWindow")
        ->GetImage("Btn_Head")
        ->SetSprite(Engine::Sprite::Create(face, Engine::Rect{0, 0, 7, 7}));
    ShareWindow* w = OpenAs(kLink);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetImage("Img_Avatar")->GetSprite()->texture->Width(), 7);
}

}  // namespace
}  // namespace Pellimorne::App::Testing
