#pragma once

#include <string>

#include "tools/artgen/MainWindowIcons.h"

namespace ArtGen {

// The invitation poster: its background, the QR card, the avatar ring, the invite-code pill, the
// game's badge and the fallback QR picture, into the share window's folder (a path ending in "/").
void DrawShareArt(const SaveFn& save, const std::string& folder);

// The more-games list: the row card, the icon placeholder and frame, into its folder.
void DrawPromotionArt(const SaveFn& save, const std::string& folder);

}  // namespace ArtGen
