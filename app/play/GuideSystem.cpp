/*
 * Supplies the steps of the new-player guide, which the guide engine runs by the names registered
 * in the constructor. The tap step picks a tile, points the mask window at it and listens for
 * guide taps; a tap on the right group is turned into an ordinary tile tap, and a timer then moves
 * the guide on. The new-player flag, the tap subscription and the pending timer are the state that
 * outlives a step, and closing the guide clears all three, however it ends.
 */
#include "app/play/GuideSystem.h"

#include "app/play/Block.h"
#include "app/play/BlockMgr.h"
#include "app/play/CommonUtility.h"
#include "app/play/GameMgr.h"
#include "app/play/GameplayEventArgs.h"
#include "app/shell/AppBoot.h"
#include "app/shell/DataRecordComponent.h"
#include "app/shell/EventComponent.h"
#include "app/shell/TimerComponent.h"
#include "engine/Debug.h"
#include "engine/world/Camera.h"
#include "framework/core/Log.h"
#include "framework/ui/CircleGuidanceController.h"
#include "framework/ui/FloatMessage.h"
#include "framework/ui/Guide3DMaskWindow.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {

namespace {

using AppComponent::AppBoot;
using Framework::UI::Guide3DMaskWindow;
using Framework::UI::GuideHand3dMaskType;
using Framework::UI::UIManager;

// Like the framework's singletons it is never destroyed at exit (the modules it would let go of
// are gone by then); Release drops it while they live.
GuideSystem*& Held() {
    static GuideSystem* instance = nullptr;
    return instance;
}

// Null when the window is not there or is of another type, so each caller checks the result.
Guide3DMaskWindow* MaskWindow() {
    return dynamic_cast<Guide3DMaskWindow*>(UIManager::GetUI(Guide3DMaskWindow::kName));
}

// Built anew at each use, so Check and Unsubscribe have to find the subscription by its object and
// method, not by the handler's identity.
Framework::EventHandler<Framework::Event::AppEventArgs> TapHandler(GuideSystem* self) {
    return Framework::EventHandler<Framework::Event::AppEventArgs>(
        self, &GuideSystem::OnClickBlockInGuide);
}

}  // namespace

GuideSystem* GuideSystem::Instance() {
    GuideSystem*& held = Held();
    if (held == nullptr) {
        // Stored before Init runs, so a call to Instance() from inside Init gets this guide and
        // does not make a second one.
        held = new GuideSystem();
        held->Init();
    }
    return held;
}

void GuideSystem::Release() {
    GuideSystem*& held = Held();
    if (held == nullptr) return;
    GuideSystem* guide = held;
    // Cleared before Dispose, so nothing can reach the dying guide through Instance().
    held = nullptr;
    // Must be set before Dispose: if that closes the guide, OnCloseGuide then leaves out its
    // error.
    guide->m_releasing = true;
    guide->Dispose();
    delete guide;
}

GuideSystem::GuideSystem() {
    // The only functions a guide row can name.
    RegisterGuideFunction("StartNewplayer", [this] { StartNewplayer(); });
    RegisterGuideFunction("ClickBlock", [this] { ClickBlock(); });
    RegisterGuideFunction("FinishClickBlock", [this] { FinishClickBlock(); });
    RegisterGuideFunction("TempFinish", [this] { TempFinish(); });
    RegisterGuideFunction("LetTiXian", [this] { LetTiXian(); });
    RegisterGuideFunction("Set3DMask", [this] { Set3DMask(); });
    RegisterGuideFunction("Clear3DMask", [this] { Clear3DMask(); });
    RegisterGuideFunction("DisplayTarget", [this] { DisplayTarget(); });
    RegisterGuideFunction("FinishGuide", [this] { FinishGuide(); });
}

// The timer callback and the tap handler both hold a plain pointer to this object, so they have to
// go before it does.
GuideSystem::~GuideSystem() {
    CancelPendingNext();
    UnsubscribeTap();
}

void GuideSystem::OnInit() {
    GuideSystemBase::OnInit();
}

void GuideSystem::OnCloseGuide() {
    GuideSystemBase::OnCloseGuide();
    // A guide that ends before its closing step (a missing row, a skip past it) must not leave
    // level 1's presses going to a tap step that no longer waits.
    CancelPendingNext();
    UnsubscribeTap();
    GameMgr* level = GameMgr::Instance();
    // After TempFinish the flag is already off and this block is skipped. On release the flag is
    // still switched off, but without the error.
    if (level != nullptr && level->IsNewplayer()) {
        // Leaving play mid-guide is no fault: the next start runs the guide again.
        if (!m_releasing)
            Framework::Log::Error("新手引导 ended with the new-player mode on; it is switched off");
        SetNewplayer(false);
    }
}

// Keeps the level's flag and the recorded one in step; if either holder is absent, the other is
// still written.
void GuideSystem::SetNewplayer(bool on) {
    if (GameMgr* level = GameMgr::Instance()) level->SetIsNewplayer(on);
    if (AppBoot::DataRecord() != nullptr) AppBoot::DataRecord()->SetBool("IsNewplayer", on);
}

