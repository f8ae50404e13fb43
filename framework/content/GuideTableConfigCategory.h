#pragma once

#include "framework/content/ATableConfigCategory.h"
#include "framework/content/GuideTableConfig.h"

namespace Pellimorne::Framework::TableConfig {

// The guide table: a plain category without hooks of its own.
class GuideTableConfigCategory : public ATableConfigCategory<GuideTableConfig> {
    PELLI_TYPE(GuideTableConfigCategory,
               "Pellimorne.Framework.TableConfig.GuideTableConfigCategory")
};

}  // namespace Pellimorne::Framework::TableConfig
