/*
 * A payload-free event: Create() hands out an acquired instance, and Clear() is empty because
 * there is no field to reset.
 */
#pragma once

#include "framework/core/AppEventArgs.h"

namespace Pellimorne::Framework::TableConfig {

// The pre-read tables are parsed.
class OnTableConfigPreReadFinishEventArgs
    : public Event::AppEventArgsOf<OnTableConfigPreReadFinishEventArgs> {
public:
    static OnTableConfigPreReadFinishEventArgs* Create() { return Acquire(); }
    void Clear() override {}
};

}  // namespace Pellimorne::Framework::TableConfig
