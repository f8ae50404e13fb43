// The analytics wrapper keeps the date of the first login, and only that one.
#include <gtest/gtest.h>

#include "app/shell/DataAnalyzeComponent.h"
#include "engine/WallClock.h"
#include "framework/data/DataTestSupport.h"
#include "framework/data/FileBasedPrefs.h"

namespace Pellimorne::AppComponent {
namespace {

using Framework::FileBasedPrefs;

class DataAnalyzeLoginTest : public Framework::Testing::DataTest {};

TEST_F(DataAnalyzeLoginTest, TheFirstLoginsDateIsStoredAtOnceAndKept) {
    Engine::WallClock::SetFixed(Engine::WallClock::FromFields(2026, 3, 2, 2), 8 * 3600);
    DataAnalyzeComponent analytics;
    analytics.Login();
    Engine::WallClock::SetFixed(Engine::WallClock::FromFields(2026, 4, 9, 2), 8 * 3600);
    analytics.Login();
    // As the next start reads the file.
    const bool encrypted = FileBasedPrefs::IsEncrypt();
    FileBasedPrefs::ResetForTests();
    FileBasedPrefs::SetIsEncrypt(encrypted);
    EXPECT_EQ(FileBasedPrefs::GetString("dataanalyze_register", ""), "2026年3月2日");
}

}  // namespace
}  // namespace Pellimorne::AppComponent
