#pragma once

// Reads QR codes back from pictures with zbar, for the tests of the share poster.

#include <zbar.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Asset.h"

namespace Pellimorne::App::Testing {

// The texts of every QR code zbar finds in a texture (RGBA, top row first), read as bytes. The
// picture is put on a white field first: the codes have no quiet zone of their own.
inline std::vector<std::string> DecodeQr(const Engine::Texture2D& texture, int field = 16) {
    const int w = texture.Width() + 2 * field, h = texture.Height() + 2 * field;
    std::vector<uint8_t> grey(static_cast<size_t>(w) * h, 255);
    for (int y = 0; y < texture.Height(); ++y)
        for (int x = 0; x < texture.Width(); ++x) {
            const uint8_t* p =
                texture.Pixels().data() + (static_cast<size_t>(y) * texture.Width() + x) * 4;
            grey[static_cast<size_t>(y + field) * w + x + field] =
                static_cast<uint8_t>((p[0] * 30 + p[1] * 59 + p[2] * 11) / 100);
        }
    zbar::zbar_image_scanner_t* scanner = zbar::zbar_image_scanner_create();
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_BINARY, 1);
    zbar::zbar_image_t* image = zbar::zbar_image_create();
    zbar::zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(image, static_cast<unsigned>(w), static_cast<unsigned>(h));
    zbar::zbar_image_set_data(image, grey.data(), grey.size(), nullptr);
    std::vector<std::string> found;
    if (zbar::zbar_scan_image(scanner, image) > 0) {
        for (const zbar::zbar_symbol_t* s = zbar::zbar_image_first_symbol(image); s != nullptr;
             s = zbar::zbar_symbol_next(s))
            found.emplace_back(zbar::zbar_symbol_get_data(s), zbar::zbar_symbol_get_data_length(s));
    }
    zbar::zbar_image_destroy(image);
    zbar::zbar_image_scanner_destroy(scanner);
    return found;
}

}  // namespace Pellimorne::App::Testing
