#pragma once

#include <string_view>

namespace Pellimorne::Framework {

// Where a scene singleton's object goes: a "/"-separated path of object names whose last part is
// the object's own name ("[PELLIMORNE]/ResRoot/Assets").
struct MonoSingletonAttribute {
    std::string_view AbsolutePath;
};

}  // namespace Pellimorne::Framework

// Marks a scene-singleton class with its holder path:
//   class Assets : public TMonoSingleton<Assets> {
//       PELLI_COMPONENT(Assets, "vaxo.Assets")
//       PELLI_MONO_SINGLETON("[PELLIMORNE]/ResRoot/Assets")
#define PELLI_MONO_SINGLETON(Path)                                                       \
public:                                                                                  \
    static ::Pellimorne::Framework::MonoSingletonAttribute GetMonoSingletonAttribute() { \
        return {Path};                                                                   \
    }                                                                                    \
                                                                                         \
private:
