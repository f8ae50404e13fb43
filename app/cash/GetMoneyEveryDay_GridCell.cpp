/*
 * Fills one row of the daily-pick grid and guards its claim button. Bind looks the row's parts up
 * by name once, and both Initialize and UpdateContent call it, so either may run first.
 * UpdateContent also stores the key and the degree that OnClickGetMoney reads later, so a click
 * acts on the row the cell shows now.
 */
#include "app/cash/GetMoneyEveryDay_GridCell.h"

#include <algorithm>
#include <string_view>

#include "app/cash/RewardWindowServices.h"
#include "app/net/NetData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/UtilityNumber.h"
#include "framework/core/UtilityText.h"

namespace Pellimorne::App {

namespace {

namespace Services = RewardWindowServices;

// The row's parts by name, wherever they sit in the row.
Engine::Transform* FindDeep(Engine::Transform* t, std::string_view name) {
    // Searches depth first and returns the first match; the starting node itself is not compared.
    if (t == nullptr) return nullptr;
    for (int i = 0; i < t->ChildCount(); ++i) {
        Engine::Transform* child = t->GetChild(i);
        if (child->GetGameObject()->Name() == name) return child;
        if (Engine::Transform* found = FindDeep(child, name)) return found;
    }
    return nullptr;
}

template <class T>
T* Child(Engine::Transform* root, const char* name) {
    Engine::Transform* t = FindDeep(root, name);
    return t ? t->GetGameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

void GetMoneyEveryDay_GridCell::Bind() {
    if (m_bound) return;
    m_bound = true;
    Engine::Transform* root = GetTransform();
    _price = Child<Engine::Text>(root, "_price");
    _priceDesc = Child<Engine::Text>(root, "_priceDesc");
    _process = Child<Engine::Image>(root, "_process");
    _processTxt = Child<Engine::Text>(root, "_processTxt");
    _getMoney = Child<Engine::Button>(root, "_getMoney");
}

void GetMoneyEveryDay_GridCell::Initialize() {
    Bind();
    // Added here and not in UpdateContent, which runs again for each reuse and would stack up
    // handlers.
    if (Engine::Button* button = _getMoney.Get())
        button->onClick +=
            Engine::Delegate<void()>(this, &GetMoneyEveryDay_GridCell::OnClickGetMoney);
}

void GetMoneyEveryDay_GridCell::UpdateContent(const GetMoneyEveryDay_ItemData& item) {
    Bind();
    _data = item;
    const auto& d = item.Data;
    if (Engine::Text* t = _price.Get()) t->SetText(d.amount_desc);
    if (Engine::Text* t = _priceDesc.Get())
        t->SetText(Framework::Utility::Text::Format("{0}奖励进度", d.amount_desc));
    // Every row sets its own bar and text: a recycled cell must not keep its last row's.
    if (Engine::Image* bar = _process.Get())
        bar->SetFillAmount(std::clamp(d.degree / 100, 0.0f, 1.0f));
    if (Engine::Text* t = _processTxt.Get()) {
        // 0.125 gives "0.13%" as a percentage, while 35 as a number gives "35".
        if (d.show_strategy == "percent")
            t->SetText(Framework::Utility::Number::ToString(d.degree, "F2") + "%");
        else if (d.show_strategy == "number")
            t->SetText(Framework::Utility::Text::Format("{0}", d.degree));
        else
            t->SetText("");
    }
    _taskKey = d.task_key;
    _currentDegree = d.degree;
}

void GetMoneyEveryDay_GridCell::OnClickGetMoney() {
    // Compares the raw degree, not the rounded text: 99.999 reads "100.00%" but is refused.
    if (_currentDegree < 100) {
        Services::Toast("当前进度未满，请继续观看视频");
        Services::ErrorSound();
        return;
    }
    NetData* net = NetData::Instance();
    // WeChat comes before the ID card; with neither bound, one click opens the WeChat window only.
    if (!net->IsBindWechat()) return Services::OpenBindWeChatWindow();
    if (!net->IsBindIdCard()) return Services::OpenBindIDWindow();
    Engine::Text* price = _price.Get();
    // Sends the price as the row shows it, or the item's own amount if the label is missing.
    Services::OnClickGetMoney_Everyday(_taskKey, price ? price->GetText() : _data.Data.amount_desc);
}

}  // namespace Pellimorne::App
