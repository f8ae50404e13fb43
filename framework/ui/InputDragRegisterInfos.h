/*
 * Registers a listener for one drag event and hooks its handler into the matching callback list of
 * a drag acceptor. The template does the work; the classes below it choose the event and the list
 * and hold the handler. RemoveListener has to run before OnPush, which clears the acceptor and
 * handler it needs.
 */
#pragma once

#include "engine/Object.h"
#include "framework/ui/DragAcceptor.h"
#include "framework/ui/InputEventRegisterInfo.h"
#include "framework/ui/InputUIOnDragEvents.h"

// The begin-drag, drag and end-drag listeners: each also wires one callback of the drag
// acceptor. TDerived names its handler field and gives it through Handler().
template <class TDerived, class TEvent,
          Pellimorne::Framework::UI::DragAcceptor::DragCallBackList
              Pellimorne::Framework::UI::DragAcceptor::*kSlot>
class InputDragRegisterInfoOf : public InputEventRegisterInfo<TEvent> {
public:
    Engine::Ref<Pellimorne::Framework::UI::DragAcceptor> m_acceptor;

    void AddListener() override {
        InputEventRegisterInfo<TEvent>::AddListener();
        // kSlot is a pointer to a member, fixed at compile time: for InputDragRegisterInfo this is
        // a->m_OnDrag. Without an acceptor only the base registration takes place.
        if (auto* a = m_acceptor.Get()) (a->*kSlot) += Self().Handler();
    }
    void RemoveListener() override {
        InputEventRegisterInfo<TEvent>::RemoveListener();
        if (auto* a = m_acceptor.Get()) (a->*kSlot) -= Self().Handler();
    }
    void OnPush() override {
        InputEventRegisterInfo<TEvent>::OnPush();
        m_acceptor = nullptr;
        Self().Handler() = nullptr;
    }

private:
    // Valid only while TDerived is the very class that derives from this instantiation.
    TDerived& Self() { return static_cast<TDerived&>(*this); }
};

class InputBeginDragRegisterInfo
    : public InputDragRegisterInfoOf<InputBeginDragRegisterInfo, InputUIOnBeginDragEvent,
                                     &Pellimorne::Framework::UI::DragAcceptor::m_OnBeginDrag> {
public:
    Pellimorne::Framework::UI::InputUIEventDragCallBack m_OnBeginDrag;
    // Returned by reference, as OnPush assigns null through it.
    Pellimorne::Framework::UI::InputUIEventDragCallBack& Handler() { return m_OnBeginDrag; }
};

class InputDragRegisterInfo
    : public InputDragRegisterInfoOf<InputDragRegisterInfo, InputUIOnDragEvent,
                                     &Pellimorne::Framework::UI::DragAcceptor::m_OnDrag> {
public:
    Pellimorne::Framework::UI::InputUIEventDragCallBack m_OnDrag;
    Pellimorne::Framework::UI::InputUIEventDragCallBack& Handler() { return m_OnDrag; }
};

class InputEndDragRegisterInfo
    : public InputDragRegisterInfoOf<InputEndDragRegisterInfo, InputUIOnEndDragEvent,
                                     &Pellimorne::Framework::UI::DragAcceptor::m_OnEndDrag> {
public:
    // Set this before AddListener and leave it unchanged until RemoveListener, which passes the
    // same field to unhook it.
    Pellimorne::Framework::UI::InputUIEventDragCallBack m_OnEndDrag;
    Pellimorne::Framework::UI::InputUIEventDragCallBack& Handler() { return m_OnEndDrag; }
};
