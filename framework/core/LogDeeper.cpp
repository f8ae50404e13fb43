/*
 * Listens to the engine console and copies its lines to a file, and keeps a short list of lines
 * for the screen. InitLogDeeper chooses the path, then registers a console handler and a per-frame
 * hook. HandleLog queues formatted lines under a mutex, and Update takes the queue once a frame
 * and appends it to the file. Log2Screen is a separate path that fills the screen list directly.
 * EndLogDeeper removes both registrations.
 */
#include "framework/core/LogDeeper.h"

#include <filesystem>
#include <fstream>

#include "engine/Application.h"
#include "engine/Player.h"
#include "framework/core/DateTime.h"
#include "framework/core/UtilityText.h"

namespace Pellimorne::Framework {

namespace {

std::string WithoutColourTags(std::string text) {
    for (const char* tag :
         {"<color=red>", "<color=green>", "<color=blue>", "<color=cyan>", "</color>"}) {
        const std::string_view t(tag);
        // After an erase the search resumes at the same position, where the following text has
        // moved up: "<color=red>m</color>" ends as "m".
        for (size_t at = text.find(t); at != std::string::npos; at = text.find(t, at))
            text.erase(at, t.size());
    }
    return text;
}

}  // namespace

void LogDeeper::InitLogDeeper(bool dump2File, bool dumpError2Screen, bool screenShowStack,
                              bool newFileEachTime) {
    m_dump2File = dump2File;
    m_dump2Screen = dumpError2Screen;
    m_screenShowStack = screenShowStack;
    std::string name = "DeepLog";
    if (newFileEachTime) {
        DateTime now = DateTime::Now();
        const Utility::FormatArg args[] = {now.Year(), now.Month(),  now.Day(),
                                           now.Hour(), now.Minute(), now.Second()};
        // d2 pads to at least two digits and does not shorten the year: 6 May 2024, 07:08:09 gives
        // "[DeepLog]-2024-05-06-07-08-09.txt".
        name = Utility::Text::FormatList("[DeepLog]-{0:d2}-{1:d2}-{2:d2}-{3:d2}-{4:d2}-{5:d2}.txt",
                                         args);
    }
    const std::string folder = Engine::Application::PersistentDataPath() + "/Log/";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    m_outpath = folder + name;
    // The fixed name is reused between runs, so the old file is removed before lines are appended.
    // Passing ec keeps file system errors from being thrown, and a missing file is not an error.
    if (m_dump2File && !newFileEachTime) std::filesystem::remove(m_outpath, ec);

    // Drops the registrations of an earlier call; otherwise a second start would record each line
    // twice.
    EndLogDeeper();
    // The frame relay belongs to the content services above this library, so the per-frame step
    // hangs on the engine's frame directly.
    m_frameHook = Engine::Player::AddHook(Engine::FramePhase::Render, [this] { Update(); });
    m_handler = Engine::Delegate<Engine::Debug::LogHandler>(this, &LogDeeper::HandleLog);
    Engine::Debug::LogMessageReceived() += m_handler;
}

void LogDeeper::EndLogDeeper() {
    // The handler must still be set here, because it identifies what to unsubscribe; it is cleared
    // afterwards, so a repeated call does nothing.
    if (m_handler) Engine::Debug::LogMessageReceived() -= m_handler;
    m_handler = nullptr;
    if (m_frameHook != 0) Engine::Player::RemoveHook(m_frameHook);
    m_frameHook = 0;
}

void LogDeeper::HandleLog(const std::string& logString, const std::string& stackTrace,
                          Engine::LogType type) {
    DateTime now = DateTime::Now();
    std::string line = Utility::Text::Format(
        "[{0}] [{1}] {2}", Engine::LogTypeName(type),
        Utility::Text::Format("{0:d2}:{1:d2}:{2:d2}", now.Hour(), now.Minute(), now.Second()),
        WithoutColourTags(logString));
    // The line is formatted before locking to keep the lock short. The trace is pushed under the
    // same lock, so no other thread's line comes between a message and its trace.
    std::lock_guard<std::mutex> lock(m_pendingLock);
    m_writeTxt.push_back(std::move(line));
    if (type == Engine::LogType::Error || type == Engine::LogType::Assert ||
        type == Engine::LogType::Exception)
        m_writeTxt.push_back(stackTrace);
}

void LogDeeper::Update() {
    if (!m_dump2File) return;
    std::vector<std::string> pending;
    {
        std::lock_guard<std::mutex> lock(m_pendingLock);
        // Swapping empties the shared queue at once, so threads that log do not wait for the disk.
        pending.swap(m_writeTxt);
    }
    for (const std::string& line : pending) {
        // Opened for each line and closed at the end of the pass, so each line is flushed before
        // the next.
        std::ofstream file(m_outpath, std::ios::app | std::ios::binary);
        file << line << '\n';
    }
}

void LogDeeper::Log2Screen(Engine::LogType type, bool dump2Screen,
                           const std::vector<std::any>& objs) {
    const bool error = type == Engine::LogType::Error || type == Engine::LogType::Exception;
    // Assertions pass whatever dump2Screen says, errors and exceptions only when it is true, and
    // other types are dropped.
    if (type != Engine::LogType::Assert && !(error && dump2Screen)) return;
    std::string text;
    for (size_t i = 0; i < objs.size(); ++i) {
        if (i > 0) text += ", ";
        Utility::FormatArg::FromAny(objs[i]).AppendTo(text, {});
    }
    if (!Engine::Application::IsPlaying()) return;
    // Tested before the push, so the list settles at 21: at 20 lines nothing is removed, at 21 the
    // oldest goes first.
    if (m_lines.size() > 20) m_lines.erase(m_lines.begin());
    m_lines.push_back(std::move(text));
}

}  // namespace Pellimorne::Framework
