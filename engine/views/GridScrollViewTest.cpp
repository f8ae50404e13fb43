/*
 * Checks the grid's layout, cell reuse, scrolling, content changes and error handling with a small
 * product list. The fixture builds a view with a scroll rect, content and an inactive cell
 * template, and each test fills it through UpdateContents. A global counter tells how many cells
 * were made, and the shared context counts how often cells were given an item, so reuse and
 * refreshing can be checked separately.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Player.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestScene.h"
#include "engine/views/GridScrollView.h"

using namespace Engine;
using Engine::Testing::UiTestScene;

namespace {

struct Product {
    std::string name;
};

struct ProductContext : GridContext {
    int refreshes = 0;
};

int g_cellsMade = 0;

class ProductCell : public GridCell<Product, ProductContext> {
    PELLI_COMPONENT(ProductCell, "Tests.ProductCell")
public:
    std::string shown;
    // The grid calls this only for instances it creates, so the template itself is not counted.
    void Initialize() override { ++g_cellsMade; }
    void UpdateContent(const Product& p) override {
        shown = p.name;
        if (Context()) ++Context()->refreshes;
    }
};

class ProductGrid : public GridView<Product, ProductContext> {
    PELLI_COMPONENT(ProductGrid, "Tests.ProductGrid")
};

class GridScrollViewTest : public ::testing::Test {
protected:
    UiTestScene ui;
    ProductGrid* grid = nullptr;
    RectTransform* content = nullptr;
    void SetUp() override {
        // The counter is global and would otherwise carry over from the test before.
        g_cellsMade = 0;
        // Centred at (540, 960), the view spans x from 240 to 840 and y from 710 to 1210, the
        // edges used in the corner checks.
        GameObject* view = ui.Node("Go_GridView", {540, 960}, {600, 500});
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->SetHorizontal(false);
        GameObject* contentObject = ui.Node("Content", {0, 0}, {0, 0}, view);
        content = ui.Rect(contentObject);
        // Stretched across the top with its pivot on the top edge, so the content grows downwards
        // as its height changes.
        content->SetLayout({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
        scroll->SetContent(content);
        GameObject* tpl = ui.Node("Cell", {0, 0}, {100, 100}, view);
        tpl->AddComponent<ProductCell>();
        tpl->SetActive(false);
        grid = view->AddComponent<ProductGrid>();
        grid->SetCellTemplate(tpl);
        // Each setter lays the grid out at once, but with no items yet no cell is made. Together
        // they give a row pitch of 120 and a row width of 450.
        grid->SetCellSize({200, 100});
        grid->SetCellsPerRow(2);
        grid->SetPaddingTop(10);
        grid->SetPaddingBottom(10);
        grid->SetSpacingY(20);
        grid->SetSpacingX(50);
    }
    void Fill(int n) {
        std::vector<Product> items;
        for (int i = 0; i < n; ++i) items.push_back({std::string("P").append(std::to_string(i))});
        grid->UpdateContents(items);
    }
    // Names come in item order because the grid keeps its shown cells sorted by index.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (GridCellBase* c : grid->VisibleCells())
            out.push_back(static_cast<ProductCell*>(c)->shown);
        return out;
    }
};

TEST_F(GridScrollViewTest, OnlyTheRowsInSightHaveCellsLaidOutInAGrid) {
    Fill(20);  // 10 rows of 100 with 20 between: 10 + 1180 + 10 high
    EXPECT_FLOAT_EQ(content->GetRect().height, 1200);
    // 500 high: rows 0 to 4 are in sight (row 4 starts at 490).
    EXPECT_EQ(Shown().size(), 10u);
    EXPECT_EQ(g_cellsMade, 10);
    Vector3 c[4];
    static_cast<RectTransform*>(grid->CellFor(3)->GetTransform())->GetWorldCorners(c);
    // Row 1, column 1: rows centred across (600 - 450) / 2 = 75 from the left edge at 240.
    EXPECT_NEAR(c[1].x, 240 + 75 + 250, 1e-3);
    // One padding of 10 and one row pitch of 120 below the view's top edge.
    EXPECT_NEAR(c[1].y, 1210 - 10 - 120, 1e-3);
    // One update per cell: a freshly placed cell is not updated a second time by the same refresh.
    EXPECT_EQ(grid->Context().refreshes, 10);
}

TEST_F(GridScrollViewTest, ScrollingReusesCellsAndJumpsAlignTheRow) {
    Fill(20);
    grid->JumpTo(19, 1);  // the last row at the bottom: 10 + 9 * 120 - (500 - 100)
    EXPECT_FLOAT_EQ(grid->ScrollOffset(), 690);
    // None of items 0 to 9 stays in sight, so all ten cells change hands in one pass.
    EXPECT_EQ(Shown().front(), "P10");
    EXPECT_EQ(Shown().back(), "P19");
    EXPECT_EQ(g_cellsMade, 10);  // the cells that left the view were used again
    grid->JumpTo(10, 0.5f);      // row 5 in the middle: 10 + 600 - 200
    EXPECT_FLOAT_EQ(grid->ScrollOffset(), 410);
    grid->JumpTo(0, 0.5f);  // cannot scroll above the top
    EXPECT_FLOAT_EQ(grid->ScrollOffset(), 0);

    bool done = false;
    // Row 9 starts at 1090, but the offset is clamped to 1200 - 500 = 700, so the linear scroll is
    // at 350 halfway.
    grid->ScrollTo(19, 0.5f, Ease::Linear, 0, [&] { done = true; });
    Player::Step(0.25f);
    EXPECT_NEAR(grid->ScrollOffset(), 350, 1e-2);
    Player::Step(0.25f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(grid->ScrollOffset(), 700);
}

TEST_F(GridScrollViewTest, NewContentsRefreshTheCellsAndFewerItemsReleaseThem) {
    Fill(20);
    grid->Context().SelectedIndex = 0;
    std::vector<Product> two{{"A"}, {"B"}};
    grid->UpdateContents(two);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "B"}));
    // One row of 100 between two paddings of 10.
    EXPECT_FLOAT_EQ(content->GetRect().height, 120);
    // New contents replace the items only; the context, with its selection, stays.
    EXPECT_EQ(grid->Context().SelectedIndex, 0);
    grid->UpdateContents({});
    EXPECT_TRUE(Shown().empty());
}

TEST_F(GridScrollViewTest, AMissingTemplateIsLoggedNotFatal) {
    grid->SetCellTemplate(nullptr);
    Fill(3);
    // The cell request fails before anything is added to the shown cells.
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(ui.errors.empty());
}

}  // namespace
