/*
 * Defines the scroll event, which carries a position along with the base's data.
 */
#pragma once

#include "engine/Math.h"
#include "framework/ui/InputUIEventBase.h"

class InputUIOnScrollEvent : public InputUIEventOf<InputUIOnScrollEvent, InputUIEventType::Scroll> {
    PELLI_TYPE(InputUIOnScrollEvent, "InputUIOnScrollEvent")
public:
    Engine::Vector2 m_pos;
};
