#pragma once

#include <any>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Debug.h"
#include "framework/core/Singleton.h"

namespace Pellimorne::Framework {

// An optional capture of the engine console into a file and a short on-screen list. Nothing
// starts it in the shipped configuration.
class LogDeeper : public Singleton<LogDeeper> {
public:
    static constexpr int MAX_DUMP_STACK_LINE = 6;
    static inline bool m_dump2Screen = true;
    static inline bool m_dump2File = true;
    static inline bool m_screenShowStack = false;
    // Lines shown on screen (at most 21), and lines waiting to be written to the file.
    static inline std::vector<std::string> m_lines;
    static inline std::vector<std::string> m_writeTxt;
    static inline std::string m_outpath;

    // Chooses the file ("[DeepLog]-yy-mm-dd-hh-mm-ss.txt" with a new file each time, else
    // "DeepLog", emptied first) in the persistent "Log" folder and starts listening to the console.
    void InitLogDeeper(bool dump2File, bool dumpError2Screen, bool screenShowStack,
                       bool newFileEachTime);
    void EndLogDeeper();
    void EnableOnGUI() { m_onGUI = true; }
    void DisableOnGUI() { m_onGUI = false; }
    bool IsOnGUI() const { return m_onGUI; }

    void Log2Screen(Engine::LogType type, bool dump2Screen, const std::vector<std::any>& objs);
    // "[type] [hh:mm:ss] text" without colour tags, plus the trace for errors, assertions and
    // exceptions; may be called from any thread.
    void HandleLog(const std::string& logString, const std::string& stackTrace,
                   Engine::LogType type);
    // Each frame: appends the pending lines to the file.
    void Update();

private:
    Engine::Delegate<Engine::Debug::LogHandler> m_handler;
    int m_frameHook = 0;
    bool m_onGUI = false;
    std::mutex m_pendingLock;
};

}  // namespace Pellimorne::Framework
