// The reward-pocket and withdrawal windows as a player sees them over the running game, drawn by
// the off-screen renderer at the phone's size and written to build/screenshots/ for a look.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>

#include "app/cash/CashMgr.h"
#include "app/cash/GetMoneyBindIDWindow.h"
#include "app/cash/GetMoneyBindWeChatWindow.h"
#include "app/cash/GetMoneySuccessWindow.h"
#include "app/cash/GetMoneyTakeItWindow.h"
#include "app/cash/GetMoneyWatchAdsWindow.h"
#include "app/net/NetData.h"
#include "app/shell/ShellTestSupport.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/InputField.h"
#include "framework/ui/MessageBox.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {
namespace {

using AppComponent::CashMgr;
using AppComponent::PocketMoneyType;
using Framework::UI::UIManager;
namespace R = AppComponent::NetRecords;

class CashWithdrawWindowsScreenshotTest : public Testing::GameTest {
protected:
    // The order matters: the server address and the resolution are set before the boot, the
    // renderer runs before the first scene loads, and the balances are filled in only once the
    // main window is up.
    void SetUp() override {
        // Points the client at the local machine, so no real server can answer and replace the
        // data that Fill stores.
        setenv("BLOKORA_GAME_SERVER", "http://127.0.0.1:1/lumafox", 1);
        Engine::Screen::SetResolution(1080, 1920);
        ASSERT_TRUE(Engine::RenderSystem::Start(true));
        GameTest::SetUp();
        std::filesystem::create_directories(kDir);
        BootToPlay();
        ASSERT_TRUE(StepUntil([] { return UIManager::GetUI("MainWindow") != nullptr; }));
        Play(1);
        // Puts away dialogs raised during the boot, which would otherwise cover the windows in the
        // pictures.
        Framework::UI::MessageBox::CloseAll();
        NetData::IsOpenFullModule = 1;
        Fill();
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the renderer stops before the game is torn down, and the
        // address is unset last.
        Engine::RenderSystem::Stop();
        GameTest::TearDown();
        unsetenv("BLOKORA_GAME_SERVER");
    }
    // A player with 4 200 coupons and 0.88 yuan, one product withdrawn.
    static void Fill() {
        NetData* net = NetData::Instance();
        auto user = std::make_shared<R::UserInfoRoot>();
        user->status = 1000;
        user->data = std::make_shared<R::UserInfoData>();
        user->data->coin_brief = std::make_shared<R::Coin_brief>();
        // The answer carries gold, not coupons, so the count is multiplied up. With a multiplier
        // of 10, 4200 coupons are stored as 42000 gold.
        user->data->coin_brief->gold_balance = 4200 * net->moneyMutile;
        user->data->coin_brief->money_balance = "0.88";
        net->MsgReceive_UserInfo = user;
        auto products = std::make_shared<R::WithdrawProductsRoot>();
        products->status = 1000;
        // The list is optional in the record, so it has to be created before rows can be pushed
        // through the arrow operator.
        products->data.emplace();
        const struct {
            int32_t id;
            const char* name;
            const char* price;
            int32_t withdrawn;
        } rows[] = {{1, "0.3元", "0.3", 1},
                    {2, "0.5元", "0.5", 0},
                    {3, "1元", "1", 0},
                    {4, "5元", "5", 0},
                    {5, "10元", "10", 0}};
        for (const auto& r : rows) {
            R::WithdrawProductsData d;
            d.id = r.id;
            d.name = r.name;
            d.actual_price = r.price;
            d.has_withdraw_times = r.withdrawn;
            products->data->push_back(d);
        }
        net->MsgReceive_WithdrawProducts = products;
        // Comes last, when both answers are already in the store.
        CashMgr::Instance()->GetProductList();
    }
    // Plays on for a moment so that opening animations can settle, then draws the frame that is
    // captured. A failed capture is an EXPECT, so the remaining pictures are still taken.
    void Shoot(const std::string& name) {
        Play(1);
        Engine::RenderSystem::RenderFrame();
        EXPECT_TRUE(Engine::ScreenCapture::CaptureScreenshot(kDir + name));
    }
    // Waits only until the manager knows the window, not until its opening animation ends. The
    // result is null if it never appears, so callers assert on it before shooting.
    template <class W>
    W* OpenWindow(std::vector<std::any> params) {
        UIManager::OpenUIWindow<W>(nullptr, std::move(params));
        W* w = nullptr;
        StepUntil([&] { return (w = UIManager::GetUI<W>()) != nullptr; }, 30);
        return w;
    }
    template <class W>
    void Close() {
        UIManager::CloseUIWindow<W>(false);
        // Gives the close time to finish before the next window opens.
        Play(0.5f);
    }
    // Shoot appends the file name directly, so the trailing slash is required.
    const std::string kDir = BLOKORA_BINARY_DIR "/screenshots/";
};

TEST_F(CashWithdrawWindowsScreenshotTest, RewardPocketAndWithdrawalWindows) {
    using Action = std::function<void()>;
    // The parameters are positional and untyped: amount, a flag, a callback and the pocket type.
    // The flag is true for the closed picture and false for the opened one below.
    auto* packet = OpenWindow<GetMoneyTakeItWindow>({std::any(int32_t(120)), std::any(true),
                                                     std::any(Action([] {})),
                                                     std::any(PocketMoneyType::LuckPocket)});
    ASSERT_NE(packet, nullptr);
    Shoot("cash_pocket_closed.png");
    Close<GetMoneyTakeItWindow>();
    packet = OpenWindow<GetMoneyTakeItWindow>(
        {std::any(int32_t(388)), std::any(false), std::any(), std::any(PocketMoneyType::WatchTv)});
    ASSERT_NE(packet, nullptr);
    Play(2);
    Shoot("cash_pocket_opened.png");
    Close<GetMoneyTakeItWindow>();

    ASSERT_NE(OpenWindow<GetMoneyWatchAdsWindow>({}), nullptr);
    Play(2);
    Shoot("cash_withdraw.png");
    Close<GetMoneyWatchAdsWindow>();
    ASSERT_NE(OpenWindow<GetMoneyBindWeChatWindow>({}), nullptr);
    Shoot("cash_bind_wechat.png");
    Close<GetMoneyBindWeChatWindow>();
    auto* bind = OpenWindow<GetMoneyBindIDWindow>({});
    ASSERT_NE(bind, nullptr);
    // Only the name is typed and the check button is never clicked, so the picture shows a
    // half-filled form and no binding is requested.
    bind->GetInputField("Input_Name")->SetText("张三");
    Shoot("cash_bind_id.png");
    Close<GetMoneyBindIDWindow>();
    // The explicit std::string matters: a bare literal would be stored in the any as a const
    // char*, which a cast to std::string does not match.
    ASSERT_NE(OpenWindow<GetMoneySuccessWindow>({std::any(std::string("0.5元"))}), nullptr);
    Play(1);
    Shoot("cash_success.png");
}

}  // namespace
}  // namespace Pellimorne::App
