#pragma once

struct SDL_Renderer;

namespace Engine {

// Draws the loaded scenes onto the logical screen: for every camera by depth its world sprites in
// sorting order, then the UI canvases in sorting order and hierarchy.
class SceneDrawer {
public:
    static void Draw(SDL_Renderer* renderer);
};

}  // namespace Engine
