#pragma once

#include "framework/ui/IInputEventBase.h"

// Base of input events that do not come from a UI component.
class IInputOperationEventBase : public IInputEventBase {
    PELLI_TYPE(IInputOperationEventBase, "IInputOperationEventBase")
public:
    IInputOperationEventBase() { IInputOperationEventBase::Reset(); }
};
