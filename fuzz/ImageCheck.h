#pragma once

// What the image fuzz target checks on every input: the decoder that turns a picture entry of a
// bundle into a texture. A replay test runs the same check over the seed corpus and every
// crashing input kept under fuzz/crashes/.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Asset.h"
#include "engine/assets/ImageDecoder.h"
#include "fuzz/Require.h"

namespace FuzzChecks {

// Bytes either fail with a reason or give a texture of sensible size whose pixels are all there.
inline void Image(std::string_view bytes) {
    std::string error;
    std::shared_ptr<Engine::Texture2D> texture = Engine::ImageDecoder::Decode(bytes, &error);
    if (!texture) {
        Require(!error.empty());
        return;
    }
    Require(texture->Width() > 0 && texture->Height() > 0);
    Require(texture->Pixels().size() == size_t(texture->Width()) * size_t(texture->Height()) * 4);
}

}  // namespace FuzzChecks
