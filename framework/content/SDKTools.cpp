/*
 * Answers the channel and device id queries, preferring a value set by a test over the build's
 * channel or the engine's device identifier.
 */
#include "framework/content/SDKTools.h"

#include "engine/Application.h"

namespace Pellimorne::Framework {

#ifndef BLOKORA_CHANNEL
#error "BLOKORA_CHANNEL: the build's distribution channel"
#endif

std::string SDKTools::BuildChannelID() {
    return BLOKORA_CHANNEL;
}

std::string SDKTools::GetChannelID() const {
    return m_channelId ? *m_channelId : BuildChannelID();
}

std::string SDKTools::GetNewDeviceID() const {
    // An empty id that was set is still returned, since only presence is tested.
    return m_deviceId ? *m_deviceId : Engine::SystemInfo::DeviceUniqueIdentifier();
}

}  // namespace Pellimorne::Framework
