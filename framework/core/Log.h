#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/UtilityText.h"

namespace Pellimorne::Framework {

enum class LogLevel : int32_t {
    Debug = 0,
    DebugR = 1,
    DebugG = 2,
    DebugB = 3,
    DebugC = 4,
    Screen = 5,
    Info = 6,
    Warning = 7,
    Error = 8,
    Fatal = 9,
};

// The logging facade. Messages go to the one installed log helper, which decides by the filter
// whether they reach the engine console; nothing is logged before EnableLog installs the helper.
class Log {
public:
    enum class LogFilter : int32_t {
        logDebug = 0,
        logInfo = 1,
        logWarning = 2,
        logError = 3,
        logFatal = 4,
        logNone = 5,
    };

    class ILogHelper {
    public:
        virtual ~ILogHelper() = default;
        virtual void Log(LogLevel level, std::string_view message) = 0;
    };

    // Writes "EnableLog" to the console, sets the filter and installs a new default helper.
    static void EnableLog(LogFilter filter);

    static LogFilter CurrentLogFilter();
    static void SetCurrentLogFilter(LogFilter filter);
    static bool IsLogDebug();
    static bool IsLogInfo();
    static bool IsLogWarning();
    static bool IsLogError();
    static bool IsLogFatal();

    // The message is any text or object with a text form.
    static void Error(const Utility::FormatArg& message);
    template <class A>
    static void Error(const char* format, const A& arg0) {
        if (HasHelper()) Send(LogLevel::Error, Format(format, arg0));
    }
    static void Fatal(const Utility::FormatArg& message);

    // Formats into the log's own per-thread buffer; a null format raises a plain runtime error.
    template <class A>
    static std::string Format(const char* format, const A& arg0) {
        const Utility::FormatArg args[] = {Utility::FormatArg(arg0)};
        return FormatList(format, args);
    }

private:
    static bool HasHelper();
    static void Send(LogLevel level, std::string_view message);
    static std::string FormatList(const char* format, std::span<const Utility::FormatArg> args);
};

}  // namespace Pellimorne::Framework
