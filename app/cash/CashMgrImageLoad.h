#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Routine.h"

namespace Engine {
class Image;
}

namespace Pellimorne::AppComponent {

// The picture download behind CashMgr::LoadImage_Sprite, for icons and avatars from a server.
class ImageLoad {
public:
    // An answer larger than this is abandoned as it arrives; a picture wider or taller than
    // kMaxSide is refused from its header, before it is decoded. Icons and avatars are a few
    // hundred pixels and some tens of kilobytes.
    static constexpr size_t kMaxBytes = 2 * 1024 * 1024;
    static constexpr uint32_t kMaxSide = 1024;

    // Downloads url and puts a sprite of the whole picture (pivot at the lower left) on the
    // image, then runs acitonA. Only the latest load started for an image may set it: an earlier
    // one that arrives later (a recycled list cell scrolled to another item) is dropped, as is
    // one whose image is gone. A failed download, an answer that is no picture or a picture too
    // large leaves the image as it was, with a logged warning.
    static Engine::Routine Load(std::string url, std::function<void()> acitonA,
                                Engine::Image* avatar);
};

}  // namespace Pellimorne::AppComponent
