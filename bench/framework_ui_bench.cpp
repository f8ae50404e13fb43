// The framework's tween engine: 1,000 running tweens advanced by one frame. Position tweens on
// plain objects, and transparency tweens over a graphic with two children (the UI fade case).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneSerializer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/AnimSystem.h"

namespace {

using namespace Pellimorne::Framework::UI;

// Measures one Tick of the shared tween system with kTweens tweens on it, first moving plain
// objects, then fading small UI trees. Each benchmark starts its tweens before the timed loop,
// ticks with a fixed step of a sixtieth of a second, reports how many tweens are listed
// afterwards, then clears the system and destroys its objects.
constexpr int kTweens = 1000;

AnimSystem* System() {
    // The lambda runs once, on the first call, so the component types are registered before a
    // benchmark creates objects.
    static AnimSystem* system = [] {
        Engine::Debug::SetConsoleOutput(false);
        Engine::SceneSerializer::RegisterEngineComponents();
        return AnimSystem::GetInstance();
    }();
    return system;
}

Engine::GameObject* UiNode(Engine::Transform* parent) {
    Engine::GameObject* go = Engine::GameObject::Create("Node", parent);
    // The transform is swapped before the node is returned, so a caller that reads GetTransform to
    // attach children gets the new one.
    go->ReplaceTransform(std::make_unique<Engine::RectTransform>());
    go->AddComponent<Engine::Image>();
    return go;
}

void BM_AnimSystemFrame_Move(benchmark::State& state) {
    AnimSystem* system = System();
    std::vector<Engine::GameObject*> objects;
    for (int i = 0; i < kTweens; ++i) {
        Engine::GameObject* go = Engine::GameObject::Create("Coin");
        objects.push_back(go);
        AnimSystem::Move(go, Engine::Vector3(0, 0, 0), Engine::Vector3(100, 50, 0), 0, 1.0f,
                         InterpType::OutBack, RepeatType::PingPang);
    }
    for (auto _ : state) system->Tick(1.0f / 60, 1.0f / 60);
    state.counters["tweens"] = static_cast<double>(system->animList().size());
    // Tweens go before the objects they act on. The system is shared, so tweens left here would
    // also be counted and ticked in the next benchmark.
    AnimSystem::ClearAllAnim();
    for (Engine::GameObject* go : objects) Engine::DestroyImmediate(go);
}
BENCHMARK(BM_AnimSystemFrame_Move)->Unit(benchmark::kMicrosecond);

void BM_AnimSystemFrame_UguiAlpha(benchmark::State& state) {
    AnimSystem* system = System();
    std::vector<Engine::GameObject*> objects;
    for (int i = 0; i < kTweens; ++i) {
        Engine::GameObject* panel = UiNode(nullptr);
        // With these two children each tween covers three images, 3,000 for the whole run.
        UiNode(panel->GetTransform());
        UiNode(panel->GetTransform());
        objects.push_back(panel);
        AnimSystem::UguiAlpha(panel, 1.0f, 0.0f, 1.0f, 0, InterpType::Linear, true,
                              RepeatType::Loop);
    }
    for (auto _ : state) system->Tick(1.0f / 60, 1.0f / 60);
    state.counters["tweens"] = static_cast<double>(system->animList().size());
    AnimSystem::ClearAllAnim();
    for (Engine::GameObject* go : objects) Engine::DestroyImmediate(go);
}
BENCHMARK(BM_AnimSystemFrame_UguiAlpha)->Unit(benchmark::kMicrosecond);

}  // namespace
