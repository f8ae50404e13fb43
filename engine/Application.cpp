/*
 * Keeps the app's run settings and the logical screen's size, and answers questions about the host
 * machine. App and screen values sit in one AppState held by the engine context, and A() looks it
 * up anew on each call, so setters affect the current context alone. Folder getters try the
 * directory given to the matching setter first, then the environment or the executable's folder.
 * SystemInfo stores nothing in the context and asks the operating system instead.
 */
#include "engine/Application.h"

#include <sys/utsname.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <thread>

#include "engine/EngineContextState.h"
#include "engine/Files.h"
#include "engine/Math.h"
#include "engine/SceneChanges.h"

#ifndef BLOKORA_CONTENT_DIR
// A build may define this itself; the default is a relative path, so it resolves against the
// working directory.
#define BLOKORA_CONTENT_DIR "content"
#endif

namespace Engine {

struct AppState {
    bool quitRequested = false;
    int exitCode = 0;
    std::string dataDir, contentDir, streamingDir;
    bool runInBackground = false;
    int targetFrameRate = -1;
    MulticastDelegate<void()> lowMemory;
    int screenWidth = 1080, screenHeight = 1920;
    // While false, SafeArea() is computed from the current screen size and follows
    // SetResolution(). Once set, the stored rectangle is returned as it is, even after the
    // resolution changes.
    bool safeAreaSet = false;
    Rect safeArea;
    int sleepTimeout = static_cast<int>(SleepTimeout::SystemSetting);
};
ENGINE_CONTEXT_STATE(AppState);

namespace {
AppState& A() {
    return *Context().application;
}

// A variable that is set but empty counts as unset, so no path is built from an empty prefix.
std::string EnvOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return (v != nullptr && *v != '\0') ? std::string(v) : fallback;
}

std::string Home() {
    return EnvOr("HOME", "/tmp");
}

// Runs on each call of the data and cache getters, so asking for the path also creates the folder.
std::string Ensure(const std::string& dir) {
    Files::CreateDirectories(dir);
    return dir;
}
}  // namespace

// Only records the request; the caller keeps running, and a later call replaces the exit code.
void Application::Quit(int exitCode) {
    A().quitRequested = true;
    A().exitCode = exitCode;
}
bool Application::IsQuitRequested() {
    return A().quitRequested;
}
int Application::ExitCode() {
    return A().exitCode;
}
bool Application::IsPlaying() {
    return true;
}

// A set data directory is used as given, without the "/blokora" suffix. Otherwise, with
// HOME=/home/u and no XDG_DATA_HOME, the result is /home/u/.local/share/blokora.
std::string Application::PersistentDataPath() {
    if (!A().dataDir.empty()) return Ensure(A().dataDir);
    return Ensure(EnvOr("XDG_DATA_HOME", Home() + "/.local/share") + "/blokora");
}

std::string Application::TemporaryCachePath() {
    if (!A().dataDir.empty()) return Ensure(A().dataDir + "/cache");
    return Ensure(EnvOr("XDG_CACHE_HOME", Home() + "/.cache") + "/blokora");
}

std::string Application::StreamingAssetsPath() {
    if (!A().streamingDir.empty()) return A().streamingDir;
    return Files::Combine(Files::ExecutableDirectory(), "StreamingAssets");
}

std::string Application::ContentPath() {
    if (!A().contentDir.empty()) return A().contentDir;
    std::string beside = Files::Combine(Files::ExecutableDirectory(), "content");
    // A "content" folder counts only if it holds "Assets"; otherwise the path fixed at build time
    // is returned unchecked.
    if (Files::IsDirectory(beside + "/Assets")) return beside;
    return BLOKORA_CONTENT_DIR;
}

void Application::SetDataDirectory(const std::string& dir) {
    A().dataDir = dir;
}
void Application::SetContentDirectory(const std::string& dir) {
    A().contentDir = dir;
}
void Application::SetStreamingAssetsDirectory(const std::string& dir) {
    A().streamingDir = dir;
}

bool Application::RunInBackground() {
    return A().runInBackground;
}
void Application::SetRunInBackground(bool run) {
    A().runInBackground = run;
}
int Application::TargetFrameRate() {
    return A().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    A().targetFrameRate = fps;
}

