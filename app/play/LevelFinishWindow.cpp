/*
 * Runs the level result window. Opening it binds the buttons and takes the won flag from the first
 * open parameter; a loss shows its panel and score and stops there, while a win starts a star
 * pulse and a score count whose end brings in the next-level button. The click handlers hand over
 * to GameMgr and then close the window, and closing unbinds the buttons and kills both tweens.
 * Scores and the full-module flag come from the shared data record.
 */
#include "app/play/LevelFinishWindow.h"

#include <string>

#include "app/play/GameMgr.h"
#include "app/shell/AppBoot.h"
#include "app/shell/AudioMgr.h"
#include "app/shell/DataRecordComponent.h"
#include "engine/Archive.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/views/UIView.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {
namespace {

int32_t RecordInt(const char* key) {
    auto* r = AppComponent::AppBoot::DataRecord();
    return r ? r->GetInt(key) : 0;
}
bool FullModule() {
    auto* r = AppComponent::AppBoot::DataRecord();
    return r && r->GetBool("IsOpenFullModule");
}
void ShowNode(const Engine::Ref<Engine::Transform>& t, bool on) {
    if (t) t->GetGameObject()->SetActive(on);
}

}  // namespace

void LevelFinishWindow::Serialize(Engine::Archive& ar) {
    UIDoozyWindowBase::Serialize(ar);
    ar.Value("_complete", _complete);
    ar.Value("_failed", _failed);
    ar.Value("_bigStar", _bigStar);
    ar.Value("_smallStar", _smallStar);
    ar.Value("_smallStarStartPoint", _smallStarStartPoint);
}

void LevelFinishWindow::OnInit() {
    UIDoozyWindowBase::OnInit();
}

// One table serves both directions, so what OnOpen adds is what OnClose takes off again; a button
// the layout lacks is skipped.
void LevelFinishWindow::Bind(bool on) {
    struct Entry {
        const char* name;
        void (LevelFinishWindow::*method)();
    };
    for (Entry e :
         {Entry{"Btn_NextLevel", &LevelFinishWindow::OnClickNextLevel},
          Entry{"Btn_failedLevel", &LevelFinishWindow::OnClickFailedLevel},
          Entry{"Btn_failedLevel_continue", &LevelFinishWindow::OnClickFailedLevelContinue}}) {
        Engine::Button* b = GetButton(e.name);
        if (!b) continue;
        if (on)
            b->onClick += Engine::MakeDelegate(this, e.method);
        else
            b->onClick -= Engine::MakeDelegate(this, e.method);
    }
}

void LevelFinishWindow::OnOpen() {
    UIDoozyWindowBase::OnOpen();
    if (Engine::UIView* panel = GetUIView("Go_Panel")) panel->Show();
    Bind(true);
    bool won = false;
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so an empty
    // list or a first parameter that is no bool counts as a loss.
    if (!m_OpenUIParams.empty())
        if (const auto* w = std::any_cast<bool>(&m_OpenUIParams[0])) won = *w;
    SetActive("Img_dianshi", FullModule());
    if (!won) {
        ShowNode(_complete, false);
        ShowNode(_failed, true);
        SetText("Txt_Zongfen2", std::to_string(RecordInt("PlayerZongFen")));
        return;
    }
    // Stays hidden until the count completes, so the player can't move on before the final score
    // stands.
    SetActive("Btn_NextLevel", false);
    ShowNode(_complete, true);
    ShowNode(_failed, false);
    if (Engine::Transform* star = _bigStar.Get()) {
        star->SetLocalScale({1, 1, 1});
        // Twenty yoyo legs of 0.1 s take 2 s, as long as the score count, and the even number
        // leaves the star back at scale 1.
        m_pulse = Engine::Tweens::Scale(star, 1.1f, 0.1f)
                      ->SetLoops(20, Engine::LoopType::Yoyo)
                      ->OnStepComplete([] { AudioMgr::Sound_17(false, -1); });
    }
    const int32_t from = RecordInt("PlayerZongFenSave");
    const int32_t to = RecordInt("PlayerZongFen");
    Engine::Ref<LevelFinishWindow> self(this);
    m_count =
        Engine::Tweens::Float(static_cast<float>(from), static_cast<float>(to), 2, [self](float v) {
            if (auto* w = self.Get())
                w->SetText("Txt_zongfen", std::to_string(static_cast<int32_t>(v)));
        })->OnComplete([self, to] {
            auto* w = self.Get();
            if (!w) return;
            // Writes the integer itself, because the count runs in float, which can't hold every
            // whole number above 16,777,216.
            w->SetText("Txt_zongfen", std::to_string(to));
            w->SetActive("Btn_NextLevel", true);
            AudioMgr::Sound_21(false, -1);
        });
}

void LevelFinishWindow::OnClose() {
    Bind(false);
    // Both pointers can be null here, since a lost level starts neither tween.
    if (m_pulse) m_pulse->Kill();
    if (m_count) m_count->Kill();
}

void LevelFinishWindow::OnClickNextLevel() {
    if (::GameMgr* g = ::GameMgr::Instance()) g->RunNextLevel();
    Framework::UI::UIManager::CloseUIWindow<LevelFinishWindow>();
}

void LevelFinishWindow::OnClickFailedLevel() {
    if (::GameMgr* g = ::GameMgr::Instance()) g->RestartLevel();
    Framework::UI::UIManager::CloseUIWindow<LevelFinishWindow>();
}

void LevelFinishWindow::OnClickFailedLevelContinue() {
    // With the full module on, the click returns before the close as well, so the window stays
    // open.
    if (FullModule()) return;
    if (::GameMgr* g = ::GameMgr::Instance()) g->RunFaildLevel();
    Framework::UI::UIManager::CloseUIWindow<LevelFinishWindow>();
}

}  // namespace Pellimorne::App
