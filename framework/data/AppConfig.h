#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Pellimorne::Framework {

// The app's version identity, a settings asset among the built-in resources ("AppConfig").
// Versions of six parts read major.minor.patch.build.type.desc.
class AppConfig {
public:
    static constexpr std::string_view kAssetPath = "Assets/Resources/AppConfig";

    // The loaded asset, loaded on first use (again after Unload). When the asset is missing the
    // error is logged once and an empty configuration (versions "", code 0) stands in.
    static AppConfig& Instance();
    // Loads the asset; false, with "Not Find AppConfig File." logged, when it is missing.
    static bool LoadInstance();
    static void Unload();
    static std::string AssetsResourcesPath2Path(std::string_view path);

    const std::string& MainVersion() const { return m_mainVersion; }
    int32_t VersionCode() const { return m_versionCode; }
    const std::string& AppVersion() const { return m_appVersion; }
    const std::string& ResVersion() const { return m_resVersion; }

    // The six parts of AppVersion; all "" unless it has exactly six.
    void GetAppVersionInfo(std::string& major, std::string& minor, std::string& patch,
                           std::string& build, std::string& type, std::string& desc) const;
    // Parts 4 to 6 of ResVersion; build "0" and the others "" unless it has exactly six.
    void GetResVersionInfo(std::string& build, std::string& type, std::string& desc) const;
    // "major.minor.patch" of AppVersion, or "" unless it has six parts.
    std::string GetMainVersion() const;
    // ResVersion = GetMainVersion() + "." + lastThreeIndexInfo.
    void SetUpdatedResVersionInfo(std::string_view lastThreeIndexInfo);

private:
    std::string m_mainVersion;
    int32_t m_versionCode = 0;
    std::string m_appVersion;
    std::string m_resVersion;
};

}  // namespace Pellimorne::Framework
