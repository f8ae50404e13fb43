/*
 * Shows a long data list through a small set of item objects that are reused as the content
 * scrolls. SetData and scroll changes lead to RefreshListView, which sizes the content, asks the
 * variant for the first index and the number of slots, then places, numbers and fills one object
 * per slot and hides the rest. The variants supply the geometry: a grid, a single line, a line
 * spread over the view, and a line of items of different sizes. Init has to come first, because it
 * finds the content and the view size that this geometry reads.
 */
#include "framework/ui/IUListView.h"

#include <algorithm>
#include <cmath>

#include "engine/Archive.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "framework/core/Log.h"

namespace Pellimorne::Framework::UI {

using Engine::Vector2;

namespace {

// A zero divisor, as from an item with neither size nor spacing, gives 0, since infinity or NaN
// has no defined conversion to an integer.
int32_t FloorDiv(float a, float b) {
    return b == 0 ? 0 : static_cast<int32_t>(std::floor(a / b));
}
int32_t CeilDiv(float a, float b) {
    return b == 0 ? 0 : static_cast<int32_t>(std::ceil(a / b));
}
// count items of `size` with `gap` between them.
float Span(float size, float gap, int32_t count) {
    // Gaps count only between items: three items of 100 with a gap of 10 span 320.
    return count <= 0 ? 0 : size * static_cast<float>(count) + gap * static_cast<float>(count - 1);
}

Engine::RectTransform* RectOf(Engine::Component* c) {
    return c ? dynamic_cast<Engine::RectTransform*>(c->GetTransform()) : nullptr;
}

}  // namespace

// Items ------------------------------------------------------------------------------------------

Engine::RectTransform* IUListItemView::rectTransform() {
    if (!m_rect) m_rect = RectOf(this);
    return m_rect.Get();
}

void IUListItemView::SetIndex(int32_t index, int32_t currentShowIndex, int32_t currentShowNum) {
    m_index = index;
    m_currentShowIndex = currentShowIndex;
    m_currentShowNum = currentShowNum;
}

// Sent by the list when it creates an object, so it runs per object and not per data entry; the id
// says nothing about which entry is shown.
void IUListItemView::InitItem(int32_t id) {
    Init(GetGameObject()->Name(), id);
}

// The base ignores the data and reports the item's present rectangle. A view whose size depends on
// its entry has to override this for USimpleDiffSizeListView to see different sizes.
Vector2 IUListItemView::GetItemSize(const std::any&) {
    Engine::RectTransform* rect = rectTransform();
    if (rect == nullptr) return {};
    const Engine::Rect r = rect->GetRect();
    return {r.width, r.height};
}

// Maps the messages the list sends by name to the item's methods. The id has to be an int32_t
// inside the any, since any_cast matches the exact type; anything else counts as 0.
bool IUListItemView::ReceiveMessage(std::string_view method, const std::any& arg) {
    if (method == "InitItem") {
        const int32_t* id = std::any_cast<int32_t>(&arg);
        InitItem(id != nullptr ? *id : 0);
        return true;
    }
    if (method == "OnShow") {
        OnItemShow();
        return true;
    }
    if (method == "OnHide") {
        OnItemHide();
        return true;
    }
    return UIBase::ReceiveMessage(method, arg);
}

// The list
// -----------------------------------------------------------------------------------------

void IUListView::Serialize(Engine::Archive& ar) {
    UIBase::Serialize(ar);
    ar.Value("layout", layout);
    ar.Value("spacing", spacing);
    ar.Value("needMask", needMask);
    ar.Value("itemPrefab", itemPrefab);
}

// Does its work on the first call only, so callers may repeat it freely. The view size is read
// before the content is created with it, and InitVariant comes last because the grid divides that
// size by the item size.
void IUListView::Init() {
    if (initialized) return;
    initialized = true;
    Engine::ScrollRect* scroll = GetGameObject()->GetComponent<Engine::ScrollRect>();
    scrollRect = scroll;
    if (scroll != nullptr) {
        scroll->onValueChanged +=
            Engine::Delegate<void(Vector2)>(this, &IUListView::OnValueChanged);
        scroll->SetVertical(layout == Layout::Vertical);
        scroll->SetHorizontal(layout == Layout::Horizontal);
        content = scroll->Content();
    }
    if (Engine::RectTransform* own = RectOf(this)) {
        const Engine::Rect r = own->GetRect();
        scrollRectSize = {r.width, r.height};
    }
    if (!content) {
        Engine::GameObject* go = Engine::GameObject::Create("content", GetTransform());
        auto* rect = static_cast<Engine::RectTransform*>(
            go->ReplaceTransform(std::make_unique<Engine::RectTransform>()));
        // As large as the view to start with: the lists that keep the content's cross size
        // would otherwise centre their items on its left edge.
        rect->SetLayout({0, 1}, {0, 1}, {0, 1}, scrollRectSize, {0, 0});
        rect->SetLocalScale(Engine::Vector3::One());
        content = rect;
        if (scroll != nullptr) scroll->SetContent(rect);
    }
    if (needMask) {
        // A mask takes its shape from a graphic on the same object, hence the image, black at an
        // alpha of 5/255 so that it hardly shows.
        GetGameObject()->AddComponent<Engine::Image>()->SetColor({0, 0, 0, 5.0f / 255});
        GetGameObject()->AddComponent<Engine::Mask>();
    }
    InitVariant();
}

// The view's own GetItemSize takes precedence over the rectangle. It is called with an empty any,
// so an override has to cope with missing data.
Vector2 IUListView::MeasureTemplate() {
    Engine::GameObject* prefab = itemPrefab.Get();
    if (prefab == nullptr) return {};
    if (auto* view = prefab->GetComponent<IUListItemView>()) return view->GetItemSize({});
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(prefab->GetTransform())) {
        const Engine::Rect r = rect->GetRect();
        return {r.width, r.height};
    }
    return {};
}

