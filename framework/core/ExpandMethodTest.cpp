/*
 * Checks the helpers with small inputs whose results can be worked out by hand: quarter and half
 * turns, short save strings and a three-level object tree.
 */
#include "framework/core/ExpandMethod.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/GameObject.h"

namespace Pellimorne::Framework {
namespace {

TEST(ExpandMethod, RotationAngles) {
    struct Case {
        Engine::Vector3 dir, aim;
        float expected;
    };
    // In the first case the dot product is 0, giving 90, and the cross term 1 * 1 - 0 * 0 is
    // positive, so the result is 360 - 90 = 270. Aiming at -z makes the term negative and keeps
    // 90.
    const Case cases[] = {
        {{1, 0, 0}, {0, 0, 1}, 270},
        {{1, 0, 0}, {0, 0, -1}, 90},
        {{1, 0, 0}, {1, 0, 0}, 0},
        {{1, 0, 0}, {-1, 0, 0}, 180},
        // A dot product rounded just past 1 must not give NaN.
        {{1.0000001f, 0, 0}, {1.0000001f, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        float angle = ExpandMethod::GetRotationAngle(c.dir, c.aim);
        EXPECT_FALSE(std::isnan(angle));
        EXPECT_NEAR(angle, c.expected, 1e-3) << c.aim.x << "," << c.aim.z;
    }
}

TEST(ExpandMethod, RotationsInXZ) {
    Engine::Vector3 r = ExpandMethod::Vector3RotateInXZ({1, 0, 0}, 90);
    // The cosine of 90 degrees in floats is not exactly 0, so results are compared with a
    // tolerance.
    EXPECT_NEAR(r.x, 0, 1e-6);
    EXPECT_NEAR(r.z, 1, 1e-6);
    Engine::Vector3 r2 = ExpandMethod::Vector3RotateInXZ2({1, 5, 0}, 90);
    EXPECT_NEAR(r2.x, 0, 1e-6);
    EXPECT_NEAR(r2.z, -1, 1e-6);
    EXPECT_EQ(r2.y, 5);
    // The offset from the centre is (1, 0) in x-z. The turn makes it (0, -1), and adding the
    // centre back gives x = 1, z = -1, with y kept.
    Engine::Vector3 p = ExpandMethod::PostionRotateInXZ({2, 1, 0}, {1, 0, 0}, 90);
    EXPECT_NEAR(p.x, 1, 1e-6);
    EXPECT_NEAR(p.z, -1, 1e-6);
    EXPECT_EQ(p.y, 1);
}

TEST(ExpandMethod, SaveStrings) {
    EXPECT_EQ(ExpandMethod::ToSaveString(Engine::Vector3(1, 0.5f, -2)), "1|0.5|-2");
    // 0.1f is not exactly 0.1, so this also checks that the text is the short form without the
    // float's rounding digits.
    EXPECT_EQ(ExpandMethod::ToSaveString(Engine::Vector2(0.1f, 3)), "0.1|3");
    EXPECT_EQ(ExpandMethod::ToSaveString(Engine::Color(1, 1, 1, 0.25f)), "1|1|1|0.25");
    EXPECT_EQ(ExpandMethod::ToSaveString(std::vector<std::string>{"a", "b"}), "a|b");
}

TEST(ExpandMethod, LayersScalesAndActivation) {
    Engine::GameObject* root = Engine::GameObject::Create("Root");
    Engine::GameObject* child = Engine::GameObject::Create("Child", root->GetTransform());
    Engine::GameObject* grandchild =
        Engine::GameObject::Create("Grandchild", child->GetTransform());
    // Done before SetLayer, so the grandchild sits under an inactive parent when the layer is
    // applied.
    child->SetActive(false);
    ExpandMethod::SetLayer(root, 9);
    EXPECT_EQ(root->Layer(), 9);
    EXPECT_EQ(grandchild->Layer(), 9) << "inactive subtrees too";
    ExpandMethod::SetScale(root->GetTransform(), {2, 2, 2}, false);
    // Without recursion only the root is scaled, and the child keeps its scale of 1.
    EXPECT_EQ(child->GetTransform()->LocalScale(), Engine::Vector3(1, 1, 1));
    ExpandMethod::SetScale(root->GetTransform(), {2, 2, 2}, true);
    EXPECT_EQ(grandchild->GetTransform()->LocalScale(), Engine::Vector3(2, 2, 2));
    // The child has been inactive since the start of the test, so this call has a real change to
    // make.
    ExpandMethod::SetActiveOptimize(child, true);
    EXPECT_TRUE(child->ActiveSelf());
}

}  // namespace
}  // namespace Pellimorne::Framework
