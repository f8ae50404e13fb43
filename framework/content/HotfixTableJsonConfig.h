#pragma once

#include "framework/content/TableJsonConfig.h"

namespace Pellimorne::Framework::Hotfix {

// The hot-fix table set: a second table asset of the same layout, read by the script layer.
class HotfixTableJsonConfig : public TableConfig::TableJsonConfig {
    PELLI_TYPE(HotfixTableJsonConfig, "Pellimorne.Framework.Hotfix.HotfixTableJsonConfig")
};

}  // namespace Pellimorne::Framework::Hotfix
