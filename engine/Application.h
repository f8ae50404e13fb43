#pragma once

#include <string>

#include "engine/Debug.h"
#include "engine/Delegate.h"

namespace Engine {

enum class RuntimePlatform { LinuxPlayer = 13, Android = 11 };

enum class SystemLanguage {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
    Hindi = 43
};

// The running app: quit, folders, background running, language and platform.
class Application {
public:
    static void Quit(int exitCode = 0);
    static bool IsQuitRequested();
    static int ExitCode();
    static bool IsPlaying();

    // Persistent data: $XDG_DATA_HOME/blokora (or ~/.local/share/blokora, or --data-dir).
    static std::string PersistentDataPath();
    // Temporary cache: $XDG_CACHE_HOME/blokora (or ~/.cache/blokora); under the data dir when set.
    static std::string TemporaryCachePath();
    // Streaming assets: "StreamingAssets" beside the binary.
    static std::string StreamingAssetsPath();
    // The content folder that holds "Assets/...": "content" beside the binary, else the sources.
    static std::string ContentPath();
    static std::string DataPath() { return ContentPath() + "/Assets"; }

    static void SetDataDirectory(const std::string& dir);
    static void SetContentDirectory(const std::string& dir);
    static void SetStreamingAssetsDirectory(const std::string& dir);

    static bool RunInBackground();
    static void SetRunInBackground(bool run);
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

    // From LANG (or LC_ALL, LC_MESSAGES): "zh_CN.UTF-8" is ChineseSimplified.
    static SystemLanguage GetSystemLanguage();
    static SystemLanguage LanguageFromLocale(const std::string& locale);
    static RuntimePlatform Platform();
    static std::string Version();
    static std::string Identifier();

    static MulticastDelegate<void()>& LowMemory();
    static MulticastDelegate<Debug::LogHandler>& LogMessageReceived() {
        return Debug::LogMessageReceived();
    }
};

enum class SleepTimeout { NeverSleep = -1, SystemSetting = -2 };

// The logical screen: a portrait phone, 1080x1920 unless set otherwise.
class Screen {
public:
    static int Width();
    static int Height();
    static void SetResolution(int width, int height);
    static float Dpi();
    // The area not covered by notches and bars, in screen pixels.
    static struct Rect SafeArea();
    static void SetSafeArea(struct Rect area);
    static int SleepTimeoutValue();
    static void SetSleepTimeout(int timeout);
};

// The device.
class SystemInfo {
public:
    // From /etc/machine-id; a stable made-up id if the file is missing.
    static std::string DeviceUniqueIdentifier();
    static std::string DeviceModel();
    static std::string DeviceName();
    static std::string OperatingSystem();
    static int ProcessorCount();
    static int SystemMemorySize();  // MiB
};

}  // namespace Engine
