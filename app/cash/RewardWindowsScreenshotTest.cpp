// The reward windows as a player sees them over the running game, drawn by the off-screen
// renderer at the phone's size and written to build/screenshots/ for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/cash/GetMoneyEveryDayWindow.h"
#include "app/cash/GetMoneyLuckyCritWindow.h"
#include "app/cash/GetMoneyShareWindow.h"
#include "app/cash/GetMoneyStorageWindow.h"
#include "app/cash/InputInviteCodeWindow.h"
#include "app/cash/RewardWindowServices.h"
#include "app/net/NetData.h"
#include "app/shell/ShellTestSupport.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {
namespace {

namespace R = AppComponent::NetRecords;
using Framework::UI::UIManager;

// Boots the game with the renderer on, puts hand-built server answers into the response store,
// opens the reward windows one after another and saves each as a PNG. OpenWindow waits until a
// window exists, Shoot lets it settle and captures a frame, and Close removes it before the next
// one opens. An answer has to be in the store before its window opens. The checks cover only that
// the windows open and the captures succeed; how the pictures look is left to a person.
class RewardWindowsScreenshotTest : public Testing::GameTest {
protected:
    void SetUp() override {
        // Size and renderer come before the base set-up, so the game boots at 1080 x 1920 with
        // rendering already running.
        Engine::Screen::SetResolution(1080, 1920);
        ASSERT_TRUE(Engine::RenderSystem::Start(true));
        GameTest::SetUp();
        std::filesystem::create_directories(kDir);
        BootToPlay();
        ASSERT_TRUE(StepUntil([] { return UIManager::GetUI("MainWindow") != nullptr; }));
        // Reset after the boot, so that an answer stored while the game started can't show up in a
        // picture.
        NetData::ResetForTests();
        RewardWindowServices::Overrides::Reset();
    }
    void TearDown() override {
        RewardWindowServices::Overrides::Reset();
        Engine::RenderSystem::Stop();
        GameTest::TearDown();
    }
    void Shoot(const std::string& name) {
        // 2.5 s lets opening animations and late buttons finish; the savings box, for one, brings
        // its close button only after 2 s.
        Play(2.5f);
        Engine::RenderSystem::RenderFrame();
        EXPECT_TRUE(Engine::ScreenCapture::CaptureScreenshot(kDir + name));
    }
    template <class W>
    W* OpenWindow() {
        UIManager::OpenUIWindow<W>();
        W* w = nullptr;
        // The lambda leaves the window in w. If it has not appeared when the limit of 30 is
        // reached, w is still null and the caller's ASSERT_NE ends the test.
        StepUntil([&] { return (w = UIManager::GetUI<W>()) != nullptr; }, 30);
        return w;
    }
    template <class W>
    void Close(W* w) {
        UIManager::CloseUIWindow(w, false, nullptr, {});
        Play(0.5f);
    }
    const std::string kDir = BLOKORA_BINARY_DIR "/screenshots/";
};

TEST_F(RewardWindowsScreenshotTest, LuckyCritDailyPickSavingsFriendsAndInviteCode) {
    NetData* net = NetData::Instance();
    auto crit = std::make_shared<R::TaskLucky_critRoot>();
    crit->data = std::make_shared<R::TaskLucky_critData>();
    crit->data->degree = 64;
    // The list is optional in the record: emplace creates it empty, and without that the push_back
    // below would have no list to write to.
    crit->data->task_list.emplace();
    for (const char* reward : {"3000", "6000", "12000"}) {
        R::Task_listItem item;
        item.reward = reward;
        crit->data->task_list->push_back(item);
    }
    (*crit->data->task_list)[0].finish_times = 1;
    net->MsgReceive_TaskLucky_crit = crit;
    auto* lucky = OpenWindow<GetMoneyLuckyCritWindow>();
    ASSERT_NE(lucky, nullptr);
    Shoot("reward_lucky_crit.png");
    // Calls the handler directly, without asking whether the button shows or takes taps, so the
    // second picture is of the same window after the click.
    lucky->GetButton("Btn_wenhao")->onClick();
    Shoot("reward_lucky_crit_help.png");
    Close(lucky);

    auto pick = std::make_shared<R::Task_DailyPickRoot>();
    pick->data = std::make_shared<R::Task_DailyPickData>();
    pick->data->daily_conf.emplace();
    // The rows mix both display strategies with whole and fractional degrees, from 100 down to
    // 1.75, so one picture covers the different texts.
    const std::tuple<const char*, float, const char*> rows[] = {{"0.3元", 100, "percent"},
                                                                {"0.5元", 62.5f, "percent"},
                                                                {"1元", 31.25f, "percent"},
                                                                {"5元", 8, "number"},
                                                                {"20元", 1.75f, "percent"}};
    for (const auto& [price, degree, strategy] : rows) {
        R::Daily_confItem item;
        item.amount_desc = price;
        item.degree = degree;
        item.show_strategy = strategy;
        pick->data->daily_conf->push_back(item);
    }
    pick->data->extra_conf = std::make_shared<R::Extra_conf>();
    pick->data->extra_conf->degree = 0.88f;
    pick->data->ad_task = std::make_shared<R::Ad_task>();
    // Four of ten views are used, which leaves six for the remaining-views text.
    pick->data->ad_task->times_limit = 10;
    pick->data->ad_task->finish_times = 4;
    net->MsgRecieve_DailyPick = pick;
    auto* daily = OpenWindow<GetMoneyEveryDayWindow>();
    ASSERT_NE(daily, nullptr);
    Shoot("reward_daily_pick.png");
    daily->GetButton("Btn_wenhao")->onClick();
    Shoot("reward_daily_pick_help.png");
    daily->GetButton("Btn_Back")->onClick();
    Close(daily);

    auto box = std::make_shared<R::SavingBoxRoot>();
    box->data = std::make_shared<R::SavingBoxData>();
    // Server gold, ten to a coupon: 2880 reads as 288 in the window and 6400 as 640.
    box->data->today_can_receive_coin = 2880;
    box->data->today_saving_coin = 6400;
    net->MsgReceive_SavingBox = box;
    auto* savings = OpenWindow<GetMoneyStorageWindow>();
    ASSERT_NE(savings, nullptr);
    Shoot("reward_savings_box.png");
    Close(savings);

    auto dividend = std::make_shared<R::Task_UserFriendDividendRoot>();
    dividend->data = std::make_shared<R::Task_UserFriendDividendData>();
    dividend->data->friend_num = 6;
    dividend->data->invite_code = "K7Q2M9";
    dividend->data->withdraw_dividend = std::make_shared<R::Withdraw_dividend>();
    // The amounts are strings and agree with each other: a tenth of 128.5 is 12.85, and 12.85 less
    // the 10.00 already withdrawn leaves 2.85.
    dividend->data->withdraw_dividend->friend_withdraw_amount = "128.5";
    dividend->data->withdraw_dividend->total_money = "12.85";
    dividend->data->withdraw_dividend->has_withdraw_amount = "10.00";
    dividend->data->withdraw_dividend->balance = "2.85";
    net->MsgRecieve_UserFriendDividend = dividend;
    auto* friends = OpenWindow<GetMoneyShareWindow>();
    ASSERT_NE(friends, nullptr);
    Shoot("reward_friend_dividend.png");
    Close(friends);

    // This form gets no stored answer; its two pictures differ by the code set in the input field.
    // It is the last window, so it stays open until TearDown.
    auto* invite = OpenWindow<InputInviteCodeWindow>();
    ASSERT_NE(invite, nullptr);
    Shoot("reward_invite_code_empty.png");
    invite->GetInputField("Input_InviteCode")->SetText("K7Q2M9");
    Shoot("reward_invite_code.png");
}

}  // namespace
}  // namespace Pellimorne::App
