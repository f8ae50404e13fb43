/*
 * Shows a long list through a few reused cells. Relayout does the central work: it sizes the
 * content, works out which items are in sight, returns the other cells to a pool and places a cell
 * for each visible item. Jumps, tweens and setters all end in Relayout, and LateUpdate calls it
 * when the content or viewport has changed by other means. The shown map and the pool together
 * hold the cells made so far.
 */
#include "engine/views/GridScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Engine {

ScrollRect* GridScrollView::Scroll() const {
    return GetComponent<ScrollRect>();
}

RectTransform* GridScrollView::Content() const {
    ScrollRect* s = Scroll();
    return s ? s->Content() : nullptr;
}

RectTransform* GridScrollView::ViewportRect() const {
    ScrollRect* s = Scroll();
    return s ? s->Viewport() : nullptr;
}

// Rows are rounded up, so 5 items in 2 columns take (5 + 1) / 2 = 3 rows. Spacing counts only
// between rows, and an empty list is as high as its padding.
float GridScrollView::ContentHeight() const {
    int cols = std::max(1, m_cellsPerRow);
    int rows = (m_count + cols - 1) / cols;
    float h = m_paddingTop + m_paddingBottom + static_cast<float>(rows) * m_cellSize.y;
    if (rows > 1) h += static_cast<float>(rows - 1) * m_spacingY;
    return h;
}

float GridScrollView::ViewportHeight() const {
    RectTransform* v = ViewportRect();
    return v ? v->GetRect().height : 0;
}

// Zero when everything fits, which also keeps the clamp range in OffsetFor valid.
float GridScrollView::MaxScrollOffset() const {
    return std::max(0.0f, ContentHeight() - ViewportHeight());
}

// Measured from the live transforms rather than stored, so movement by the ScrollRect is included.
// It is the height of the content's top edge above the viewport's, in viewport space.
float GridScrollView::ScrollOffset() const {
    RectTransform* c = Content();
    RectTransform* v = ViewportRect();
    if (!c || !v) return 0;
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    return v->InverseTransformPoint(corners[1]).y - v->GetRect().yMax();
}

// Moving the content up by the difference raises the offset by as much. The value is not clamped
// here; JumpTo gets a clamped one from OffsetFor.
void GridScrollView::SetScrollOffset(float pixels) {
    RectTransform* c = Content();
    if (!c) return;
    float delta = pixels - ScrollOffset();
    if (delta != 0) c->SetAnchoredPosition(c->AnchoredPosition() + Vector2{0, delta});
    if (ScrollRect* s = Scroll()) s->StopMovement();
    Relayout(false);
}

// Alignment shares out the viewport height left over beside one cell. With padding 10, cells 100
// high, spacing 20 and a viewport of 500, item 7 in two columns has its row top at 370; alignment
// 1 gives 370 - 400 = -30, clamped to 0.
float GridScrollView::OffsetFor(int index, float alignment) const {
    if (m_count <= 0) return 0;
    index = std::clamp(index, 0, m_count - 1);
    int row = index / std::max(1, m_cellsPerRow);
    float rowTop = m_paddingTop + static_cast<float>(row) * (m_cellSize.y + m_spacingY);
    float offset = rowTop - alignment * (ViewportHeight() - m_cellSize.y);
    return std::clamp(offset, 0.0f, MaxScrollOffset());
}

void GridScrollView::JumpTo(int index, float alignment) {
    if (m_scrollTween) m_scrollTween->Kill();
    // Brings the content height up to date before the position is measured, as resizing can move
    // the top edge unless the pivot is there.
    Relayout(false);
    SetScrollOffset(OffsetFor(index, alignment));
}

TweenPtr GridScrollView::ScrollTo(int index, float duration, Ease ease, float alignment,
                                  std::function<void()> onComplete) {
    if (m_scrollTween) m_scrollTween->Kill();
    Relayout(false);
    float target = OffsetFor(index, alignment);
    Ref<GridScrollView> self(this);
    // The callbacks use the view without checking it, so OnDestroy must kill this tween. Each step
    // goes through SetScrollOffset, which swaps cells along the way.
    m_scrollTween = Tweens::To([self] { return self->ScrollOffset(); },
                               [self](float v) { self->SetScrollOffset(v); }, target, duration)
                        ->SetTarget(this)
                        ->SetEase(ease)
                        ->OnComplete(std::move(onComplete));
    return m_scrollTween;
}

void GridScrollView::SetDataCount(int count) {
    m_count = std::max(0, count);
}

void GridScrollView::Refresh() {
    Relayout(true);
}

GridCellBase* GridScrollView::TakeCell() {
    // Pooled cells may have been destroyed meanwhile; their references give null and are dropped.
    while (!m_pool.empty()) {
        Ref<GridCellBase> cell = m_pool.back();
        m_pool.pop_back();
        if (GridCellBase* c = cell.Get()) {
            c->GetGameObject()->SetActive(true);
            return c;
        }
    }
    GameObject* tpl = m_cellTemplate.Get();
    RectTransform* content = Content();
    if (!tpl || !content) {
        Debug::LogError("Grid view \"" + GetGameObject()->Path() + "\" has no " +
                        (tpl ? "scroll content" : "cell template") + ".");
        return nullptr;
    }
    GameObject* g = Instantiate(*tpl, content);
    g->SetActive(true);
    auto* cell = g->GetComponent<GridCellBase>();
    if (!cell) {
        Debug::LogError("The cell template of grid view \"" + GetGameObject()->Path() +
                        "\" has no cell component.");
        DestroyImmediate(g);
        return nullptr;
    }
    // Set before Initialize so that a cell can already reach its view there.
    cell->m_view = this;
    cell->Initialize();
    return cell;
}

