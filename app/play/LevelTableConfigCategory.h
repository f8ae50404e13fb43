#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "app/play/LevelTableConfig.h"
#include "framework/content/ATableConfigCategory.h"

namespace Pellimorne::App {

// The level table, with its rows by LevelId kept for the whole process.
class LevelTableConfigCategory
    : public Framework::TableConfig::ATableConfigCategory<LevelTableConfig> {
    PELLI_TYPE(LevelTableConfigCategory, "Pellimorne.App.LevelTableConfigCategory")
public:
    static constexpr int32_t kDefaultTargetAdd = 1000;

    // Files the rows by LevelId, replacing those of an earlier read; two rows of one level fail
    // the load.
    void EndInit() override;

    // The score the level adds to the target: its row's Target, 1000 without a row.
    static int32_t GetTargetAdd(int32_t levelId);
    // The row's Target; past the last row (the row of LevelId = row count), that row's Target plus
    // overTarget for every further level; 1000 for a level missing inside the table.
    static int32_t GetTarget(int32_t levelId, int32_t overTarget);
    // The row's PlayTime, or the last row's past the table; 0 when there is neither.
    static int32_t GetPlayTime(int32_t levelId);
    // The row's companion, or -1 without a row.
    static int32_t GetSisterId(int32_t leverId);

private:
    static std::shared_ptr<LevelTableConfig> Find(int32_t levelId);

    static inline std::unordered_map<int32_t, std::shared_ptr<LevelTableConfig>> m_levelDict;
};

}  // namespace Pellimorne::App
