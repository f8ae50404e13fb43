#pragma once

#include "app/shell/FrameworkComponent.h"

namespace Pellimorne::AppComponent {

// The app's access to the audio module. Stand-in: the audio module and the app's audio settings
// come with the audio work; until then the wrapper only takes its place in the boot order and
// the registry.
class AudioComponent : public FrameworkComponentOf<AudioComponent> {
    PELLI_TYPE(AudioComponent, "Pellimorne.AppComponent.AudioComponent")
};

}  // namespace Pellimorne::AppComponent
