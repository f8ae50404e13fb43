/*
 * Caches the data-record settings asset and answers the static flag queries from it, or from
 * default values when it cannot be loaded. A flag query goes through Flags() to Instance(), which
 * loads on first use.
 */
#include "framework/data/DataRecordConfig.h"

#include <memory>

#include "framework/core/Log.h"
#include "framework/data/BuiltinAsset.h"

namespace Pellimorne::Framework {

namespace {

struct State {
    std::unique_ptr<DataRecordConfig> instance;
    bool missing = false;
};

State& S() {
    static State state;
    return state;
}

const DataRecordConfig& Flags() {
    static const DataRecordConfig defaults;
    const DataRecordConfig* config = DataRecordConfig::Instance();
    return config ? *config : defaults;
}

// Leaves the flag as it was when the field is absent or not a boolean, so a value of 1 does not
// count as true.
void ReadFlag(const nlohmann::json& asset, const char* field, bool& flag) {
    auto it = asset.find(field);
    if (it != asset.end() && it->is_boolean()) flag = it->get<bool>();
}

}  // namespace

bool DataRecordConfig::S_IsEncryptRecord() {
    return Flags().m_isEncryptRecord;
}
bool DataRecordConfig::S_IsAutoSave() {
    return Flags().m_isAutoSave;
}
bool DataRecordConfig::S_IsSaveEachTime() {
    return Flags().m_isSaveEachTime;
}

const DataRecordConfig* DataRecordConfig::Instance() {
    State& s = S();
    // After a failure the instance stays null, so without the missing mark each flag query would
    // try the file and log again.
    if (!s.instance && !s.missing && !LoadInstance()) s.missing = true;
    return s.instance.get();
}

const DataRecordConfig* DataRecordConfig::LoadInstance() {
    std::string why;
    auto asset = BuiltinAsset::Load(AssetsResourcesPath2Path(kAssetPath), &why);
    if (!asset) {
        Log::Error("Not Find DataRecord Config File.");
        return nullptr;
    }
    auto config = std::make_unique<DataRecordConfig>();
    ReadFlag(*asset, "m_isEncryptRecord", config->m_isEncryptRecord);
    ReadFlag(*asset, "m_isAutoSave", config->m_isAutoSave);
    ReadFlag(*asset, "m_isSaveEachTime", config->m_isSaveEachTime);
    // Replaces the former object, which ends pointers to it. Clearing the mark lets a direct
    // LoadInstance() succeed after an earlier failure.
    S().instance = std::move(config);
    S().missing = false;
    return S().instance.get();
}

void DataRecordConfig::Unload() {
    S() = State();
}

std::string DataRecordConfig::AssetsResourcesPath2Path(std::string_view path) {
    return BuiltinAsset::AssetsResourcesPath2Path(path);
}

}  // namespace Pellimorne::Framework
