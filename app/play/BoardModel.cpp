/*
 * Works out the board's groups, removals and tile movements as plain index arithmetic. A turn runs
 * FindGroups, RemoveGroup, Fall, CloseColumns and then FindGroups again, since moving tiles does
 * not refresh the groups. m_tileAt (cell to tile) and m_cellOf (tile to cell) mirror each other,
 * so whatever moves or removes a tile updates both, and a removal also lowers m_tileCount.
 * GenerateColours stands apart: it touches no board and only returns a layout of indices.
 */
#include "app/play/BoardModel.h"

#include <algorithm>

void BoardModel::Reset(int32_t rows, int32_t cols) {
    m_rows = std::max(rows, 1);
    m_cols = std::max(cols, 1);
    m_tileAt.assign(static_cast<size_t>(m_rows * m_cols), kEmpty);
    m_cellOf.clear();
    m_kind.clear();
    m_group.clear();
    m_groups.clear();
    m_tileCount = 0;
}

void BoardModel::Fill(const std::vector<int32_t>& kinds) {
    // Keeps the current size but drops all earlier tiles and groups; a board that was never sized
    // becomes 1 × 1 here.
    Reset(m_rows, m_cols);
    const int32_t n = std::min(static_cast<int32_t>(kinds.size()), m_rows * m_cols);
    m_cellOf.resize(static_cast<size_t>(n));
    m_kind.resize(static_cast<size_t>(n));
    m_group.assign(static_cast<size_t>(n), -1);
    for (int32_t i = 0; i < n; ++i) {
        m_tileAt[i] = i;
        m_cellOf[i] = i;
        m_kind[i] = kinds[i];
    }
    m_tileCount = n;
}

void BoardModel::Clear() {
    std::fill(m_tileAt.begin(), m_tileAt.end(), kEmpty);
    // The per-tile arrays keep their length, so old tile numbers still get -1 from CellOf instead
    // of running out of range.
    std::fill(m_cellOf.begin(), m_cellOf.end(), -1);
    m_groups.clear();
    m_tileCount = 0;
}

std::vector<int32_t> BoardModel::Tiles() const {
    std::vector<int32_t> tiles;
    tiles.reserve(static_cast<size_t>(m_tileCount));
    for (int32_t t : m_tileAt)
        if (t != kEmpty) tiles.push_back(t);
    return tiles;
}

bool BoardModel::FindGroups() {
    // Group marks are indexed by tile, not by cell, and -1 doubles as "not visited yet", so old
    // marks must go before the search starts.
    std::fill(m_group.begin(), m_group.end(), -1);
    m_groups.clear();
    int32_t groupId = 0;
    const int32_t cells = m_rows * m_cols;
    for (int32_t start = 0; start < cells; ++start) {
        const int32_t first = m_tileAt[start];
        if (first == kEmpty || m_group[first] != -1) continue;
        // Lone tiles use up an id too, so the ids in m_groups can have gaps.
        ++groupId;
        const int32_t kind = m_kind[first];
        m_group[first] = groupId;
        m_stack.clear();
        m_stack.push_back(start);
        int32_t size = 0;
        while (!m_stack.empty()) {
            const int32_t cell = m_stack.back();
            m_stack.pop_back();
            ++size;
            const int32_t row = cell / m_cols, col = cell % m_cols;
            const int32_t next[4] = {Cell(row - 1, col), Cell(row, col - 1), Cell(row + 1, col),
                                     Cell(row, col + 1)};
            for (int32_t n : next) {
                if (n < 0) continue;
                const int32_t t = m_tileAt[n];
                if (t == kEmpty || m_group[t] != -1 || m_kind[t] != kind) continue;
                // Marked when pushed, not when popped, so that a cell reached from two neighbours
                // enters the stack once and size stays exact. In a row "11", cell 0 pushes cell 1,
                // which finds cell 0 already marked, and size ends at 2.
                m_group[t] = groupId;
                m_stack.push_back(n);
            }
        }
        // Only the entry is made here; the flood visits cells in stack order, so the members are
        // added by the ordered pass below.
        if (size >= 2) m_groups.emplace(groupId, std::vector<int32_t>{});
    }
    // Members in cell order.
    for (int32_t cell = 0; cell < cells; ++cell) {
        const int32_t t = m_tileAt[cell];
        if (t == kEmpty) continue;
        auto it = m_groups.find(m_group[t]);
        if (it != m_groups.end()) it->second.push_back(t);
    }
    return !m_groups.empty();
}

std::vector<int32_t> BoardModel::RemoveGroup(int32_t groupId) {
    std::vector<int32_t> cells;
    auto it = m_groups.find(groupId);
    if (it == m_groups.end()) return cells;
    cells.reserve(it->second.size());
    for (int32_t t : it->second) {
        const int32_t cell = m_cellOf[t];
        // RemoveTile leaves m_groups alone, so a group may still list a tile that has already
        // gone.
        if (cell < 0) continue;
        cells.push_back(cell);
        m_tileAt[cell] = kEmpty;
        m_cellOf[t] = -1;
        --m_tileCount;
    }
    m_groups.erase(it);
    return cells;
}

bool BoardModel::RemoveTile(int32_t tile) {
    const int32_t cell = CellOf(tile);
    if (cell < 0) return false;
    m_tileAt[cell] = kEmpty;
    m_cellOf[tile] = -1;
    --m_tileCount;
    return true;
}

