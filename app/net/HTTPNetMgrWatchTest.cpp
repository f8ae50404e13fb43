/*
 * Checks when the reconnect dialog appears, what its button does and how an update request reaches
 * its window, using simulated time instead of waiting. SetUp gives a fresh HTTPNetMgr the
 * fixture's own timer manager and a base URL that nothing answers. Run then moves the engine,
 * those timers and UniUpdater forward together, frame by frame. Dialogs, Press and Text look only
 * at the boxes MessageBox lists as showing, so a test must see a dialog before it presses or reads
 * one.
 */
#include <gtest/gtest.h>

#include "app/net/HTTPNetMgr.h"
#include "engine/Player.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/content/SDKTools.h"
#include "framework/content/UniUpdater.h"
#include "framework/core/TimerManager.h"
#include "framework/ui/FloatMessage.h"
#include "framework/ui/MessageBox.h"
#include "framework/ui/UITestSupport.h"

namespace Pellimorne::Framework::UI {
namespace {

using AppComponent::HTTPNetMgr;
using Engine::NetworkReachability;

// The network watch and its reconnect dialog, on the real message box.
class ReconnectDialogTest : public UI::Test::WindowFixture {
protected:
    void SetUp() override {
        UI::Test::WindowFixture::SetUp();
        Engine::Network::SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        SDKTools::Instance()->SetDeviceIdForTest("devW");
        timers.Init();
        net = HTTPNetMgr::ResetInstance();
        net->SetTimerManager(&timers);
        net->SetBaseUrl("http://127.0.0.1:9/lumafox");  // nothing answers
    }
    void TearDown() override {
        // Reachability is set through a static call and outlives the fixture, so a test that went
        // offline has to put it back for the next one.
        Engine::Network::SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        MessageBox::CloseAll();
        timers.Shutdown();
        UI::Test::WindowFixture::TearDown();
    }
    // Game time in frames of a tenth of a second, the relay's queue run after each.
    void Run(float seconds) {
        // Repeated subtraction of 0.1f leaves a rounding remainder. The 0.001 threshold drops it,
        // so Run(0.6f) makes six frames and not a seventh.
        for (; seconds > 0.001f; seconds -= 0.1f) {
            Step(1, 0.1f);
            // Comes after Step because it passes on the delta times of the frame just stepped.
            timers.Update(Engine::Time::DeltaTime(), Engine::Time::UnscaledDeltaTime());
            UniUpdater::Instance()->Update(0.1f, 0.1f);
        }
    }
    static size_t Dialogs() { return MessageBox::Showed().size(); }
    static void Press() {
        // back() needs a non-empty list, so callers assert one dialog first.
        MessageBox* box = MessageBox::Showed().back();
        box->gameObject()
            ->GetTransform()
            ->Find("root/Buttons/Ok")
            ->GetGameObject()
            ->GetComponent<Engine::Button>()
            ->onClick.Invoke();
    }
    static std::string Text(const std::string& path) {
        return MessageBox::Showed()
            .back()
            ->gameObject()
            ->GetTransform()
            ->Find(path)
            ->GetGameObject()
            ->GetComponent<Engine::Text>()
            ->GetText();
    }

    Timer::TimerManager timers;
    HTTPNetMgr* net = nullptr;
};

// Each wait is checked from both sides. After the first press, 0.2 + 2.6 = 2.8 s show nothing and
// 3.3 s show the dialog; after the second, 5.6 s show nothing and 6.1 s do.
TEST_F(ReconnectDialogTest, LosingTheNetworkShowsTheDialogThenLaterAfterEachPress) {
    net->Init();
    Run(1);
    EXPECT_EQ(Dialogs(), 0u) << "online";
    Engine::Network::SetReachability(NetworkReachability::NotReachable);
    Run(0.6f);
    ASSERT_EQ(Dialogs(), 1u) << "at the first sample after the loss";
    EXPECT_EQ(Text("root/Title/Text"), "提示");
    EXPECT_EQ(Text("root/Content/Text"), "当前网络不佳，请检查网络后再连接");
    EXPECT_EQ(Text("root/Buttons/Ok/Text"), "重新连接");

    Press();
    Run(0.2f);
    EXPECT_EQ(FloatMessage::LastMsg, "重新连接中...");
    EXPECT_EQ(Dialogs(), 0u);
    Run(2.6f);
    EXPECT_EQ(Dialogs(), 0u) << "3 s after the first press";
    Run(0.5f);
    ASSERT_EQ(Dialogs(), 1u);
    EXPECT_EQ(net->_reconnectDelayTime, 1);

    Press();
    Run(5.6f);
    EXPECT_EQ(Dialogs(), 0u) << "6 s after every later press";
    Run(0.5f);
    ASSERT_EQ(Dialogs(), 1u);
    Press();
    EXPECT_EQ(net->_reconnectDelayTime, 2) << "at most 2";
    Run(0.1f);
}

TEST_F(ReconnectDialogTest, StartingOfflineShowsNoDialog) {
    Engine::Network::SetReachability(NetworkReachability::NotReachable);
    net->Init();
    Run(2);
    EXPECT_EQ(Dialogs(), 0u) << "the first sample is the starting value, not a change";
}

// The login-failure dialog: at once, and its button sends a fresh visitor login.
TEST_F(ReconnectDialogTest, CannotLoginOffersAFreshLogin) {
    std::vector<std::string> sent;
    net->SetRequestObserver([&](const HTTPNetMgr::SentRequest& r) { sent.push_back(r.family); });
    net->CannotLogin();
    ASSERT_EQ(Dialogs(), 1u);
    EXPECT_EQ(Text("root/Buttons/Ok/Text"), "重新连接");
    // Showing the dialog sends nothing by itself; the login goes out only with the press below.
    EXPECT_TRUE(sent.empty());
    Press();
    EXPECT_EQ(sent, std::vector<std::string>{"LoginVisitor"});
    EXPECT_EQ(FloatMessage::LastMsg, "重新连接中...");
    EXPECT_EQ(net->_reconnectDelayTime, 1);
    // The next one waits the 3 s the press has built up.
    net->CannotLogin();
    // 2.8 s is still short of the 3 s wait, and the next 0.3 s bring it to 3.1 s.
    Run(2.8f);
    EXPECT_EQ(Dialogs(), 0u);
    Run(0.3f);
    EXPECT_EQ(Dialogs(), 1u);
    // The observer holds a reference to the local vector, so it is removed before that vector goes
    // out of scope.
    net->SetRequestObserver(nullptr);
}

TEST_F(ReconnectDialogTest, UpdateGoesToTheUpdateWindow) {
    std::optional<HTTPNetMgr::UpdateRequest> opened;
    net->GoToUpdateApp("http://127.0.0.1/app", "新版本", "修复", true, nullptr);  // no window yet
    net->SetUpdateWindowOpener([&](HTTPNetMgr::UpdateRequest r) { opened = std::move(r); });
    net->GoToUpdateApp("http://127.0.0.1/app", "新版本", "修复", true, nullptr);
    // Stops the test here if the opener was not called, since the lines below dereference the
    // optional.
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->title, "新版本");
    EXPECT_EQ(opened->content, "修复");
    EXPECT_EQ(opened->appUrl, "http://127.0.0.1/app");
    EXPECT_TRUE(opened->force);
}

}  // namespace
}  // namespace Pellimorne::Framework::UI
