#pragma once

#include <string>
#include <string_view>

namespace Pellimorne::Framework {

// The data-record settings asset ("Preferences/Preferences_DataRecord" among the built-in
// resources). When it is missing the flags read as a fresh asset's: encipher, auto-save, and no
// save on every change.
class DataRecordConfig {
public:
    static constexpr std::string_view kAssetPath =
        "Assets/Resources/Preferences/Preferences_DataRecord";

    static bool S_IsEncryptRecord();
    static bool S_IsAutoSave();
    static bool S_IsSaveEachTime();

    // The loaded asset, or null (logged once until Unload) when it is missing.
    static const DataRecordConfig* Instance();
    static const DataRecordConfig* LoadInstance();
    static void Unload();
    static std::string AssetsResourcesPath2Path(std::string_view path);

    bool m_isEncryptRecord = true;
    bool m_isAutoSave = true;
    bool m_isSaveEachTime = false;
};

}  // namespace Pellimorne::Framework
