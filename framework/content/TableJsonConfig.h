#pragma once

#include <string>
#include <vector>

#include "engine/Archive.h"
#include "engine/assets/SettingsAsset.h"

namespace Pellimorne::Framework::TableConfig {

// One named text of a table asset: the table's stored text (marker header, then the enciphered
// or plain table) under the simple name of its row type.
struct ConfigTextAsset {
    std::string name;
    std::string text;
    void Serialize(Engine::Archive& ar) {
        ar.Value("name", name);
        ar.Value("text", text);
    }
};

// The table asset: one text per table and the row type names of the pre-read, delayed and
// language-related phases.
class TableJsonConfig : public Engine::SettingsAsset {
    PELLI_TYPE(TableJsonConfig, "Pellimorne.Framework.TableConfig.TableJsonConfig")
public:
    std::vector<ConfigTextAsset> ConfigTextAssets;
    std::vector<std::string> PreLoadTableConfig;
    std::vector<std::string> DelayLoadTableConfig;
    std::vector<std::string> LanguageRelatedTableConfig;

    void Serialize(Engine::Archive& ar) override {
        ar.Value("ConfigTextAssets", ConfigTextAssets);
        ar.Value("PreLoadTableConfig", PreLoadTableConfig);
        ar.Value("DelayLoadTableConfig", DelayLoadTableConfig);
        ar.Value("LanguageRelatedTableConfig", LanguageRelatedTableConfig);
    }
};

}  // namespace Pellimorne::Framework::TableConfig