void IUListView::SetData(std::vector<std::any> data) {
    Init();
    lstData = std::move(data);
    hasData = true;
    // The geometry methods work from lstCount, so it must be up to date before the refresh. Five
    // entries make m_itemPercent 0.25, the step between neighbours when the whole list runs from 0
    // to 1.
    lstCount = static_cast<int32_t>(lstData.size());
    // One item has no second position to move between.
    m_itemPercent = lstCount > 1 ? 1.0f / static_cast<float>(lstCount - 1) : 0;
    RefreshListView();
}

// Empties the list but keeps its item objects: with a count of 0 the refresh hides them all, and a
// later SetData can show them again. The view size is read anew here, and the scroll offset
// survives unless isAlsoResetPosition is set.
void IUListView::ResetEmptyData(bool isAlsoResetPosition) {
    Init();
    if (Engine::RectTransform* own = RectOf(this)) {
        const Engine::Rect r = own->GetRect();
        scrollRectSize = {r.width, r.height};
    }
    lstData.clear();
    hasData = true;
    lstCount = 0;
    m_itemPercent = 0;
    RefreshListView();
    if (isAlsoResetPosition) {
        if (Engine::RectTransform* c = content.Get())
            c->SetLayout({0, 1}, {0, 1}, {0, 1}, c->SizeDelta(), {0, 0});
    }
}

// The scroll value passed in is not needed, because the start index is worked out from the
// content's position.
void IUListView::OnValueChanged(Vector2) {
    RefreshListView();
    lastStartInex = GetStartIndex();
}

// An index outside the data becomes 0, not the nearest valid one. Pulling a vertical list 20 above
// its top gives a floor of -1, which ends up as 0 here; an empty list gives 0 as well.
int32_t IUListView::ClampStart(int32_t start) {
    return start < 0 || start >= lstCount ? 0 : start;
}

