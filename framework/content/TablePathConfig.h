#pragma once

#include <string>
#include <string_view>

namespace Pellimorne::Framework::TableConfig {

// The table path settings asset among the built-in resources: the table asset's file name and
// whether every table text is enciphered. When neither the asset nor its default copy exists the
// error is logged once and the fields read as a fresh asset's.
class TablePathConfig {
public:
    static constexpr std::string_view kAssetPath =
        "Assets/Resources/Preferences/Preferences_TableConfig";
    static constexpr std::string_view kDefaultAssetPath =
        "Assets/Resources/Preferences/Preferences_TableConfig_Default";

    static std::string S_ExportTableConfigFile();
    static bool S_IsEncryptConfigJson();

    // The loaded asset, or null when it is missing.
    static const TablePathConfig* Instance();
    // Forgets the asset; the next use loads it again.
    static void Unload();
    static std::string AssetsResourcesPath2Path(std::string_view path);

    std::string m_exportTableConfigFile = "table_json_config";
    bool m_isEncryptConfigJson = true;
};

}  // namespace Pellimorne::Framework::TableConfig
