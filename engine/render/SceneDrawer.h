#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Draw.h"

namespace Engine {

// Draws the loaded scenes onto the logical screen: for every camera by depth its world sprites in
// sorting order, then the UI canvases in sorting order and hierarchy.
//
// Each frame it lists what is drawn where and keeps the list to the next frame; comparing the
// two tells which parts of the screen changed (nodes moved, re-coloured, re-texted, shown or
// hidden, re-ordered), and only those are drawn again.
class SceneDrawer {
public:
    // Draws the whole scene now, over whatever the target holds.
    static void Draw(Draw::Target& target);
    // Draws the parts that changed since the last call (everything when asked, or on the first
    // call), and the extra boxes (where something was drawn over the scene), and returns one box
    // around them (empty when nothing changed).
    // The boxes of keepUnlessTouched are drawn only where a change touches them (then the whole
    // box is drawn); on return it holds the boxes that were left as they were.
    static Draw::Box DrawChanges(Draw::Target& target, bool everything,
                                 const std::vector<Draw::Box>& extra = {},
                                 std::vector<Draw::Box>* keepUnlessTouched = nullptr);
    // The boxes the last DrawChanges drew.
    static const std::vector<Draw::Box>& LastDamage();
    // Drops the kept list: the next DrawChanges draws everything.
    static void Forget();

    // A frame whose scene change count did not move is not looked at again. With the check on
    // (the default in debug builds) it is, and a difference is logged and counted, and drawn.
    static void SetCheckUnchanged(bool check);
    static uint64_t MissedChanges();
};

}  // namespace Engine