void BoardModel::Fall(std::vector<Move>& moves) {
    for (int32_t col = 0; col < m_cols; ++col) {
        // write is the lowest cell of the column not yet settled. It is never above row, so a tile
        // moves only into an empty cell. With tiles in rows 0 and 1 of four, the one in row 1 goes
        // to row 3, then the one in row 0 to row 2.
        int32_t write = m_rows - 1;
        for (int32_t row = m_rows - 1; row >= 0; --row) {
            const int32_t from = row * m_cols + col;
            const int32_t t = m_tileAt[from];
            if (t == kEmpty) continue;
            if (row != write) {
                const int32_t to = write * m_cols + col;
                m_tileAt[to] = t;
                m_tileAt[from] = kEmpty;
                m_cellOf[t] = to;
                moves.push_back({t, from, to});
            }
            --write;
        }
    }
}

int32_t BoardModel::CloseColumns(std::vector<Move>& moves) {
    int32_t empty = 0;
    int32_t write = 0;
    const int32_t bottom = (m_rows - 1) * m_cols;
    for (int32_t col = 0; col < m_cols; ++col) {
        // The bottom cell alone decides whether a column is empty, so Fall must have run first; a
        // gap under standing tiles would count as an empty column.
        if (m_tileAt[bottom + col] == kEmpty) {
            ++empty;
            continue;
        }
        // Each column goes straight to its final place, with one move per tile however many gaps
        // it crosses. A bottom row "1.23." moves column 2 to 1 and column 3 to 2, and returns 2
        // for columns 1 and 4.
        if (col != write) {
            for (int32_t row = 0; row < m_rows; ++row) {
                const int32_t from = row * m_cols + col;
                const int32_t t = m_tileAt[from];
                if (t == kEmpty) continue;
                const int32_t to = row * m_cols + write;
                m_tileAt[to] = t;
                m_tileAt[from] = kEmpty;
                m_cellOf[t] = to;
                moves.push_back({t, from, to});
            }
        }
        ++write;
    }
    return empty;
}

int32_t BoardModel::PaletteSize(int32_t level) {
    if (level < 2) return 2;
    // Each limit belongs to the smaller palette: level 30 gives 3 and level 31 gives 4.
    if (level <= 30) return 3;
    if (level <= 100) return 4;
    return 5;
}

std::vector<int32_t> BoardModel::GenerateColours(int32_t rows, int32_t cols, int32_t level,
                                                 int32_t kindCount, const RandomRange& random) {
    std::vector<int32_t> colour;
    if (rows <= 0 || cols <= 0 || kindCount <= 0) return colour;
    const int32_t cells = rows * cols;

    // The palette: distinct indices, redrawn while taken; all of them past level 100.
    std::vector<int32_t> palette;
    const int32_t want = std::min(PaletteSize(level), kindCount);
    if (want >= 5 || want == kindCount) {
        for (int32_t k = 0; k < want; ++k) palette.push_back(k);
    } else {
        // Here want is below both 5 and kindCount, so the range holds at least one more index than
        // needed and the redraws can end. Indices above 4 are not drawn, even with more kinds.
        while (static_cast<int32_t>(palette.size()) < want) {
            const int32_t k = random(0, std::min(kindCount, 5));
            if (std::find(palette.begin(), palette.end(), k) == palette.end()) palette.push_back(k);
        }
    }
    const auto draw = [&] { return palette[random(0, static_cast<int32_t>(palette.size()))]; };

    constexpr int32_t kRunMin = 1, kRunMax = 1;
    colour.assign(static_cast<size_t>(cells), -1);
    std::vector<int32_t> last(static_cast<size_t>(cells), -1);
    // With both limits at 1 this is random(1, 2), which gives 1, so the colour changes after each
    // walked cell. The call still takes its place in the sequence of draws.
    int32_t run = random(kRunMin, kRunMax + 1);
    int32_t c = draw();
    int32_t current = 0;
    colour[0] = c;
    int32_t count = cells - 1;
    int32_t candidates[4];
    while (count > 0) {
        const int32_t row = current / cols, col = current % cols;
        int32_t n = 0;
        // The order down, up, right, left decides what a drawn index means, so changing it changes
        // the layout a seed gives.
        if (row + 1 < rows && colour[current + cols] < 0) candidates[n++] = current + cols;
        if (row - 1 >= 0 && colour[current - cols] < 0) candidates[n++] = current - cols;
        if (col + 1 < cols && colour[current + 1] < 0) candidates[n++] = current + 1;
        if (col - 1 >= 0 && colour[current - 1] < 0) candidates[n++] = current - 1;
        if (n == 0) {
            // At a dead end the walk steps back to the cell it came from and tries that one's
            // other neighbours. Cell 0 has no predecessor, so its -1 ends the walk.
            current = last[current];
            if (current < 0) break;
            continue;
        }
        const int32_t picked = candidates[random(0, n)];
        last[picked] = current;
        colour[picked] = c;
        if (--count <= 0) break;
        if (run == 1) {
            run = random(kRunMin, kRunMax + 1);
            // Drawn after the picked cell was painted, so the new colour first shows on the next
            // cell; this is why the first walked cell matches cell 0.
            c = draw();
        } else {
            --run;
        }
        current = picked;
    }
    return colour;
}