void GridScrollView::Relayout(bool updateAll) {
    RectTransform* content = Content();
    if (!content) return;
    const float height = ContentHeight();
    if (std::fabs(content->GetRect().height - height) > 0.001f)
        content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);

    const int cols = std::max(1, m_cellsPerRow);
    // At least 1, so the row divisions below never divide by zero.
    const float pitch = std::max(1.0f, m_cellSize.y + m_spacingY);
    const float offset = ScrollOffset();
    const float view = ViewportHeight();
    // With padding 10, pitch 120, a viewport of 500 and offset 690, the first row is floor(680 /
    // 120) = 5 and the last floor(1180 / 120) = 9. In two columns that is items 10 to 19. An empty
    // list gives a last index of -1 at most, so no cell is placed.
    int firstRow = std::max(0, static_cast<int>(std::floor((offset - m_paddingTop) / pitch)));
    int lastRow = static_cast<int>(std::floor((offset + view - m_paddingTop) / pitch));
    int first = firstRow * cols;
    int last = std::min(m_count - 1, (lastRow + 1) * cols - 1);

    // Cells are released before new ones are taken, so those leaving one edge can serve the other
    // in the same pass.
    for (auto it = m_shown.begin(); it != m_shown.end();) {
        GridCellBase* cell = it->second.Get();
        if (cell && it->first >= first && it->first <= last) {
            ++it;
            continue;
        }
        if (cell) {
            cell->m_index = -1;
            cell->GetGameObject()->SetActive(false);
            m_pool.push_back(it->second);
        }
        it = m_shown.erase(it);
    }

    const struct Rect r = content->GetRect();
    const float rowWidth =
        static_cast<float>(cols) * m_cellSize.x + static_cast<float>(cols - 1) * m_spacingX;
    const float left = (r.width - rowWidth) / 2;
    for (int i = first; i <= last; ++i) {
        GridCellBase* cell = nullptr;
        bool fresh = false;
        if (auto it = m_shown.find(i); it != m_shown.end()) cell = it->second.Get();
        if (!cell) {
            cell = TakeCell();
            // A failed cell ends the pass, so a missing template logs one error per layout instead
            // of one per item.
            if (!cell) break;
            m_shown[i] = cell;
            cell->m_index = i;
            fresh = true;
        }
        int row = i / cols, col = i % cols;
        // The cell's centre, measured from the content's top left corner with y pointing up, hence
        // the minus sign.
        Vector2 at{left + static_cast<float>(col) * (m_cellSize.x + m_spacingX) + m_cellSize.x / 2,
                   -(m_paddingTop + static_cast<float>(row) * pitch + m_cellSize.y / 2)};
        if (auto* rt = dynamic_cast<RectTransform*>(cell->GetTransform()))
            rt->SetLayout({0, 1}, {0, 1}, {0.5f, 0.5f}, m_cellSize, at);
        // Cells that stay in sight keep what they show unless a full update is asked for.
        if (fresh || updateAll) UpdateCell(*cell, i);
    }
    m_lastOffset = offset;
    m_lastViewport = view;
}

std::vector<GridCellBase*> GridScrollView::VisibleCells() const {
    std::vector<GridCellBase*> out;
    for (const auto& [index, cell] : m_shown)
        if (GridCellBase* c = cell.Get()) out.push_back(c);
    return out;
}

GridCellBase* GridScrollView::CellFor(int index) const {
    auto it = m_shown.find(index);
    return it == m_shown.end() ? nullptr : it->second.Get();
}

// Catches scrolling and viewport resizing that did not go through this class.
void GridScrollView::LateUpdate() {
    if (ScrollOffset() != m_lastOffset || ViewportHeight() != m_lastViewport) Relayout(false);
}

void GridScrollView::OnDestroy() {
    if (m_scrollTween) m_scrollTween->Kill();
}

#define GRID_SETTER(Name, field, Type)       \
    void GridScrollView::Set##Name(Type v) { \
        field = v;                           \
        Relayout(true);                      \
    }
GRID_SETTER(CellSize, m_cellSize, Vector2)
GRID_SETTER(PaddingTop, m_paddingTop, float)
GRID_SETTER(PaddingBottom, m_paddingBottom, float)
GRID_SETTER(SpacingY, m_spacingY, float)
GRID_SETTER(SpacingX, m_spacingX, float)
#undef GRID_SETTER

void GridScrollView::SetCellsPerRow(int n) {
    m_cellsPerRow = std::max(1, n);
    Relayout(true);
}

void GridScrollView::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Value("cellTemplate", m_cellTemplate);
    ar.Value("cellSize", m_cellSize);
    ar.Value("cellsPerRow", m_cellsPerRow);
    ar.Value("paddingTop", m_paddingTop);
    ar.Value("paddingBottom", m_paddingBottom);
    ar.Value("spacingY", m_spacingY);
    ar.Value("spacingX", m_spacingX);
    // Loading bypasses SetCellsPerRow, so its minimum is applied again here.
    if (ar.IsReading() && m_cellsPerRow < 1) m_cellsPerRow = 1;
}

}  // namespace Engine
