// The game: boots the launch scene from the content folder and runs frames.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/play/GameTypes.h"
#include "debugger/RuntimeDebugTool.h"
#include "engine/Application.h"
#include "engine/DataFolderLock.h"
#include "engine/Debug.h"
#include "engine/Player.h"
#include "engine/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"

namespace {

struct Options {
    bool headless = false;
    long frames = -1;
    std::string dataDir;
    std::string contentDir;
    int screenWidth = 0, screenHeight = 0;
    std::string screenshot;
};

void PrintUsage() {
    std::puts(
        "usage: blokora [options]\n"
        "  --headless          run without a window\n"
        "  --frames N          run N frames, then quit\n"
        "  --data-dir DIR      keep saved data in DIR instead of $XDG_DATA_HOME/blokora\n"
        "  --content DIR       load content from DIR (the folder holding Assets/)\n"
        "  --screen WxH        logical screen size (default 1080x1920)\n"
        "  --screenshot FILE   write the last frame as a PNG file when the game ends\n"
        "  --help              this text");
}

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "blokora: %s needs a value\n", name);
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            const char* v = value("--frames");
            if (!v) return false;
            char* end = nullptr;
            long n = std::strtol(v, &end, 10);
            if (end == v || *end != '\0' || n < 0) {
                std::fprintf(stderr, "blokora: --frames takes a whole number, not '%s'\n", v);
                return false;
            }
            o.frames = n;
        } else if (a == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v) return false;
            o.dataDir = v;
        } else if (a == "--content") {
            const char* v = value("--content");
            if (!v) return false;
            o.contentDir = v;
        } else if (a == "--screen") {
            const char* v = value("--screen");
            if (!v || std::sscanf(v, "%dx%d", &o.screenWidth, &o.screenHeight) != 2 ||
                o.screenWidth <= 0 || o.screenHeight <= 0) {
                std::fprintf(stderr, "blokora: --screen takes WIDTHxHEIGHT, such as 1080x2340\n");
                return false;
            }
        } else if (a == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v) return false;
            o.screenshot = v;
        } else if (a == "--help" || a == "-h") {
            PrintUsage();
            std::exit(0);
        } else {
            std::fprintf(stderr, "blokora: unknown option '%s' (try --help)\n", argv[i]);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;

    if (!options.dataDir.empty()) Engine::Application::SetDataDirectory(options.dataDir);
    if (!options.contentDir.empty()) Engine::Application::SetContentDirectory(options.contentDir);
    // One copy per data folder: a second one would write over the first one's saves.
    std::string lockError;
    if (!Engine::DataFolderLock::Acquire(&lockError)) {
        std::fprintf(stderr, "blokora: %s\n", lockError.c_str());
        return 3;
    }
    if (options.screenWidth > 0)
        Engine::Screen::SetResolution(options.screenWidth, options.screenHeight);
    // The root object sets the game's own frame rate once it runs; until then keep the loop calm.
    Engine::Application::SetTargetFrameRate(30);

    // Every library's types, in a fixed order, before anything is loaded by name.
    Pellimorne::App::RegisterGameTypes();
    // The main window's hidden gesture opens the runtime debugger.
    RuntimeDebugTool::Install();
    // A window when there is a display, else (and always with --headless) an off-screen screen;
    // started before the scene so that its events come before the input's frame step.
    if (!Engine::RenderSystem::Start(options.headless))
        Engine::Debug::LogError("Nothing can be drawn: the game runs without a screen.");
    if (!options.screenshot.empty()) Engine::RenderSystem::SetDrawEveryFrame(true);

    if (Engine::SceneManager::LoadBuildListFromContent() &&
        Engine::SceneManager::SceneCountInBuildSettings() > 0)
        Engine::SceneManager::LoadScene(0);
    else
        Engine::Debug::LogError("No launch scene: the game starts with an empty scene.");

    int code = Engine::Player::Run(options.frames);
    if (!options.screenshot.empty() &&
        !Engine::ScreenCapture::CaptureScreenshot(options.screenshot) && code == 0)
        code = 1;
    Engine::RenderSystem::Stop();
    return code;
}
