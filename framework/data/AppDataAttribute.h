#pragma once

#include "engine/TypeInfo.h"
#include "framework/data/AObjectDataRecord.h"

namespace Pellimorne::Framework {

// The record classes that the app data helper creates and loads, in registration order. The app
// registers each of its record classes once at start:
// AppDataAttribute::Register<CoreDataController>().
class AppDataAttribute {
public:
    using Registry = Engine::TypeRegistry<AObjectDataRecord>;

    static Registry& Types() { return Registry::Instance(); }
    template <class T>
    static void Register() {
        Types().Register<T>();
    }
};

}  // namespace Pellimorne::Framework
