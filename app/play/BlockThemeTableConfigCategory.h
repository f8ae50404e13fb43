#pragma once

#include "app/play/BlockThemeTableConfig.h"
#include "framework/content/ATableConfigCategory.h"

namespace Pellimorne::App {

// The tile themes; loaded, nothing reads them.
class BlockThemeTableConfigCategory
    : public Framework::TableConfig::ATableConfigCategory<BlockThemeTableConfig> {
    PELLI_TYPE(BlockThemeTableConfigCategory, "Pellimorne.App.BlockThemeTableConfigCategory")
};

}  // namespace Pellimorne::App