// With the content anchored at the view's top left corner, y grows as a vertical list scrolls down
// and x turns negative as a horizontal one scrolls right, hence the -p.x in the GetStartIndex
// methods.
Vector2 IUListView::ContentPosition() const {
    Engine::RectTransform* c = content.Get();
    return c ? c->AnchoredPosition() : Vector2{};
}

Vector2 IUListView::ContentSizeNow() const {
    Engine::RectTransform* c = content.Get();
    return c ? c->SizeDelta() : Vector2{};
}

int32_t IUListView::GetDataCount() {
    return hasData ? lstCount : 1;
}

// Near the end fewer entries remain than there are slots: with 20 entries, 6 slots and start 17
// this gives 3.
int32_t IUListView::GetCurrentShowItemNum() {
    return std::max(0, std::min(GetMaxShowItemNum(), lstCount - GetStartIndex()));
}

void IUListView::RefreshListView() {
    Engine::RectTransform* c = content.Get();
    if (c == nullptr) return;
    // The size is set before any item is placed, because GetItemAnchorPos works from the content
    // size in force at that moment.
    c->SetSizeDelta(GetContentSize());
    const int32_t start = std::max(0, GetStartIndex());
    const int32_t count = GetCurrentShowItemNum();
    // Slot i shows entry start + i, so an object changes its entry as the start moves. SetData
    // runs for each shown slot on every refresh, even when the entry is the same, so a view should
    // overwrite whatever the previous entry left and stay cheap.
    for (int32_t i = 0; i < count; ++i) {
        Engine::GameObject* go = GetItemGameObject(i);
        if (go == nullptr) continue;
        go->GetTransform()->SetParent(c, false);
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(go->GetTransform())) {
            // Anchors and pivot sit in the middle, so GetItemAnchorPos has to return the item's
            // centre measured from the content's centre, with y upwards.
            rect->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, rect->SizeDelta(),
                            GetItemAnchorPos(start + i));
        }
        go->GetTransform()->SetLocalScale(Engine::Vector3::One());
        if (auto* view = go->GetComponent<IUListItemView>()) {
            view->SetIndex(start + i, i, count);
            if (start + i < static_cast<int32_t>(lstData.size()))
                view->SetData(lstData[static_cast<size_t>(start + i)]);
        }
    }
    HideNonuseableItems();
    // Progress reaches 1 at the last start: 20 entries with 6 slots give a span of 16, so start 0
    // reports 1/16 and start 15 reports 1. The lower bound of 1 prevents a division by zero in
    // short lists.
    const float span = static_cast<float>(std::max(1, GetDataCount() - GetMaxShowItemNum() + 2));
    OnProgress(Engine::Mathf::Clamp01(static_cast<float>(start + 1) / span));
}

// Returns the object for a slot, reusing the existing one if it is still alive and copying the
// template otherwise; null means there is no template. A reused object gets OnShow only if it was
// hidden, so scrolling does not repeat the message for items that stay visible.
Engine::GameObject* IUListView::GetItemGameObject(int32_t index) {
    if (index < static_cast<int32_t>(lstItems.size())) {
        if (Engine::GameObject* go = lstItems[static_cast<size_t>(index)].Get()) {
            if (!go->ActiveSelf()) {
                go->SetActive(true);
                go->SendMessage("OnShow", {}, Engine::SendMessageOptions::DontRequireReceiver);
            }
            return go;
        }
    }
    Engine::GameObject* prefab = itemPrefab.Get();
    if (prefab == nullptr) return nullptr;
    Engine::Transform* parent = content ? content.Get() : GetTransform();
    Engine::GameObject* go = Engine::Instantiate(*prefab, parent, false);
    go->SetActive(true);
    // InitItem goes out before the first OnShow, so an item is set up by the time it is shown. A
    // replacement for a destroyed object takes a new id.
    go->SendMessage("InitItem", std::any(IdIndex++));
    go->SendMessage("OnShow", {}, Engine::SendMessageOptions::DontRequireReceiver);
    // Appending puts the object at its own index, because RefreshListView asks for slots in
    // ascending order from 0.
    if (index < static_cast<int32_t>(lstItems.size()))
        lstItems[static_cast<size_t>(index)] = go;  // its object was destroyed from outside
    else
        lstItems.emplace_back(go);
    return go;
}

