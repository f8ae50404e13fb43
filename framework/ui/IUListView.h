#pragma once

#include <any>
#include <cstdint>
#include <vector>

#include "engine/Delegate.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventData.h"
#include "framework/core/IntEventArgs.h"
#include "framework/ui/UIBase.h"

namespace Engine {
class RectTransform;
class ScrollRect;
}  // namespace Engine

namespace Pellimorne::Framework::UI {

enum class Layout : int32_t { Vertical = 0, Horizontal = 1 };
enum class Alignment : int32_t { Left = 0, Mid = 1, Right = 2, Top = 3, Bottom = 4 };

// An item of a list view: told which data object it shows, and asked its size.
class IUListItemView : public UIBase {
    PELLI_TYPE(IUListItemView, "Pellimorne.Framework.UI.IUListItemView")
public:
    Engine::RectTransform* rectTransform();
    int32_t m_index = 0;
    int32_t m_currentShowIndex = 0;
    int32_t m_currentShowNum = 0;

    void SetIndex(int32_t index, int32_t currentShowIndex, int32_t currentShowNum);
    // Initialises the item with its object's name as the parent key.
    virtual void InitItem(int32_t id);
    virtual void SetData(const std::any& data) = 0;
    // The size the item needs for a data object; by default its own rectangle's.
    virtual Engine::Vector2 GetItemSize(const std::any& data);
    // "OnShow" and "OnHide" messages of the list.
    virtual void OnItemShow() {}
    virtual void OnItemHide() {}

    bool ReceiveMessage(std::string_view method, const std::any& arg) override;

private:
    Engine::Ref<Engine::RectTransform> m_rect;
};

// A virtualised scroll list on an object with a scroll view: only as many item objects as fit in
// the view (plus one row) are made; they are re-placed by index on every scroll and told which
// data object they show. The variants decide the layout.
class IUListView : public UIBase,
                   public Engine::IPointerClickHandler,
                   public Engine::IBeginDragHandler,
                   public Engine::IEndDragHandler {
    PELLI_TYPE(IUListView, "Pellimorne.Framework.UI.IUListView")
public:
    using ScrollToArgHandler = EventHandler<Event::IntEventArgs>;

    Layout layout = Layout::Vertical;
    Engine::Vector2 spacing;
    bool needMask = false;
    Engine::Ref<Engine::ScrollRect> scrollRect;
    bool initialized = false;
    Engine::Ref<Engine::RectTransform> content;
    Engine::Vector2 scrollRectSize;
    int32_t lastStartInex = 0;
    // Null until data is set.
    std::vector<std::any> lstData;
    bool hasData = false;
    Engine::Vector2 leftTopCorner;
    bool leftTopCornerInit = false;
    int32_t lstCount = 0;
    float m_itemPercent = 0;
    Engine::TweenPtr m_autoMoveTween;

    bool IsAutoPark() const { return m_isAutoPark; }
    void SetIsAutoPark(bool v) { m_isAutoPark = v; }
    // The item template (instantiated directly, not from the UI pool).
    Engine::GameObject* ItemPrefab() const { return itemPrefab.Get(); }
    void SetItemPrefab(Engine::GameObject* prefab) { itemPrefab = prefab; }
    // The item objects made so far, by display slot.
    const std::vector<Engine::Ref<Engine::GameObject>>& Items() const { return lstItems; }

    void SetData(std::vector<std::any> data);
    void ResetEmptyData(bool isAlsoResetPosition);
    void RefreshListView();
    // Scrolls so that the cell shows (the ends snap within 18 %), then tells the listeners.
    void ScrollToCell(int32_t index);
    int32_t GetCurrentShowItemNum();
    Engine::Vector2 GetTopLeftCornerScreenPoint();
    void AddScrollToArgHandler(ScrollToArgHandler handler);
    void RemoveScrollToArgHandler(const ScrollToArgHandler& handler);
    int32_t InputFakeClickIndexOutputRealIndex(int32_t indexIn, int32_t offset) const;
    int32_t InputRealIndexOutputFakeClickIndex(int32_t indexIn, int32_t offset) const;
    // Parking moves: they leave the list where it is.
    void MoveToNearestIndex(float percent);
    void Move2Target(float percent, float timeSpeed);
    void MoveToTarget(float percent);
    void MoveByIndex(int32_t index);

    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;
    virtual void Init();
    virtual void OnClick(int32_t /*index*/) {}
    virtual void OnProgress(float /*progress*/) {}
    virtual int32_t GetDataCount();
    virtual int32_t GetMaxShowItemNum() = 0;
    virtual Engine::Vector2 GetContentSize() = 0;
    virtual Engine::Vector2 GetItemAnchorPos(int32_t index) = 0;
    virtual int32_t GetStartIndex() = 0;
    virtual Engine::GameObject* GetItemGameObject(int32_t index);
    virtual void HideNonuseableItems();
    virtual Engine::Vector2 GetItemSize(int32_t index) = 0;

    void Serialize(Engine::Archive& ar) override;

protected:
    // The variant's own measuring, after the common part of Init.
    virtual void InitVariant() = 0;
    // The item template's size, from its list item component or its rectangle.
    Engine::Vector2 MeasureTemplate();
    // The start index, 0 when outside the data.
    int32_t ClampStart(int32_t start);
    Engine::Vector2 ContentPosition() const;
    Engine::Vector2 ContentSizeNow() const;

    Engine::Ref<Engine::GameObject> itemPrefab;
    std::vector<Engine::Ref<Engine::GameObject>> lstItems;
    int32_t IdIndex = 0;

private:
    void OnValueChanged(Engine::Vector2 value);
    Engine::MulticastDelegate<void(const std::any&, Event::IntEventArgs*)> m_scrollToArgHandler;
    Event::IntEventArgs m_chosenArg;
    bool m_isAutoPark = false;
};

// A grid filled row by row (vertical) or column by column (horizontal).
class UGridListView : public IUListView {
    PELLI_COMPONENT(UGridListView, "Pellimorne.Framework.UI.UGridListView")
public:
    int32_t NumPerRow() const { return numPerRow; }
    int32_t NumPerColumn() const { return numPerColumn; }
    Engine::Vector2 padding;
    Engine::Vector2 itemSize;

