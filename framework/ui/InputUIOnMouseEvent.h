/*
 * Defines one event class that serves two keys, PressDown and PressUp, with m_isDown choosing
 * between them.
 */
#pragma once

#include "framework/ui/InputUIEventBase.h"

// A pointer press (down) or release (up) on a collider or a drag window.
class InputUIOnMouseEvent : public InputUIEventBase {
    PELLI_TYPE(InputUIOnMouseEvent, "InputUIOnMouseEvent")
public:
    bool m_isDown = false;

    static std::string GetEventKey(std::string_view UIName, std::string_view ComponentName,
                                   bool isDown, std::string_view pram = {}) {
        return BuildEventKey(UIName, ComponentName, pram,
                             isDown ? InputUIEventType::PressDown : InputUIEventType::PressUp);
    }
    using InputUIEventBase::GetEventKey;

protected:
    // Follows m_isDown, so the flag must be set before the key is taken; left at its default, the
    // event counts as a release.
    InputUIEventType KeyType() const override {
        return m_isDown ? InputUIEventType::PressDown : InputUIEventType::PressUp;
    }
};
