/*
 * Plays music and sounds by name: a fixed table leads from the name to a path held by AudioMgr,
 * and the app's audio component does the playing. Both play methods note the name in s_played
 * before looking it up, so names that play nothing are listed too.
 */
#include <optional>
#include <utility>

#include "app/play/PlayMgrStandIns.h"
#include "app/shell/AppBoot.h"
#include "app/shell/AudioComponent.h"
#include "app/shell/AudioMgr.h"

namespace Pellimorne::App {

namespace {

// Returns the address of AudioMgr's own field, not a copy, so a path set after the table is built
// is still seen; null means an unknown name.
const std::optional<std::string>* Catalogue(const std::string& name) {
    static const std::pair<const char*, const std::optional<std::string>*> kNames[] = {
        {"m_mainBgm", &AudioMgr::m_mainBgm},
        {"s_closeUI", &AudioMgr::s_closeUI},
        {"s_dianjianniu", &AudioMgr::s_dianjianniu},
        {"s_levelComplete", &AudioMgr::s_levelComplete},
        {"s_levelFailed", &AudioMgr::s_levelFailed},
        {"s_nextLevel", &AudioMgr::s_nextLevel},
        {"s_removeprop", &AudioMgr::s_removeprop},
        {"Sound_21", &AudioMgr::s_levelComplete2},
    };
    for (const auto& [key, value] : kNames)
        if (name == key) return value;
    return nullptr;
}

}  // namespace

int32_t PlayAudio::PlayBgm(const std::string& name, bool isLoop) {
    s_played.push_back(name);
    const auto* path = Catalogue(name);
    auto* audio = AppComponent::AppBoot::Audio();
    if (path == nullptr || audio == nullptr) return 0;
    // A known name whose path is unset goes on as an empty path.
    return audio->PlayBgm(path->value_or(""), isLoop, -1, 0, 0);
}

void PlayAudio::SetVolume(int32_t audioId, float volume) {
    if (auto* audio = AppComponent::AppBoot::Audio()) audio->SetVolume(audioId, volume);
}

bool PlayAudio::IsBgmEnable() {
    auto* audio = AppComponent::AppBoot::Audio();
    return audio != nullptr && audio->IsBgmEnable();
}

void PlayAudio::PlaySound(const std::string& name) {
    s_played.push_back(name);
    // "Sound_4" is an empty operation of the catalogue.
    if (name == "Sound_4") return AudioMgr::Sound_4(false, -1);
    if (const auto* path = Catalogue(name)) AudioMgr::PlaySound(*path, false, -1);
}

}  // namespace Pellimorne::App
