#pragma once

#include <cstdint>
#include <utility>

namespace Engine {

// A count of changes to anything the screen shows. Every setter of a drawn property, the
// hierarchy, activation, creation and destruction of objects bump it, so a renderer that finds
// it unchanged since its last frame knows the scene looks the same without walking it.
// A bump is one increment of a plain integer (the scene is the main thread's alone): it sits in
// setters that tweens call many times a frame.
class SceneChanges {
public:
    static uint64_t Count() { return s_count; }
    static void Mark() { ++s_count; }
    // Assigns and bumps the count only when the value differs, so code that sets the same
    // value every frame does not make every frame look changed.
    template <class T, class U>
    static void Set(T& field, U&& value) {
        if (field == value) return;
        field = std::forward<U>(value);
        ++s_count;
    }

private:
    inline static uint64_t s_count = 1;
};

}  // namespace Engine
