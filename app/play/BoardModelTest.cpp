// The board's rules on fixed layouts and a fixed random seed.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "app/play/BoardModel.h"

namespace {

// A board drawn as text, one string per row: a digit is a tile of that kind, '.' an empty cell.
BoardModel Board(const std::vector<std::string>& rows) {
    BoardModel board;
    board.Reset(static_cast<int32_t>(rows.size()), static_cast<int32_t>(rows[0].size()));
    std::vector<int32_t> kinds;
    for (const auto& r : rows)
        for (char ch : r) kinds.push_back(ch == '.' ? 1 : ch - '0');
    board.Fill(kinds);
    // Empty cells are tiles taken off again, so that the other tiles keep their cell numbers.
    int32_t cell = 0;
    for (const auto& r : rows)
        for (char ch : r) {
            if (ch == '.') board.RemoveTile(board.TileAt(cell));
            ++cell;
        }
    return board;
}

std::vector<std::string> Picture(const BoardModel& board) {
    std::vector<std::string> rows;
    for (int32_t r = 0; r < board.Rows(); ++r) {
        std::string line;
        for (int32_t c = 0; c < board.Cols(); ++c) {
            const int32_t cell = board.Cell(r, c);
            line += board.TileAt(cell) == BoardModel::kEmpty
                        ? '.'
                        : static_cast<char>('0' + board.KindAt(cell));
        }
        rows.push_back(line);
    }
    return rows;
}

BoardModel::RandomRange Seeded(uint32_t seed) {
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine](int32_t min, int32_t max) {
        return max <= min ? min : std::uniform_int_distribution<int32_t>(min, max - 1)(*engine);
    };
}

TEST(BoardModelTest, PaletteFollowsTheLevel) {
    struct Case {
        int32_t level, colours;
    };
    for (Case c : {Case{0, 2}, {1, 2}, {2, 3}, {30, 3}, {31, 4}, {100, 4}, {101, 5}, {500, 5}}) {
        for (uint32_t seed : {1u, 2u, 3u}) {
            auto layout = BoardModel::GenerateColours(10, 10, c.level, 5, Seeded(seed));
            ASSERT_EQ(layout.size(), 100u);
            std::set<int32_t> used(layout.begin(), layout.end());
            EXPECT_EQ(static_cast<int32_t>(used.size()), c.colours)
                << "level " << c.level << " seed " << seed;
            for (int32_t k : layout) EXPECT_TRUE(k >= 0 && k < 5);
        }
    }
}

TEST(BoardModelTest, WalkColoursEveryCellAndItsFirstTwoAlike) {
    // Replays the walk: with a list of draws, the first cell and the first one walked to share a
    // colour, and a seed gives the same layout twice.
    for (int32_t rows : {1, 3, 10}) {
        for (int32_t cols : {1, 4, 10}) {
            auto a = BoardModel::GenerateColours(rows, cols, 101, 5, Seeded(7));
            auto b = BoardModel::GenerateColours(rows, cols, 101, 5, Seeded(7));
            EXPECT_EQ(a, b);
            ASSERT_EQ(static_cast<int32_t>(a.size()), rows * cols);
            for (int32_t k : a) EXPECT_GE(k, 0) << rows << "x" << cols << " left a cell out";
        }
    }
    // Draws: run 1, palette colour, then the walk's neighbour choices and colours. The first
    // neighbour picked from cell 0 (down, then right are its only candidates) gets cell 0's colour.
    for (uint32_t seed = 0; seed < 20; ++seed) {
        std::vector<int32_t> draws;
        auto inner = Seeded(seed);
        auto layout = BoardModel::GenerateColours(2, 2, 101, 5, [&](int32_t min, int32_t max) {
            const int32_t v = inner(min, max);
            draws.push_back(v);
            return v;
        });
        // Draw 0: run length; 1: colour of cell 0; 2: the first pick among {down, right}.
        const int32_t firstWalked = draws[2] == 0 ? 2 : 1;
        EXPECT_EQ(layout[0], layout[firstWalked]) << "seed " << seed;
    }
}

TEST(BoardModelTest, GroupIdsFollowCellOrderAndDiagonalsDoNotJoin) {
    auto board = Board({
        "112",
        "213",
        "233",
    });
    EXPECT_TRUE(board.FindGroups());
    // Groups by first cell: 1s {0,1,4} id 1, the 2 at cell 2 id 2, the 2s {3,6} id 3, the 3s
    // {5,7,8} id 4.
    const auto& groups = board.ClearableGroups();
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups.at(1), (std::vector<int32_t>{0, 1, 4}));
    EXPECT_EQ(groups.count(2), 0u) << "a lone tile is no group";
    EXPECT_EQ(groups.at(3), (std::vector<int32_t>{3, 6}));
    EXPECT_EQ(groups.at(4), (std::vector<int32_t>{5, 7, 8}));
    EXPECT_EQ(board.GroupOf(2), 2) << "lone tiles still get an id";

    auto diagonal = Board({
        "12",
        "21",
    });
    EXPECT_FALSE(diagonal.FindGroups());
    EXPECT_NE(diagonal.GroupOf(0), diagonal.GroupOf(3));
}

