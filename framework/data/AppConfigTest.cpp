/*
 * Checks what the version and data-record settings give for the shipped assets, for assets written
 * by a test, and for missing ones. Tests with their own content point the content folder below
 * m_dir. Both settings classes cache their asset in static state, so a cache has to be dropped
 * before other content can show.
 */
#include <gtest/gtest.h>

#include "framework/data/AppConfig.h"
#include "framework/data/DataRecordConfig.h"
#include "framework/data/DataTestSupport.h"

using namespace Pellimorne::Framework;

namespace {

class AppConfigTest : public Testing::DataTest {
protected:
    // The caches outlive a test; without these two calls the next test would read this one's
    // settings.
    void TearDown() override {
        AppConfig::Unload();
        DataRecordConfig::Unload();
        DataTest::TearDown();
    }
    void UseAppConfig(const std::string& json) {
        UseContent(m_dir + "/content");
        Write(m_dir + "/content/Assets/Resources/AppConfig.asset", json);
        // Dropping the cache makes the next Instance() read the JSON just written.
        AppConfig::Unload();
    }
};

TEST_F(AppConfigTest, ShippedAssetsLoad) {
    AppConfig& config = AppConfig::Instance();
    EXPECT_FALSE(config.MainVersion().empty());
    EXPECT_GT(config.VersionCode(), 0);
    // Ties two fields of the shipped asset: m_mainVersion must equal the first three parts of
    // m_appVersion, so they have to be changed together.
    EXPECT_EQ(config.GetMainVersion(), config.MainVersion());
    EXPECT_EQ(AppConfig::AssetsResourcesPath2Path(AppConfig::kAssetPath), "AppConfig");
    EXPECT_TRUE(DataRecordConfig::Instance());
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(AppConfigTest, VersionParts) {
    // m_resVersion has five parts here, which is why the first GetResVersionInfo gives build "0".
    UseAppConfig(R"({"m_mainVersion":"1.2.3","m_versionCode":45,"m_appVersion":"1.2.3.4.a.b",)"
                 R"("m_resVersion":"1.2.3.4.5"})");
    AppConfig& config = AppConfig::Instance();
    EXPECT_EQ(config.VersionCode(), 45);
    EXPECT_EQ(config.GetMainVersion(), "1.2.3");
    std::string build, type, desc;
    config.GetResVersionInfo(build, type, desc);
    EXPECT_EQ(build, "0");
    config.SetUpdatedResVersionInfo("7.beta.x");
    EXPECT_EQ(config.ResVersion(), "1.2.3.7.beta.x");
    config.GetResVersionInfo(build, type, desc);
    EXPECT_EQ(build + "|" + type + "|" + desc, "7|beta|x");
}

TEST_F(AppConfigTest, FivePartAppVersionGivesNothing) {
    UseAppConfig(R"({"m_appVersion":"1.2.3.4.a"})");
    EXPECT_EQ(AppConfig::Instance().GetMainVersion(), "");
    // Filled with "x" so that the loop proves each output is overwritten, not merely left empty.
    std::string p[6] = {"x", "x", "x", "x", "x", "x"};
    AppConfig::Instance().GetAppVersionInfo(p[0], p[1], p[2], p[3], p[4], p[5]);
    for (const auto& part : p) EXPECT_EQ(part, "");
}

TEST_F(AppConfigTest, MissingAssetsAreLoggedOnceAndStandIns) {
    UseContent(m_dir + "/empty");
    AppConfig::Unload();
    EXPECT_EQ(AppConfig::Instance().VersionCode(), 0);
    EXPECT_EQ(AppConfig::Instance().GetMainVersion(), "");
    // Unlike AppConfig, this class returns null for a missing asset; the flags below then come
    // from the defaults.
    EXPECT_EQ(DataRecordConfig::Instance(), nullptr);
    EXPECT_TRUE(DataRecordConfig::S_IsEncryptRecord());
    EXPECT_TRUE(DataRecordConfig::S_IsAutoSave());
    EXPECT_FALSE(DataRecordConfig::S_IsSaveEachTime());
    // Each asset was asked for several times above, yet each has one error.
    EXPECT_EQ(m_errors, (std::vector<std::string>{"Not Find AppConfig File.",
                                                  "Not Find DataRecord Config File."}));
}

TEST_F(AppConfigTest, DataRecordFlagsComeFromTheAsset) {
    UseContent(m_dir + "/content");
    // m_isAutoSave is left out and must keep its default, true. The other two are the opposite of
    // their defaults, so a pass shows they were read.
    Write(m_dir + "/content/Assets/Resources/Preferences/Preferences_DataRecord.asset",
          R"({"m_isEncryptRecord":false,"m_isSaveEachTime":true})");
    EXPECT_FALSE(DataRecordConfig::S_IsEncryptRecord());
    EXPECT_TRUE(DataRecordConfig::S_IsAutoSave());
    EXPECT_TRUE(DataRecordConfig::S_IsSaveEachTime());
}

}  // namespace
