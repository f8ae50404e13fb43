/*
 * Refills the id cache after a read and draws lines from it.
 */
#include "app/shell/SpeakTableConfigCategory.h"

#include "framework/core/RandomService.h"

namespace Pellimorne::App {

void SpeakTableConfigCategory::EndInit() {
    m_DataCache.Clear();
    for (const auto& row : dict.Values()) AddToCache(m_DataCache, row);
}

std::string SpeakTableConfigCategory::GetARandomSpeak() {
    if (m_DataCache.Count() == 0) return {};
    int32_t id = Framework::RandomService::Range(0, static_cast<int32_t>(m_DataCache.Count()));
    // The draw is over ids, not positions: with rows 0, 1 and 5, id 2 gives an empty string and
    // row 5 is out of reach.
    auto row = m_DataCache.Find(id);
    return row ? static_cast<const SpeakTableConfig&>(*row).Speak() : std::string();
}

}  // namespace Pellimorne::App
