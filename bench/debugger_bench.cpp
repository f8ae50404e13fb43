// The main window's idle frame at play, drawn by the software renderer at 1080 x 1920 every
// frame: without the app's debug tool, with it closed (its icon over the game), with its console
// open, and open with a new console line every frame. An unchanged debugger over an unchanged part
// of the scene is not drawn again; a changed one is drawn with the scene under it.
#include <benchmark/benchmark.h>

#include "bench/FrameCopyYardstick.h"

#include <string>

#include "debugger/DebuggerGameSupport.h"
#include "debugger/RuntimeDebugTool.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/render/RenderSystem.h"

namespace {

bool Ready() {
    static const bool ready = [] {
        if (!Pellimorne::Debugger::Testing::BootGameToPlay()) return false;
        Engine::RenderSystem::SetDrawEveryFrame(true);
        return true;
    }();
    return ready;
}

// The debugger as the benchmark needs it: none, closed or open; then frames until it settles.
void Arrange(bool present, bool open) {
    if (!present && RuntimeDebugTool::Existing())
        Engine::Destroy(RuntimeDebugTool::Existing()->GetGameObject());
    // As the main window's gesture makes it.
    if (present) RuntimeDebugTool::Instance()->SetShowFullWindow(open);
    for (int i = 0; i < 10; ++i) Engine::Player::Step(1.0f / 30);
}

void Frames(benchmark::State& state, bool present, bool open, bool logging = false) {
    if (!Ready()) {
        state.SkipWithError("the game did not reach play");
        return;
    }
    Arrange(present, open);
    long line = 0;
    for (auto _ : state) {
        // A new console line every frame: the window changes, so it is drawn again each time.
        if (logging) Engine::Debug::Log(std::to_string(++line));
        Engine::Player::Step(1.0f / 30);
    }
}

void BM_MainWindowFrameWithoutDebugger(benchmark::State& state) {
    Frames(state, false, false);
}
void BM_MainWindowFrameDebuggerClosed(benchmark::State& state) {
    Frames(state, true, false);
}
void BM_MainWindowFrameDebuggerOpen(benchmark::State& state) {
    Frames(state, true, true);
}
void BM_MainWindowFrameDebuggerOpenLogging(benchmark::State& state) {
    Frames(state, true, true, true);
}
// Twice without, around the others: the game's own frame cost does not drift between them.
BENCHMARK(BM_MainWindowFrameWithoutDebugger)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_MainWindowFrameDebuggerClosed)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_MainWindowFrameDebuggerOpen)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_MainWindowFrameDebuggerOpenLogging)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_MainWindowFrameWithoutDebugger)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
