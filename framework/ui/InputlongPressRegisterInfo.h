/*
 * Ties a long-press listener's lifetime to its hook on the acceptor, so both are added and removed
 * together.
 */
#pragma once

#include "engine/Object.h"
#include "framework/ui/InputEventRegisterInfo.h"
#include "framework/ui/InputUILongPressEvent.h"
#include "framework/ui/LongPressAcceptor.h"

// A long-press listener that also wires the acceptor's reports to the long-press dispatch.
class InputlongPressRegisterInfo : public InputEventRegisterInfo<InputUILongPressEvent> {
public:
    Engine::Ref<Pellimorne::Framework::UI::LongPressAcceptor> m_acceptor;
    Pellimorne::Framework::UI::InputUIEventLongPressCallBack m_OnLongPress;

    void AddListener() override {
        InputEventRegisterInfo<InputUILongPressEvent>::AddListener();
        if (auto* a = m_acceptor.Get()) a->OnLongPress += m_OnLongPress;
    }
    // Unhooks with the same stored delegate that AddListener used, so m_OnLongPress must not
    // change in between.
    void RemoveListener() override {
        InputEventRegisterInfo<InputUILongPressEvent>::RemoveListener();
        if (auto* a = m_acceptor.Get()) a->OnLongPress -= m_OnLongPress;
    }
    // Call RemoveListener first: once the acceptor is cleared here, the hook can no longer be
    // taken off.
    void OnPush() override {
        InputEventRegisterInfo<InputUILongPressEvent>::OnPush();
        m_acceptor = nullptr;
        m_OnLongPress = nullptr;
    }
};
