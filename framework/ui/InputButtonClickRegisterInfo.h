/*
 * Keeps a click listener's registration and its button's onClick in step: both are added and
 * removed together.
 */
#pragma once

#include "engine/Delegate.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "framework/ui/InputEventRegisterInfo.h"
#include "framework/ui/InputUIOnClickEvent.h"

// A click listener that also wires the button: its click dispatches the click event.
class InputButtonClickRegisterInfo : public InputEventRegisterInfo<InputUIOnClickEvent> {
public:
    Engine::Ref<Engine::Button> m_button;
    Engine::Delegate<void()> m_OnClick;

    void AddListener() override {
        InputEventRegisterInfo<InputUIOnClickEvent>::AddListener();
        if (Engine::Button* b = m_button.Get()) b->onClick += m_OnClick;
    }
    void RemoveListener() override {
        InputEventRegisterInfo<InputUIOnClickEvent>::RemoveListener();
        if (Engine::Button* b = m_button.Get()) b->onClick -= m_OnClick;
    }
    // Call RemoveListener first: once m_button and m_OnClick are cleared, the handler can no
    // longer be taken off the button.
    void OnPush() override {
        InputEventRegisterInfo<InputUIOnClickEvent>::OnPush();
        m_button = nullptr;
        m_OnClick = nullptr;
    }
};
