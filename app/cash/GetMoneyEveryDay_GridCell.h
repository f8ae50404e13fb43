#pragma once

#include <string>

#include "app/cash/GetMoneyEveryDay_ItemData.h"
#include "engine/Object.h"
#include "engine/views/GridScrollView.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Pellimorne::App {

// A daily-pick row: the reward, its progress bar and text, and the claim button, which checks the
// progress and the bindings before the cash-out goes to the cash manager.
class GetMoneyEveryDay_GridCell
    : public Engine::GridCell<GetMoneyEveryDay_ItemData, GetMoneyEveryDay_GridContext> {
    PELLI_COMPONENT(GetMoneyEveryDay_GridCell, "Pellimorne.App.GetMoneyEveryDay_GridCell")
public:
    void Initialize() override;
    void UpdateContent(const GetMoneyEveryDay_ItemData& item) override;
    void OnClickGetMoney();

    const std::string& TaskKey() const { return _taskKey; }
    float CurrentDegree() const { return _currentDegree; }

private:
    void Bind();

    Engine::Ref<Engine::Text> _price;
    Engine::Ref<Engine::Text> _priceDesc;
    Engine::Ref<Engine::Image> _process;
    Engine::Ref<Engine::Text> _processTxt;
    Engine::Ref<Engine::Button> _getMoney;
    GetMoneyEveryDay_ItemData _data;
    std::string _taskKey;
    float _currentDegree = 0;
    bool m_bound = false;
};

}  // namespace Pellimorne::App
