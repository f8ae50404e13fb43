/*
 * Fills a static row cache after a table read and answers name lookups from it, so the lookups
 * need no category object. Before the first EndInit the cache is empty: GetName gives an empty
 * string and GetNames an empty list.
 */
#include "app/shell/NameTableConfigCategory.h"

namespace Pellimorne::App {

void NameTableConfigCategory::EndInit() {
    // The cache is static and outlasts a single read, so rows of an earlier read would stay in it
    // without this.
    m_DataCache.Clear();
    for (const auto& row : dict.Values()) AddToCache(m_DataCache, row);
}

std::string NameTableConfigCategory::GetName(int32_t id) {
    std::shared_ptr<Framework::TableConfig::ITableConfig> row;
    // With Ids 0, 1 and 2 the count is 3: id 2 finds its own row, while 5 or -1 skips this lookup
    // and gets row 0. With Ids 1, 2 and 3, id 0 finds nothing twice and gets the first row.
    if (id >= 0 && id < GetDataCount()) row = m_DataCache.Find(id);
    if (!row) row = m_DataCache.Find(0);
    if (!row && m_DataCache.Count() > 0) row = m_DataCache.Values().front();
    return row ? static_cast<const NameTableConfig&>(*row).Name() : std::string();
}

std::vector<std::string> NameTableConfigCategory::GetNames() {
    std::vector<std::string> names;
    names.reserve(m_DataCache.Count());
    for (const auto& row : m_DataCache.Values())
        names.push_back(static_cast<const NameTableConfig&>(*row).Name());
    return names;
}

int32_t NameTableConfigCategory::GetDataCount() {
    return static_cast<int32_t>(m_DataCache.Count());
}

}  // namespace Pellimorne::App
