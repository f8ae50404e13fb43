// The network watch with its reconnect dialog, the login-failure dialog and the update window.

#include <algorithm>

#include "app/net/HTTPNetMgr.h"
#include "framework/content/UniUpdater.h"
#include "framework/core/Log.h"
#include "framework/ui/FloatMessage.h"
#include "framework/ui/MessageBox.h"

namespace Pellimorne::AppComponent {

namespace {
constexpr float kSampleSeconds = 0.5f;
}

void HTTPNetMgr::WatchReachability() {
    // A second call would start a second chain of timers beside the first.
    if (m_watching) return;
    m_watching = true;
    // The value at the start is the first value, not a change.
    m_lastReachability = Engine::Network::InternetReachability();
    SampleReachability();
}

void HTTPNetMgr::SampleReachability() {
    // The next sample is scheduled before the comparison, so the early return for an unchanged
    // value cannot end the chain. m_watchTimer holds the newest timer.
    m_watchTimer = PostScale(Framework::Timer::TimerCallback([this](int32_t) {
                                 SampleReachability();
                                 auto now = Engine::Network::InternetReachability();
                                 if (now == m_lastReachability) return;
                                 // Stored before the handler runs, so one change is reported once.
                                 m_lastReachability = now;
                                 OnReachablityChanged(now);
                             }),
                             kSampleSeconds);
}

void HTTPNetMgr::OnReachablityChanged(Engine::NetworkReachability reachability) {
    // Only the loss of the network leads to action; a return or a switch of network is just
    // remembered.
    if (reachability == Engine::NetworkReachability::NotReachable) CheckNetworkState();
}

void HTTPNetMgr::ShowReconnectDialog(Action onPress) {
    Framework::UI::MessageBox::Show("提示", "当前网络不佳，请检查网络后再连接",
                                    Framework::UI::MessageBox::Completed([onPress](bool) {
                                        if (onPress) onPress();
                                    }),
                                    "重新连接", "",
                                    Framework::UI::MessageBoxShowStyle::Title_Content_Ok);
    // The hook is optional and runs after the dialog has been requested.
    if (m_closeWebPage) m_closeWebPage();
}

void HTTPNetMgr::CheckNetworkState() {
    if (Engine::Network::InternetReachability() != Engine::NetworkReachability::NotReachable)
        return;
    Action step = [this] {
        ShowReconnectDialog([this] {
            // Each press raises the count up to 2. At three seconds a step, dialogs come at once
            // with 0, after 3 s with 1 and after 6 s from then on.
            _reconnectDelayTime = std::min(_reconnectDelayTime + 1, 2);
            // The check runs again after a press: still offline, it leads to the next dialog;
            // online, it returns at the top and the loop ends.
            Framework::UniUpdater::Instance()->ExecuteUpdateAction(
                Framework::UniUpdater::Action([this] { CheckNetworkState(); }));
            Framework::UI::FloatMessage::Show("重新连接中...", 2);
        });
    };
    float delay = float(_reconnectDelayTime) * 3.0f;
    if (delay > 0) {
        After(delay, step);
    } else {
        step();
    }
}

void HTTPNetMgr::CannotLogin() {
    Action step = [this] {
        ShowReconnectDialog([this] {
            // The count is shared with CheckNetworkState, so presses in either dialog lengthen the
            // wait of both.
            _reconnectDelayTime = std::min(_reconnectDelayTime + 1, 2);
            // Sent without callbacks, as this retry has no caller waiting for it.
            SendLoginVisitor(nullptr, nullptr);
            Framework::UI::FloatMessage::Show("重新连接中...", 2);
        });
    };
    float delay = float(_reconnectDelayTime) * 3.0f;
    if (delay > 0) {
        After(delay, step);
    } else {
        step();
    }
}

void HTTPNetMgr::GoToUpdateApp(const std::string& appUrl, const std::string& updateTitle,
                               const std::string& updateContent, bool isForceUpdate,
                               Action appShutdown) {
    // Without an opener the request is logged and dropped, and appShutdown is not called, even for
    // a forced update.
    if (!m_updateWindowOpener) {
        Framework::Log::Error("HTTPNetMgr: no update window to open.");
        return;
    }
    m_updateWindowOpener(
        UpdateRequest{appUrl, updateTitle, updateContent, isForceUpdate, std::move(appShutdown)});
}

}  // namespace Pellimorne::AppComponent
