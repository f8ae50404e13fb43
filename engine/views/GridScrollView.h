#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Engine {

class GameObject;
class GridScrollView;
class RectTransform;
class ScrollRect;

// A cell of a grid scroll view: an instance of the view's cell template, reused for whichever
// item scrolls into sight.
class GridCellBase : public Behaviour {
    PELLI_TYPE(GridCellBase, "Engine.GridCellBase")
public:
    // The item it shows, or -1.
    int Index() const { return m_index; }
    GridScrollView* View() const { return m_view.Get(); }
    // Called once, when the cell is made.
    virtual void Initialize() {}

private:
    friend class GridScrollView;
    int m_index = -1;
    Ref<GridScrollView> m_view;
};

// The grid scroll view stand-in: lays items out top to bottom in rows of `cellsPerRow` cells of
// `cellSize` (rows centred across), with head and tail padding and spacings, inside the content
// of the ScrollRect on its object. Only the cells in sight exist as objects; they are made from
// the cell template (usually an inactive child) and reused as the list scrolls. Jumps and
// scrolls put an item's row at an alignment of the viewport: 0 top, 0.5 middle, 1 bottom.
class GridScrollView : public Behaviour {
    PELLI_TYPE(GridScrollView, "Engine.GridScrollView")
public:
    GameObject* CellTemplate() const { return m_cellTemplate.Get(); }
    void SetCellTemplate(GameObject* g) { m_cellTemplate = g; }
    Vector2 CellSize() const { return m_cellSize; }
    void SetCellSize(Vector2 s);
    int CellsPerRow() const { return m_cellsPerRow; }
    void SetCellsPerRow(int n);
    float PaddingTop() const { return m_paddingTop; }
    void SetPaddingTop(float v);
    float PaddingBottom() const { return m_paddingBottom; }
    void SetPaddingBottom(float v);
    // Between rows, and between the cells of a row.
    float SpacingY() const { return m_spacingY; }
    void SetSpacingY(float v);
    float SpacingX() const { return m_spacingX; }
    void SetSpacingX(float v);

    int DataCount() const { return m_count; }
    // Pixels the content is scrolled down from its top.
    float ScrollOffset() const;
    void SetScrollOffset(float pixels);
    float MaxScrollOffset() const;
    // The offset that puts an item's row at the alignment.
    float OffsetFor(int index, float alignment) const;
    void JumpTo(int index, float alignment);
    TweenPtr ScrollTo(int index, float duration, Ease ease, float alignment,
                      std::function<void()> onComplete = nullptr);
    // Shows every cell in sight again with its item.
    void Refresh();
    // The cells now showing items, by item index.
    std::vector<GridCellBase*> VisibleCells() const;
    GridCellBase* CellFor(int index) const;

    void LateUpdate() override;
    void OnDestroy() override;
    void Serialize(Archive& ar) override;

protected:
    // Sets how many items there are; Refresh lays the grid out for them.
    void SetDataCount(int count);
    // Gives a cell its item.
    virtual void UpdateCell(GridCellBase& cell, int index) = 0;

private:
    ScrollRect* Scroll() const;
    RectTransform* Content() const;
    RectTransform* ViewportRect() const;
    float ContentHeight() const;
    float ViewportHeight() const;
    void Relayout(bool updateAll);
    GridCellBase* TakeCell();

    Ref<GameObject> m_cellTemplate;
    Vector2 m_cellSize{100, 100};
    int m_cellsPerRow = 1;
    float m_paddingTop = 0;
    float m_paddingBottom = 0;
    float m_spacingY = 0;
    float m_spacingX = 0;

    int m_count = 0;
    std::map<int, Ref<GridCellBase>> m_shown;
    std::vector<Ref<GridCellBase>> m_pool;
    float m_lastOffset = -1;
    float m_lastViewport = -1;
    TweenPtr m_scrollTween;
};

// The context shared by a grid's cells: the selected item and a click callback.
struct GridContext {
    int SelectedIndex = -1;
    std::function<void(int)> OnCellClicked;
};

// A grid over a list of items of one type, with a context of the app's choosing.
template <class TItemData, class TContext = GridContext>
class GridView : public GridScrollView {
public:
    void UpdateContents(std::vector<TItemData> items) {
        m_items = std::move(items);
        SetDataCount(static_cast<int>(m_items.size()));
        Refresh();
    }
    const std::vector<TItemData>& ItemsSource() const { return m_items; }
    TContext& Context() { return m_context; }

protected:
    void UpdateCell(GridCellBase& cell, int index) override;

private:
    std::vector<TItemData> m_items;
    TContext m_context;
};

// A cell of a GridView: shows one item.
template <class TItemData, class TContext = GridContext>
class GridCell : public GridCellBase {
public:
    virtual void UpdateContent(const TItemData& item) = 0;
    TContext* Context() const {
        auto* view = dynamic_cast<GridView<TItemData, TContext>*>(View());
        return view ? &view->Context() : nullptr;
    }
};

template <class TItemData, class TContext>
void GridView<TItemData, TContext>::UpdateCell(GridCellBase& cell, int index) {
    auto* typed = dynamic_cast<GridCell<TItemData, TContext>*>(&cell);
    if (typed && index >= 0 && index < static_cast<int>(m_items.size()))
        typed->UpdateContent(m_items[static_cast<size_t>(index)]);
}

}  // namespace Engine
