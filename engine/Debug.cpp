/*
 * Sends each log message to standard error and then to the registered handlers. The shorthand
 * functions all end in the three-argument Write, which does both steps. The console switch
 * silences only the printing; handlers are called either way.
 */
#include "engine/Debug.h"

#include <cstdio>
#include <mutex>

namespace Engine {

namespace {
// Held only while printing, so messages from several threads do not mix and a handler that logs
// again does not deadlock on it.
std::mutex g_consoleMutex;
bool g_consoleOutput = true;
// Counts the handler passes in progress on this thread, so logging on one thread does not use up
// another's allowance.
thread_local int g_reentry = 0;
}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    return "Log";
}

MulticastDelegate<Debug::LogHandler>& Debug::LogMessageReceived() {
    // Never destroyed: scene objects and handlers may still use it while the process exits.
    static MulticastDelegate<LogHandler>& handlers = *new MulticastDelegate<LogHandler>();
    return handlers;
}

void Debug::SetConsoleOutput(bool enabled) {
    g_consoleOutput = enabled;
}
bool Debug::ConsoleOutput() {
    return g_consoleOutput;
}

void Debug::Write(LogType type, std::string_view message) {
    Write(type, message, {});
}

void Debug::Write(LogType type, std::string_view message, std::string_view trace) {
    // A string_view need not end in a null character, but %s needs one; the handlers take a
    // std::string as well.
    std::string text(message);
    if (g_consoleOutput) {
        std::lock_guard<std::mutex> lock(g_consoleMutex);
        if (trace.empty()) {
            std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), text.c_str());
        } else {
            std::fprintf(stderr, "[%s] %s\n  %.*s\n", LogTypeName(type), text.c_str(),
                         static_cast<int>(trace.size()), trace.data());
        }
        std::fflush(stderr);
    }
    // A handler that logs must not recurse without end.
    if (g_reentry > 4) return;
    // Handlers can nest five deep: the outermost message enters with 0 and the fifth with 4. A
    // sixth finds 5 and returns above, already printed but not passed on.
    ++g_reentry;
    try {
        LogMessageReceived().Invoke(text, std::string(trace), type);
    } catch (...) {
        // A failing log listener must never take the caller down.
    }
    // Reached after a throwing handler too, because the catch swallows everything; otherwise the
    // count would stay raised and handlers would in time stop being called.
    --g_reentry;
}

void Debug::Log(std::string_view message) {
    Write(LogType::Log, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogType::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogType::Error, message);
}
void Debug::LogAssertion(std::string_view message) {
    Write(LogType::Assert, message);
}
void Debug::LogException(const std::exception& e) {
    Write(LogType::Exception, e.what());
}

}  // namespace Engine
