// Drawing the game's own screens headless on the 1080x1920 phone screen: the splash, the message
// box over it and the test window, drawn whole and by their changes, beside a plain memcpy of
// one frame (the yardstick the figures are given against).
#include <benchmark/benchmark.h>

#include "bench/FrameCopyYardstick.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/play/GameTypes.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/SceneManager.h"
#include "engine/TypeInfo.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Slider.h"
#include "framework/ui/MessageBox.h"
#include "framework/ui/UIDoozyWindowBase.h"
#include "framework/ui/UIManager.h"

namespace {

using namespace Engine;
using Pellimorne::Framework::UI::MessageBox;
using Pellimorne::Framework::UI::UIManager;

constexpr float kFrame = 1.0f / 30;

// The test window's template names this component; the game itself has none.
class UITestWindow : public Pellimorne::Framework::UI::UIDoozyWindowBase {
    PELLI_COMPONENT(UITestWindow, "UITestWindow")
};

void Steps(int frames) {
    for (int i = 0; i < frames; ++i) Player::Step(kFrame);
}

// Boots the game headless until its splash is up, once.
void Boot() {
    static bool booted = false;
    if (booted) return;
    booted = true;
    Debug::SetConsoleOutput(false);
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // nothing is heard here
    const auto data = std::filesystem::temp_directory_path() /
                      ("blokora-render-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    Application::SetDataDirectory(data.string());
    Application::SetContentDirectory(BLOKORA_CONTENT_DIR);
    Application::SetStreamingAssetsDirectory(BLOKORA_BINARY_DIR "/app/StreamingAssets");
    Screen::SetResolution(1080, 1920);
    Pellimorne::App::RegisterGameTypes();
    TypeRegistry<Component>::Instance().Register<UITestWindow>();
    RenderSystem::Start(true);
    if (!SceneManager::LoadBuildListFromContent()) std::abort();
    SceneManager::LoadScene(0);
    // The splash stays up only while the content loads: stop as soon as its loading bar shows.
    // The splash is up only while the content loads (under two seconds): wait for its loading bar,
    // then for its fade-in to end, and measure it whole.
    for (int i = 0; i < 300 && !GameObject::Find("Slider_percentage"); ++i) Steps(1);
    Steps(30);
    if (!GameObject::Find("Slider_percentage")) std::abort();
    RenderSystem::RenderFrame();
}

// With BLOKORA_BENCH_SCREENSHOTS=DIR, each screen measured is also written to DIR/<name>.png,
// drawn whole, to look at.
void Shot(const char* name) {
    if (const char* dir = std::getenv("BLOKORA_BENCH_SCREENSHOTS")) {
        RenderSystem::Invalidate();
        RenderSystem::RenderFrame();
        ScreenCapture::CaptureScreenshot(std::string(dir) + "/" + name + ".png");
    }
}

void FullRedraws(benchmark::State& state) {
    for (auto _ : state) {
        RenderSystem::Invalidate();
        RenderSystem::RenderFrame();
    }
}

BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyFrameFromMemory)->Unit(benchmark::kMillisecond);

void BM_SplashWhole(benchmark::State& state) {
    Boot();
    Shot("splash");
    FullRedraws(state);
}
BENCHMARK(BM_SplashWhole)->Unit(benchmark::kMillisecond);

// Only the loading bar moves: the frame draws the bar's boxes.
void BM_SplashLoadingBarMoving(benchmark::State& state) {
    Boot();
    auto* bar = GameObject::Find("Slider_percentage")->GetComponent<Slider>();
    RenderSystem::RenderFrame();
    int n = 0;
    long pixels = 0;
    for (auto _ : state) {
        bar->SetValue(0.2f + 0.6f * static_cast<float>(n++ % 100) / 100.0f);
        RenderSystem::RenderFrame();
        for (const Draw::Box& b : RenderSystem::LastDamage())
            pixels += long{b.x1 - b.x0} * (b.y1 - b.y0);
    }
    state.counters["pixels_drawn"] =
        benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SplashLoadingBarMoving)->Unit(benchmark::kMillisecond);

void BM_SplashNothingChanged(benchmark::State& state) {
    Boot();
    RenderSystem::RenderFrame();
    for (auto _ : state) RenderSystem::RenderFrame();
}
BENCHMARK(BM_SplashNothingChanged)->Unit(benchmark::kMicrosecond);

void BM_ScreenshotPng(benchmark::State& state) {
    Boot();
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("blokora-bench-shot-" + std::to_string(::getpid()) + ".png"))
                                 .string();
    for (auto _ : state) ScreenCapture::CaptureScreenshot(path);
    std::filesystem::remove(path);
}
BENCHMARK(BM_ScreenshotPng)->Unit(benchmark::kMillisecond);

void BM_MessageBoxOverSplashWhole(benchmark::State& state) {
    Boot();
    MessageBox* box =
        MessageBox::Show("提示", "当前网络不佳，请检查网络后再连接", nullptr, "重新连接", "取消");
    Steps(15);
    Shot("messagebox");
    FullRedraws(state);
    if (box) box->OnClickNo();
    Steps(15);
}
BENCHMARK(BM_MessageBoxOverSplashWhole)->Unit(benchmark::kMillisecond);

// The test window over a screen of its own (the splash hidden under it).
void BM_TestWindowWhole(benchmark::State& state) {
    Boot();
    auto* logo = UIManager::GetUI("CompanyLogoWindow");
    GameObject* splash = logo ? logo->GetGameObject() : nullptr;
    if (splash) splash->SetActive(false);
    UIManager::OpenUIWindow("UITestWindow", nullptr, {});
    Steps(15);
    Shot("testwindow");
    FullRedraws(state);
    UIManager::CloseUIWindow("UITestWindow");
    Steps(15);
    if (splash) splash->SetActive(true);
}
BENCHMARK(BM_TestWindowWhole)->Unit(benchmark::kMillisecond);

}  // namespace