TEST(BoardModelTest, ScoreOfAGroup) {
    struct Case {
        int32_t n, points;
    };
    for (Case c : {Case{2, 15}, {3, 30}, {4, 50}, {5, 75}, {10, 275}, {100, 25250}})
        EXPECT_EQ(BoardModel::Score(c.n), c.points) << c.n;
}

// Clear a group, let the tiles fall, close the columns: the board after each step.
TEST(BoardModelTest, ClearFallAndClose) {
    struct Case {
        const char* name;
        std::vector<std::string> before;
        int32_t tapCell;
        std::vector<int32_t> cleared;
        std::vector<std::string> afterFall;
        int32_t emptyColumns;
        std::vector<std::string> afterClose;
    };
    const Case cases[] = {
        {"two in a column drop the tiles above by two",
         {"3.", "4.", "1.", "1.", "2."},
         4,
         {4, 6},
         {"..", "..", "3.", "4.", "2."},
         1,
         {"..", "..", "3.", "4.", "2."}},
        {"an L falls per column",
         {"234", "114", "123"},
         3,
         {3, 4, 6},
         {"..4", ".34", "223"},
         0,
         {"..4", ".34", "223"}},
        {"a cleared column shifts the right ones left",
         {"12", "12", "13"},
         0,
         {0, 2, 4},
         {".2", ".2", ".3"},
         1,
         {"2.", "2.", "3."}},
        {"a middle column and an empty right edge",
         {"313.", "313.", "313."},
         1,
         {1, 5, 9},
         {"3.3.", "3.3.", "3.3."},
         2,
         {"33..", "33..", "33.."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto board = Board(c.before);
        board.FindGroups();
        const int32_t group = board.GroupOf(board.TileAt(c.tapCell));
        EXPECT_EQ(board.RemoveGroup(group), c.cleared);
        std::vector<BoardModel::Move> moves;
        board.Fall(moves);
        EXPECT_EQ(Picture(board), c.afterFall);
        for (const auto& m : moves) EXPECT_EQ(board.CellOf(m.tile), m.to);
        moves.clear();
        EXPECT_EQ(board.CloseColumns(moves), c.emptyColumns);
        EXPECT_EQ(Picture(board), c.afterClose);
    }
}

TEST(BoardModelTest, ClosingCountsEveryEmptyColumnAtEachPass) {
    auto board = Board({"1.2..", "1.23."});
    std::vector<BoardModel::Move> moves;
    EXPECT_EQ(board.CloseColumns(moves), 2);
    EXPECT_EQ(Picture(board), (std::vector<std::string>{"12...", "123.."}));
    moves.clear();
    EXPECT_EQ(board.CloseColumns(moves), 2) << "the edge columns count again";
    EXPECT_TRUE(moves.empty());
}

TEST(BoardModelTest, UnclearableTapsAndTheLastGroup) {
    auto board = Board({"12", "33"});
    board.FindGroups();
    EXPECT_TRUE(board.RemoveGroup(board.GroupOf(board.TileAt(0))).empty()) << "a lone tile";
    EXPECT_TRUE(board.RemoveGroup(99).empty()) << "no such group";
    EXPECT_EQ(board.TileCount(), 4);
    EXPECT_EQ(board.RemoveGroup(board.GroupOf(board.TileAt(2))).size(), 2u);
    std::vector<BoardModel::Move> moves;
    board.Fall(moves);
    EXPECT_FALSE(board.FindGroups()) << "no more moves with tiles left";
    EXPECT_EQ(board.TileCount(), 2);

    auto last = Board({"11"});
    last.FindGroups();
    last.RemoveGroup(1);
    EXPECT_TRUE(last.Empty());
    EXPECT_FALSE(last.FindGroups());
}

TEST(BoardModelTest, FlipIndexRunsUpEachColumn) {
    BoardModel board;
    board.Reset(3, 2);
    EXPECT_EQ(board.FlipIndex(2, 0), 1);
    EXPECT_EQ(board.FlipIndex(0, 0), 3);
    EXPECT_EQ(board.FlipIndex(2, 1), 4);
    EXPECT_EQ(board.FlipIndex(3, 0), -1);
    EXPECT_EQ(board.Cell(-1, 0), -1);
    EXPECT_EQ(board.Cell(1, 1), 3);
}

}  // namespace
