#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/Delegate.h"

namespace Engine {

// Severities of the engine console. The values match the order the console has always used.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

// The engine console. Messages go to standard error (unless silenced) and to every handler of
// LogMessageReceived, which tools such as the debugger and the tests listen to.
class Debug {
public:
    using LogHandler = void(const std::string& condition, const std::string& stackTrace,
                            LogType type);

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogAssertion(std::string_view message);
    static void LogException(const std::exception& e);
    static void Write(LogType type, std::string_view message);
    // With a second text that says where it came from (shown to listeners as the stack trace).
    static void Write(LogType type, std::string_view message, std::string_view trace);

    static MulticastDelegate<LogHandler>& LogMessageReceived();

    // Standard error output on or off; off in tests that expect errors.
    static void SetConsoleOutput(bool enabled);
    static bool ConsoleOutput();
};

}  // namespace Engine
