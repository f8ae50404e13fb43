#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

// The rules of the board without any scene object: which tile stands on which cell, the groups,
// what a clear removes and where the fall and the column closing move each tile. Cells are
// numbered row × cols + col, row 0 at the top; a tile is a small number handed out when the board
// is filled, so that the scene side can keep its own object per tile. The board keeps its tiles in
// cell order, so group ids follow the cell order of each group's first tile after every move too.
class BoardModel {
public:
    static constexpr int32_t kEmpty = -1;

    // A tile going from one cell to another.
    struct Move {
        int32_t tile;
        int32_t from;
        int32_t to;
    };

    // A uniform integer in [min, max).
    using RandomRange = std::function<int32_t(int32_t min, int32_t max)>;

    // An empty board of that size (both at least 1).
    void Reset(int32_t rows, int32_t cols);
    // One tile per cell, in cell order: tile i stands on cell i with kind kinds[i] (kinds above 0).
    // Extra entries are ignored; missing ones leave their cells empty.
    void Fill(const std::vector<int32_t>& kinds);
    // Removes every tile.
    void Clear();

    int32_t Rows() const { return m_rows; }
    int32_t Cols() const { return m_cols; }
    int32_t TileCount() const { return m_tileCount; }
    bool Empty() const { return m_tileCount == 0; }

    // The cell of (row, col), or -1 outside the grid.
    int32_t Cell(int32_t row, int32_t col) const {
        return row < 0 || col < 0 || row >= m_rows || col >= m_cols ? -1 : row * m_cols + col;
    }
    // Column by column from the left, each from the bottom row up; -1 outside the grid.
    int32_t FlipIndex(int32_t row, int32_t col) const {
        return row < 0 || col < 0 || row >= m_rows || col >= m_cols ? -1
                                                                    : m_rows + col * m_rows - row;
    }
    int32_t TileAt(int32_t cell) const { return m_tileAt[cell]; }
    int32_t KindAt(int32_t cell) const {
        const int32_t t = m_tileAt[cell];
        return t == kEmpty ? 0 : m_kind[t];
    }
    // The cell a tile stands on, or -1 once it has been removed.
    int32_t CellOf(int32_t tile) const {
        return tile >= 0 && tile < static_cast<int32_t>(m_cellOf.size()) ? m_cellOf[tile] : -1;
    }
    int32_t KindOf(int32_t tile) const { return m_kind[tile]; }
    // The group a tile was given by the last search (-1 before any).
    int32_t GroupOf(int32_t tile) const { return m_group[tile]; }
    // The tiles on the board in cell order.
    std::vector<int32_t> Tiles() const;

    // Rebuilds the groups of 4-connected tiles of one kind: ids 1, 2, ... by each group's first
    // cell; true when a group of 2 or more exists.
    bool FindGroups();
    // The groups of 2 or more, by id, each with its tiles in cell order.
    const std::map<int32_t, std::vector<int32_t>>& ClearableGroups() const { return m_groups; }

    // Takes a clearable group off the board; its cells, in cell order (top row first), or nothing
    // when the id names no clearable group.
    std::vector<int32_t> RemoveGroup(int32_t groupId);
    // Takes one tile off the board (false when it is not on it).
    bool RemoveTile(int32_t tile);
    // Lets the tiles above every emptied cell fall into it; appends one move per tile that moved.
    void Fall(std::vector<Move>& moves);
    // Shifts the columns right of every empty column one to the left; appends one move per tile
    // that moved and answers how many columns are empty (those at the right edge included).
    int32_t CloseColumns(std::vector<Move>& moves);

    // Points of a group of n tiles.
    static int32_t Score(int32_t n) { return n * (5 * n + 5) / 2; }
    // How many colours a level's boards use.
    static int32_t PaletteSize(int32_t level);
    // A layout of kind indices (0 to kindCount - 1), one per cell in cell order: a random walk
    // with backtracking from cell 0 that colours every cell, the first two cells of the walk
    // alike and every later one with its own draw from the level's palette.
    static std::vector<int32_t> GenerateColours(int32_t rows, int32_t cols, int32_t level,
                                                int32_t kindCount, const RandomRange& random);

private:
    int32_t m_rows = 0;
    int32_t m_cols = 0;
    int32_t m_tileCount = 0;
    std::vector<int32_t> m_tileAt;  // per cell
    std::vector<int32_t> m_cellOf;  // per tile
    std::vector<int32_t> m_kind;    // per tile
    std::vector<int32_t> m_group;   // per tile
    std::vector<int32_t> m_stack;
    std::map<int32_t, std::vector<int32_t>> m_groups;
};
