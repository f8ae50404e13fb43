#pragma once

#include "framework/core/AppEventArgs.h"

namespace Pellimorne::Framework::TableConfig {

// The language table has been re-read after a language switch.
class OnTableConfigLanguageConfigReadFinishEventArgs
    : public Event::AppEventArgsOf<OnTableConfigLanguageConfigReadFinishEventArgs> {
public:
    static OnTableConfigLanguageConfigReadFinishEventArgs* Create() { return Acquire(); }
    void Clear() override {}
};

}  // namespace Pellimorne::Framework::TableConfig
