#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/cash/AdTestSupport.h"
#include "app/cash/CashMgr.h"
#include "app/cash/CashWindowSupport.h"
#include "app/net/HTTPNetMgr.h"
#include "app/net/NetData.h"
#include "app/shell/SystemWindowHooks.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/FloatMessage.h"
#include "framework/ui/MessageBox.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App::Testing {

namespace R = AppComponent::NetRecords;

// The shipped game booted to play without gameplay, with the cash windows' neighbours made
// visible: the board's second input gate is a flag the tests read, every request leaving the
// client is recorded (to a closed loopback port, so none is answered), and the response store is
// filled by the tests with the answers the windows read.
class CashWindowTest : public AdTest {
protected:
    void SetUp() override {
        // No game server: the visitor login fails at once, and its reconnect dialog (which would
        // take the back key) is put away.
        setenv("BLOKORA_GAME_SERVER", "http://127.0.0.1:1/lumafox", 1);
        AdTest::SetUp();
        StepUntil([] { return Framework::UI::MessageBox::AnyShown(); }, 60, 0.05f);
        Framework::UI::MessageBox::CloseAll();
        SystemWindowHooks::SetCanClickExtra = [this](bool on) { board = on; };
        auto* net = AppComponent::HTTPNetMgr::Instance();
        net->SetRequestObserver(
            [this](const AppComponent::HTTPNetMgr::SentRequest& r) { sent.push_back(r.family); });
        NetData::IsOpenFullModule = 1;
        CashWindowSupport::s_soundsPlayed.clear();
        Framework::UI::FloatMessage::LastMsg.clear();
        Run(0.5f);
        sent.clear();
    }
    void TearDown() override {
        SystemWindowHooks::SetCanClickExtra = nullptr;
        AppComponent::HTTPNetMgr::Instance()->SetRequestObserver(nullptr);
        unsetenv("BLOKORA_GAME_SERVER");
        AdTest::TearDown();
    }

    // The player's balances as the last user-info answer gave them: coupons (gold / 10) and cash.
    static void SetBalance(int32_t coupons, const std::string& money = "0.52") {
        auto root = std::make_shared<R::UserInfoRoot>();
        root->status = 1000;
        root->data = std::make_shared<R::UserInfoData>();
        root->data->coin_brief = std::make_shared<R::Coin_brief>();
        root->data->coin_brief->gold_balance = coupons * NetData::Instance()->moneyMutile;
        root->data->coin_brief->money_balance = money;
        NetData::Instance()->MsgReceive_UserInfo = root;
    }
    struct Product {
        int32_t id;
        std::string name;
        std::string price;
        int32_t withdrawn;
    };
    // The WeChat product list of the last products answer, in answer order.
    static void SetProducts(const std::vector<Product>& products) {
        auto root = std::make_shared<R::WithdrawProductsRoot>();
        root->status = 1000;
        root->data.emplace();
        for (const Product& p : products) {
            R::WithdrawProductsData d;
            d.id = p.id;
            d.name = p.name;
            d.actual_price = p.price;
            d.has_withdraw_times = p.withdrawn;
            root->data->push_back(d);
        }
        NetData::Instance()->MsgReceive_WithdrawProducts = root;
    }
    // Which accounts the server reports as bound.
    static void SetBound(bool wechat, bool idCard) {
        auto root = std::make_shared<R::WithdrawAccountInfoRoot>();
        root->status = 1000;
        root->data = std::make_shared<R::WithdrawAccountInfoData>();
        root->data->wx_account = wechat ? "wx_1" : "";
        root->data->id_card = idCard ? "110105********002X" : "";
        NetData::Instance()->MsgReceive_WithdrawAccountInfo = root;
    }

    template <class W>
    W* Open(std::vector<std::any> params = {}) {
        Framework::UI::UIManager::OpenUIWindow<W>(nullptr, std::move(params));
        EXPECT_TRUE(StepUntil(
            [] {
                W* w = Framework::UI::UIManager::GetUI<W>();
                return w != nullptr &&
                       w->windowStatus == Framework::UI::UIWindowBase::WindowStatus::Open;
            },
            90, 0.01f));
        return Framework::UI::UIManager::GetUI<W>();
    }
    template <class W>
    static bool IsOpen() {
        return Framework::UI::UIManager::GetUI<W>() != nullptr;
    }
    static bool Active(Framework::UI::UIBase* w, const std::string& name) {
        Engine::GameObject* go = w != nullptr ? w->GetGameObject(name) : nullptr;
        return go != nullptr && go->ActiveInHierarchy();
    }
    static std::string TextOf(Framework::UI::UIBase* w, const std::string& name) {
        Engine::Text* t = w != nullptr ? w->GetText(name) : nullptr;
        return t != nullptr ? t->GetText() : "<none>";
    }
    static void Click(Framework::UI::UIBase* w, const std::string& name) {
        Engine::Button* b = w != nullptr ? w->GetButton(name) : nullptr;
        ASSERT_NE(b, nullptr) << name;
        b->onClick();
    }
    static void Back() {
        Engine::Input::PressKey(Engine::KeyCode::Escape);
        Engine::Player::Step(0.01f);
    }
    size_t SentCount(const std::string& family) const {
        return static_cast<size_t>(std::count(sent.begin(), sent.end(), family));
    }

    bool board = true;
    std::vector<std::string> sent;
};

}  // namespace Pellimorne::App::Testing
