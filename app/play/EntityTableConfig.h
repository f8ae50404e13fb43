#pragma once

#include "app/play/AAssetTableConfig.h"

namespace Pellimorne::App {

// One pooled gameplay object: a template from the object folder ("Prefab") or the effect folder
// ("Effects"), pooled under its asset name.
class EntityTableConfig : public AAssetTableConfig {
    PELLI_TYPE(EntityTableConfig, "Pellimorne.App.EntityTableConfig")
};

}  // namespace Pellimorne::App
