#pragma once

#include <string>

#include "tools/artgen/MainWindowIcons.h"

namespace ArtGen {

// The settings and service windows' icons (music, sound, vibration, service, bell) and the white
// knob of their switch and sliders, into the settings window's folder (a project path ending in
// "/").
void DrawSettingIcons(const SaveFn& save, const std::string& folder);

}  // namespace ArtGen
