/*
 * Answers questions about a level from a map by LevelId, which EndInit builds out of the loaded
 * rows. The getters are static and share that map, so they return their fallbacks until EndInit
 * has run.
 */
#include "app/play/LevelTableConfigCategory.h"

namespace Pellimorne::App {

void LevelTableConfigCategory::EndInit() {
    m_levelDict.clear();
    for (const auto& row : GetAllTyped()) AddToCache(m_levelDict, row->LevelId(), row);
}

std::shared_ptr<LevelTableConfig> LevelTableConfigCategory::Find(int32_t levelId) {
    auto it = m_levelDict.find(levelId);
    return it == m_levelDict.end() ? nullptr : it->second;
}

int32_t LevelTableConfigCategory::GetTargetAdd(int32_t levelId) {
    auto row = Find(levelId);
    return row ? row->Target() : kDefaultTargetAdd;
}

int32_t LevelTableConfigCategory::GetTarget(int32_t levelId, int32_t overTarget) {
    if (auto row = Find(levelId)) return row->Target();
    // The row count doubles as the last LevelId, which holds while the ids run from 1 without
    // gaps.
    auto count = static_cast<int32_t>(m_levelDict.size());
    auto last = Find(count);
    // With 10 rows, a last Target of 5000 and an overTarget of 300, level 12 gives 5000 + 300 * 2
    // = 5600.
    if (levelId > count && last)
        return static_cast<int32_t>(static_cast<int64_t>(last->Target()) +
                                    static_cast<int64_t>(overTarget) * (levelId - count));
    return kDefaultTargetAdd;
}

int32_t LevelTableConfigCategory::GetPlayTime(int32_t levelId) {
    if (auto row = Find(levelId)) return row->PlayTime();
    auto count = static_cast<int32_t>(m_levelDict.size());
    auto last = Find(count);
    return levelId > count && last ? last->PlayTime() : 0;
}

int32_t LevelTableConfigCategory::GetSisterId(int32_t leverId) {
    auto row = Find(leverId);
    return row ? row->Sister() : -1;
}

}  // namespace Pellimorne::App
