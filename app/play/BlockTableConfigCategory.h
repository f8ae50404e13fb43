#pragma once

#include <cstdint>
#include <vector>

#include "app/play/BlockTableConfig.h"
#include "framework/content/ATableConfigCategory.h"

namespace Pellimorne::App {

// The tile kinds, with the rows by Id kept for the whole process.
class BlockTableConfigCategory
    : public Framework::TableConfig::ATableConfigCategory<BlockTableConfig> {
    PELLI_TYPE(BlockTableConfigCategory, "Pellimorne.App.BlockTableConfigCategory")
public:
    void BeginInit() override;
    // Files the rows by Id, replacing those of an earlier read.
    void EndInit() override;

    // The ids of the kinds of that theme, in table order.
    static std::vector<int32_t> GetBlocksByThemeId(int32_t id);

private:
    static inline Framework::TableConfig::TableConfigDict m_blockDict;
};

}  // namespace Pellimorne::App
