/*
 * Registers the level, block, block theme, boom and entity table categories, one call per category
 * type, and then runs RegisterBoardTypes(); it reads no table itself, and a new gameplay category
 * needs its own call in this list.
 */
#include "app/play/AppPlayTables.h"

#include "app/play/BlockTableConfigCategory.h"
#include "app/play/BlockThemeTableConfigCategory.h"
#include "app/play/BoardTypes.h"
#include "app/play/BoomTableConfigCategory.h"
#include "app/play/EntityTableConfigCategory.h"
#include "app/play/LevelTableConfigCategory.h"
#include "framework/content/TableConfigAttribute.h"

namespace Pellimorne::App {

void AppPlayTables::Register() {
    using Framework::TableConfig::TableConfigAttribute;
    TableConfigAttribute::Register<LevelTableConfigCategory>();
    TableConfigAttribute::Register<BlockTableConfigCategory>();
    TableConfigAttribute::Register<BlockThemeTableConfigCategory>();
    TableConfigAttribute::Register<BoomTableConfigCategory>();
    TableConfigAttribute::Register<EntityTableConfigCategory>();
    RegisterBoardTypes();
}

}  // namespace Pellimorne::App
