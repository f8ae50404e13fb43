#pragma once

#include <cstdint>
#include <string_view>

// The kinds of UI input; the name of each is the last part of an input event key.
enum class InputUIEventType : int32_t {
    Click = 0,
    Scroll = 1,
    PressDown = 2,
    PressUp = 3,
    LongPress = 4,
    BeginDrag = 5,
    Drag = 6,
    EndDrag = 7,
};

constexpr std::string_view InputUIEventTypeName(InputUIEventType type) {
    switch (type) {
        case InputUIEventType::Click:
            return "Click";
        case InputUIEventType::Scroll:
            return "Scroll";
        case InputUIEventType::PressDown:
            return "PressDown";
        case InputUIEventType::PressUp:
            return "PressUp";
        case InputUIEventType::LongPress:
            return "LongPress";
        case InputUIEventType::BeginDrag:
            return "BeginDrag";
        case InputUIEventType::Drag:
            return "Drag";
        case InputUIEventType::EndDrag:
            return "EndDrag";
    }
    return "";
}
