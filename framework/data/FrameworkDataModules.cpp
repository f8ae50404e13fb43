/*
 * Enters DataRecordManager among the framework modules and FileBasedPrefsQuitListener among the
 * engine components, two separate registries chosen by base type.
 */
#include "framework/data/FrameworkDataModules.h"

#include "engine/Component.h"
#include "engine/TypeInfo.h"
#include "framework/data/DataRecordManager.h"
#include "framework/data/FileBasedPrefsQuitListener.h"

namespace Pellimorne::Framework {

void FrameworkDataModules::Register() {
    Engine::TypeRegistry<PellimorneFrameworkModule>::Instance().Register<DataRecordManager>();
    Engine::TypeRegistry<Engine::Component>::Instance().Register<FileBasedPrefsQuitListener>();
}

}  // namespace Pellimorne::Framework
