/*
 * Routes log messages to one installed helper and holds the process-wide filter level. Error and
 * Fatal turn their argument into text and pass it to Send, which calls the helper if there is one.
 * Helper and filter are atomics, so logging needs no lock; only the list of replaced helpers is
 * guarded by a mutex.
 */
#include "framework/core/Log.h"

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "engine/Debug.h"
#include "framework/core/DefaultLogHelper.h"

namespace Pellimorne::Framework {

namespace {

std::atomic<Log::ILogHelper*> s_LogHelper{nullptr};
std::atomic<int32_t> s_CurrentLogFilter{static_cast<int32_t>(Log::LogFilter::logInfo)};

// Helpers replaced by a later EnableLog stay alive: another thread may be inside one.
void Retire(Log::ILogHelper* helper) {
    // Both statics are allocated and not deleted, so they stay usable while other statics are
    // destroyed at exit.
    static std::mutex& lock = *new std::mutex();
    static std::vector<Log::ILogHelper*>& retired = *new std::vector<Log::ILogHelper*>();
    if (helper == nullptr) return;
    std::lock_guard<std::mutex> guard(lock);
    retired.push_back(helper);
}

int32_t Filter() {
    return s_CurrentLogFilter.load(std::memory_order_relaxed);
}

// Tag type that selects a thread buffer separate from those of other tags.
struct LogBuffer {};

}  // namespace

void Log::EnableLog(LogFilter filter) {
    Engine::Debug::Log("EnableLog");
    SetCurrentLogFilter(filter);
    // The exchange publishes the finished helper and returns the old one, which is null on the
    // first call and is then ignored by Retire.
    Retire(s_LogHelper.exchange(new DefaultLogHelper(), std::memory_order_acq_rel));
}

Log::LogFilter Log::CurrentLogFilter() {
    return static_cast<LogFilter>(Filter());
}
void Log::SetCurrentLogFilter(LogFilter filter) {
    s_CurrentLogFilter.store(static_cast<int32_t>(filter), std::memory_order_relaxed);
}
bool Log::IsLogDebug() {
    return Filter() <= 0;
}
bool Log::IsLogInfo() {
    // A level passes when the filter is not above it: logInfo (1) passes here, logWarning (2) does
    // not.
    return Filter() < 2;
}
bool Log::IsLogWarning() {
    return Filter() < 3;
}
bool Log::IsLogError() {
    return Filter() < 4;
}
bool Log::IsLogFatal() {
    return Filter() < 5;
}

bool Log::HasHelper() {
    return s_LogHelper.load(std::memory_order_acquire) != nullptr;
}

void Log::Send(LogLevel level, std::string_view message) {
    // The pointer is loaded once, so the null test and the call use the same helper even if
    // EnableLog runs in between.
    if (ILogHelper* helper = s_LogHelper.load(std::memory_order_acquire))
        helper->Log(level, message);
}

void Log::Error(const Utility::FormatArg& message) {
    // Skips building the text when nobody would receive it.
    if (!HasHelper()) return;
    std::string text;
    message.AppendTo(text, {});
    Send(LogLevel::Error, text);
}

void Log::Fatal(const Utility::FormatArg& message) {
    if (!HasHelper()) return;
    std::string text;
    message.AppendTo(text, {});
    Send(LogLevel::Fatal, text);
}

std::string Log::FormatList(const char* format, std::span<const Utility::FormatArg> args) {
    if (format == nullptr) throw std::runtime_error("Format is invalid.");
    std::string& buffer = Utility::ThreadBuffer<LogBuffer>();
    buffer.clear();
    Utility::Text::AppendFormat(buffer, format, args);
    // Returns a copy, so the next format on this thread can reuse the buffer without changing this
    // result.
    return buffer;
}

}  // namespace Pellimorne::Framework
