#include "framework/content/SDKTools.h"

#include "engine/Application.h"

namespace Pellimorne::Framework {

std::string SDKTools::GetNewDeviceID() const {
    return m_deviceId ? *m_deviceId : Engine::SystemInfo::DeviceUniqueIdentifier();
}

}  // namespace Pellimorne::Framework
