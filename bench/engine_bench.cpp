// One idle frame of the engine: 1,000 behaviours that do nothing per frame.
#include <benchmark/benchmark.h>

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Player.h"

namespace {

class Idle : public Engine::Behaviour {
    PELLI_COMPONENT(Idle, "Bench.Idle")
public:
    void Update() override { benchmark::DoNotOptimize(this); }
};

void BM_IdleFrame1000Behaviours(benchmark::State& state) {
    Engine::Debug::SetConsoleOutput(false);
    static bool built = false;
    if (!built) {
        built = true;
        // Ten panels of a hundred objects, as a window tree would be.
        for (int p = 0; p < 10; ++p) {
            Engine::GameObject* panel = Engine::GameObject::Create("Panel" + std::to_string(p));
            for (int i = 0; i < 100; ++i)
                Engine::GameObject::Create("Node" + std::to_string(i), panel->GetTransform())
                    ->AddComponent<Idle>();
        }
        Engine::Player::Step(1.0f / 30);  // Awake and Start
    }
    for (auto _ : state) Engine::Player::Step(1.0f / 30);
}
BENCHMARK(BM_IdleFrame1000Behaviours)->Unit(benchmark::kMicrosecond);

}  // namespace
