#pragma once

#include <string>
#include <vector>

#include "engine/ui/EventData.h"

namespace Engine {
class GameObject;
class Image;
}  // namespace Engine

namespace Pellimorne::Framework::UI {

// Pointer hits on the UI and sprite loading by name for images and world sprites.
class UGUITool {
public:
    // Whether the pointer is over a UI object now.
    static bool IsHitUI();
    // Loads the sprite "Temp/<name>" of the bundled sprite folder and sets it on the image (its
    // native size when asked).
    static void SetImageSprite(Engine::Image* img, const std::string& name, bool is_nativesize);
    // Loads the picture of the item path of `name` and shows all of it on the object's sprite
    // renderer.
    static void SetSpriteRender(Engine::GameObject* go, const std::string& name);

    static Engine::PointerEventData& eventDatas();
    static std::vector<Engine::RaycastResult>& hit();
};

}  // namespace Pellimorne::Framework::UI
