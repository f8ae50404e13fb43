#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Pellimorne::Debugger {

// The figures of the billboard page: the device, the memory counters and the objects of the
// active scene. The machine's own answers come from Linux() (uname, the display mode, /proc and
// the allocator); tests give their own.
class DebuggerPlatformInfo {
public:
    struct Device {
        std::string Name, Type, System;
        int Width = 0, Height = 0, RefreshRate = 0;
        float Dpi = 0;
    };
    struct Memory {
        bool Supported = false, Enabled = false;
        std::string BinaryLogFile;  // "" when the binary log is off
        int64_t MonoUsedSize = 0, MonoHeapSize = 0;
        int64_t UsedHeapSize = 0, TotalAllocatedMemory = 0, TotalReservedMemory = 0,
                TotalUnusedReservedMemory = 0, TempAllocatorSize = 0;
    };
    struct SceneObject {
        std::string Name, Type;
        int64_t Size = 0;
    };

    virtual ~DebuggerPlatformInfo() = default;
    virtual Device GetDevice() = 0;
    virtual Memory GetMemory() = 0;
    // The objects of the active scene: from each root, depth first, children before their
    // parent, each once.
    virtual std::vector<SceneObject> GetSceneObjects() = 0;
    // The engine's name of the scene-object type ("GameObject").
    virtual std::string SceneObjectTypeName() = 0;

    static std::shared_ptr<DebuggerPlatformInfo> Linux();
};

}  // namespace Pellimorne::Debugger
