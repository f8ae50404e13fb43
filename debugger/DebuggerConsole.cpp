/*
 * Collects log messages through a subscription and draws them as a filtered list with the details
 * of one selected entry. The handler appends messages and drops the oldest above a limit, while
 * each drawing pass recounts the list and handles its controls. A message is identified by a
 * serial number, the serial of the first stored entry plus its index, so a selection survives the
 * removal of older entries. The window must have awoken before messages arrive here, and the
 * destructor ends the subscription.
 */
#include <cstdio>
#include <limits>

#include "debugger/DebuggerPages.h"
#include "engine/WallClock.h"

namespace Pellimorne::Debugger {

Debugger::Console::Console() = default;

// The delegate is bound to this object, so leaving it subscribed would let a later message call
// into a destroyed console.
Debugger::Console::~Console() {
    if (m_subscribed)
        Engine::Debug::LogMessageReceived() -=
            Engine::Delegate<Engine::Debug::LogHandler>(this, &Console::OnLogMessageReceived);
}

void Debugger::Console::OnWindowAwake(const std::vector<std::any>&) {
    // The trimming loop in OnLogMessageReceived runs while the size exceeds this limit. With a
    // negative limit it would go on to erase from an empty list; with 0 it stops there and keeps
    // no messages.
    if (m_maxLines < 0) m_maxLines = 0;
    m_mainThread = std::this_thread::get_id();
    // A window that awakes twice must not subscribe twice, or each message would be listed two
    // times.
    if (!m_subscribed) {
        Engine::Debug::LogMessageReceived() +=
            Engine::Delegate<Engine::Debug::LogHandler>(this, &Console::OnLogMessageReceived);
        m_subscribed = true;
    }
}

void Debugger::Console::OnLogMessageReceived(const std::string& condition,
                                             const std::string& stackTrace, Engine::LogType type) {
    // The list is the main thread's: messages of other threads are not listed.
    if (std::this_thread::get_id() != m_mainThread) return;
    // Merged into Error, so these count and filter as errors and need no controls of their own.
    if (type == Engine::LogType::Exception || type == Engine::LogType::Assert)
        type = Engine::LogType::Error;
    m_logs.push_back({Engine::WallClock::LocalNowMilliseconds(), type, condition, stackTrace});
    while (static_cast<int>(m_logs.size()) > m_maxLines) {
        m_logs.erase(m_logs.begin());
        // Must advance with each removal. If entry 0 is dropped, a selection with serial 2 then
        // resolves to index 2 - 1 = 1, which is still the same message.
        ++m_firstSerial;
    }
}

// Gives null when nothing is selected or the entry has been dropped or cleared. The pointer leads
// into m_logs, so it must not be kept once the list changes.
const Debugger::Console::LogMsg* Debugger::Console::SelectedLog() const {
    if (!m_selectedLog || *m_selectedLog < m_firstSerial) return nullptr;
    const uint64_t i = *m_selectedLog - m_firstSerial;
    return i < m_logs.size() ? &m_logs[i] : nullptr;
}

// Counts the stored list afresh, so messages dropped at the limit leave the totals without any
// bookkeeping in the handler.
void Debugger::Console::RefreshCount() {
    m_infoCount = m_warningCount = m_errorCount = 0;
    for (const LogMsg& m : m_logs) {
        switch (m.LogType) {
            case Engine::LogType::Log:
                ++m_infoCount;
                break;
            case Engine::LogType::Warning:
                ++m_warningCount;
                break;
            case Engine::LogType::Error:
                ++m_errorCount;
                break;
            default:
                break;
        }
    }
}

Engine::Color Debugger::Console::LogColor(Engine::LogType type) {
    switch (type) {
        case Engine::LogType::Warning:
            return kYellow;
        case Engine::LogType::Log:
            return kWhite;
        default:
            return kRed;
    }
}

std::string Debugger::Console::LogLine(const LogMsg& msg) {
    const Engine::WallClock::Fields f = Engine::WallClock::ToFields(msg.LogTime);
    char time[32];
    std::snprintf(time, sizeof time, "[%02d:%02d:%02d.%03d]", f.hour, f.minute, f.second,
                  f.millisecond);
    return ColorTag(LogColor(msg.LogType)) + time + msg.LogMessage + "</color>";
}

// The time is left out, so that repeats of a message share a key. The type is included, so the
// same text as a warning and as an error stays two lines.
std::string Debugger::Console::CollapseKey(const LogMsg& msg) {
    // Separated, so that text "ab" with stack "c" and text "a" with stack "bc" stay apart.
    return std::string(Engine::LogTypeName(msg.LogType)) + '\x1f' + msg.LogMessage + '\x1f' +
           msg.StackTrack;
}

void Debugger::Console::OnWindowDraw() {
    IGui& gui = Gui();
    RefreshCount();
    m_collapseCheckLogs.clear();
    m_collapseLogs.clear();
    for (size_t i = 0; i < m_logs.size(); ++i) {
        const std::string key = CollapseKey(m_logs[i]);
        ++m_collapseCheckLogs[key];
        // Later repeats overwrite the index, so it ends at the newest one. For A, B, A the count
        // for A is 2 and its index is 2, and the collapsed list shows B and then A.
        m_collapseLogs[key] = i;
    }

    gui.BeginHorizontal();
    gui.FlexibleSpace();
    if (gui.Button("Clear", GuiOptions::Width(100))) {
        // Moving past the cleared serials makes an old selection invalid and keeps new messages
        // from reusing its number.
        m_firstSerial += m_logs.size();
        m_logs.clear();
        m_collapseCheckLogs.clear();
        m_collapseLogs.clear();
        // The filter labels below show the counts, so they are refreshed to zero in this same
        // pass.
        RefreshCount();
    }
    m_collapse = gui.Toggle(m_collapse, "Collapse", GuiOptions::Width(120));
    m_infoFilter = gui.Toggle(m_infoFilter, "Info (" + std::to_string(m_infoCount) + ") \t",
                              GuiOptions::Width(80));
    m_warningFilter =
        gui.Toggle(m_warningFilter, "Warning (" + std::to_string(m_warningCount) + ") \t",
                   GuiOptions::Width(100));
    m_errorFilter = gui.Toggle(m_errorFilter, "Error (" + std::to_string(m_errorCount) + ") \t",
                               GuiOptions::Width(100));
    gui.FlexibleSpace();
    m_lockScroll = gui.Toggle(m_lockScroll, "Lock Scroll", GuiOptions::Width(100));
    gui.EndHorizontal();

    gui.BeginVertical(true);
    // Set again in each pass while the lock is on, so the view keeps asking for the end as lines
    // are added.
    if (m_lockScroll) m_scrollLogView.y = std::numeric_limits<float>::max();
    m_scrollLogView = gui.BeginScrollView(m_scrollLogView, GuiOptions::Height(200));
    bool selected = false;
    for (size_t i = 0; i < m_logs.size(); ++i) {
        const LogMsg& msg = m_logs[i];
        const bool pass = msg.LogType == Engine::LogType::Error     ? m_errorFilter
                          : msg.LogType == Engine::LogType::Warning ? m_warningFilter
                          : msg.LogType == Engine::LogType::Log     ? m_infoFilter
                                                                    : m_errorFilter;
        if (!pass) continue;
        std::string line = LogLine(msg);
        if (m_collapse) {
            const std::string key = CollapseKey(msg);
            if (m_collapseLogs[key] != i) continue;
            std::string counted(1, '[');
            counted.append(std::to_string(m_collapseCheckLogs[key])).append("] ");
            line = counted.append(line).append(" ");
        }
        const uint64_t serial = m_firstSerial + i;
        // The toggles act as a group: a row is on when its serial is the selected one, and
        // switching on another row moves the selection there.
        if (gui.Toggle(m_selectedLog == serial, line)) {
            selected = true;
            if (m_selectedLog != serial) {
                m_selectedLog = serial;
                m_scrollCurrentLogView = {};
            }
        }
    }
    // No drawn row is on when the selected one was switched off, filtered out, dropped or
    // collapsed under a newer repeat, so the details below go away with it.
    if (!selected) m_selectedLog.reset();
    gui.EndScrollView();
    gui.EndVertical();

    gui.BeginVertical(true);
    m_scrollCurrentLogView = gui.BeginScrollView(m_scrollCurrentLogView, GuiOptions::Height(100));
    if (const LogMsg* msg = SelectedLog()) {
        gui.BeginHorizontal();
        gui.Label(ColorTag(LogColor(msg->LogType)) + "<b>" + msg->LogMessage + "</b></color>");
        if (gui.Button("COPY", GuiOptions::Size(60, 30)))
            gui.SetClipboardText(msg->LogMessage + "\n\n" + msg->StackTrack);
        gui.EndHorizontal();
        gui.Label(msg->StackTrack);
    }
    gui.EndScrollView();
    gui.EndVertical();
}

}  // namespace Pellimorne::Debugger
