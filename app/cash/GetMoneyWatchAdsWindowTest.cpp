// The withdrawal windows: the product cells' four looks, the order of the withdraw button's
// checks, the close rules and the board's taps, the bind windows (and the board after them), and
// the success window's amount.
#include "app/cash/GetMoneyWatchAdsWindow.h"

#include <gtest/gtest.h>

#include "app/cash/CashWindowTestSupport.h"
#include "app/cash/GetMoneyBindIDWindow.h"
#include "app/cash/GetMoneyBindWeChatWindow.h"
#include "app/cash/GetMoneySuccessWindow.h"
#include "app/cash/GetMoneyWatchAdsGrid.h"
#include "app/net/RefreshUseInfoDataEventArgs.h"
#include "engine/Player.h"
#include "engine/ui/InputField.h"

namespace Pellimorne::App::Testing {
namespace {

using Framework::UI::FloatMessage;
using Framework::UI::UIManager;

// Fixture with helpers that read the product cells as the player sees them and reach their
// buttons.
class GetMoneyWatchAdsWindowTest : public CashWindowTest {
protected:
    // What a cell shows: its label, which of the four looks, the progress text and fill.
    struct Shown {
        std::string price;
        std::string desc;
        std::string look;
        std::string progress;
        float fill;
        // The texts must match exactly, while the fill may differ by float rounding, as with
        // 1200/5000 against 0.24f.
        bool operator==(const Shown& o) const {
            return price == o.price && desc == o.desc && look == o.look && progress == o.progress &&
                   std::abs(fill - o.fill) < 1e-5f;
        }
    };
    // Lists the visible cells in grid order, so comparing the result with an expected list also
    // checks the order of the products.
    static std::vector<Shown> Cells(GetMoneyWatchAdsWindow* w) {
        std::vector<Shown> out;
        for (Engine::GridCellBase* base : w->Grid()->VisibleCells()) {
            Engine::Transform* t = base->GetTransform();
            // A child that is not there counts as not shown.
            auto active = [t](const char* name) {
                Engine::Transform* n = t->Find(name);
                return n != nullptr && n->GetGameObject()->ActiveSelf();
            };
            std::vector<std::string> looks;
            for (const char* name : {"_hasTaken", "_getMoney", "_watchAds", "_cantGetMoney"})
                if (active(name)) looks.push_back(name);
            auto text = [t](const char* path) {
                return t->Find(path)->GetGameObject()->GetComponent<Engine::Text>()->GetText();
            };
            // Exactly one look may be active. None or more than one gives "several", which no test
            // expects, so both cases fail the comparison.
            out.push_back({text("Img_Tag/_price"), text("_priceDesc"),
                           looks.size() == 1 ? looks[0] : "several", text("_processTxt"),
                           t->Find("_process")
                               ->GetGameObject()
                               ->GetComponent<Engine::Image>()
                               ->FillAmount()});
        }
        return out;
    }
    // Null when the grid has no cell for the index, or the cell has no such child or the child no
    // button.
    static Engine::Button* CellButton(GetMoneyWatchAdsWindow* w, int index, const char* name) {
        Engine::GridCellBase* cell = w->Grid()->CellFor(index);
        Engine::Transform* t = cell != nullptr ? cell->GetTransform()->Find(name) : nullptr;
        return t != nullptr ? t->GetGameObject()->GetComponent<Engine::Button>() : nullptr;
    }
    // Fires the refresh event and lets two updates pass, so that callers can read the redrawn
    // window right after it.
    static void Refresh() {
        CashWindowSupport::FireRefreshUseInfoData();
        Engine::Player::Step(0.01f);
        Engine::Player::Step(0.01f);
    }
};

// A separate copy of the text in the grid's source, so changing it there alone fails these tests.
const std::string kWatch = "看视频可领红包券";

// Draws the grid for several product lists and balances and compares every cell. Prices turn into
// coupons at 10000 to 1元, so 0.5 costs 5000.
TEST_F(GetMoneyWatchAdsWindowTest, OnlyTheFirstProductNotYetWithdrawnCanBeActedOn) {
    struct Case {
        const char* name;
        std::vector<Product> products;
        int32_t coupons;
        std::vector<Shown> shown;
    };
    // The withdrawn product is first in the server's list, so it must be moved to the end for the
    // 0.5 one to become the first, actionable cell.
    const std::vector<Product> abc = {
        {1, "0.3元", "0.3", 1}, {2, "0.5元", "0.5", 0}, {3, "1元", "1", 0}};
    // Balances of 6000 and 5000 both cover the cost and read 5000/5000; 1200 falls short and fills
    // 1200/5000 = 0.24. With everything withdrawn, 9000 coupons would pay for either product, yet
    // both stay Taken. A price that is no number costs 0 and is Locked, although any balance would
    // cover it.
    const Case cases[] = {
        {"enough coupons: withdrawn one goes last",
         abc,
         6000,
         {{"0.5元", "消耗5000红包券", "_getMoney", "5000/5000", 1},
          {"1元", "消耗10000红包券", "_cantGetMoney", kWatch, 0},
          {"0.3元", "消耗3000红包券", "_hasTaken", kWatch, 0}}},
        {"exactly the cost",
         abc,
         5000,
         {{"0.5元", "消耗5000红包券", "_getMoney", "5000/5000", 1},
          {"1元", "消耗10000红包券", "_cantGetMoney", kWatch, 0},
          {"0.3元", "消耗3000红包券", "_hasTaken", kWatch, 0}}},
        {"too few: watch a video",
         abc,
         1200,
         {{"0.5元", "消耗5000红包券", "_watchAds", "1200/5000", 0.24f},
          {"1元", "消耗10000红包券", "_cantGetMoney", kWatch, 0},
          {"0.3元", "消耗3000红包券", "_hasTaken", kWatch, 0}}},
        {"all withdrawn",
         {{1, "0.3元", "0.3", 1}, {2, "0.5元", "0.5", 2}},
         9000,
         {{"0.3元", "消耗3000红包券", "_hasTaken", kWatch, 0},
          {"0.5元", "消耗5000红包券", "_hasTaken", kWatch, 0}}},
        {"a price that is no number is never actionable",
         {{4, "?", "", 0}},
         9000,
         {{"?", "消耗0红包券", "_cantGetMoney", kWatch, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetProducts(c.products);
        SetBalance(c.coupons);
        auto* w = Open<GetMoneyWatchAdsWindow>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(Cells(w), c.shown);
        EXPECT_EQ(TextOf(w, "Txt_GoldNum"), std::to_string(c.coupons));
        EXPECT_EQ(TextOf(w, "Txt_Money"), "0.52");
        // Closed through the manager, since the window's own close button stays hidden for its
        // first 2 s.
        UIManager::CloseUIWindow(w, false, nullptr, {});
        Run(0.1f);
    }
}

// Taps the withdraw button with one requirement missing per row and expects just that row's
// outcome: a toast with a sound, one of the bind windows, or the order.
TEST_F(GetMoneyWatchAdsWindowTest,
       TheWithdrawButtonChecksCouponsThenWeChatThenTheIdBeforeOrdering) {
    struct Case {
        const char* name;
        int32_t couponsAtTap;
        bool wechat, idCard;
        const char* toast;
        bool sound, bindWeChat, bindId, order;
    };
    // In the first row both bindings are present, so only the balance can stop the order. The next
    // two rows have enough coupons and lack one binding each.
    const Case cases[] = {
        {"balance dropped after drawing", 4000, true, true, "金额不足", true, false, false, false},
        {"no WeChat", 6000, false, true, "", false, true, false, false},
        {"no ID card", 6000, true, false, "", false, false, true, false},
        {"all bound", 6000, true, true, "", false, false, false, true},
    };
    SetProducts({{2, "0.5元", "0.5", 0}, {3, "1元", "1", 0}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Draws the cell with enough coupons for the 5000 cost, which gives it the withdraw
        // button.
        SetBalance(6000);
        SetBound(c.wechat, c.idCard);
        auto* w = Open<GetMoneyWatchAdsWindow>();
        ASSERT_NE(w, nullptr);
        // Changes the store without a refresh, so the cell still offers the withdrawal. With 4000
        // coupons the check at the tap has to refuse it.
        SetBalance(c.couponsAtTap);
        FloatMessage::LastMsg.clear();
        CashWindowSupport::s_soundsPlayed.clear();
        sent.clear();
        Engine::Button* get = CellButton(w, 0, "_getMoney");
        ASSERT_NE(get, nullptr);
        get->onClick();
        // Waits for the bind window a row expects; for the other rows the condition holds at once.
        StepUntil(
            [&] {
                return (!c.bindWeChat || IsOpen<GetMoneyBindWeChatWindow>()) &&
                       (!c.bindId || IsOpen<GetMoneyBindIDWindow>());
            },
            90, 0.02f);
        // Gives an unwanted window or order time to show up before the checks that expect none.
        Run(0.2f);
        EXPECT_EQ(FloatMessage::LastMsg, c.toast);
        EXPECT_EQ(!CashWindowSupport::s_soundsPlayed.empty(), c.sound);
        EXPECT_EQ(IsOpen<GetMoneyBindWeChatWindow>(), c.bindWeChat);
        EXPECT_EQ(IsOpen<GetMoneyBindIDWindow>(), c.bindId);
        EXPECT_EQ(SentCount("WithdrawOrder"), c.order ? 1u : 0u);
        // Closes all three by name, whichever the row opened, so a leftover bind window cannot
        // satisfy the next row.
        for (const char* name :
             {"GetMoneyBindWeChatWindow", "GetMoneyBindIDWindow", "GetMoneyWatchAdsWindow"})
            UIManager::CloseUIWindow(name, false);
        Run(0.1f);
    }
}

// 100 coupons against a cost of 5000 give the cell its watch button. The checks at 4.8 s and 5.2 s
// enclose the 5 s lock.
TEST_F(GetMoneyWatchAdsWindowTest, TheWatchVideoButtonIsLockedForFiveSecondsOfGameTime) {
    SetProducts({{2, "0.5元", "0.5", 0}});
    SetBalance(100);
    auto* w = Open<GetMoneyWatchAdsWindow>();
    ASSERT_NE(w, nullptr);
    Engine::Button* watch = CellButton(w, 0, "_watchAds");
    ASSERT_NE(watch, nullptr);
    watch->onClick();
    EXPECT_FALSE(watch->Interactable());
    Run(4.8f);
    EXPECT_FALSE(watch->Interactable());
    Run(0.4f);
    EXPECT_TRUE(watch->Interactable());
}

// Changes the products and the balance while the window is open, and expects the refresh to redraw
// both the order and the looks.
TEST_F(GetMoneyWatchAdsWindowTest, ARefreshRedrawsTheGridFromTheStore) {
    SetProducts({{2, "0.5元", "0.5", 0}, {3, "1元", "1", 0}});
    SetBalance(1200);
    auto* w = Open<GetMoneyWatchAdsWindow>();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(Cells(w)[0].look, "_watchAds");
    // The server marks the first product withdrawn and the balance grows.
    SetProducts({{2, "0.5元", "0.5", 1}, {3, "1元", "1", 0}});
    // 12000 covers the 10000 of the 1元 product, which becomes first once the other is withdrawn
    // and so turns from locked to withdraw.
    SetBalance(12000);
    Refresh();
    const auto shown = Cells(w);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].price, "1元");
    EXPECT_EQ(shown[0].look, "_getMoney");
    EXPECT_EQ(shown[1].look, "_hasTaken");
    EXPECT_EQ(TextOf(w, "Txt_GoldNum"), "12000");
}

// Follows one window through an early back key, a valid one, and a refresh that arrives while the
// panel is hiding.
TEST_F(GetMoneyWatchAdsWindowTest, ItClosesOnlyOnceItsCloseButtonShowsAndGivesTheBoardBack) {
    SetProducts({{2, "0.5元", "0.5", 0}});
    SetBalance(100);
    auto* w = Open<GetMoneyWatchAdsWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(board);
    Run(1.8f);
    EXPECT_FALSE(Active(w, "Btn_Close"));
    Back();
    // 1.8 s and 0.4 s pass the 2 s mark, so the early key is shown to be dropped and not kept for
    // when the button appears.
    Run(0.4f);
    EXPECT_TRUE(IsOpen<GetMoneyWatchAdsWindow>()) << "the key is spent and nothing happens";
    ASSERT_TRUE(Active(w, "Btn_Close"));
    Back();
    EXPECT_FALSE(Active(w, "Btn_Close"));
    // The board is given back as soon as the close begins, while the window is still open.
    EXPECT_TRUE(board);
    // A refresh while the panel hides must not take the board's taps away again.
    Refresh();
    EXPECT_TRUE(board);
    Run(0.3f);
    EXPECT_FALSE(IsOpen<GetMoneyWatchAdsWindow>());
    EXPECT_TRUE(board);
}

// The window has three ways to close, and a tap on its bind button is not one of them: that only
// locks the button and leaves the window open.
TEST_F(GetMoneyWatchAdsWindowTest, TheBindWeChatWindowClosesAtTheNextRefreshAndBackKey) {
    struct Case {
        const char* name;
        std::function<void(GetMoneyBindWeChatWindow*)> close;
    };
    const Case cases[] = {
        {"user data refreshed", [](GetMoneyBindWeChatWindow*) { Refresh(); }},
        {"close button", [](GetMoneyBindWeChatWindow* w) { Click(w, "Btn_Close"); }},
        {"back key", [](GetMoneyBindWeChatWindow*) { Back(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* w = Open<GetMoneyBindWeChatWindow>();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(Active(w, "Btn_Close")) << "the template keeps it shown";
        Click(w, "Btn_BindWechat");
        EXPECT_FALSE(w->GetButton("Btn_BindWechat")->Interactable());
        Run(0.4f);  // the window manager takes no back key just after an open
        EXPECT_TRUE(IsOpen<GetMoneyBindWeChatWindow>()) << "binding is the server's";
        c.close(w);
        Run(0.4f);
        EXPECT_FALSE(IsOpen<GetMoneyBindWeChatWindow>());
    }
}

// The board's taps belong to the lowest cash window still open: closing a bind window gives them
// back only when no withdrawal window lies under it.
TEST_F(GetMoneyWatchAdsWindowTest, ABindWindowGivesTheBoardBackOnlyWhenNoCashWindowIsLeftBeneath) {
    SetProducts({{2, "0.5元", "0.5", 0}});
    SetBalance(6000);
    SetBound(false, false);
    // Over the withdrawal window: the board stays off until that one closes.
    auto* withdraw = Open<GetMoneyWatchAdsWindow>();
    ASSERT_NE(withdraw, nullptr);
    CellButton(withdraw, 0, "_getMoney")->onClick();
    auto* bind = Open<GetMoneyBindWeChatWindow>();
    ASSERT_NE(bind, nullptr);
    Click(bind, "Btn_Close");
    Run(0.4f);
    EXPECT_FALSE(IsOpen<GetMoneyBindWeChatWindow>());
    EXPECT_FALSE(board);
    // Lets the withdrawal window's 2 s delay pass, so that its close button takes the tap.
    Run(2);
    Click(withdraw, "Btn_Close");
    Run(0.4f);
    EXPECT_TRUE(board);
    // Alone (the window beneath closed first): the bind windows give it back themselves.
    for (bool id : {false, true}) {
        SCOPED_TRACE(id ? "bind ID" : "bind WeChat");
        // The two branches have different pointer types; casting one to the base class gives the
        // expression a common type.
        Framework::UI::UIWindowBase* w =
            id ? static_cast<Framework::UI::UIWindowBase*>(Open<GetMoneyBindIDWindow>())
               : Open<GetMoneyBindWeChatWindow>();
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(board);
        // The window manager ignores a back key right after an opening, so the wait is needed for
        // the key to count.
        Run(0.4f);
        Back();
        Run(0.4f);
        EXPECT_TRUE(board);
    }
}

// Refused input must show its toast, send nothing and leave the window open. A valid number is
// sent, and only a successful binding closes the window.
TEST_F(GetMoneyWatchAdsWindowTest, TheBindIdWindowRefusesBadInputAndClosesOnABoundId) {
    struct Case {
        const char* name;
        const char* realName;
        const char* id;
        const char* toast;
    };
    // The last two rows pass the check for empty fields and fail on the number itself. One lacks
    // its 18th character. The other has all 18 but ends in 1: its first 17 digits have a weighted
    // sum of 167, which leaves 2 when divided by 11, and that calls for an X.
    const Case cases[] = {
        {"empty name", "", "11010519491231002X", "信息不可为空"},
        {"empty id", "张三", "", "信息不可为空"},
        {"17 characters", "张三", "11010519491231002", "信息不合规"},
        {"wrong check character", "张三", "110105194912310021", "信息不合规"},
    };
    auto* w = Open<GetMoneyBindIDWindow>();
    ASSERT_NE(w, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FloatMessage::LastMsg.clear();
        sent.clear();
        w->GetInputField("Input_Name")->SetText(c.realName);
        w->GetInputField("Input_ID")->SetText(c.id);
        // Enabled by hand, so a lock left by the previous tap cannot swallow this one.
        w->GetButton("Btn_Check")->SetInteractable(true);
        Click(w, "Btn_Check");
        Run(0.4f);
        EXPECT_EQ(FloatMessage::LastMsg, c.toast);
        EXPECT_TRUE(sent.empty());
        EXPECT_TRUE(IsOpen<GetMoneyBindIDWindow>());
    }
    // A valid number goes to the server; a failed binding leaves the window open.
    sent.clear();
    // Only the number is replaced; the name from the last row is still in its field.
    w->GetInputField("Input_ID")->SetText("11010519491231002X");
    w->GetButton("Btn_Check")->SetInteractable(true);
    Click(w, "Btn_Check");
    Run(1);
    EXPECT_EQ(SentCount("Task_YoungAgeLimit_Post"), 1u);
    EXPECT_TRUE(IsOpen<GetMoneyBindIDWindow>());
    FloatMessage::LastMsg.clear();
    // Called directly in place of a successful answer from the server, which is what closes the
    // window.
    w->OnBindSuccess();
    EXPECT_EQ(FloatMessage::LastMsg, "身份证绑定成功");
    Run(0.4f);
    EXPECT_FALSE(IsOpen<GetMoneyBindIDWindow>());
}

// Checks how the amount is formatted, and that the confirm button is refused until the close
// button shows.
TEST_F(GetMoneyWatchAdsWindowTest, TheSuccessWindowShowsTheAmountAndItsCloseAfterOneSecond) {
    struct Case {
        const char* cash;
        const char* shown;
    };
    // The unit is dropped and a currency sign put in front. A doubled unit still leaves 1, a
    // number without a unit stays as it is, and an empty text leaves the bare sign.
    const Case cases[] = {
        {"10元", "￥10"}, {"0.3元", "￥0.3"}, {"5", "￥5"}, {"1元元", "￥1"}, {"", "￥"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cash);
        // Set by hand so that the check at the end of the row can tell whether this window touched
        // the board's taps.
        board = true;
        auto* w = Open<GetMoneySuccessWindow>({std::any(std::string(c.cash))});
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(TextOf(w, "Txt_Cash"), c.shown);
        Run(0.8f);
        EXPECT_FALSE(Active(w, "Btn_Close"));
        Click(w, "Btn_Sure");
        // 0.8 s and 0.4 s pass the one-second mark. The window is still open then, so the early
        // tap was refused and not kept.
        Run(0.4f);
        EXPECT_TRUE(IsOpen<GetMoneySuccessWindow>()) << "refused before the close shows";
        ASSERT_TRUE(Active(w, "Btn_Close"));
        Click(w, "Btn_Sure");
        Run(0.4f);
        EXPECT_FALSE(IsOpen<GetMoneySuccessWindow>());
        EXPECT_TRUE(board) << "the board's gate is not this window's";
    }
}

}  // namespace
}  // namespace Pellimorne::App::Testing
