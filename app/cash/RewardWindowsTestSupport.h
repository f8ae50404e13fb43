#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/cash/AdTestSupport.h"
#include "app/cash/RewardWindowServices.h"
#include "app/net/NetData.h"
#include "app/shell/SystemWindowHooks.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/FloatMessage.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App::Testing {

// The game booted to play with the reward windows' neighbours watched: the board's gate, the
// cash manager's calls, toasts and the error sound. Answers go straight into the response store.
class RewardWindowTest : public AdTest {
protected:
    using Overrides = RewardWindowServices::Overrides;

    void SetUp() override {
        AdTest::SetUp();
        NetData::ResetForTests();
        Overrides::Reset();
        Framework::UI::FloatMessage::LastMsg.clear();
        SystemWindowHooks::SetCanClickExtra = [this](bool on) { gate.push_back(on); };
    }
    void TearDown() override {
        SystemWindowHooks::SetCanClickExtra = nullptr;
        Overrides::Reset();
        AdTest::TearDown();
    }

    template <class W>
    W* Open() {
        Framework::UI::UIManager::OpenUIWindow<W>();
        W* w = nullptr;
        EXPECT_TRUE(StepUntil(
            [&] {
                w = Framework::UI::UIManager::GetUI<W>();
                return w != nullptr && w->windowStatus == W::WindowStatus::Open;
            },
            90, 0.02f));
        return w;
    }
    template <class W>
    static bool IsOpen() {
        W* w = Framework::UI::UIManager::GetUI<W>();
        return w != nullptr && w->windowStatus == W::WindowStatus::Open;
    }
    // Presses a button as a player can: only when it shows and takes taps.
    static bool Press(Framework::UI::UIBase* w, const std::string& name) {
        Engine::Button* b = w->GetButton(name);
        if (b == nullptr || !b->GetGameObject()->ActiveInHierarchy() || !b->Interactable())
            return false;
        b->onClick();
        return true;
    }
    static std::string TextOf(Framework::UI::UIBase* w, const std::string& name) {
        Engine::Text* t = w->GetText(name);
        return t ? t->GetText() : "<none>";
    }
    static bool Shows(Framework::UI::UIBase* w, const std::string& name) {
        Engine::GameObject* g = w->GetGameObject(name);
        return g != nullptr && g->ActiveInHierarchy();
    }
    static std::string Toast() { return Framework::UI::FloatMessage::LastMsg; }

    // The board's gate as the windows last left it (true when nothing touched it).
    bool BoardTakesTaps() const { return gate.empty() || gate.back(); }

    std::vector<bool> gate;
};

}  // namespace Pellimorne::App::Testing
