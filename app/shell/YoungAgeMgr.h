#pragma once

#include "engine/Delegate.h"
#include "framework/core/Singleton.h"

namespace Pellimorne::App {

// Stand-in for the anti-addiction gate: the switch and the check that the logo window calls. The
// gate itself (server answer, windows, playing hours) replaces it. Until then a switched-on gate
// lets nobody in, so that no minor passes while the check is missing.
class YoungAgeMgr : public Framework::Singleton<YoungAgeMgr> {
public:
    using Action = Engine::Delegate<void()>;

    bool IsOpenYoungAgeLimit() const { return m_isOpenYoungAgeLimit; }
    void SetIsOpenYoungAgeLimit(bool value) { m_isOpenYoungAgeLimit = value; }

    // Runs enterGame when the player may play.
    void CheckYoungAge(Action enterGame);

private:
    bool m_isOpenYoungAgeLimit = false;
};

}  // namespace Pellimorne::App
