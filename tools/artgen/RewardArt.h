#pragma once

#include <string>

#include "tools/artgen/YoungAgeArt.h"

namespace ArtGen {

// The reward windows' pictures (lucky crit, daily pick, savings box, friend dividend, invite
// code): the red-and-gold panel, the pockets, the crit meter and its marks, the piggy bank, the
// friends badge, rows and input box, into one folder (a project path ending in "/").
void DrawRewardArt(const SaveSlicedFn& save, const std::string& folder);

}  // namespace ArtGen
