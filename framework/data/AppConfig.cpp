/*
 * Reads the app's version settings into one process-wide object and derives version parts from its
 * dotted strings. Instance() loads through LoadInstance(), which parses the asset with
 * BuiltinAsset and fills the fields. Splitting is done afresh on each call, so the getters follow
 * SetUpdatedResVersionInfo at once. Unload() and a repeated LoadInstance() destroy the current
 * object, and references taken from Instance() end with it.
 */
#include "framework/data/AppConfig.h"

#include <memory>
#include <optional>
#include <vector>

#include "framework/core/Log.h"
#include "framework/data/BuiltinAsset.h"

namespace Pellimorne::Framework {

namespace {

struct State {
    std::unique_ptr<AppConfig> instance;
    bool missing = false;  // the load failed; the stand-in is used until Unload
};

State& S() {
    static State state;
    return state;
}

std::optional<std::vector<std::string>> SixParts(const std::string& version) {
    std::vector<std::string> parts;
    size_t start = 0;
    // An empty part is kept, so "1..2" gives three parts and "" gives one. For the last part dot
    // is npos, and substr cuts the oversized count down to what is left.
    for (;;) {
        size_t dot = version.find('.', start);
        parts.push_back(version.substr(start, dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    if (parts.size() != 6) return std::nullopt;
    return parts;
}

// An absent field and a field of another type both read as "", so a wrong type never makes get
// throw.
std::string Text(const nlohmann::json& asset, const char* field) {
    auto it = asset.find(field);
    return it != asset.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

AppConfig& AppConfig::Instance() {
    State& s = S();
    if (!s.instance && !s.missing && !LoadInstance()) s.missing = true;
    if (!s.instance) s.instance = std::make_unique<AppConfig>();
    return *s.instance;
}

bool AppConfig::LoadInstance() {
    std::string why;
    auto asset = BuiltinAsset::Load(AssetsResourcesPath2Path(kAssetPath), &why);
    if (!asset) {
        Log::Error("Not Find AppConfig File.");
        return false;
    }
    auto config = std::make_unique<AppConfig>();
    config->m_mainVersion = Text(*asset, "m_mainVersion");
    config->m_appVersion = Text(*asset, "m_appVersion");
    config->m_resVersion = Text(*asset, "m_resVersion");
    auto code = asset->find("m_versionCode");
    if (code != asset->end() && code->is_number_integer()) {
        auto n = code->get<int64_t>();
        // Checked in 64 bits before narrowing: 3000000000 is above INT32_MAX, so the code stays 0.
        if (n >= INT32_MIN && n <= INT32_MAX) config->m_versionCode = static_cast<int32_t>(n);
    }
    S().instance = std::move(config);
    S().missing = false;
    return true;
}

void AppConfig::Unload() {
    S() = State();
}

std::string AppConfig::AssetsResourcesPath2Path(std::string_view path) {
    return BuiltinAsset::AssetsResourcesPath2Path(path);
}

void AppConfig::GetAppVersionInfo(std::string& major, std::string& minor, std::string& patch,
                                  std::string& build, std::string& type, std::string& desc) const {
    // Six empty strings replace a failed split, which keeps the indexes below valid.
    auto parts = SixParts(m_appVersion).value_or(std::vector<std::string>(6));
    major = parts[0];
    minor = parts[1];
    patch = parts[2];
    build = parts[3];
    type = parts[4];
    desc = parts[5];
}

void AppConfig::GetResVersionInfo(std::string& build, std::string& type, std::string& desc) const {
    auto parts = SixParts(m_resVersion);
    build = parts ? (*parts)[3] : "0";
    type = parts ? (*parts)[4] : "";
    desc = parts ? (*parts)[5] : "";
}

std::string AppConfig::GetMainVersion() const {
    auto parts = SixParts(m_appVersion);
    if (!parts) return {};
    return (*parts)[0] + "." + (*parts)[1] + "." + (*parts)[2];
}

// The first three parts come from m_appVersion, not from the old m_resVersion. The argument must
// bring exactly three parts for the result to split into six again.
void AppConfig::SetUpdatedResVersionInfo(std::string_view lastThreeIndexInfo) {
    m_resVersion = GetMainVersion() + "." + std::string(lastThreeIndexInfo);
}

}  // namespace Pellimorne::Framework
