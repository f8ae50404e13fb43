#pragma once

#include <string>
#include <vector>

#include "app/shell/NameTableConfig.h"
#include "framework/content/ATableConfigCategory.h"

namespace Pellimorne::App {

// The name table: display names by Id (0 to count - 1), kept for the whole process.
class NameTableConfigCategory
    : public Framework::TableConfig::ATableConfigCategory<NameTableConfig> {
    PELLI_TYPE(NameTableConfigCategory, "Pellimorne.App.NameTableConfigCategory")
public:
    // Files the rows in m_DataCache, replacing the rows of an earlier read.
    void EndInit() override;

    // The name of row id when id is below the row count, else of row 0. A table with gaps or no
    // row 0 falls back to its first row, an empty one to an empty name.
    static std::string GetName(int32_t id);
    // The names of all rows, in table order.
    static std::vector<std::string> GetNames();
    static int32_t GetDataCount();

private:
    static inline Framework::TableConfig::TableConfigDict m_DataCache;
};

}  // namespace Pellimorne::App
