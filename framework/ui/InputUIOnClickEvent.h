/*
 * Defines the event for a click, which adds no data beyond its base.
 */
#pragma once

#include "framework/ui/InputUIEventBase.h"

class InputUIOnClickEvent : public InputUIEventOf<InputUIOnClickEvent, InputUIEventType::Click> {
    PELLI_TYPE(InputUIOnClickEvent, "InputUIOnClickEvent")
};
