#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/cash/PromotionMgr.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/views/GridScrollView.h"

namespace Engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace Engine

namespace View::Promotion {

enum class ListGridScrollTo : int32_t { UP = 0, MED = 1, DOWN = 2 };

struct PromotionAppsWindowItemData {
    Pellimorne::App::PromotionApp PromotionAppsListData;
};

struct PromotionAppsWindowContext : Engine::GridContext {};

// One promoted game: icon, name, description and a download button that opens its page in the
// system browser.
class PromotionAppsWindowCell
    : public Engine::GridCell<PromotionAppsWindowItemData, PromotionAppsWindowContext> {
    PELLI_COMPONENT(PromotionAppsWindowCell, "View.Promotion.PromotionAppsWindowCell")
public:
    Engine::Ref<Engine::Image> _imgIcon;
    Engine::Ref<Engine::Text> _txtGameName;
    Engine::Ref<Engine::Text> _txtDescription;
    Engine::Ref<Engine::Button> _btnDownload;
    Engine::Ref<Engine::Button> _btnTixian;
    std::string _downloadAddress;

    void Initialize() override;
    void UpdateContent(const PromotionAppsWindowItemData& item) override;
    void UpdatePosition(float) {}
    void OnClickDownload();

    void Serialize(Engine::Archive& ar) override;

private:
    // The template's icon, shown while a cell's own icon downloads.
    std::shared_ptr<Engine::Sprite> m_placeholder;
};

// The grid of promoted games.
class PromotionAppsWindowScrollView
    : public Engine::GridView<PromotionAppsWindowItemData, PromotionAppsWindowContext> {
    PELLI_COMPONENT(PromotionAppsWindowScrollView, "View.Promotion.PromotionAppsWindowScrollView")
public:
    void UpdateSelection(int32_t index);
    void OnCellClicked(std::function<void(int)> callback);
    void ScrollTo(int32_t index, float duration, Engine::Ease easing, ListGridScrollTo alignment);
    void JumpTo(int32_t index, ListGridScrollTo alignment);
    // Sets the grid up with a cell template.
    void SetupCellTemplate(Engine::GameObject* cellTemplate) { SetCellTemplate(cellTemplate); }
    static float GetAlignment(ListGridScrollTo alignment);
};

}  // namespace View::Promotion
