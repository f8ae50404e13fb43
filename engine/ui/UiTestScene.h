/*
 * Sets up the least a UI test needs and drives it frame by frame. The constructor quiets the
 * console, starts collecting errors, fixes the screen at 1080 by 1920 and creates the objects.
 * Tests then add rectangles with Node or Widget and send input with Tap, which advances the player
 * through Frame.
 */
#pragma once

// A screen-space canvas with a raycaster and an event system, for the UI tests.

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine::Testing {

struct UiTestScene {
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
    std::vector<std::string> errors;

    UiTestScene() {
        Debug::SetConsoleOutput(false);
        // Subscribed before any object is created, so errors from the setup itself are collected
        // too.
        Debug::LogMessageReceived() +=
            [this](const std::string& text, const std::string&, LogType type) {
                if (type == LogType::Error || type == LogType::Exception) errors.push_back(text);
            };
        Screen::SetResolution(1080, 1920);
        canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<GraphicRaycaster>();
        events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }

    RectTransform* Rect(GameObject* g) const {
        // Unchecked cast: pass only objects whose transform is a RectTransform, such as those made
        // by Node.
        return static_cast<RectTransform*>(g->GetTransform());
    }

    // A child rectangle of `size` centred at `center` (screen pixels) of the canvas.
    GameObject* Node(const std::string& name, Vector2 center, Vector2 size,
                     GameObject* parent = nullptr) const {
        GameObject* g = GameObject::Create(name, (parent ? parent : canvasObject)->GetTransform());
        RectTransform* rt =
            static_cast<RectTransform*>(g->ReplaceTransform(std::make_unique<RectTransform>()));
        // Both anchors sit at the parent's lower-left corner and the pivot is central, so {540,
        // 960} is the middle of the screen. With another parent, `center` counts from that
        // parent's corner.
        rt->SetLayout({0, 0}, {0, 0}, {0.5f, 0.5f}, size, center);
        return g;
    }

    template <class T>
    T* Widget(const std::string& name, Vector2 center, Vector2 size,
              GameObject* parent = nullptr) const {
        GameObject* g = Node(name, center, size, parent);
        g->AddComponent<Image>();
        return g->AddComponent<T>();
    }

    static void Frame(float dt = 1.0f / 30) { Player::Step(dt); }
    static void Tap(Vector2 p) {
        Input::PointerDown(p);
        // Press and release each get their own frame, so the press is processed before the release
        // arrives.
        Frame();
        Input::PointerUp(p);
        Frame();
    }
};

}  // namespace Engine::Testing
