#pragma once

#include <string>

#include "tools/artgen/MainWindowIcons.h"

namespace ArtGen {

// The idle ad's count-down window: its card, the count-down dial and the video mark, into the
// window's folder (a project path ending in "/").
void DrawRewardCountDownArt(const SaveFn& save, const std::string& folder);

}  // namespace ArtGen
