#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/play/MainWindowView.h"
#include "engine/Object.h"
#include "framework/ui/UIDoozyWindowBase.h"

class InputUIOnClickEvent;

namespace Engine {
class Button;
class GameObject;
class Image;
class Slider;
class Sprite;
class Text;
class Transform;
}  // namespace Engine

namespace Pellimorne::App {

// The hub drawn over the board for the whole game: level, running score with a progress bar
// toward the level's target, prop counters, the player's name, avatar and balance, the savings
// amount, the entry buttons of the cash features, and, with the full module, a ticker of other
// players' withdrawals. Opened once at game start and never closed.
class MainWindow : public Framework::UI::UIDoozyWindowBase, public IMainWindowView {
    PELLI_COMPONENT(MainWindow, "Pellimorne.App.MainWindow")
public:
    static constexpr int32_t _tweenIdJingdu = 1000;

    void OnInit() override;
    float OffsetIfNotchScreen() const override { return 35; }
    void OnOpen() override;
    void OnClose() override {
        if (IMainWindowView::Open() == this) IMainWindowView::SetOpen(nullptr);
    }
    void OnCompleteEnterAnim() override {}
    void OnCompleteExitAnim() override {}
    bool Escape2CloseWindow() const override { return true; }
    bool OnEscapeActive() override;

    // Display operations of the level controller, the play manager and the board.
    void SetLevelNumber(int32_t number) override;
    void DisplayZongfen() override;
    void DisplayPropCount() override;
    void SetIsComplete(bool isComplete) override;
    void DisplayComplete() override;
    void DisplayLevelComplete();
    void ReSetSliderJingDu() override;
    // World position of the progress text, where cleared-tile stars fly to.
    Engine::Vector3 GetStarVector() override;
    void ButtonsCanClick(bool flag);
    void CloseYoungAgeBtn();
    void CloseLiuguagn();
    void SetUserAvatarAndNameState();
    void DisplayTest1(int32_t i);
    void DisplayTest2(int32_t i);

    // Event handlers.
    void OnRefreshUseInfoDataEvent(const std::any& sender, Framework::Event::AppEventArgs* e);
    void MainWindowIsOpenFullModule(const std::any& sender, Framework::Event::AppEventArgs* e);
    void OnFreshUserAvatar(const std::any& sender, Framework::Event::AppEventArgs* e);
    void CorvelFreshBtn(const std::any& sender, Framework::Event::AppEventArgs* e);
    void FreshStorageInfo(const std::any& sender, Framework::Event::AppEventArgs* e);
    void CheckIsOpenPromotionApps(const std::any& sender, Framework::Event::AppEventArgs* e);

    // The ticker's lines: "恭喜玩家...成功提现...元" for every name, in shuffled order.
    static std::vector<std::string> WithdrawalLines(std::vector<std::string> names);
    // 0.3, 0.5, 0.8, 1, 5 or 100 yuan, from a uniform draw of 1 to 100.
    static double RadomRMB(int32_t r);
    static std::vector<std::string> RandomList(std::vector<std::string> source);

    // Where flying coupon and gold icons land.
    Engine::Transform* Coupon() const { return m_coupon.Get(); }
    Engine::Transform* Coin() const { return m_coin.Get(); }
    Engine::Sprite* avatar() const { return m_avatar.get(); }

    bool IsJingDuImageShiny() const { return _isJingDuImageShiny; }
    int32_t DebugClickNum() const { return _debugClickNum; }
    bool DebugTimerStart() const { return _debugTimerStart; }
    // How often the debug gesture asked for the debug tool.
    int32_t DebugToolRequests() const { return m_debugToolRequests; }
    // What the debug gesture calls to open the debug tool (the debugger registers it; nothing
    // until then).
    static void SetDebugToolOpener(std::function<void()> opener) {
        s_debugToolOpener = std::move(opener);
    }

    void Serialize(Engine::Archive& ar) override;
    void OnDestroy() override;

private:
    void ResetValues();
    void RegisterEvents();
    void InitializeValues();
    void ShowProgress(int32_t value, int32_t saved, int32_t target, bool glow);
    void PlayBadge(Engine::Transform* badge);
    void StartTicker();

    void On_Btn_BaoJiHongBao_Clicked(InputUIOnClickEvent* e);
    void On_Btn_ChuXuGuan_Clicked(InputUIOnClickEvent* e);
    void On_Btn_DaiLingQu_Clicked(InputUIOnClickEvent* e);
    void On_Btn_FenXiang_Clicked(InputUIOnClickEvent* e);
    void On_Btn_MeiRiLingQian_Clicked(InputUIOnClickEvent* e);
    void On_Btn_OpenTiXian_Clicked(InputUIOnClickEvent* e);
    void On_Btn_YoungAge_Clicked(InputUIOnClickEvent* e);
    void On_Btn_Head_Clicked(InputUIOnClickEvent* e);
    void On_Btn_more_Clicked(InputUIOnClickEvent* e);
    void On_Btn_star_Clicked(InputUIOnClickEvent* e);
    void On_Nothing_Clicked(InputUIOnClickEvent* e);

    // Set in the template.
    Engine::Ref<Engine::Transform> m_coupon;
    Engine::Ref<Engine::Transform> m_coin;
    Engine::Ref<Engine::Transform> completeImg;
    Engine::Ref<Engine::Transform> levelCompleteImg;
    Engine::Ref<Engine::Text> test1;
    Engine::Ref<Engine::Text> test2;

    std::shared_ptr<Engine::Sprite> m_avatar;
    bool _isJingDuImageShiny = false;
    bool _debugTimerStart = false;
    int32_t _debugClickNum = 0;
    int32_t m_debugToolRequests = 0;
    static inline std::function<void()> s_debugToolOpener;
};

}  // namespace Pellimorne::App