// Can be called again while subscribed: Check keeps the handler from being added twice.
void GuideSystem::SubscribeTap() {
    auto* events = AppBoot::Event();
    if (events == nullptr) return;
    m_tapSubscribed = true;
    if (!events->Check(ClickBlockInGuideEventArgs::EventId(), TapHandler(this)))
        events->Subscribe(ClickBlockInGuideEventArgs::EventId(), TapHandler(this));
}

void GuideSystem::UnsubscribeTap() {
    if (!m_tapSubscribed) return;
    // Cleared even if the event component is gone, so later calls from the close or the destructor
    // return at once.
    m_tapSubscribed = false;
    auto* events = AppBoot::Event();
    if (events == nullptr) return;
    if (events->Check(ClickBlockInGuideEventArgs::EventId(), TapHandler(this)))
        events->Unsubscribe(ClickBlockInGuideEventArgs::EventId(), TapHandler(this));
}

// An id of 0 means that no step change is pending, so repeated calls do nothing.
void GuideSystem::CancelPendingNext() {
    if (m_nextTimer != 0 && AppBoot::Timer() != nullptr) AppBoot::Timer()->Cancel(m_nextTimer);
    m_nextTimer = 0;
}

void GuideSystem::StartNewplayer() {
    SetNewplayer(true);
}

void GuideSystem::ClickBlock() {
    ::Block* tile = nullptr;
    Engine::Vector3 p;
    // Gives the position as its result and the tile through the argument; without a board the tile
    // stays null and the step is skipped below.
    if (BlockMgr* board = BlockMgr::Instance()) p = board->GetOneCanClearBlockPosition(tile);
    block = tile;
    if (tile == nullptr) {
        // Nothing to press: waiting here would hold level 1 for ever.
        Framework::Log::Error("新手引导: no clearable group for the tap step; it is skipped");
        NextGuide();
        return;
    }
    // The tile's screen point as a world point of the windows' canvas (its pixels when the
    // canvas is an overlay, which no UI camera sees).
    Engine::Vector3 ui = p;
    if (Engine::Camera* scene = Engine::Camera::Main()) {
        const Engine::Vector3 screen = scene->WorldToScreenPoint(p);
        Engine::Camera* uiCamera = Framework::UI::GuideUICamera();
        ui = uiCamera != nullptr ? CommonUtility::ScenePosition2UIPosition(scene, uiCamera, p)
                                 : Engine::Vector3{screen.x, screen.y, 0};
    }
    if (Guide3DMaskWindow* mask = MaskWindow()) {
        mask->SetTargetPosition(ui);
        mask->SetCircleTarget(GuideHand3dMaskType::Point2TopLeft, false, 0.5f);
    }
    // Comes last, so the skipped step above leaves no handler behind.
    SubscribeTap();
}

void GuideSystem::OnClickBlockInGuide(const std::any&, Framework::Event::AppEventArgs* e) {
    auto* args = dynamic_cast<ClickBlockInGuideEventArgs*>(e);
    if (args == nullptr) return;
    ::Block* target = block.Get();
    // A marked tile that is already gone is logged as group -1; the null check below then ignores
    // the tap.
    const int32_t targetGroup = target != nullptr ? target->GroupId() : -1;
    Engine::Debug::Log("触发新手引导点击方块事件" + std::to_string(args->GroupId) + ":" +
                       std::to_string(targetGroup));
    // Any tile of the marked group will do. With group 5 marked, a tap on group 3 is dropped and
    // the step goes on waiting.
    if (target == nullptr || args->GroupId != targetGroup) return;
    // Unsubscribes first, so a second tap within the half second can neither fire another clear
    // nor post another timer.
    FinishClickBlock();
    CancelPendingNext();
    if (AppBoot::Timer() != nullptr)
        m_nextTimer = AppBoot::Timer()->Post2Scale(Framework::Timer::TimerCallback([this](int32_t) {
                                                       // Reset before Next(), because that may close the
                                                       // guide, and CancelPendingNext must not then cancel
                                                       // a timer that has already fired.
                                                       m_nextTimer = 0;
                                                       Next();
                                                   }),
                                                   0.5f);
}

void GuideSystem::FinishClickBlock() {
    UnsubscribeTap();
    auto* events = AppBoot::Event();
    if (events == nullptr) return;
    // Sends the marked tile, not the one pressed; both are in the same group. The event is the one
    // a tap outside the guide uses.
    auto* e = ClickBlockEventArgs::Create(block);
    events->Fire(std::any(e->Id()), e);
}

void GuideSystem::TempFinish() {
    // Goes off before NextGuide, so if that ends the guide, OnCloseGuide finds nothing to put
    // right.
    SetNewplayer(false);
    Framework::UI::FloatMessage::Show(kStartPlayToast, 2);
    NextGuide();
}

// Has no action of its own: a row that names it passes straight on to the next step.
void GuideSystem::LetTiXian() {
    NextGuide();
}

// Shows the same circle and hand as ClickBlock but gives the mask no new target position.
void GuideSystem::Set3DMask() {
    if (Guide3DMaskWindow* mask = MaskWindow())
        mask->SetCircleTarget(GuideHand3dMaskType::Point2TopLeft, false, 0.5f);
}

void GuideSystem::Clear3DMask() {
    if (Guide3DMaskWindow* mask = MaskWindow()) mask->ClearCircleTarget();
}

}  // namespace Pellimorne::App
