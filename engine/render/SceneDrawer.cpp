#include "engine/render/SceneDrawer.h"

namespace Engine {

void SceneDrawer::Draw(SDL_Renderer*) {}

}  // namespace Engine
