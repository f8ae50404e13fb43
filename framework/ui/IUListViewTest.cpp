/*
 * Builds real lists on a screen-space canvas and checks what they compute: content size, item
 * positions, start index and the number of live items. A test gets its list from MakeList, sets
 * the fields the layout depends on, and then calls SetData. The template carries a ListTestItem,
 * which keeps what the list tells it, so a test can read back which data a slot shows. Positions
 * are relative to the centre of the content with y pointing up, so the first item of a vertical
 * list has the largest y.
 */
#include "framework/ui/IUListView.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Player.h"
#include "engine/SceneSerializer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiComponents.h"
#include "framework/core/Log.h"

// An item that records what the list tells it; its size for a data object is (100, data).
class ListTestItem : public Pellimorne::Framework::UI::IUListItemView {
    PELLI_COMPONENT(ListTestItem, "ListTestItem")
public:
    // Stays -1 until the list hands over data; no test uses a negative data value.
    int32_t data = -1;
    int shows = 0, hides = 0;
    // any_cast throws unless the element holds exactly an int32_t, so the test data has to be
    // built with that type.
    void SetData(const std::any& d) override { data = std::any_cast<int32_t>(d); }
    Engine::Vector2 GetItemSize(const std::any& d) override {
        // An empty any cannot be cast, so a size query without a data object falls back to the
        // base class.
        if (!d.has_value()) return IUListItemView::GetItemSize(d);
        return {100, static_cast<float>(std::any_cast<int32_t>(d))};
    }
    void OnItemShow() override { ++shows; }
    void OnItemHide() override { ++hides; }
};

namespace Pellimorne::Framework::UI::Test {
namespace {

using Engine::Vector2;

// A screen-space canvas holding a list of `size` whose item template is 100 x 100.
class IUListViewTest : public ::testing::Test {
protected:
    // The component types are registered before any object is made, and the log handler is
    // attached before any list can report an error.
    void SetUp() override {
        Engine::Debug::SetConsoleOutput(false);
        Engine::SceneSerializer::RegisterEngineComponents();
        Engine::RegisterUiComponents();
        Engine::TypeRegistry<Engine::Component>::Instance().Register<ListTestItem>();
        Log::EnableLog(Log::LogFilter::logDebug);
        // The handler captures the fixture, so it must not outlive it; TearDown clears the
        // delegate.
        Engine::Debug::LogMessageReceived() +=
            [this](const std::string& text, const std::string&, Engine::LogType type) {
                if (type == Engine::LogType::Error || type == Engine::LogType::Exception)
                    errors.push_back(text);
            };
        // AClickReachesTheShownItemUnderThePointer derives its screen coordinates from this
        // resolution.
        Engine::Screen::SetResolution(1080, 1920);
        canvas = Engine::GameObject::Create("Canvas");
        canvas->ReplaceTransform(std::make_unique<Engine::RectTransform>());
        canvas->AddComponent<Engine::Canvas>();
        // The fixture owns the template and keeps it outside the canvas; lists receive a plain
        // pointer to it.
        itemTemplate = Engine::GameObject::CreateDetached("Cell");
        itemTemplate->ReplaceTransform(std::make_unique<Engine::RectTransform>());
        // The expected numbers build on this size: with a spacing of 10, for example, the pitch is
        // 110.
        static_cast<Engine::RectTransform*>(itemTemplate->GetTransform())->SetSizeDelta({100, 100});
        itemTemplate->AddComponent<ListTestItem>();
    }
    void TearDown() override { Engine::Debug::LogMessageReceived().Clear(); }

    // Returns the list before it has data, so that a test can still set alignment, offsets or
    // movement type. The rectangle and the scroll view are put on the object before the list
    // component.
    template <class T>
    T* MakeList(Vector2 size, Layout layout, Vector2 spacing = {0, 0}) {
        Engine::GameObject* go = Engine::GameObject::Create("List", canvas->GetTransform());
        auto* rect = static_cast<Engine::RectTransform*>(
            go->ReplaceTransform(std::make_unique<Engine::RectTransform>()));
        rect->SetSizeDelta(size);
        // Each call overwrites this, so it refers to the scroll view of the list made last.
        scroll = go->AddComponent<Engine::ScrollRect>();
        T* list = go->AddComponent<T>();
        list->layout = layout;
        list->spacing = spacing;
        list->SetItemPrefab(itemTemplate.get());
        return list;
    }
    // With the default start, each value equals its index, so an item's data tells which index it
    // shows.
    static std::vector<std::any> Data(int n, int32_t first = 0) {
        std::vector<std::any> data;
        for (int i = 0; i < n; ++i) data.emplace_back(first + i);
        return data;
    }
    // The slot is the position among the live objects, not the data index; after scrolling the two
    // differ.
    static ListTestItem* Item(IUListView* list, size_t slot) {
        return list->Items().at(slot)->GetComponent<ListTestItem>();
    }
    static Vector2 PosOf(IUListView* list, size_t slot) {
        return static_cast<Engine::RectTransform*>(list->Items().at(slot)->GetTransform())
            ->AnchoredPosition();
    }
    static int ActiveItems(IUListView* list) {
        int n = 0;
        for (const auto& go : list->Items()) n += go->ActiveSelf();
        return n;
    }

