#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "debugger/Debugger.h"
#include "debugger/DebuggerPlatformInfo.h"
#include "engine/Debug.h"

namespace Pellimorne::Debugger {

// The log console: keeps the last messages of the engine log and lists them filtered by type,
// collapsed when asked, with the selected one's text and stack below.
class Debugger::Console : public IWindow {
public:
    struct LogMsg {
        int64_t LogTime = 0;  // local milliseconds since the epoch, when received
        Engine::LogType LogType = Engine::LogType::Log;
        std::string LogMessage;
        std::string StackTrack;
    };

    Console();
    ~Console() override;
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    int m_maxLines = 100;

    int InfoCount() const { return m_infoCount; }
    int WarningCount() const { return m_warningCount; }
    int ErrorCount() const { return m_errorCount; }
    const std::vector<LogMsg>& Logs() const { return m_logs; }
    const LogMsg* SelectedLog() const;
    // Recounts the three types (before every draw of the console and of the icon).
    void RefreshCount();

    // The line of a message as listed: "<color=#..>[HH:mm:ss.fff]text</color>".
    static std::string LogLine(const LogMsg& msg);
    static Engine::Color LogColor(Engine::LogType type);

    void OnWindowAwake(const std::vector<std::any>& args) override;
    void OnWindowEnter() override {}
    void OnWindowExit() override {}
    void OnWindowDraw() override;

private:
    void OnLogMessageReceived(const std::string& condition, const std::string& stackTrace,
                              Engine::LogType type);
    static std::string CollapseKey(const LogMsg& msg);

    std::vector<LogMsg> m_logs;
    int m_infoCount = 0, m_warningCount = 0, m_errorCount = 0;
    bool m_lockScroll = true, m_collapse = false;
    bool m_infoFilter = true, m_warningFilter = true, m_errorFilter = true;
    // The selected message, by its place in m_logs (stable while nothing is dropped).
    std::optional<uint64_t> m_selectedLog;
    uint64_t m_firstSerial = 0;  // serial number of m_logs[0]
    std::map<std::string, int> m_collapseCheckLogs;
    std::map<std::string, size_t> m_collapseLogs;  // key -> index of the last message
    Engine::Vector2 m_scrollLogView, m_scrollCurrentLogView;
    bool m_subscribed = false;
    std::thread::id m_mainThread;
};

// What the three command pages share: the back-reference and the command table they build at
// registration, ordered by priority.
struct DebuggerCommandTable {
    struct Entry {
        const DebuggerCommand* Command = nullptr;
        std::string MethodName;
        std::string Description;
        std::string Code;  // code page: the marker's code with white space runs as "_"
        int32_t Priority = 0;
    };
    enum class Kind { Button, Code, Select };
    static std::vector<Entry> Build(const DebuggerType& type, Kind kind);
    // Runs a button or select command: only commands without parameters run.
    static void RunWithoutParameters(Debugger& debugger, const Entry& entry, Kind kind);
};

class Debugger::Button : public IWindow {
public:
    Debugger* m_debugger = nullptr;
    int m_numberOfButtonsPerLine = 5;

    const std::vector<DebuggerCommandTable::Entry>& Commands() const { return m_commands; }

    void OnWindowAwake(const std::vector<std::any>& args) override;
    void OnWindowEnter() override {}
    void OnWindowExit() override {}
    void OnWindowDraw() override;

private:
    std::vector<DebuggerCommandTable::Entry> m_commands;
    Engine::Vector2 m_scroll;
};

class Debugger::Code : public IWindow {
public:
    Debugger* m_debugger = nullptr;

    const std::vector<DebuggerCommandTable::Entry>& Commands() const { return m_commands; }
    const std::string& DisplayedCode() const { return m_displayedCode; }
    const std::string& InputAnswer() const { return m_inputAnswer; }
    const std::vector<std::string>& TypedCodeHistory() const { return m_typedCodeHistory; }
    int TypedCodeIndex() const { return m_typedCodeIndex; }
    // The codes listed for the typed text, in command order.
    const std::vector<std::string>& MatchedCodes() const { return m_matchedCodes; }

    // Runs a typed line and sets the answer (empty text: no answer).
    void ApplyCode(std::string_view text);
    static std::string OrdinalSuffix(int position);

    void OnWindowAwake(const std::vector<std::any>& args) override;
    void OnWindowEnter() override {}
    void OnWindowExit() override {}
    void OnWindowDraw() override;

private:
    void RebuildMatches();

    std::vector<DebuggerCommandTable::Entry> m_commands;
    std::string m_displayedCode, m_lastDisplayedCode;
    std::vector<std::string> m_matchedCodes, m_matchedDescriptions;
    bool m_showMatches = false;
    std::vector<std::string> m_typedCodeHistory;
    int m_typedCodeIndex = 0;
    std::string m_inputAnswer;
    Engine::Vector2 m_scroll, m_matchScroll;
};

class Debugger::Select : public IWindow {
public:
    Debugger* m_debugger = nullptr;

    const std::vector<DebuggerCommandTable::Entry>& Commands() const { return m_commands; }
    int SelectIndexNumber() const { return m_selectIndexNumber; }

    void OnWindowAwake(const std::vector<std::any>& args) override;
    void OnWindowEnter() override {}
    void OnWindowExit() override {}
    void OnWindowDraw() override;

private:
    std::vector<DebuggerCommandTable::Entry> m_commands;
    int m_selectIndexNumber = 0;
    bool m_selectShow = false;
    Engine::Vector2 m_scroll, m_listScroll;
};

// Device, memory and scene-object figures.
class Debugger::Billboard : public IWindow {
public:
    static constexpr float TitleWidth = 240;
    static constexpr int64_t MBSize = 1048576;
    static constexpr int ShowSampleCount = 300;

    struct Sample {
        std::string Name, Type;
        int64_t Size = 0;
        bool Highlight = false;
    };

    Billboard();
    // The figures come from here (the machine's, unless replaced).
    void SetPlatformInfo(std::shared_ptr<DebuggerPlatformInfo> info) { m_info = std::move(info); }

    // "{n} Bytes" below 1024, else KB, MB, GB or TB with two decimals.
    static std::string GetSizeString(int64_t size);
    // "{x.xxx} MB".
    static std::string MegaBytes(int64_t size);

    // Walks the active scene and sorts its objects by size (the sample button does this).
    void TakeSample();
    const std::vector<Sample>& Samples() const { return m_samples; }
    // The header after a sample ("" before the first).
    std::string SampleHeader() const;

    void OnWindowAwake(const std::vector<std::any>&) override {}
    void OnWindowEnter() override {}
    void OnWindowExit() override {}
    void OnWindowDraw() override;

private:
    void Row(std::string_view title, std::string_view value);

    std::shared_ptr<DebuggerPlatformInfo> m_info;
    std::vector<Sample> m_samples;
    std::optional<int64_t> m_sampleTime;
    int64_t m_totalSize = 0, m_duplicateSize = 0;
    int m_duplicateCount = 0;
    Engine::Vector2 m_scroll;
};

// The full window's size and the GUI scale.
class Debugger::WindowSize : public IWindow {
public:
    Debugger* m_debugger = nullptr;

    void OnWindowAwake(const std::vector<std::any>&) override {}
    void OnWindowEnter() override {}
    void OnWindowExit() override {}
    void OnWindowDraw() override;

private:
    Engine::Vector2 m_scroll;
};

}  // namespace Pellimorne::Debugger
