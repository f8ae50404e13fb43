/*
 * Enters three analytics adapters in the type registry under their common interface, and the
 * sensor-data table with the table configuration. It has to run before an adapter is looked up by
 * name.
 */
#include "app/cash/AnalyzeAdapters.h"

#include "app/cash/RangersAnalyzeAdapter.h"
#include "app/cash/SensorDataTableConfigCategory.h"
#include "app/cash/SensorsAnalyzeAdapter.h"
#include "app/cash/UmengAnalyzeAdapter.h"
#include "framework/content/TableConfigAttribute.h"

namespace Pellimorne::App {

void RegisterAnalyzeAdapters() {
    auto& adapters = Engine::TypeRegistry<Framework::DataAnalyze::IDataAnalyzeAdapter>::Instance();
    adapters.Register<UmengAnalyzeAdapter>();
    adapters.Register<SensorsAnalyzeAdapter>();
    adapters.Register<RangersAnalyzeAdapter>();
    Framework::TableConfig::TableConfigAttribute::Register<SensorDataTableConfigCategory>();
}

}  // namespace Pellimorne::App
