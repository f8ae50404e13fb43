/*
 * Loads the table path settings on first use and keeps them for later calls. The static getters
 * read through a fallback object, so they give an answer even when no settings could be loaded.
 */
#include "framework/content/TablePathConfig.h"

#include <memory>

#include "framework/core/Log.h"
#include "framework/data/BuiltinAsset.h"

namespace Pellimorne::Framework::TableConfig {

namespace {

struct State {
    std::unique_ptr<TablePathConfig> instance;
    // Remembers a failed load, so later calls neither search nor log again until Unload.
    bool missing = false;
};

State& S() {
    static State state;
    return state;
}

const TablePathConfig& Fields() {
    static const TablePathConfig defaults;
    const TablePathConfig* config = TablePathConfig::Instance();
    return config ? *config : defaults;
}

}  // namespace

std::string TablePathConfig::S_ExportTableConfigFile() {
    return Fields().m_exportTableConfigFile;
}

bool TablePathConfig::S_IsEncryptConfigJson() {
    return Fields().m_isEncryptConfigJson;
}

const TablePathConfig* TablePathConfig::Instance() {
    State& s = S();
    if (s.instance || s.missing) return s.instance.get();
    std::string why;
    auto asset = BuiltinAsset::Load(AssetsResourcesPath2Path(kAssetPath), &why);
    // The default copy replaces the whole asset; it does not fill in single fields missing from
    // the first one.
    if (!asset) asset = BuiltinAsset::Load(AssetsResourcesPath2Path(kDefaultAssetPath), &why);
    if (!asset) {
        s.missing = true;
        Log::Error("Not Find Default TablePath Config File!");
        return nullptr;
    }
    auto config = std::make_unique<TablePathConfig>();
    // A field that is absent or of another kind keeps its initial value: a number 1 for
    // m_isEncryptConfigJson is no boolean, so it stays true.
    auto name = asset->find("m_exportTableConfigFile");
    if (name != asset->end() && name->is_string())
        config->m_exportTableConfigFile = name->get<std::string>();
    auto encrypt = asset->find("m_isEncryptConfigJson");
    if (encrypt != asset->end() && encrypt->is_boolean())
        config->m_isEncryptConfigJson = encrypt->get<bool>();
    s.instance = std::move(config);
    return s.instance.get();
}

// Clears the remembered failure too. Pointers obtained from Instance() before this call are no
// longer valid.
void TablePathConfig::Unload() {
    S() = State();
}

std::string TablePathConfig::AssetsResourcesPath2Path(std::string_view path) {
    return BuiltinAsset::AssetsResourcesPath2Path(path);
}

}  // namespace Pellimorne::Framework::TableConfig
