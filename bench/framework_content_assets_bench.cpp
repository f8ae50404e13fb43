// Loading a window template of 200 nodes from its bundle and instantiating it (aim: under 1 ms).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/SceneSerializer.h"
#include "engine/assets/AssetBundleFormat.h"
#include "framework/content/Assets.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Times three stages of opening a window from asset bundles: with the atlas already open, with
// nothing open, and with the template already loaded. A static Setup writes an atlas bundle, a
// window bundle and a versions file to a temp folder, then starts the asset system on them. The
// two loading benchmarks share one loop, which gives back what it took before the next pass so
// that the load is real again. A benchmark that holds a request for its whole run unloads it and
// sweeps at the end.
const std::string kAtlas = "Assets/Res/AssetBundle/FolderBundle/UI/Common/Common.png";
const std::string kWindow = "Assets/Res/AssetBundle/FolderBundle/UI/BigWindow/BigWindow.prefab";

// Goes through a temp file because IMG_SavePNG writes to a path while the bundle needs the bytes.
// The process id in the name keeps two runs at once apart. If the file cannot be read back, the
// result is an empty string.
std::string Png(int size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, 0xFF8040FF);
    fs::path file = fs::temp_directory_path() / ("bench-" + std::to_string(::getpid()) + ".png");
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    std::string bytes = Engine::Files::ReadAll(file.string()).value_or("");
    fs::remove(file);
    return bytes;
}

// The parity of index picks the sprite: 3 gives #Icon with imageType 1 at (9, 6), 4 gives #Frame
// with imageType 0 at (12, 8). A window therefore uses both sprites of the atlas.
json Node(const std::string& name, int index) {
    json image = {{"type", "Engine.Image"},
                  {"sprite", kAtlas + (index % 2 ? "#Icon" : "#Frame")},
                  {"imageType", index % 2}};
    return {{"name", name},
            {"components", json::array({{{"type", "Engine.RectTransform"},
                                         {"anchoredPosition", {index * 3, index * 2}},
                                         {"sizeDelta", {120, 80}}},
                                        image})}};
}

// A window: 10 panels of 19 items (a button each), 200 nodes in all with the root and panels.
std::string WindowJson() {
    json root = Node("BigWindow", 0);
    root["children"] = json::array();
    int n = 1;
    for (int p = 0; p < 10; ++p) {
        json panel = Node("Go_Panel" + std::to_string(p), n++);
        panel["children"] = json::array();
        // n counts nodes over the whole window, with the root as 0. The first nine panels take 20
        // numbers each, so the last panel is 181 and its items start at 182; the n < 200 test ends
        // them at 199, one item short of 19. That makes 1 root, 10 panels and 189 items.
        for (int i = 0; i < 19 && n < 200; ++i, ++n) {
            json item = Node("Btn_Item" + std::to_string(i), n);
            item["components"].push_back({{"type", "Engine.Button"}});
            panel["children"].push_back(std::move(item));
        }
        root["children"].push_back(std::move(panel));
    }
    return root.dump();
}

void WriteBundle(const fs::path& dir, const std::string& name,
                 const std::vector<Engine::AssetBundleFormat::Input>& inputs) {
    std::string bytes;
    Engine::AssetBundleFormat::Write(inputs, bytes, nullptr);
    Engine::Files::WriteAllAtomic((dir / name).string(), bytes);
}

