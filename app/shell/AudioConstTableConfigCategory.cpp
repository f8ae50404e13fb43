/*
 * Keeps the audio-constant rows in two forms: mapped by Key, and from that map an array in the
 * order of the AudioConstType members. EndInit builds both after a load, and the static queries
 * read only the array, so they depend on a load having finished.
 */
#include "app/shell/AudioConstTableConfigCategory.h"

namespace Pellimorne::App {

void AudioConstTableConfigCategory::EndInit() {
    m_DataCache.clear();
    m_DataCache = Rows::MapByKey(GetAllTyped());
    newDict = Rows::Index(m_DataCache, kAudioConstTypeNames);
}

std::shared_ptr<AudioConstTableConfig> AudioConstTableConfigCategory::GetData(int32_t index) {
    return Rows::GetData(newDict, index, "Can't find key {0} in AudioConstTableConfig");
}

std::string AudioConstTableConfigCategory::QueryString(AudioConstType type,
                                                       std::string_view defaultValue) {
    auto row = GetData(static_cast<int32_t>(type));
    // The default covers a missing row only; a row with an empty Value gives its empty string.
    return row ? row->StringVal() : std::string(defaultValue);
}

std::string AudioConstTableConfigCategory::QueryStringFromConstType(std::string_view nickName) {
    // Parse runs first, so an unknown name throws before any row is looked up.
    return QueryString(kAudioConstTypeNames.Parse(nickName), "");
}

}  // namespace Pellimorne::App
