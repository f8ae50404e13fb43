#pragma once

#include <memory>
#include <string>

#include "framework/core/Singleton.h"

namespace Engine {
class Sprite;
class Texture2D;
}  // namespace Engine

namespace Pellimorne::App {

// Draws the player's invite link as a QR code: UTF-8 bytes, no quiet zone of its own, error
// correction M, black modules on white.
class QRCode : public Framework::Singleton<QRCode> {
public:
    // The invite link as a sprite of exactly width x height pixels (pivot at the lower left), or
    // null when the link is empty or cannot be encoded, or the code does not fit the size.
    std::shared_ptr<Engine::Sprite> GenerateQrSprite(int width, int height);
    // The same code at 256 x 256, kept in _texture2d.
    std::shared_ptr<Engine::Sprite> GetQRCodeSpr();

    // The code of text in a width x height texture: each module a square of the largest whole
    // number of pixels that fits, the symbol centred, the rest white. Null (with a logged reason)
    // for empty text, an encoder failure or a size smaller than the symbol.
    static std::shared_ptr<Engine::Texture2D> Draw(const std::string& text, int width, int height);

private:
    std::shared_ptr<Engine::Texture2D> _texture2d;
};

}  // namespace Pellimorne::App
