/*
 * Defines one event type for each phase of a drag. The three share a base that holds the pointer
 * data and differ in the event kind they pass to it, so a listener for one phase does not receive
 * the other two.
 */
#pragma once

#include "engine/Math.h"
#include "framework/ui/InputUIEventBase.h"

// The begin-drag, drag and end-drag events carry the pointer's position and its movement.
template <class TDerived, InputUIEventType kKeyType>
class InputUIDragEventOf : public InputUIEventOf<TDerived, kKeyType> {
public:
    Engine::Vector2 m_dragPosition;
    Engine::Vector2 m_delta;
};

class InputUIOnBeginDragEvent
    : public InputUIDragEventOf<InputUIOnBeginDragEvent, InputUIEventType::BeginDrag> {
    PELLI_TYPE(InputUIOnBeginDragEvent, "InputUIOnBeginDragEvent")
};

class InputUIOnDragEvent : public InputUIDragEventOf<InputUIOnDragEvent, InputUIEventType::Drag> {
    PELLI_TYPE(InputUIOnDragEvent, "InputUIOnDragEvent")
};

class InputUIOnEndDragEvent
    : public InputUIDragEventOf<InputUIOnEndDragEvent, InputUIEventType::EndDrag> {
    PELLI_TYPE(InputUIOnEndDragEvent, "InputUIOnEndDragEvent")
};
