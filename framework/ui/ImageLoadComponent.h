#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace Engine {
class Image;
}

namespace Pellimorne::Framework::UI {

// Loads the sprite "Temp/<iconName>" onto the image of its object when it appears without one.
class ImageLoadComponent : public Engine::Behaviour {
    PELLI_COMPONENT(ImageLoadComponent, "Pellimorne.Framework.UI.ImageLoadComponent")
public:
    std::string iconName;
    Engine::Ref<Engine::Image> loadImage;

    // Starts the load; the image once a load has completed, else null.
    Engine::Image* LoadImage();

    void OnEnable() override;
    void Serialize(Engine::Archive& ar) override;

private:
    bool m_loading = false;
};

}  // namespace Pellimorne::Framework::UI
