#pragma once

#include <string>

#include "app/shell/SpeakTableConfig.h"
#include "framework/content/ATableConfigCategory.h"

namespace Pellimorne::App {

// The speech table: short lines by Id (0 to count - 1), kept for the whole process.
class SpeakTableConfigCategory
    : public Framework::TableConfig::ATableConfigCategory<SpeakTableConfig> {
    PELLI_TYPE(SpeakTableConfigCategory, "Pellimorne.App.SpeakTableConfigCategory")
public:
    // Files the rows in m_DataCache, replacing the rows of an earlier read.
    void EndInit() override;

    // The line of a random id from 0 up to the row count; empty when that id has no row.
    static std::string GetARandomSpeak();

private:
    static inline Framework::TableConfig::TableConfigDict m_DataCache;
};

}  // namespace Pellimorne::App