// Slots are filled from the front, so those from the shown count onwards are surplus. OnHide is
// sent while the object is still active, and objects already hidden are skipped so that they get
// it once per hiding.
void IUListView::HideNonuseableItems() {
    const int32_t count = GetCurrentShowItemNum();
    for (size_t i = static_cast<size_t>(std::max(0, count)); i < lstItems.size(); ++i) {
        Engine::GameObject* go = lstItems[i].Get();
        if (go == nullptr || !go->ActiveSelf()) continue;
        go->SendMessage("OnHide", {}, Engine::SendMessageOptions::DontRequireReceiver);
        go->SetActive(false);
    }
}

void IUListView::ScrollToCell(int32_t index) {
    float f = static_cast<float>(index) / static_cast<float>(std::max(1, GetDataCount()));
    // Targets near either end snap to it: of 10 entries, index 1 gives 0.1 and goes to the start,
    // index 9 gives 0.9 and goes to the end, while index 3 stays at 0.3.
    if (f <= 0.18f) f = 0;
    if (f >= 0.82f) f = 1;
    if (Engine::ScrollRect* scroll = scrollRect.Get()) {
        if (layout == Layout::Horizontal)
            scroll->SetHorizontalNormalizedPosition(f);
        else
            scroll->SetVerticalNormalizedPosition(1 - f);
    }
    // The same m_chosenArg is overwritten by each call, so a handler that needs the index later
    // has to copy it.
    if (!m_scrollToArgHandler.Empty()) {
        m_chosenArg.IntArg = index;
        m_scrollToArgHandler(std::any(), &m_chosenArg);
    }
}

void IUListView::AddScrollToArgHandler(ScrollToArgHandler handler) {
    m_scrollToArgHandler += std::move(handler);
}

void IUListView::RemoveScrollToArgHandler(const ScrollToArgHandler& handler) {
    m_scrollToArgHandler -= handler;
}

Vector2 IUListView::GetTopLeftCornerScreenPoint() {
    Engine::ScrollRect* scroll = scrollRect.Get();
    Engine::RectTransform* rect = RectOf(scroll != nullptr ? static_cast<Engine::Component*>(scroll)
                                                           : static_cast<Engine::Component*>(this));
    if (rect == nullptr) return {};
    Engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    Engine::Canvas* canvas = Engine::Canvas::Of(GetGameObject());
    const Engine::Camera* camera = canvas != nullptr ? canvas->EventCamera() : nullptr;
    // The corners run clockwise from the bottom left, which makes corners[1] the top left one.
    leftTopCorner = Engine::RectTransformUtility::WorldToScreenPoint(camera, corners[1]);
    leftTopCornerInit = true;
    return leftTopCorner;
}

int32_t IUListView::InputFakeClickIndexOutputRealIndex(int32_t indexIn, int32_t offset) const {
    // With 10 entries and an offset of 2, index 3 gives 5 and index 9 stops at 9. The inner max
    // keeps the upper bound at 0 for an empty list, since clamp needs bounds in order.
    return std::clamp(indexIn + offset, 0, std::max(0, lstCount - 1));
}

int32_t IUListView::InputRealIndexOutputFakeClickIndex(int32_t indexIn, int32_t offset) const {
    int32_t d = indexIn == lstCount - offset ? indexIn - offset - 1 : indexIn - offset;
    if (indexIn <= offset) d = 0;
    return std::clamp(d, 0, std::max(0, lstCount - 1));
}

