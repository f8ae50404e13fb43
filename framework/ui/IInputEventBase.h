#pragma once

#include <string>

#include "engine/TypeInfo.h"

// Base of every input event. The key is computed once and cached until Reset.
class IInputEventBase {
    PELLI_TYPE_ROOT(IInputEventBase, "IInputEventBase")
public:
    IInputEventBase() = default;
    virtual ~IInputEventBase() = default;
    IInputEventBase(const IInputEventBase&) = default;
    IInputEventBase& operator=(const IInputEventBase&) = default;

    // Never set or read by the system; kept for the record shape.
    std::string m_t;
    std::string m_eventKey;

    virtual void Reset();
    // The base key is the event's text form.
    virtual std::string GetEventKey();
    // The event as JSON.
    virtual std::string Serialize();

    const std::string& EventKey();
    // Reads the fields written by Serialize back into this event; false on malformed data.
    virtual bool Analysis(const std::string& data);

protected:
    bool m_hasKey = false;
    friend class InputUIEventBase;
};
