#pragma once

#include "framework/core/AppEventArgs.h"

namespace Pellimorne::Framework::TableConfig {

// The delayed tables are parsed and the texts dropped.
class OnTableConfigDelayReadFinishEventArgs
    : public Event::AppEventArgsOf<OnTableConfigDelayReadFinishEventArgs> {
public:
    static OnTableConfigDelayReadFinishEventArgs* Create() { return Acquire(); }
    void Clear() override {}
};

}  // namespace Pellimorne::Framework::TableConfig