void IUListView::MoveToNearestIndex(float) {}
void IUListView::Move2Target(float, float) {}
void IUListView::MoveToTarget(float) {}
void IUListView::MoveByIndex(int32_t) {}

// The shown item under the pointer gets OnClick with its data index. Tested on each item's own
// screen rectangle, which also holds for content longer than the view and scaled canvases.
void IUListView::OnPointerClick(Engine::PointerEventData& eventData) {
    // Called for its side effect of updating leftTopCorner; the hit test below does not use the
    // returned point.
    GetTopLeftCornerScreenPoint();
    Engine::Canvas* canvas = Engine::Canvas::Of(GetGameObject());
    const Engine::Camera* camera = canvas != nullptr ? canvas->EventCamera() : nullptr;
    const int32_t count = GetCurrentShowItemNum();
    for (int32_t i = 0; i < count && i < static_cast<int32_t>(lstItems.size()); ++i) {
        Engine::GameObject* go = lstItems[static_cast<size_t>(i)].Get();
        auto* rect = go ? dynamic_cast<Engine::RectTransform*>(go->GetTransform()) : nullptr;
        if (rect == nullptr || !go->ActiveInHierarchy()) continue;
        if (Engine::RectTransformUtility::RectangleContainsScreenPoint(*rect, eventData.position,
                                                                       camera)) {
            auto* view = go->GetComponent<IUListItemView>();
            // An item without a view has no stored index, so its entry is derived from the slot in
            // the same way as in RefreshListView.
            OnClick(view != nullptr ? view->m_index : std::max(0, GetStartIndex()) + i);
            return;
        }
    }
}

void IUListView::OnBeginDrag(Engine::PointerEventData&) {
    // The automatic move gives way to the user's drag, and clearing the pointer keeps a later drag
    // from killing the same tween again.
    if (m_isAutoPark && m_autoMoveTween) {
        m_autoMoveTween->Kill(false);
        m_autoMoveTween = nullptr;
    }
}

void IUListView::OnEndDrag(Engine::PointerEventData&) {}

// Grid
// ---------------------------------------------------------------------------------------------

void UGridListView::InitVariant() {
    itemSize = MeasureTemplate();
    const Vector2 v = scrollRectSize, s = spacing, i = itemSize;
    // n items need n sizes and n - 1 gaps, so one gap is added to the view before dividing by size
    // plus gap. The extra 1% of an item absorbs rounding: a view of 319.5 still holds three items
    // of 100 with gaps of 10, as 330.5 / 110 is just over 3.
    numPerRow = static_cast<int32_t>(std::floor((v.x + s.x + 0.01f * i.x) / (s.x + i.x)));
    numPerColumn = static_cast<int32_t>(std::floor((v.y + s.y + 0.01f * i.y) / (s.y + i.y)));
    if (numPerRow <= 0 || numPerColumn <= 0)
        Log::Error("ScrollRect size is too small to contain even one item");
    padding = {0, 0};
}

int32_t UGridListView::PerLine() const {
    // Never below 1, because the index arithmetic divides by it even when the view is too small
    // for a single item.
    return std::max(1, layout == Layout::Vertical ? numPerRow : numPerColumn);
}

int32_t UGridListView::GetMaxShowItemNum() {
    const Vector2 v = scrollRectSize, s = spacing, i = itemSize;
    // The extra line covers the moment when lines are cut off at both ends. A view of 320 with
    // items of 100 and gaps of 10 gives 3 + 1 lines, so 12 slots at three per line.
    if (layout == Layout::Vertical) return PerLine() * (CeilDiv(v.y, i.y + s.y) + 1);
    return PerLine() * (CeilDiv(v.x, i.x + s.x) + 1);
}

