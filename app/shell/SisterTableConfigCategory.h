#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "app/shell/SisterTableConfig.h"
#include "framework/content/ATableConfigCategory.h"

namespace Pellimorne::App {

// The companion table: companions by Id and by the level that unlocks them, kept for the whole
// process.
class SisterTableConfigCategory
    : public Framework::TableConfig::ATableConfigCategory<SisterTableConfig> {
    PELLI_TYPE(SisterTableConfigCategory, "Pellimorne.App.SisterTableConfigCategory")
public:
    // Files the rows by Id and by Level, replacing those of an earlier read; two companions of one
    // level fail the load.
    void EndInit() override;

    // The companion of that id, which must exist (std::out_of_range otherwise).
    static std::shared_ptr<SisterTableConfig> GetSisterTable(int32_t id);
    // Marks every companion whose level is below playerLevelCount as owned: the data record bool
    // "HasSister_" + its id becomes true. Nothing is set back to false.
    static void UnlockSister(int32_t playerLevelCount);

private:
    static inline Framework::TableConfig::TableConfigDict m_DataCache;
    static inline std::unordered_map<int32_t, int32_t> m_levelCache;
};

}  // namespace Pellimorne::App