    Engine::GameObject* canvas = nullptr;
    Engine::ScrollRect* scroll = nullptr;
    std::unique_ptr<Engine::GameObject> itemTemplate;
    std::vector<std::string> errors;
};

TEST_F(IUListViewTest, VerticalGridPlacesRowsAndColumnsAroundTheContentCentre) {
    // Three columns fit exactly: 3 * 100 + 2 * 10 = 320.
    auto* grid = MakeList<UGridListView>({320, 400}, Layout::Vertical, {10, 10});
    grid->SetData(Data(10));
    EXPECT_EQ(grid->NumPerRow(), 3);
    // 4 rows and 3 spacings.
    EXPECT_EQ(grid->content->SizeDelta(), Vector2(320, 430));
    // Three full rows fit in the view and one more is kept, which is room for twelve, so all ten
    // items have an object.
    ASSERT_EQ(grid->Items().size(), 10u);
    // Item 4: row 1, column 1.
    EXPECT_EQ(PosOf(grid, 4), Vector2(0, 55));
    // Left edge -160 plus half an item gives -110; top edge 215 less half an item gives 165.
    EXPECT_EQ(PosOf(grid, 0), Vector2(-110, 165));
    EXPECT_EQ(Item(grid, 4)->data, 4);
    EXPECT_EQ(Item(grid, 4)->m_currentShowNum, 10);
    EXPECT_TRUE(errors.empty());
}

TEST_F(IUListViewTest, HorizontalGridFillsColumnByColumn) {
    auto* grid = MakeList<UGridListView>({400, 210}, Layout::Horizontal, {10, 10});
    grid->SetData(Data(5));
    EXPECT_EQ(grid->NumPerColumn(), 2);
    // Two items fill the height of 210, so five items need three columns: 3 * 100 + 2 * 10 = 320.
    EXPECT_EQ(grid->content->SizeDelta(), Vector2(320, 210));  // 3 columns
    // Item 3: column 1, row 1.
    EXPECT_EQ(PosOf(grid, 3), Vector2(0, -55));
}

TEST_F(IUListViewTest, AThousandItemsKeepOnlyTheVisibleOnesPlusOneAlive) {
    auto* list = MakeList<USimpleListView>({300, 400}, Layout::Vertical);
    list->SetData(Data(1000));
    Engine::Player::Step(1.0f / 30);
    // 4 fit in the view, plus one.
    EXPECT_EQ(list->Items().size(), 5u);
    EXPECT_EQ(list->content->SizeDelta().y, 100000);
    // Scrolled by 2.5 pitches: the same five objects show items 2 to 6.
    list->content->SetAnchoredPosition({0, 250});
    // No refresh is called here: the step alone has to bring the items in line with the new
    // position.
    Engine::Player::Step(1.0f / 30);
    EXPECT_EQ(list->lastStartInex, 2);
    EXPECT_EQ(list->Items().size(), 5u);
    std::vector<int32_t> shown;
    for (size_t i = 0; i < 5; ++i) shown.push_back(Item(list, i)->data);
    EXPECT_EQ(shown, (std::vector<int32_t>{2, 3, 4, 5, 6}));
    // Slot 0 now shows item 2: half the content height, less half an item, less two pitches.
    EXPECT_EQ(PosOf(list, 0).y, 50000 - 50 - 200);
    // Near the end fewer are needed: the rest are hidden with OnHide, not destroyed.
    list->content->SetAnchoredPosition({0, 99700});
    list->RefreshListView();
    EXPECT_EQ(list->GetCurrentShowItemNum(), 3);
    EXPECT_EQ(ActiveItems(list), 3);
    EXPECT_EQ(Item(list, 3)->hides, 1);
    EXPECT_EQ(Item(list, 2)->data, 999);
    // Back at the top they come back with OnShow.
    list->content->SetAnchoredPosition({0, 0});
    list->RefreshListView();
    EXPECT_EQ(ActiveItems(list), 5);
    // One for the first appearance and one for the return, so scrolling while the item stayed
    // visible sent no further OnShow.
    EXPECT_EQ(Item(list, 3)->shows, 2);
    EXPECT_EQ(list->Items().size(), 5u);
}

TEST_F(IUListViewTest, ScrollToCellSnapsNearTheEndsAndTellsTheListeners) {
    auto* list = MakeList<USimpleListView>({300, 400}, Layout::Vertical);
    list->SetData(Data(20));
    std::vector<int32_t> told;
    list->AddScrollToArgHandler(
        [&told](const std::any&, Event::IntEventArgs* e) { told.push_back(e->IntArg); });
    struct Case {
        int32_t index;
        float vertical;
    };
    // The position is 1 at the top and 0 at the bottom. Index 10 of 20 is halfway; index 3 lies 3
    // / 20 = 0.15 from the top and index 17 0.15 from the bottom, both within the 18 %, so they
    // snap.
    for (const Case& c : {Case{19, 0}, Case{0, 1}, Case{10, 0.5f}, Case{3, 1}, Case{17, 0}}) {
        list->ScrollToCell(c.index);
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), c.vertical, 1e-4f) << c.index;
    }
    // Listeners get the index that was asked for, also when the position snapped to an end.
    EXPECT_EQ(told, (std::vector<int32_t>{19, 0, 10, 3, 17}));
}

