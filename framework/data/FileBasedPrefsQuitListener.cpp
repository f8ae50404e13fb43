/*
 * Keeps the first listener to wake across scene loads and turns quit, focus and pause callbacks
 * into an immediate save, whatever flag they carry.
 */
#include "framework/data/FileBasedPrefsQuitListener.h"

#include "engine/GameObject.h"
#include "framework/data/FileBasedPrefs.h"

namespace Pellimorne::Framework {

void FileBasedPrefsQuitListener::Awake() {
    if (s_instance && s_instance.Get() != this) {
        Engine::Destroy(GetGameObject());
        // Leaving here keeps s_instance on the first listener.
        return;
    }
    s_instance = this;
    Engine::DontDestroyOnLoad(GetGameObject());
}

void FileBasedPrefsQuitListener::OnApplicationQuit() {
    FileBasedPrefs::ManualySave();
}

void FileBasedPrefsQuitListener::OnApplicationFocus(bool) {
    FileBasedPrefs::ManualySave();
}

void FileBasedPrefsQuitListener::OnApplicationPause(bool) {
    FileBasedPrefs::ManualySave();
}

}  // namespace Pellimorne::Framework
