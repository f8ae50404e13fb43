/*
 * Keeps the tile-kind rows in a static dictionary and looks up the kinds of a theme there. EndInit
 * has to run before GetBlocksByThemeId, which until then finds no rows and returns an empty list.
 */
#include "app/play/BlockTableConfigCategory.h"

namespace Pellimorne::App {

void BlockTableConfigCategory::BeginInit() {
    ATableConfigCategory<BlockTableConfig>::BeginInit();
}

void BlockTableConfigCategory::EndInit() {
    m_blockDict.Clear();
    for (const auto& row : dict.Values()) AddToCache(m_blockDict, row);
}

std::vector<int32_t> BlockTableConfigCategory::GetBlocksByThemeId(int32_t id) {
    std::vector<int32_t> kinds;
    // The cast holds because EndInit files only this category's own rows.
    for (const auto& row : m_blockDict.Values())
        if (static_cast<const BlockTableConfig&>(*row).BlockTheme() == id)
            kinds.push_back(row->Id());
    return kinds;
}

}  // namespace Pellimorne::App
