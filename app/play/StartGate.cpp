/*
 * Add and SetPoolsReady each record their fact and then ask TryOpen, so whichever completes the
 * conditions gets the single true.
 */
#include "app/play/StartGate.h"

namespace Pellimorne::App {

bool StartGate::Add(Signal signal) {
    ++m_count;
    if (signal == Signal::MainSceneLoaded) m_sceneLoaded = true;
    if (signal == Signal::LogoWindow) m_logoSignal = true;
    return TryOpen();
}

bool StartGate::SetPoolsReady() {
    m_poolsReady = true;
    return TryOpen();
}

bool StartGate::TryOpen() {
    if (m_started || m_count < 2 || !m_sceneLoaded || !m_poolsReady) return false;
    if (m_needsLogoSignal && !m_logoSignal) return false;
    // Set before answering, so later calls stop at the first check.
    m_started = true;
    return true;
}

}  // namespace Pellimorne::App
