#pragma once

#include <functional>
#include <string>

#include "tools/artgen/Canvas.h"

namespace ArtGen {

// Writes a picture with its sprite sidecar under the content folder.
using SaveFn = std::function<void(const Canvas&, const std::string& path)>;

// The main window's icons into the window's folder (a project path ending in "/").
void DrawMainWindowIcons(const SaveFn& save, const std::string& folder);

}  // namespace ArtGen