// Lower-cases the name, turns "-" into "_" and drops the encoding and modifier before matching.
// "zh_CN.UTF-8" becomes "zh_cn", whose language part is "zh" with no Traditional marker, so it
// gives ChineseSimplified.
SystemLanguage Application::LanguageFromLocale(const std::string& locale) {
    std::string l = locale;
    // The parameter is unsigned char because tolower is undefined for negative char values.
    std::transform(l.begin(), l.end(), l.begin(), [](unsigned char c) { return std::tolower(c); });
    std::replace(l.begin(), l.end(), '-', '_');
    // This must come before the "c" test, so that "C.UTF-8" also counts as English.
    l = l.substr(0, l.find_first_of(".@"));
    if (l.empty() || l == "c" || l == "posix") return SystemLanguage::English;
    std::string lang = l.substr(0, l.find('_'));
    if (lang == "zh") {
        // Looks through the whole name rather than just the region, so a script tag works too:
        // "zh-Hant-SG" gives ChineseTraditional.
        if (l.find("tw") != std::string::npos || l.find("hk") != std::string::npos ||
            l.find("mo") != std::string::npos || l.find("hant") != std::string::npos)
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::ChineseSimplified;
    }
    static const std::pair<const char*, SystemLanguage> table[] = {
        {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
        {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
        {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
        {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
        {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
        {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
        {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
        {"he", SystemLanguage::Hebrew},        {"hu", SystemLanguage::Hungarian},
        {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
        {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
        {"lt", SystemLanguage::Lithuanian},    {"nb", SystemLanguage::Norwegian},
        {"nn", SystemLanguage::Norwegian},     {"no", SystemLanguage::Norwegian},
        {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
        {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
        {"sh", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
        {"sr", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
        {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
        {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
        {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
        {"vi", SystemLanguage::Vietnamese},    {"hi", SystemLanguage::Hindi},
    };
    // The whole language part must match: "fil" does not match "fi" and ends as Unknown.
    for (const auto& [code, language] : table)
        if (lang == code) return language;
    return SystemLanguage::Unknown;
}

// The variables are tried in POSIX order of precedence. The first non-empty one decides, even if
// its language maps to Unknown; with none set the answer is English.
SystemLanguage Application::GetSystemLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v != nullptr && *v != '\0') return LanguageFromLocale(v);
    }
    return SystemLanguage::English;
}

RuntimePlatform Application::Platform() {
    return RuntimePlatform::LinuxPlayer;
}
std::string Application::Version() {
    return "1.0.0";
}
std::string Application::Identifier() {
    return "com.pellimorne.blokora";
}
MulticastDelegate<void()>& Application::LowMemory() {
    return A().lowMemory;
}

// Copies just the three folder overrides; the quit state, resolution and other settings of the
// target stay as they are. Both contexts must already have their AppState.
void detail::CarryLaunchSettings(const EngineContext& from, EngineContext& to) {
    to.application->dataDir = from.application->dataDir;
    to.application->contentDir = from.application->contentDir;
    to.application->streamingDir = from.application->streamingDir;
}

int Screen::Width() {
    return A().screenWidth;
}
int Screen::Height() {
    return A().screenHeight;
}
void Screen::SetResolution(int width, int height) {
    // Clamping to 1 keeps both sides positive, so dividing by the width or height cannot hit zero.
    A().screenWidth = std::max(1, width);
    A().screenHeight = std::max(1, height);
    SceneChanges::Mark();
}
float Screen::Dpi() {
    return 480.0f;
}
Rect Screen::SafeArea() {
    if (A().safeAreaSet) return A().safeArea;
    return Rect{0, 0, static_cast<float>(A().screenWidth), static_cast<float>(A().screenHeight)};
}
void Screen::SetSafeArea(Rect area) {
    A().safeArea = area;
    A().safeAreaSet = true;
}
int Screen::SleepTimeoutValue() {
    return A().sleepTimeout;
}
void Screen::SetSleepTimeout(int timeout) {
    A().sleepTimeout = timeout;
}

std::string SystemInfo::DeviceUniqueIdentifier() {
    // Computed on the first call and shared by all contexts for the life of the process; later
    // changes to the files or host name have no effect.
    static const std::string id = [] {
        for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
            if (auto text = Files::ReadAll(path)) {
                std::string s;
                // Keeping only hex digits drops the file's trailing newline. If none remain, the
                // next path is tried.
                for (char c : *text)
                    if (std::isxdigit(static_cast<unsigned char>(c))) s += c;
                if (!s.empty()) return s;
            }
        }
        // No machine id: a stable id made from the host name (FNV-1a, 128 bits as two halves).
        std::string host = DeviceName();
        uint64_t a = 1469598103934665603ull, b = 1099511628211ull ^ 0x9e3779b97f4a7c15ull;
        for (unsigned char c : host) {
            a = (a ^ c) * 1099511628211ull;
            b = (b ^ c) * 0x100000001b3ull + 0x7f;
        }
        // Two zero-padded halves of 16 digits plus the terminator make 33 bytes, so this id has 32
        // characters.
        char buf[33];
        std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(a),
                      static_cast<unsigned long long>(b));
        return std::string(buf);
    }();
    return id;
}

std::string SystemInfo::DeviceModel() {
    return "Linux PC";
}

std::string SystemInfo::DeviceName() {
    char buf[256] = {};
    // The last byte is held back and stays zero, so a truncated name is still terminated.
    if (::gethostname(buf, sizeof buf - 1) != 0) return "localhost";
    return buf;
}

std::string SystemInfo::OperatingSystem() {
    struct utsname u {};
    if (::uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release;
}

int SystemInfo::ProcessorCount() {
    // hardware_concurrency() may return 0 when the count is unknown; callers then get 1.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int SystemInfo::SystemMemorySize() {
    long pages = ::sysconf(_SC_PHYS_PAGES);
    long size = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || size <= 0) return 0;
    // Widened before multiplying, so the byte count fits even where long has 32 bits. 4194304
    // pages of 4096 bytes give 16384 MiB; 0 means the size is unknown.
    return static_cast<int>(static_cast<long long>(pages) * size / (1024 * 1024));
}

}  // namespace Engine
