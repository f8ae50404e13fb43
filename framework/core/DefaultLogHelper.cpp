/*
 * Routes each log level to the matching engine console call, after asking Log whether that level
 * is switched on.
 */
#include "framework/core/DefaultLogHelper.h"

#include <stdexcept>

#include "engine/Debug.h"

namespace Pellimorne::Framework {

void DefaultLogHelper::Log(LogLevel level, std::string_view message) {
    using Engine::Debug;
    switch (level) {
        case LogLevel::Debug:
        case LogLevel::DebugR:
        case LogLevel::DebugG:
        case LogLevel::DebugB:
        case LogLevel::DebugC: {
            // Indexed by the level's own number, so the five debug levels must keep the values 0
            // to 4 in this order.
            static const char* const formats[] = {
                "{0}", "<color=red>{0}</color>", "<color=green>{0}</color>",
                "<color=blue>{0}</color>", "<color=cyan>{0}</color>"};
            if (Log::IsLogDebug())
                Debug::Log(Utility::Text::Format(formats[static_cast<int>(level)], message));
            break;
        }
        // No filter is asked here, so these messages are written whatever levels are enabled.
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
            // With fatal logging off, the message is dropped and the caller carries on without an
            // exception.
            if (Log::IsLogFatal()) throw std::runtime_error(std::string(message));
            break;
    }
}

}  // namespace Pellimorne::Framework
