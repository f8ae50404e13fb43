#pragma once

#include "framework/core/Log.h"

namespace Pellimorne::Framework {

// Writes to the engine console by level and filter; a fatal message raises an exception instead.
class DefaultLogHelper : public Log::ILogHelper {
public:
    void Log(LogLevel level, std::string_view message) override;
};

}  // namespace Pellimorne::Framework
