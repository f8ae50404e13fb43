#pragma once

#include "app/play/BoomTableConfig.h"
#include "framework/content/ATableConfigCategory.h"

namespace Pellimorne::App {

// The clear effects of the tile kinds.
class BoomTableConfigCategory
    : public Framework::TableConfig::ATableConfigCategory<BoomTableConfig> {
    PELLI_TYPE(BoomTableConfigCategory, "Pellimorne.App.BoomTableConfigCategory")
};

}  // namespace Pellimorne::App
