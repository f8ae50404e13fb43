/*
 * Checks the background scaling through a real canvas hierarchy and one engine step, then the
 * number parsing and resource name helpers. The scaling cases share no objects: each builds its
 * own canvas and destroys it.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "framework/content/BackgroundAdapter.h"
#include "framework/content/R.h"
#include "framework/content/StringExtension.h"

using namespace vaxo;

TEST(BackgroundAdapterTest, CoversTheReferenceSizeByTheLargerRatio) {
    struct Case {
        Engine::Vector2 size;
        // The third case mixes ratios, 0.5 in width and 1.5 in height, so picking the smaller one
        // would fail; the last shows that the scale may also shrink.
        float scale;
    } cases[] = {{{1080, 1920}, 1}, {{2160, 1920}, 2}, {{540, 2880}, 1.5f}, {{540, 960}, 0.5f}};
    for (const Case& c : cases) {
        Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
        canvas->ReplaceTransform(std::make_unique<Engine::RectTransform>());
        canvas->AddComponent<Engine::CanvasScaler>()->SetReferenceResolution({1080, 1920});
        Engine::GameObject* bg = Engine::GameObject::Create("Bg", canvas->GetTransform());
        auto* rect = static_cast<Engine::RectTransform*>(
            bg->ReplaceTransform(std::make_unique<Engine::RectTransform>()));
        rect->SetSizeDelta(c.size);
        bg->AddComponent<BackgroundAdapter>();
        // The scale is set by the component's own Start or Update, so a frame has to run before it
        // is read.
        Engine::Player::Step(1.0f / 30);
        EXPECT_FLOAT_EQ(rect->LocalScale().x, c.scale) << c.size.x << "x" << c.size.y;
        EXPECT_FLOAT_EQ(rect->LocalScale().y, c.scale);
        Engine::DestroyImmediate(canvas);
    }
}

TEST(StringExtensionTest, NumbersOrZero) {
    EXPECT_EQ(StringExtension::IntValue("42"), 42);
    EXPECT_EQ(StringExtension::IntValue(" -7 "), -7);
    // Trailing letters reject the whole text; the leading 12 is not kept.
    EXPECT_EQ(StringExtension::IntValue("12ab"), 0);
    // Beyond the 32-bit range the result is 0, neither clamped nor wrapped.
    EXPECT_EQ(StringExtension::IntValue("99999999999"), 0);
    EXPECT_EQ(StringExtension::IntValue(""), 0);
    EXPECT_EQ(StringExtension::UIntValue("4294967295"), 4294967295u);
    EXPECT_EQ(StringExtension::UIntValue("-1"), 0u);
    // This is 2^53 + 1, which a double cannot hold, so parsing by way of floating point would fail
    // here.
    EXPECT_EQ(StringExtension::Int64Value("9007199254740993"), 9007199254740993);
    EXPECT_EQ(R::GetPrefab("MainWindow"), "MainWindow.prefab");
    EXPECT_EQ(R::GetScene("Main"), "Main.scene");
}
