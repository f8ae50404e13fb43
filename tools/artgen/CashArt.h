#pragma once

#include <string>

#include "tools/artgen/YoungAgeArt.h"

namespace ArtGen {

// The withdrawal and reward-pocket windows' pictures: the red-pocket panel with its gold trim,
// the closed and opened packet, the gold open seal, coupon and cash marks, the withdrawal cell with
// its buttons and stamp, progress bars, the bind and success windows' badges, into their folder
// (a project path ending in "/").
void DrawCashWithdrawArt(const SaveSlicedFn& save, const std::string& folder);

}  // namespace ArtGen
