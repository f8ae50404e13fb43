#include "framework/data/FrameworkDataModules.h"

#include "engine/TypeInfo.h"
#include "framework/data/DataRecordManager.h"

namespace Pellimorne::Framework {

void FrameworkDataModules::Register() {
    Engine::TypeRegistry<PellimorneFrameworkModule>::Instance().Register<DataRecordManager>();
}

}  // namespace Pellimorne::Framework
