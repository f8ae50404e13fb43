#include "app/shell/SpeakTableConfigCategory.h"

#include <random>

namespace Pellimorne::App {

void SpeakTableConfigCategory::EndInit() {
    m_DataCache.Clear();
    for (const auto& row : dict.Values()) AddToCache(m_DataCache, row);
}

std::string SpeakTableConfigCategory::GetARandomSpeak() {
    if (m_DataCache.Count() == 0) return {};
    // TODO(tables): draw with the engine's random generator once it is in.
    static std::minstd_rand random(std::random_device{}());
    auto id = static_cast<int32_t>(random() % m_DataCache.Count());
    auto row = m_DataCache.Find(id);
    return row ? static_cast<const SpeakTableConfig&>(*row).Speak() : std::string();
}

}  // namespace Pellimorne::App
