/*
 * Samples reachability at most once per sampleTime and calls the subscribers only when the value
 * differs from the last one seen.
 */
#include "framework/content/NetworkMonitor.h"

#include "engine/Time.h"

namespace vaxo {

void NetworkMonitor::Start() {
    m_reachability = Engine::Network::InternetReachability();
    _time = Engine::Time::RealtimeSinceStartup();
    _started = true;
}

void NetworkMonitor::UnPause() {
    _paused = false;
    _time = Engine::Time::RealtimeSinceStartup();
}

void NetworkMonitor::Update() {
    if (_paused || !_started) return;
    const double now = Engine::Time::RealtimeSinceStartup();
    if (now - _time < sampleTime) return;
    _time = now;
    const Engine::NetworkReachability current = Engine::Network::InternetReachability();
    if (current == m_reachability) return;
    // Stored before the callbacks run, so a subscriber that reads reachability() already gets the
    // new value.
    m_reachability = current;
    onReachabilityChanged(current);
}

}  // namespace vaxo
