#pragma once

#include "engine/Delegate.h"
#include "engine/net/WebRequest.h"
#include "framework/core/TMonoSingleton.h"

namespace vaxo {

// Watches whether the device reaches the network, twice a second of real time, and tells its
// subscribers when that changes (the downloads pause while it is gone).
class NetworkMonitor : public Pellimorne::Framework::TMonoSingleton<NetworkMonitor> {
    PELLI_COMPONENT(NetworkMonitor, "vaxo.NetworkMonitor")
    PELLI_MONO_SINGLETON("[PELLIMORNE]/ResRoot/NetworkMonitor")
public:
    Engine::MulticastDelegate<void(Engine::NetworkReachability)> onReachabilityChanged;
    Engine::NetworkReachability reachability() const { return m_reachability; }
    float sampleTime = 0.5f;

    void Start() override;
    void Update() override;
    void Pause() { _paused = true; }
    void UnPause();

private:
    Engine::NetworkReachability m_reachability = Engine::NetworkReachability::NotReachable;
    double _time = 0;
    bool _paused = false;
    bool _started = false;
};

}  // namespace vaxo
