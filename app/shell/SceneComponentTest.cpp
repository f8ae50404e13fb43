// Scene names from scene asset paths.
#include <gtest/gtest.h>

#include <string>

#include "app/shell/Constant.h"
#include "app/shell/SceneComponent.h"
#include "framework/data/DataTestSupport.h"

namespace Pellimorne::AppComponent {
namespace {

// The base fixture supplies m_errors, which the cases below compare with the expected error texts.
class SceneNameTest : public Framework::Testing::DataTest {};

TEST_F(SceneNameTest, TheNameIsTheFileNameWithoutTheSceneExtension) {
    struct Case {
        const char* path;
        const char* name;
        // Null means that the path must log nothing.
        const char* error;
    } cases[] = {
        {"Assets/Scenes/Main.scene", "Main", nullptr},
        {"Main.scene", "Main", nullptr},
        {"Assets/Scenes/Main", "Main", nullptr},
        {"Assets/Scenes/.scene", ".scene", nullptr},  // the extension must follow a name
        {"Assets/Scenes/Main.scene.scene", "Main.scene", nullptr},
        {"Assets/Scenes/", "", "Scene asset name 'Assets/Scenes/' is invalid."},
        {"", "", "Scene asset name is invalid."},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so an error from one path is not counted for the next.
        m_errors.clear();
        EXPECT_EQ(SceneComponent::GetSceneName(c.path), c.name) << c.path;
        if (c.error) {
            // ASSERT rather than EXPECT, because the next line reads element 0 and must not run on
            // an empty list.
            ASSERT_EQ(m_errors.size(), 1u) << c.path;
            EXPECT_EQ(m_errors[0], c.error);
        } else {
            EXPECT_TRUE(m_errors.empty()) << c.path;
        }
    }
    // A round trip: the path that GetScene builds for "Main" must give "Main" back, so the two
    // helpers have to change together.
    EXPECT_EQ(SceneComponent::GetSceneName(App::Constant::AssetPath::GetScene("Main")), "Main");
}

}  // namespace
}  // namespace Pellimorne::AppComponent
