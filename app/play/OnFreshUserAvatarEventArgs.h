/*
 * Carries a downloaded avatar from the code that fires the event to its handlers, sharing
 * ownership of the sprite.
 */
#pragma once

#include <memory>

#include "framework/core/AppEventArgs.h"

namespace Engine {
class Sprite;
}

namespace Pellimorne::App {

// A player avatar has been downloaded.
class OnFreshUserAvatarEventArgs
    : public Framework::Event::AppEventArgsOf<OnFreshUserAvatarEventArgs> {
public:
    static OnFreshUserAvatarEventArgs* Create(std::shared_ptr<Engine::Sprite> avatar) {
        auto* e = Acquire();
        e->Avatar = std::move(avatar);
        return e;
    }
    // A handler that keeps the avatar must copy the pointer first.
    void Clear() override { Avatar.reset(); }
    std::shared_ptr<Engine::Sprite> Avatar;
};

}  // namespace Pellimorne::App
