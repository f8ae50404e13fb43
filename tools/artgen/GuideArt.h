#pragma once

#include <string>

#include "tools/artgen/MainWindowIcons.h"

namespace ArtGen {

// The tutorial's pictures: the pointing hands and the tip pieces into the guide window's folder,
// the spotlight's ring and target glow into the spotlight window's folder (project paths ending
// in "/").
void DrawGuideArt(const SaveFn& save, const std::string& guideFolder,
                  const std::string& maskFolder);

}  // namespace ArtGen
