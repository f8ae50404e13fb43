#pragma once

#include "framework/ui/InputUIEventBase.h"

// Press down, long press, press up and click of one press all travel under the long-press key;
// m_type tells them apart.
class InputUILongPressEvent
    : public InputUIEventOf<InputUILongPressEvent, InputUIEventType::LongPress> {
    PELLI_TYPE(InputUILongPressEvent, "InputUILongPressEvent")
protected:
    InputUIEventType KeyType() const override { return InputUIEventType::LongPress; }
};
