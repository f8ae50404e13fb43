#pragma once

#include <string>
#include <string_view>

#include "app/shell/AudioConstTableConfig.h"
#include "app/shell/AudioConstType.h"
#include "app/shell/EnumIndexedRows.h"
#include "framework/content/ATableConfigCategory.h"

namespace Pellimorne::App {

// The audio-constant table: the file names of the main music and the sounds, by AudioConstType.
class AudioConstTableConfigCategory
    : public Framework::TableConfig::ATableConfigCategory<AudioConstTableConfig> {
    PELLI_TYPE(AudioConstTableConfigCategory, "Pellimorne.App.AudioConstTableConfigCategory")
public:
    using Rows = EnumIndexedRows<AudioConstTableConfig>;

    // Builds m_DataCache (rows by Key; a duplicate Key fails the load), then the array by member.
    void EndInit() override;

    static std::shared_ptr<AudioConstTableConfig> GetData(int32_t index);
    static std::string QueryString(AudioConstType type, std::string_view defaultValue);
    // By member name; an unknown name throws std::invalid_argument.
    static std::string QueryStringFromConstType(std::string_view nickName);

    const Rows::KeyMap& DataCache() const { return m_DataCache; }

private:
    Rows::KeyMap m_DataCache;
    static inline Rows::Array newDict;
};

}  // namespace Pellimorne::App
