#include "framework/core/DefaultLogHelper.h"

#include <stdexcept>

#include "engine/Debug.h"

namespace Pellimorne::Framework {

void DefaultLogHelper::Log(LogLevel level, std::string_view message) {
    using Engine::Debug;
    switch (level) {
        case LogLevel::Debug:
            if (Log::IsLogDebug()) Debug::Log(Utility::Text::Format("{0}", message));
            break;
        case LogLevel::DebugR:
            if (Log::IsLogDebug())
                Debug::Log(Utility::Text::Format("<color=red>{0}</color>", message));
            break;
        case LogLevel::DebugG:
            if (Log::IsLogDebug())
                Debug::Log(Utility::Text::Format("<color=green>{0}</color>", message));
            break;
        case LogLevel::DebugB:
            if (Log::IsLogDebug())
                Debug::Log(Utility::Text::Format("<color=blue>{0}</color>", message));
            break;
        case LogLevel::DebugC:
            if (Log::IsLogDebug())
                Debug::Log(Utility::Text::Format("<color=cyan>{0}</color>", message));
            break;
        case LogLevel::Screen:
            Debug::LogAssertion(message);
            break;
        case LogLevel::Info:
            if (Log::IsLogInfo()) Debug::Log(message);
            break;
        case LogLevel::Warning:
            if (Log::IsLogWarning()) Debug::LogWarning(message);
            break;
        case LogLevel::Error:
            if (Log::IsLogError()) Debug::LogError(message);
            break;
        case LogLevel::Fatal:
            if (Log::IsLogFatal()) throw std::runtime_error(std::string(message));
            break;
    }
}

}  // namespace Pellimorne::Framework
