/*
 * Registers the app's five table categories with TableConfigAttribute, one call for each category
 * type. The list is written out by hand, so a new app table needs both its include and its own
 * Register line here.
 */
#include "app/shell/AppShellTables.h"

#include "app/shell/AudioConstTableConfigCategory.h"
#include "app/shell/ConstTableConfigCategory.h"
#include "app/shell/NameTableConfigCategory.h"
#include "app/shell/SisterTableConfigCategory.h"
#include "app/shell/SpeakTableConfigCategory.h"
#include "framework/content/TableConfigAttribute.h"

namespace Pellimorne::App {

void AppShellTables::Register() {
    using Framework::TableConfig::TableConfigAttribute;
    TableConfigAttribute::Register<ConstTableConfigCategory>();
    TableConfigAttribute::Register<AudioConstTableConfigCategory>();
    TableConfigAttribute::Register<SisterTableConfigCategory>();
    TableConfigAttribute::Register<NameTableConfigCategory>();
    TableConfigAttribute::Register<SpeakTableConfigCategory>();
}

}  // namespace Pellimorne::App
