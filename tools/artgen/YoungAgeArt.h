#pragma once

#include <functional>
#include <string>

#include "tools/artgen/Canvas.h"

namespace ArtGen {

// Writes a picture with its sprite sidecar; border > 0 makes it a nine-slice sprite.
using SaveSlicedFn = std::function<void(const Canvas&, const std::string& path, int border)>;

// The anti-addiction windows' pictures (badges, header band, input frame, close button) into
// their folder (a project path ending in "/").
void DrawYoungAgeArt(const SaveSlicedFn& save, const std::string& folder);

}  // namespace ArtGen