TEST_F(IUListViewTest, ResetEmptyDataHidesEveryItemAndReturnsTheContent) {
    auto* list = MakeList<USimpleListView>({300, 400}, Layout::Vertical);
    list->SetData(Data(8));
    // Scrolls away from the start first, so that the position check below proves a reset.
    list->content->SetAnchoredPosition({0, 150});
    list->RefreshListView();
    list->ResetEmptyData(true);
    EXPECT_EQ(ActiveItems(list), 0);
    EXPECT_EQ(list->content->AnchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(list->content->SizeDelta().y, 0);
    EXPECT_EQ(list->GetDataCount(), 0);
}

TEST_F(IUListViewTest, HorizontalAlignmentMovesTopDownAndBottomUp) {
    struct Case {
        Alignment alignment;
        float y;
    };
    for (const Case& c :
         {Case{Alignment::Top, -50}, Case{Alignment::Bottom, 50}, Case{Alignment::Mid, 0}}) {
        // Each case needs a new list, as the alignment is set before the data.
        auto* list = MakeList<USimpleListView>({400, 200}, Layout::Horizontal, {20, 0});
        list->alignment = c.alignment;
        list->SetData(Data(3));
        EXPECT_EQ(list->content->SizeDelta(), Vector2(340, 200));
        // The items leave 200 - 100 of the height free, so the shift is 50, negative for Top. Item
        // 1 is the middle one of three, hence x 0.
        EXPECT_EQ(PosOf(list, 1), Vector2(0, c.y)) << static_cast<int>(c.alignment);
    }
}

TEST_F(IUListViewTest, DifferentSizesStackFromTheTopEdge) {
    auto* list = MakeList<USimpleDiffSizeListView>({300, 400}, Layout::Vertical, {0, 10});
    list->SetData({std::any(int32_t{60}), std::any(int32_t{200}), std::any(int32_t{100}),
                   std::any(int32_t{300}), std::any(int32_t{80})});
    const float cy = list->content->SizeDelta().y;
    // The sizes add up to 740, and five items have four spacings of 10.
    EXPECT_EQ(cy, 740 + 40);
    // Positions refer to the item's centre, so half its height of 60 is added to reach its top
    // edge.
    EXPECT_EQ(PosOf(list, 0).y + 30, cy / 2);  // item 0 touches the top edge
    EXPECT_EQ(PosOf(list, 1).y, cy / 2 - 60 - 10 - 100);
    // Items are added while the total stays below the 400 view: 70, 280, 390, then the fourth
    // crosses it; four, plus one.
    EXPECT_EQ(list->GetMaxShowItemNum(), 5);
    list->content->SetAnchoredPosition({0, 290});
    // Item 2 begins at 60 + 10 + 200 + 10 = 280, so an offset of 290 lies inside it.
    EXPECT_EQ(list->GetStartIndex(), 2);
}

TEST_F(IUListViewTest, OffsetGridAndSpreadListStayFiniteAtTheirEdges) {
    auto* grid = MakeList<UGridOffsetListView>({320, 400}, Layout::Vertical, {10, 10});
    grid->leftOffset = 20;
    grid->rightOffset = 20;
    grid->topOffset = 5;
    grid->SetData(Data(4));
    // Columns squeezed by (20 + 20) / 2 each; the top offset counts twice.
    EXPECT_EQ(PosOf(grid, 1), Vector2(0, 2 * 5 + 105 - 50));
    // A spread list of one item has nothing to spread over.
    auto* spread = MakeList<USimpleOffsetListView>({400, 200}, Layout::Horizontal);
    // Items spread only under clamped movement, so this is set before the data. The scroll view
    // here is that of the spread list, made last.
    scroll->SetMovementType(Engine::MovementType::Clamped);
    spread->SetData(Data(1));
    // One item has n - 1 = 0 gaps, and dividing by that would give an infinite or undefined
    // position.
    EXPECT_TRUE(std::isfinite(PosOf(spread, 0).x));
    EXPECT_EQ(spread->m_itemPercent, 0);
    spread->SetData(Data(3));
    // 400 wide, three 100s: the two gaps share the 100 left over.
    EXPECT_EQ(PosOf(spread, 2).x - PosOf(spread, 0).x, 200 + 100);
}

TEST_F(IUListViewTest, AViewTooSmallForOneItemIsReportedWithoutFailing) {
    auto* grid = MakeList<UGridListView>({50, 400}, Layout::Vertical);
    grid->SetData(Data(3));
    // Asserted, not just expected, because the next line reads the first element.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "ScrollRect size is too small to contain even one item");
    // The count remains 0 although the data was set; the layout arithmetic uses PerLine, which is
    // at least 1.
    EXPECT_EQ(grid->NumPerRow(), 0);
}

// Keeps the index that each click was resolved to, in order.
class ClickList : public USimpleListView {
public:
    std::vector<int32_t> clicks;
    void OnClick(int32_t index) override { clicks.push_back(index); }
};

TEST_F(IUListViewTest, AClickReachesTheShownItemUnderThePointer) {
    auto* list = MakeList<ClickList>({300, 400}, Layout::Vertical);
    list->SetData(Data(50));
    Engine::Player::Step(1.0f / 30);
    list->ScrollToCell(25);  // the middle: items 25 and on at the top of the view
    Engine::Player::Step(1.0f / 30);
    // Read back from the list because the exact start depends on the scrollable length, which is
    // the content less the view.
    const int32_t top = list->GetStartIndex();
    ASSERT_GT(top, 20);
    // The list is centred on the 1080 x 1920 screen: its top edge is at y 1160.
    const float pitchIntoTop = list->content->AnchoredPosition().y - 100.0f * top;
    for (int row = 0; row < 3; ++row) {
        Engine::PointerEventData e;
        e.position = {540, 1160 - 50 - 100.0f * row + pitchIntoTop};
        list->OnPointerClick(e);
    }
    Engine::PointerEventData outside;
    // The list spans x 390 to 690, so this point is level with the list but left of it and must
    // add no click.
    outside.position = {100, 1100};
    list->OnPointerClick(outside);
    EXPECT_EQ(list->clicks, (std::vector<int32_t>{top, top + 1, top + 2}));
}

TEST_F(IUListViewTest, IndexConversionsClampToTheData) {
    auto* list = MakeList<USimpleListView>({300, 400}, Layout::Vertical);
    list->SetData(Data(10));
    struct Case {
        int32_t in, offset, fakeToReal, realToFake;
    };
    for (const Case& c : {Case{0, 2, 2, 0}, Case{5, 2, 7, 3}, Case{9, 2, 9, 7}, Case{8, 2, 9, 5},
                          Case{-3, 0, 0, 0}, Case{2, 2, 4, 0}}) {
        // The offset is added and the result held within 0 to 9: 5 + 2 gives 7, 9 + 2 gives 9, and
        // -3 gives 0.
        EXPECT_EQ(list->InputFakeClickIndexOutputRealIndex(c.in, c.offset), c.fakeToReal)
            << c.in << "," << c.offset;
        EXPECT_EQ(list->InputRealIndexOutputFakeClickIndex(c.in, c.offset), c.realToFake)
            << c.in << "," << c.offset;
    }
}

}  // namespace
}  // namespace Pellimorne::Framework::UI::Test