struct Setup {
    Setup() {
        Engine::Debug::SetConsoleOutput(false);
        Engine::SceneSerializer::RegisterEngineComponents();
        root = fs::temp_directory_path() / ("assets-bench-" + std::to_string(::getpid()));
        fs::path bundles = root / "StreamingAssets/Bundles";
        WriteBundle(bundles, "folderbundle_ui_common",
                    {{kAtlas, "Image", Png(256)},
                     {kAtlas + ".meta", "ImageMeta",
                      R"({"sprites": [{"name": "Icon", "rect": [0, 0, 64, 64]},
                                      {"name": "Frame", "rect": [64, 0, 128, 128], "border": [8, 8, 8, 8]}]})"}});
        WriteBundle(bundles, "folderbundle_ui_bigwindow", {{kWindow, "Template", WindowJson()}});
        vaxo::Versions v;
        v.ver = "1.0.0";
        // Assets and children refer to directories and bundles by position, so the order here must
        // match the numbers below and the order of the bundle loop. Each directory is the asset
        // path up to its last slash, such as one ending in UI/Common.
        v.dirs = {kAtlas.substr(0, kAtlas.rfind('/')), kWindow.substr(0, kWindow.rfind('/'))};
        v.assets = {{"Common.png", 0, 0}, {"BigWindow.prefab", 1, 1}};
        for (const char* name : {"folderbundle_ui_common", "folderbundle_ui_bigwindow"}) {
            auto b = std::make_shared<vaxo::BundleRef>();
            b->name = name;
            b->crc = "00000000";
            v.bundles.push_back(b);
        }
        // The window's sprites are in the first bundle, so the second lists index 0. Both entries
        // must exist by now, hence after the loop.
        v.bundles[1]->children = {0};
        v.Save((bundles / "versions.bundle").string());
        Engine::Application::SetStreamingAssetsDirectory((root / "StreamingAssets").string());
        Engine::Application::SetDataDirectory((root / "data").string());
        // Comes last, once the bundles and the version list are on disk and both directories are
        // set.
        vaxo::Assets::Initialize(nullptr);
    }
    ~Setup() { fs::remove_all(root); }
    fs::path root;
};

// The benchmarks call this before their timed loops, so building the content is never measured.
Setup& Content() {
    static Setup setup;
    return setup;
}

void Sweep() {
    vaxo::Assets::RemoveUnusedAssets();
    vaxo::Assets::UpdateAssets();
    vaxo::Assets::UpdateBundles();
}

// Each iteration loads the window and makes one instance; between them (not timed) the instance
// goes and the unused template and bundles are unloaded.
void LoadAndInstantiate(benchmark::State& state) {
    for (auto _ : state) {
        auto request = vaxo::Assets::LoadAsset(kWindow, Engine::GameObjectAsset::StaticType());
        auto window = request->GetAsset<Engine::GameObjectAsset>();
        Engine::GameObject* copy = Engine::Instantiate(*window->root);
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        Engine::DestroyImmediate(copy);
        vaxo::Assets::UnloadAsset(request);
        // The local handle is dropped as well as the request before Sweep, since a handle still
        // held could keep the template in use.
        window.reset();
        Sweep();
        state.ResumeTiming();
    }
}

// The window's bundle opened, its template read with its 200 sprite references resolved, and one
// instance made. The shared atlas is open already, as it is while any window shows.
void BM_LoadWindowFromBundleAndInstantiate(benchmark::State& state) {
    Content();
    // Holding this request across the loop keeps the sweep after each pass from unloading the
    // atlas.
    auto atlas = vaxo::Assets::LoadAsset(kAtlas, Engine::Sprite::StaticType());
    LoadAndInstantiate(state);
    vaxo::Assets::UnloadAsset(atlas);
    Sweep();
}
BENCHMARK(BM_LoadWindowFromBundleAndInstantiate)->Unit(benchmark::kMicrosecond);

// The same with nothing open: the atlas bundle is opened and its picture decoded too.
void BM_LoadWindowAndAtlasFromBundlesAndInstantiate(benchmark::State& state) {
    Content();
    LoadAndInstantiate(state);
}
BENCHMARK(BM_LoadWindowAndAtlasFromBundlesAndInstantiate)->Unit(benchmark::kMicrosecond);

// Warm: the template is loaded; each window opened from it is one instance.
void BM_InstantiateLoadedWindow(benchmark::State& state) {
    Content();
    auto request = vaxo::Assets::LoadAsset(kWindow, Engine::GameObjectAsset::StaticType());
    auto window = request->GetAsset<Engine::GameObjectAsset>();
    for (auto _ : state) {
        Engine::GameObject* copy = Engine::Instantiate(*window->root);
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        Engine::DestroyImmediate(copy);
        state.ResumeTiming();
    }
    vaxo::Assets::UnloadAsset(request);
    Sweep();
}
BENCHMARK(BM_InstantiateLoadedWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