int32_t UGridListView::GetStartIndex() {
    const Vector2 p = ContentPosition(), s = spacing, i = itemSize;
    // Whole lines are skipped, so the start is the first entry of a line: scrolled by 250 with a
    // line step of 110 and three per line, it is 6.
    const int32_t start = layout == Layout::Vertical ? PerLine() * FloorDiv(p.y, i.y + s.y)
                                                     : PerLine() * FloorDiv(-p.x, i.x + s.x);
    return ClampStart(start);
}

Vector2 UGridListView::GetContentSize() {
    // Rounds up so that a partly filled last line still gets room: 10 entries at three per line
    // make 4 lines.
    const int32_t lines = lstCount <= 0 ? 0 : (lstCount + PerLine() - 1) / PerLine();
    if (layout == Layout::Vertical) return {scrollRectSize.x, Span(itemSize.y, spacing.y, lines)};
    return {Span(itemSize.x, spacing.x, lines), scrollRectSize.y};
}

Vector2 UGridListView::GetItemAnchorPos(int32_t k) {
    const Vector2 c = ContentSizeNow(), s = spacing, i = itemSize;
    // A vertical grid fills row by row, a horizontal one column by column, so k % per and k / per
    // swap axes. In a vertical grid with three items of 100 per row, gaps of 10 and content of 320
    // by 430, entry 4 is in column 1, row 1 and lands at (0, 55).
    const int32_t per = PerLine();
    Vector2 pos;
    if (layout == Layout::Vertical) {
        pos.x = (i.x + s.x) * static_cast<float>(k % per) - (c.x - i.x) / 2;
        pos.y = c.y / 2 - i.y / 2 - (i.y + s.y) * static_cast<float>(k / per);
    } else {
        pos.x = (i.x + s.x) * static_cast<float>(k / per) + i.x / 2 - c.x / 2;
        pos.y = c.y / 2 - i.y / 2 - (i.y + s.y) * static_cast<float>(k % per);
    }
    return pos + padding;
}

Vector2 UGridListView::GetItemSize(int32_t) {
    return itemSize;
}

void UGridOffsetListView::Serialize(Engine::Archive& ar) {
    UGridListView::Serialize(ar);
    ar.Value("leftOffset", leftOffset);
    ar.Value("rightOffset", rightOffset);
    ar.Value("topOffset", topOffset);
}

Vector2 UGridOffsetListView::GetItemAnchorPos(int32_t k) {
    // The offsets apply to vertical grids only; a horizontal one is placed as in the base.
    if (layout != Layout::Vertical) return UGridListView::GetItemAnchorPos(k);
    const Vector2 c = ContentSizeNow(), s = spacing, i = itemSize;
    const int32_t per = PerLine();
    // The columns spread between the offsets only when there are two or more of them.
    const float squeeze = per >= 2 ? (leftOffset + rightOffset) / static_cast<float>(per - 1) : 0;
    Vector2 pos;
    // The first column moves in by leftOffset and the last by rightOffset. With three columns of
    // 100, gaps of 10, content 320 wide and both offsets 10, squeeze is 10 and the last column
    // moves from 110 to 100.
    pos.x = (i.x + s.x - squeeze) * static_cast<float>(k % per) - (c.x - i.x) / 2 + leftOffset;
    pos.y = 2 * topOffset + c.y / 2 - i.y / 2 - (i.y + s.y) * static_cast<float>(k / per);
    return pos + padding;
}

// Simple lists
// -------------------------------------------------------------------------------------

void USimpleListView::Serialize(Engine::Archive& ar) {
    IUListView::Serialize(ar);
    ar.Value("alignment", alignment);
}

void USimpleListView::InitVariant() {
    itemSize = MeasureTemplate();
}

int32_t USimpleListView::GetMaxShowItemNum() {
    if (layout == Layout::Vertical) return CeilDiv(scrollRectSize.y, itemSize.y + spacing.y) + 1;
    return CeilDiv(scrollRectSize.x, itemSize.x + spacing.x) + 1;
}

