/*
 * Drives SceneSerializer::ReadTemplate with texts at the edge of what it accepts and judges the
 * result by the returned tree, the error string and the log. A number the parser cannot hold
 * refuses the whole template, while one that only its field cannot hold is logged. The last test
 * sends stored inputs through a shared check.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneSerializer.h"
#include "engine/Transform.h"
#include "fuzz/Replay.h"
#include "fuzz/TemplateCheck.h"

namespace Engine {
namespace {

TEST(SceneSerializerReplayTest, ANumberBeyondADoubleIsABadTemplateNotACrash) {
    FuzzChecks::ReadyTemplates();
    std::string error;
    // 1e400 is past the largest double, about 1.8e308, so no tree comes back and the reason must
    // name the source.
    EXPECT_EQ(SceneSerializer::ReadTemplate(std::string_view("{\"name\": \"a\", \"layer\": 1e400}"),
                                            "big.prefab", &error),
              nullptr);
    EXPECT_NE(error.find("big.prefab"), std::string::npos) << error;
}

TEST(SceneSerializerReplayTest, FieldsOfATransformThatIsReplacedGoToItsSuccessor) {
    FuzzChecks::ReadyTemplates();
    // The text brings a RectTransform in place of the Transform whose fields come first.
    const char* text = R"({"name": "Label", "components": [
        {"type": "Engine.Transform", "localPosition": [1, 2, 3]},
        {"type": "Engine.Text", "text": "hi"}]})";
    std::string error;
    std::unique_ptr<GameObject> tree =
        SceneSerializer::ReadTemplate(std::string_view(text), "label.prefab", &error);
    ASSERT_NE(tree, nullptr) << error;
    EXPECT_NE(typeid(*tree->GetTransform()), typeid(Transform));
    // The 2 comes from [1, 2, 3], given to the first Transform, so it shows the value was carried
    // over.
    EXPECT_EQ(tree->GetTransform()->LocalPosition().y, 2.0f);
}

TEST(SceneSerializerReplayTest, AFloatFieldBeyondAFloatIsAFieldError) {
    FuzzChecks::ReadyTemplates();
    const char* text = R"({"name": "Panel", "components": [
        {"type": "Engine.RectTransform", "sizeDelta": [1e39, 5]}]})";
    std::vector<std::string> logged;
    Delegate<Debug::LogHandler> listener([&](const std::string& message, const std::string&,
                                             LogType) { logged.push_back(message); });
    Debug::LogMessageReceived() += listener;
    std::string error;
    auto tree = SceneSerializer::ReadTemplate(std::string_view(text), "panel.prefab", &error);
    // The listener writes into a local vector, so it comes off before that vector goes out of
    // scope.
    Debug::LogMessageReceived() -= listener;
    // 1e39 fits a double but not a float, whose limit is about 3.4e38.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("'sizeDelta'"), std::string::npos) << logged[0];
}

// Runs the fuzz target's check over its seeds and every input that ever crashed it.
TEST(SceneSerializerReplayTest, FuzzSeedsAndCrashesReplay) {
    size_t replayed =
        FuzzChecks::Replay(std::filesystem::path(BLOKORA_CONTENT_DIR).parent_path() / "fuzz",
                           "template", [](const std::string& file, std::string_view bytes) {
                               SCOPED_TRACE(file);
                               FuzzChecks::Template(bytes);
                           });
    // Without this, a wrong or empty directory would replay nothing and still pass.
    EXPECT_GT(replayed, 0u);
}

}  // namespace
}  // namespace Engine
