#pragma once

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace Pellimorne::Framework {

// A scene component that saves the file-based preferences store at quit and at every focus and
// pause change. One lives at a time, kept across scene loads; a second one removes its own object.
class FileBasedPrefsQuitListener : public Engine::Behaviour {
    PELLI_COMPONENT(FileBasedPrefsQuitListener, "Pellimorne.Framework.FileBasedPrefsQuitListener")
public:
    static FileBasedPrefsQuitListener* Instance() { return s_instance.Get(); }

    void Awake() override;
    void OnApplicationQuit() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    static inline Engine::Ref<FileBasedPrefsQuitListener> s_instance;
};

}  // namespace Pellimorne::Framework