int32_t USimpleListView::GetStartIndex() {
    const Vector2 p = ContentPosition();
    if (layout == Layout::Vertical) return ClampStart(FloorDiv(p.y, itemSize.y + spacing.y));
    return ClampStart(FloorDiv(-p.x, itemSize.x + spacing.x));
}

Vector2 USimpleListView::GetContentSize() {
    // A vertical list keeps the content's present width, and Align places the items against it;
    // USimpleOffsetListView takes the view's width instead.
    if (layout == Layout::Vertical)
        return {ContentSizeNow().x, Span(itemSize.y, spacing.y, lstCount)};
    return {Span(itemSize.x, spacing.x, lstCount), scrollRectSize.y};
}

// Changes only the coordinate across the scroll direction. An alignment that does not belong to
// the layout leaves it at 0, the centre; Left with content 300 wide and an item of 100 gives -100.
Vector2 USimpleListView::Align(Vector2 pos, Vector2 size, Vector2 c) const {
    if (layout == Layout::Vertical) {
        if (alignment == Alignment::Left)
            pos.x = -(c.x - size.x) / 2;
        else if (alignment == Alignment::Right)
            pos.x = (c.x - size.x) / 2;
    } else {
        if (alignment == Alignment::Bottom)
            pos.y = (c.y - size.y) / 2;
        else if (alignment == Alignment::Top)
            pos.y = -(c.y - size.y) / 2;
    }
    return pos;
}

Vector2 USimpleListView::GetItemAnchorPos(int32_t k) {
    // Four items of 100 with gaps of 10 in a vertical list make content 430 high, so the first
    // centre is at 165 and the last at -165.
    const Vector2 c = ContentSizeNow(), s = spacing, i = itemSize;
    Vector2 pos;
    if (layout == Layout::Vertical)
        pos.y = c.y / 2 - i.y / 2 - (i.y + s.y) * static_cast<float>(k);
    else
        pos.x = (i.x + s.x) * static_cast<float>(k) + i.x / 2 - c.x / 2;
    return Align(pos, i, c);
}

Vector2 USimpleListView::GetItemSize(int32_t) {
    return itemSize;
}

Vector2 USimpleOffsetListView::GetContentSize() {
    if (layout == Layout::Vertical)
        return {scrollRectSize.x, Span(itemSize.y, spacing.y, lstCount)};
    return {Span(itemSize.x, spacing.x, lstCount), scrollRectSize.y};
}

Vector2 USimpleOffsetListView::GetItemAnchorPos(int32_t k) {
    Vector2 pos = USimpleListView::GetItemAnchorPos(k);
    Engine::ScrollRect* scroll = scrollRect.Get();
    Engine::RectTransform* own = RectOf(this);
    // Spreading needs two items at least: with one there is no gap to share.
    if (scroll == nullptr || own == nullptr || lstCount < 2 ||
        scroll->GetMovementType() != Engine::MovementType::Clamped)
        return pos;
    const Engine::Rect l = own->GetRect();
    const float m = static_cast<float>(lstCount), fk = static_cast<float>(k);
    // Shares the space left over in the view among the gaps. With spacing 0, four items of 100 in
    // a view 500 wide leave 100, so each index adds a third of that and the last item moves by the
    // full 100.
    if (layout == Layout::Horizontal)
        pos.x += fk * (l.width - itemSize.x * m) / (m - 1);
    else
        pos.y -= fk * (l.height - itemSize.y * m) / (m - 1);
    return pos;
}

// Different sizes
// ------------------------------------------------------------------------------------

void USimpleDiffSizeListView::Serialize(Engine::Archive& ar) {
    IUListView::Serialize(ar);
    ar.Value("alignment", alignment);
}

// This is the template's view, not that of a shown item. It measures all entries, so its
// GetItemSize has to work from the data passed in and not from what the view displays.
void USimpleDiffSizeListView::InitVariant() {
    if (Engine::GameObject* prefab = itemPrefab.Get())
        itemView = prefab->GetComponent<IUListItemView>();
}

