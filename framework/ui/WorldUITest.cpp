/*
 * Checks following, view limits, offsets and edge clamping against positions that the camera
 * computes itself. The fixture wires a tag to a coin and steps one frame, so each test starts with
 * the tag already placed. Tests then move the coin or change a setting, step a frame so that
 * LateUpdate runs, and compare the tag with the projected point. There is no window manager here,
 * so the binding takes its screen-pixel path.
 */
#include "framework/ui/WorldUI.h"

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/SceneSerializer.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/world/Camera.h"

namespace Pellimorne::Framework::UI::Test {
namespace {

using Engine::Vector3;

// The main scene's camera (orthographic, 9.6 high) and a screen-space canvas whose world units are
// screen pixels; a name tag follows a coin of the scene.
class WorldUITest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleOutput(false);
        Engine::SceneSerializer::RegisterEngineComponents();
        Engine::RegisterUiComponents();
        Engine::Screen::SetResolution(1080, 1920);
        Engine::GameObject* cam = Engine::GameObject::Create("Main Camera");
        cam->GetTransform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<Engine::Camera>();
        // The tests treat 9.6 as half the view's height, so half the width is 9.6 * 1080 / 1920 =
        // 5.4. That makes one scene unit 100 pixels.
        camera->SetOrthographicSize(9.6f);
        canvas = Engine::GameObject::Create("Canvas");
        canvas->ReplaceTransform(std::make_unique<Engine::RectTransform>());
        canvas->AddComponent<Engine::Canvas>();
        Engine::GameObject* tagObject = Engine::GameObject::Create("Tag", canvas->GetTransform());
        // The cast relies on ReplaceTransform returning the transform it was just given.
        tag = static_cast<Engine::RectTransform*>(
            tagObject->ReplaceTransform(std::make_unique<Engine::RectTransform>()));
        coin = Engine::GameObject::Create("Coin")->GetTransform();
        follow = tagObject->AddComponent<WorldUIBindTransform>();
        follow->SetWorldCamera(camera);
        follow->SetTargetUI(tag);
        // The binding is created by this call: SetTargetUI alone found no object to follow and
        // stored its value only.
        follow->SetFollowTransform(coin);
        Engine::Player::Step(1.0f / 30);
    }
    static void Frame() { Engine::Player::Step(1.0f / 30); }
    Engine::Vector2 Screen(Vector3 world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    Engine::Vector2 TagAt() const { return {tag->Position().x, tag->Position().y}; }

    Engine::Camera* camera = nullptr;
    Engine::GameObject* canvas = nullptr;
    Engine::RectTransform* tag = nullptr;
    Engine::Transform* coin = nullptr;
    WorldUIBindTransform* follow = nullptr;
};

TEST_F(WorldUITest, FollowsItsObjectThroughTheCamera) {
    EXPECT_EQ(TagAt(), Screen({0, 0, 0}));
    EXPECT_EQ(TagAt(), Engine::Vector2(540, 960));
    // At 100 pixels per unit from the centre (540, 960), this point shows at (740, 1260).
    coin->SetPosition({2, 3, 0});
    Frame();
    EXPECT_EQ(TagAt(), Screen({2, 3, 0}));
    // Offsets: one in the world before the camera, one in the UI after it.
    follow->SetWorldOffset({0, 1, 0});
    follow->SetUiOffset({10, 0, 0});
    Frame();
    // The world offset lifts the point to (2, 4), seen at (740, 1360); the UI offset then adds 10
    // pixels, giving (750, 1360).
    EXPECT_EQ(TagAt(), Screen({2, 4, 0}) + Engine::Vector2(10, 0));
    EXPECT_EQ(tag->LocalPosition().z, 0);
}

TEST_F(WorldUITest, OutOfViewItStopsAndWithTheCameraOffItGoesToTheOrigin) {
    // 20 % beyond the right edge is still followed, more is not.
    const float halfWidth = 9.6f * 1080 / 1920;
    // The viewport x is 0.5 + 0.5 * 1.3 = 1.15, inside the limit of 1.2. The factor 1.5 used below
    // gives 1.25, so the tag must keep its last place.
    coin->SetPosition({halfWidth * 1.3f, 0, 0});
    Frame();
    EXPECT_EQ(TagAt(), Screen({halfWidth * 1.3f, 0, 0}));
    const Engine::Vector2 last = TagAt();
    coin->SetPosition({halfWidth * 1.5f, 0, 0});
    Frame();
    EXPECT_EQ(TagAt(), last);
    camera->SetEnabled(false);
    Frame();
    // The coin is still out of view, but a disabled camera is handled before the view test, so the
    // tag moves all the same.
    EXPECT_EQ(tag->Position(), Vector3(0, 0, 0));
    // Back in view and with the camera on, it follows again.
    camera->SetEnabled(true);
    coin->SetPosition({-1, -2, 0});
    Frame();
    EXPECT_EQ(TagAt(), Screen({-1, -2, 0}));
}

TEST_F(WorldUITest, EdgesClampAndADespawnForgetsTheTarget) {
    auto* pinned = tag->GetGameObject()->AddComponent<WorldUIBindPos>();
    // Both components drive the same tag. Dropping this one's binding leaves the new component as
    // the only one that places it.
    follow->ClearResetOnDespawn();
    EXPECT_EQ(follow->Binding(), nullptr);
    pinned->SetWorldCamera(camera);
    pinned->SetTargetUI(tag);
    pinned->SetFollowPosition({1, 1, 0});
    Frame();
    EXPECT_EQ(TagAt(), Screen({1, 1, 0}));
    // Edge clamping applies to bound objects: the anchored position stays inside the box.
    auto* clamped = tag->GetGameObject()->AddComponent<WorldUIBindTransform>();
    // Removed for the same reason: its fixed point would compete with the clamped component for
    // the tag.
    Engine::DestroyImmediate(pinned);
    // The edge fields are plain members that do not rebind when changed, so they are filled in
    // before SetFollowTransform copies them into the binding.
    clamped->m_HasEdge = true;
    clamped->m_EdgeMinX = -100;
    clamped->m_EdgeMaxX = 100;
    clamped->m_EdgeMinY = -50;
    clamped->m_EdgeMaxY = 50;
    clamped->SetWorldCamera(camera);
    clamped->SetTargetUI(tag);
    clamped->SetFollowTransform(coin);
    coin->SetPosition({4, 8, 0});
    Frame();
    // The coin shows 400 pixels right of the centre and 800 above it, so both axes stop at their
    // upper limits.
    EXPECT_EQ(tag->AnchoredPosition(), Engine::Vector2(100, 50));
}

}  // namespace
}  // namespace Pellimorne::Framework::UI::Test