    int32_t GetMaxShowItemNum() override;
    Engine::Vector2 GetContentSize() override;
    Engine::Vector2 GetItemAnchorPos(int32_t index) override;
    int32_t GetStartIndex() override;
    Engine::Vector2 GetItemSize(int32_t index) override;

protected:
    void InitVariant() override;
    // The per-row (per-column) count, at least 1 for the arithmetic.
    int32_t PerLine() const;
    int32_t numPerRow = 0;
    int32_t numPerColumn = 0;
};

// A grid with edge offsets; with two or more items per row the columns spread between them.
class UGridOffsetListView : public UGridListView {
    PELLI_COMPONENT(UGridOffsetListView, "Pellimorne.Framework.UI.UGridOffsetListView")
public:
    float leftOffset = 0;
    float rightOffset = 0;
    float topOffset = 0;

    Engine::Vector2 GetItemAnchorPos(int32_t index) override;
    void Serialize(Engine::Archive& ar) override;
};

// One row or column of items of one size.
class USimpleListView : public IUListView {
    PELLI_COMPONENT(USimpleListView, "Pellimorne.Framework.UI.USimpleListView")
public:
    Alignment alignment = Alignment::Mid;
    Engine::Vector2 itemSize;

    int32_t GetMaxShowItemNum() override;
    Engine::Vector2 GetContentSize() override;
    Engine::Vector2 GetItemAnchorPos(int32_t index) override;
    int32_t GetStartIndex() override;
    Engine::Vector2 GetItemSize(int32_t index) override;
    void Serialize(Engine::Archive& ar) override;

protected:
    void InitVariant() override;
    // The cross-axis offset for the alignment.
    Engine::Vector2 Align(Engine::Vector2 pos, Engine::Vector2 size, Engine::Vector2 c) const;
};

// One row or column whose items spread evenly over the list when the scroll view is clamped.
class USimpleOffsetListView : public USimpleListView {
    PELLI_COMPONENT(USimpleOffsetListView, "Pellimorne.Framework.UI.USimpleOffsetListView")
public:
    Engine::Vector2 GetContentSize() override;
    Engine::Vector2 GetItemAnchorPos(int32_t index) override;
};

// One row or column whose items measure themselves per data object.
class USimpleDiffSizeListView : public IUListView {
    PELLI_COMPONENT(USimpleDiffSizeListView, "Pellimorne.Framework.UI.USimpleDiffSizeListView")
public:
    Alignment alignment = Alignment::Mid;
    Engine::Ref<IUListItemView> itemView;

    int32_t GetMaxShowItemNum() override;
    Engine::Vector2 GetContentSize() override;
    Engine::Vector2 GetItemAnchorPos(int32_t index) override;
    int32_t GetStartIndex() override;
    Engine::Vector2 GetItemSize(int32_t index) override;
    void Serialize(Engine::Archive& ar) override;

protected:
    void InitVariant() override;
};

}  // namespace Pellimorne::Framework::UI
