#pragma once

#include <string>
#include <string_view>

#include "framework/ui/IInputEventBase.h"
#include "framework/ui/InputUIEventType.h"

// A UI input event: which window (its UI event key), which component, an optional parameter and
// the kind. Its key is name + "." + component + "." + parameter + "." + kind, so a missing
// parameter leaves two dots in a row.
class InputUIEventBase : public IInputEventBase {
    PELLI_TYPE(InputUIEventBase, "InputUIEventBase")
public:
    std::string m_name;
    std::string m_compName;
    InputUIEventType m_type = InputUIEventType::Click;
    std::string m_pram;

    std::string GetEventKey() override;
    std::string Serialize() override;
    bool Analysis(const std::string& data) override;

    static std::string BuildEventKey(std::string_view UIName, std::string_view ComponentName,
                                     std::string_view pram, InputUIEventType type);

protected:
    // The kind named in the key; the long-press event always answers LongPress.
    virtual InputUIEventType KeyType() const { return m_type; }
};

// The pattern of the concrete event classes: the fixed kind of their keys and their own static
// key builder.
template <class TDerived, InputUIEventType kKeyType>
class InputUIEventOf : public InputUIEventBase {
public:
    InputUIEventOf() { m_type = kKeyType; }
    static std::string GetEventKey(std::string_view UIName, std::string_view ComponentName,
                                   std::string_view pram = {}) {
        return BuildEventKey(UIName, ComponentName, pram, kKeyType);
    }
    using InputUIEventBase::GetEventKey;
};