Vector2 USimpleDiffSizeListView::GetItemSize(int32_t index) {
    IUListItemView* view = itemView.Get();
    // Without a view, or for an index outside the data, the size is zero, so the sums below still
    // work.
    if (view == nullptr || index < 0 || index >= static_cast<int32_t>(lstData.size())) return {};
    return view->GetItemSize(lstData[static_cast<size_t>(index)]);
}

int32_t USimpleDiffSizeListView::GetStartIndex() {
    const Vector2 p = ContentPosition();
    if (layout == Layout::Horizontal) {
        // Starting one gap below zero makes sum the right edge of item j. For widths 100 and 200,
        // a gap of 10 and a scroll of 105, the edges are 100 and 310, so the start is 1.
        float sum = -spacing.x;
        for (int32_t j = 0; j < lstCount; ++j) {
            sum += GetItemSize(j).x + spacing.x;
            if (sum > -p.x) return j;
        }
    } else {
        float sum = spacing.y;
        for (int32_t j = 0; j < lstCount; ++j) {
            sum += GetItemSize(j).y + spacing.y;
            if (sum > p.y) return j;
        }
    }
    // Reached with no data or when scrolled beyond the last item; 0 matches what ClampStart gives
    // the other lists.
    return 0;
}

// The result depends on the scroll position, since it counts the entries from the current start
// until the view is full. A view of 300 with items of 100 and gaps of 10 needs three, plus one for
// the item cut off at the start.
int32_t USimpleDiffSizeListView::GetMaxShowItemNum() {
    const bool horizontal = layout == Layout::Horizontal;
    const float view = horizontal ? scrollRectSize.x : scrollRectSize.y;
    float total = 0;
    int32_t added = 0;
    for (int32_t j = GetStartIndex(); j < lstCount && total < view; ++j, ++added) {
        const Vector2 s = GetItemSize(j);
        total += horizontal ? s.x + spacing.x : s.y + spacing.y;
    }
    return added + 1;
}

Vector2 USimpleDiffSizeListView::GetContentSize() {
    float sum = 0;
    for (int32_t j = 0; j < lstCount; ++j) {
        const Vector2 s = GetItemSize(j);
        sum += layout == Layout::Horizontal ? s.x : s.y;
    }
    // The max keeps an empty list from getting a negative size of one gap.
    if (layout == Layout::Horizontal)
        return {sum + spacing.x * std::max(0, lstCount - 1), scrollRectSize.y};
    return {scrollRectSize.x, sum + spacing.y * std::max(0, lstCount - 1)};
}

Vector2 USimpleDiffSizeListView::GetItemAnchorPos(int32_t k) {
    const Vector2 c = ContentSizeNow();
    const Vector2 size = GetItemSize(k);
    float before = 0;
    // Adds up all entries before k for each item placed, so a refresh deep in a long list calls
    // GetItemSize many times and an override should be cheap.
    for (int32_t j = 0; j < k; ++j) {
        const Vector2 s = GetItemSize(j);
        before += layout == Layout::Horizontal ? s.x + spacing.x : s.y + spacing.y;
    }
    Vector2 pos;
    if (layout == Layout::Horizontal) {
        pos.x = before + size.x / 2 - c.x / 2;
        if (alignment == Alignment::Bottom)
            pos.y = (c.y - size.y) / 2;
        else if (alignment == Alignment::Top)
            pos.y = -(c.y - size.y) / 2;
    } else {
        // Heights of 100 and 200 with a gap of 10 make content 310 high; for the second item
        // before is 110, so its centre is at 155 - 100 - 110 = -55.
        pos.y = c.y / 2 - size.y / 2 - before;
        if (alignment == Alignment::Left)
            pos.x = -(c.x - size.x) / 2;
        else if (alignment == Alignment::Right)
            pos.x = (c.x - size.x) / 2;
    }
    return pos;
}

}  // namespace Pellimorne::Framework::UI
