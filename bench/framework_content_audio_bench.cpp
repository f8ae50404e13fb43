// The audio module under a burst: 100 sounds started and stopped in one frame, through the real
// asset system and the silent backend (SDL_AUDIODRIVER=disk runs it on a mixer device instead).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/SceneSerializer.h"
#include "engine/Time.h"
#include "engine/assets/AssetBundleFormat.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTestSupport.h"
#include "framework/content/Assets.h"
#include "framework/content/AudioManager.h"
#include "framework/content/FrameworkContentModules.h"
#include "framework/core/EventManager.h"
#include "framework/core/FrameworkBoot.h"

namespace {

namespace fs = std::filesystem;
using Pellimorne::Framework::FrameworkBoot;
using Pellimorne::Framework::Audio::IAudioManager;

const std::string kClip = "Assets/Res/AssetBundle/FolderBundle/Sound/Pop.wav";

struct Setup {
    Setup() {
        if (std::getenv("SDL_AUDIODRIVER") == nullptr) setenv("SDL_AUDIODRIVER", "dummy", 1);
        Engine::Debug::SetConsoleOutput(false);
        Engine::SceneSerializer::RegisterEngineComponents();
        Engine::TypeRegistry<Pellimorne::Framework::PellimorneFrameworkModule>::Instance()
            .Register<Pellimorne::Framework::Event::EventManager>();
        Pellimorne::Framework::FrameworkContentModules::Register();
        Engine::AudioSystem::RegisterTypes();

        root = fs::temp_directory_path() / ("audio-bench-" + std::to_string(::getpid()));
        const fs::path bundles = root / "StreamingAssets/Bundles";
        std::string bytes;
        Engine::AssetBundleFormat::Write({{kClip, "Audio", Engine::AudioTest::MakeWav(0.3f)}},
                                         bytes, nullptr);
        Engine::Files::WriteAllAtomic((bundles / "folderbundle_sound").string(), bytes);
        vaxo::Versions v;
        v.ver = "1.0.0";
        v.dirs = {kClip.substr(0, kClip.rfind('/'))};
        v.assets = {{"Pop.wav", 0, 0}};
        auto b = std::make_shared<vaxo::BundleRef>();
        b->name = "folderbundle_sound";
        b->crc = "00000000";
        v.bundles.push_back(b);
        v.Save((bundles / "versions.bundle").string());
        Engine::Application::SetStreamingAssetsDirectory((root / "StreamingAssets").string());
        Engine::Application::SetDataDirectory((root / "data").string());
        vaxo::Assets::Initialize(nullptr);

        audio = FrameworkBoot::GetModule<IAudioManager>();
        Engine::GameObject* holder = Engine::GameObject::Create("[PELLIMORNE]");
        audio->Init(Engine::GameObject::Create("AppBoot", holder->GetTransform())->GetTransform());
        audio->SetSoundEnable(true);
        audio->SetSoundVolume(1);
        // The clip stays loaded, as the game's sounds do once played.
        audio->PreLoadAudioAsset(kClip, nullptr);
        for (int i = 0; i < 30; ++i) Frame();
    }
    ~Setup() { fs::remove_all(root); }

    // One frame as the game runs it: the engine's, then the module tick.
    static void Frame() {
        Engine::Player::Step(1.0f / 30);
        FrameworkBoot::Update(Engine::Time::DeltaTime(), Engine::Time::UnscaledDeltaTime());
    }

    fs::path root;
    IAudioManager* audio = nullptr;
};

Setup& Audio() {
    static Setup setup;
    return setup;
}

// 100 sounds asked for and stopped again before the frame ends, then that frame (the loads
// answer, the units are recycled).
void BM_Start100SoundsAndStopThemInOneFrame(benchmark::State& state) {
    Setup& s = Audio();
    std::vector<int32_t> ids(100);
    for (auto _ : state) {
        for (int32_t& id : ids) id = s.audio->PlaySound(kClip, false, -1, 0, 0);
        for (int32_t id : ids) s.audio->Stop(id);
        Setup::Frame();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Start100SoundsAndStopThemInOneFrame)->Unit(benchmark::kMicrosecond);

// 100 sounds started in one frame and heard (their clips on 100 sources), stopped in the next,
// and their units recycled: two frames.
void BM_Start100SoundsThenStopThemTheNextFrame(benchmark::State& state) {
    Setup& s = Audio();
    std::vector<int32_t> ids(100);
    for (auto _ : state) {
        for (int32_t& id : ids) id = s.audio->PlaySound(kClip, false, -1, 0, 0);
        Setup::Frame();
        for (int32_t id : ids) s.audio->Stop(id);
        Setup::Frame();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Start100SoundsThenStopThemTheNextFrame)->Unit(benchmark::kMicrosecond);

// The frame cost of an idle engine and module, to subtract from the figures above.
void BM_EmptyFrame(benchmark::State& state) {
    Audio();
    for (auto _ : state) Setup::Frame();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
