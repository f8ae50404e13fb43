#pragma once

#include <any>
#include <memory>

#include "engine/Object.h"
#include "framework/ui/GuideSystemBase.h"

class Block;

namespace Pellimorne::App {

// The new-player guide of level 1, on the framework's guide engine: the step functions the guide
// rows may name. It marks the player as new so that tile presses come to the guide, shines the
// spotlight with a pointing hand on a clearable group, clears that group for the player once it
// is pressed and goes on half a second later, and ends the new-player mode with a toast.
class GuideSystem : public Framework::UI::GuideSystemBase {
public:
    static constexpr const char* kStartPlayToast = "开始你的闯关吧！";
    static constexpr int32_t kSkipToGuide = 5;

    // The one guide of the run, made (and initialised) on first use.
    static GuideSystem* Instance();
    // Drops the guide of this run (the play procedure is left: a restart makes a new one).
    static void Release();

    // Step functions.
    void StartNewplayer();
    void ClickBlock();
    void FinishClickBlock();
    void TempFinish();
    void LetTiXian();
    void Set3DMask();
    void Clear3DMask();
    void DisplayTarget() {}
    void FinishGuide() {}

    void OnInit() override;
    void OnCloseGuide() override;
    void OnGuideChessPos(const std::any&, Framework::Event::AppEventArgs*) {}

    void OnClickBlockInGuide(const std::any& sender, Framework::Event::AppEventArgs* e);

    Engine::Ref<::Block> block;

    GuideSystem();
    ~GuideSystem() override;

private:
    void SetNewplayer(bool on);
    void SubscribeTap();
    void UnsubscribeTap();
    void CancelPendingNext();

    int32_t m_nextTimer = 0;
    bool m_tapSubscribed = false;
    bool m_releasing = false;
};

}  // namespace Pellimorne::App
