#pragma once

#include "framework/core/AppEventArgs.h"

namespace Pellimorne::Framework::TableConfig {

// The table asset has been read and its texts are held.
class OnTableConfigInitLoadFinishedEventArgs
    : public Event::AppEventArgsOf<OnTableConfigInitLoadFinishedEventArgs> {
public:
    static OnTableConfigInitLoadFinishedEventArgs* Create() { return Acquire(); }
    void Clear() override {}
};

}  // namespace Pellimorne::Framework::TableConfig
