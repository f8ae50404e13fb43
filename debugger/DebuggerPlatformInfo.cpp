/*
 * Collects device, memory and scene figures for the debugger on Linux. Callers get the class
 * through the factory at the end, behind its abstract interface. The object has no fields of its
 * own, so each query reads the engine, SDL, the allocator or /proc afresh, and the queries need no
 * order. A missing display mode, resident count or active scene gives a zero or an empty list, not
 * an error.
 */
#include "debugger/DebuggerPlatformInfo.h"

#include <SDL.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <set>

#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"

namespace Pellimorne::Debugger {

namespace {

// The machine's figures. There is no engine profiler here: its rows report False, the heap rows
// come from the allocator and the reserved memory from the process's resident set.
class LinuxPlatformInfo : public DebuggerPlatformInfo {
public:
    Device GetDevice() override {
        Device d;
        d.Name = Engine::SystemInfo::DeviceName();
        d.Type = "Desktop";
        d.System = Engine::SystemInfo::OperatingSystem();
        d.Width = Engine::Screen::Width();
        d.Height = Engine::Screen::Height();
        SDL_DisplayMode mode{};
        // SDL has no display mode to give until its video part is initialised; without one,
        // RefreshRate keeps its default of 0.
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetCurrentDisplayMode(0, &mode) == 0)
            d.RefreshRate = mode.refresh_rate;
        d.Dpi = Engine::Screen::Dpi();
        return d;
    }

    Memory GetMemory() override {
        Memory m;
        const struct mallinfo2 info = ::mallinfo2();
        m.MonoUsedSize = static_cast<int64_t>(info.uordblks);
        m.MonoHeapSize = static_cast<int64_t>(info.arena);
        // Directly mapped blocks are counted in hblkhd, outside both uordblks and arena, so the
        // used heap can exceed MonoHeapSize.
        m.UsedHeapSize = static_cast<int64_t>(info.uordblks + info.hblkhd);
        m.TotalAllocatedMemory = m.UsedHeapSize;
        m.TotalUnusedReservedMemory = static_cast<int64_t>(info.fordblks);
        long pages = 0, resident = 0;
        if (FILE* f = std::fopen("/proc/self/statm", "r")) {
            // The second number is the resident page count, and it falls back to 0 unless both
            // parse. With 4096-byte pages, 2560 resident pages give 10485760 bytes.
            if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
            std::fclose(f);
        }
        m.TotalReservedMemory = static_cast<int64_t>(resident) * ::sysconf(_SC_PAGESIZE);
        return m;
    }

    std::vector<SceneObject> GetSceneObjects() override {
        std::vector<SceneObject> out;
        Engine::Scene* scene = Engine::SceneManager::GetActiveScene();
        if (!scene) return out;
        std::set<const Engine::GameObject*> seen;
        std::function<void(const Engine::GameObject&)> visit = [&](const Engine::GameObject& g) {
            // Marking an object before visiting its children also ends the walk on a loop. A Body
            // with an Arm that holds a Hand lists Hand, Arm, Body.
            if (!seen.insert(&g).second) return;
            for (const auto& child : g.Children()) visit(*child);
            out.push_back({g.Name(), std::string(g.GetTypeInfo().name), EstimateSize(g)});
        };
        for (Engine::GameObject* root : scene->GetRootGameObjects()) visit(*root);
        return out;
    }

    std::string SceneObjectTypeName() override {
        return std::string(Engine::GameObject::StaticType().name);
    }

private:
    // The object, its name and its components' share: an estimate, as there is no allocator
    // bookkeeping per object.
    static int64_t EstimateSize(const Engine::GameObject& g) {
        // A flat share whatever the component's real type: three components add 288 bytes.
        // Children add only their pointer slots, as each has its own row.
        constexpr int64_t kPerComponent = 96;
        return static_cast<int64_t>(sizeof(Engine::GameObject) + sizeof(Engine::Transform) +
                                    g.Name().capacity() + g.Children().capacity() * sizeof(void*)) +
               kPerComponent * static_cast<int64_t>(g.Components().size());
    }
};

}  // namespace

std::shared_ptr<DebuggerPlatformInfo> DebuggerPlatformInfo::Linux() {
    return std::make_shared<LinuxPlatformInfo>();
}

}  // namespace Pellimorne::Debugger
