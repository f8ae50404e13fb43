#include "app/cash/QRCode.h"

#include <qrencode.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "app/net/NetData.h"
#include "engine/Asset.h"
#include "engine/Debug.h"

namespace Pellimorne::App {

namespace {

// Nothing larger is ever asked for; it also bounds the texture a bad size could ask for.
constexpr int kMaxSide = 2048;

std::shared_ptr<Engine::Sprite> WholeSprite(std::shared_ptr<Engine::Texture2D> texture) {
    const Engine::Rect rect{0, 0, static_cast<float>(texture->Width()),
                            static_cast<float>(texture->Height())};
    return Engine::Sprite::Create(std::move(texture), rect, {0, 0});
}

}  // namespace

std::shared_ptr<Engine::Texture2D> QRCode::Draw(const std::string& text, int width, int height) {
    if (text.empty()) return nullptr;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        Engine::Debug::LogError("QR code: no picture of " + std::to_string(width) + "x" +
                                std::to_string(height));
        return nullptr;
    }
    // The whole text as bytes: UTF-8 passes through unchanged.
    QRcode* code = QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_M);
    if (code == nullptr) {
        Engine::Debug::LogError(std::string("QR code: the link cannot be encoded: ") +
                                std::strerror(errno));
        return nullptr;
    }
    const int modules = code->width;
    const int scale = std::min(width, height) / modules;
    if (scale < 1) {
        Engine::Debug::LogError("QR code: " + std::to_string(modules) + " modules do not fit " +
                                std::to_string(width) + "x" + std::to_string(height));
        QRcode_free(code);
        return nullptr;
    }
    auto texture = std::make_shared<Engine::Texture2D>(width, height);
    std::vector<uint8_t>& px = texture->Pixels();
    std::fill(px.begin(), px.end(), uint8_t{255});
    const int left = (width - modules * scale) / 2;
    const int top = (height - modules * scale) / 2;
    // Texture rows are stored top row first, like the symbol's: row r of the symbol is drawn
    // r modules below the top, so the code reads the right way round on screen.
    for (int r = 0; r < modules; ++r) {
        for (int c = 0; c < modules; ++c) {
            if ((code->data[r * modules + c] & 1) == 0) continue;
            for (int y = 0; y < scale; ++y) {
                uint8_t* row = px.data() + (static_cast<size_t>(top + r * scale + y) * width +
                                            static_cast<size_t>(left + c * scale)) *
                                               4;
                for (int x = 0; x < scale; ++x, row += 4) row[0] = row[1] = row[2] = 0;
            }
        }
    }
    QRcode_free(code);
    texture->Touch();
    return texture;
}

std::shared_ptr<Engine::Sprite> QRCode::GenerateQrSprite(int width, int height) {
    std::shared_ptr<Engine::Texture2D> texture =
        Draw(NetData::Instance()->InviteLink(), width, height);
    return texture ? WholeSprite(std::move(texture)) : nullptr;
}

std::shared_ptr<Engine::Sprite> QRCode::GetQRCodeSpr() {
    _texture2d = Draw(NetData::Instance()->InviteLink(), 256, 256);
    return _texture2d ? WholeSprite(_texture2d) : nullptr;
}

}  // namespace Pellimorne::App
