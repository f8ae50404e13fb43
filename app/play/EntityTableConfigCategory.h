#pragma once

#include "app/play/EntityTableConfig.h"
#include "framework/content/ATableConfigCategory.h"

namespace Pellimorne::App {

// Every pooled gameplay object; the play manager makes one pool per row.
class EntityTableConfigCategory
    : public Framework::TableConfig::ATableConfigCategory<EntityTableConfig> {
    PELLI_TYPE(EntityTableConfigCategory, "Pellimorne.App.EntityTableConfigCategory")
};

}  // namespace Pellimorne::App
