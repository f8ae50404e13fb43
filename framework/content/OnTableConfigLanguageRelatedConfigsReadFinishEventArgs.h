#pragma once

#include "framework/core/AppEventArgs.h"

namespace Pellimorne::Framework::TableConfig {

// The language-related tables have been re-read and the texts dropped.
class OnTableConfigLanguageRelatedConfigsReadFinishEventArgs
    : public Event::AppEventArgsOf<OnTableConfigLanguageRelatedConfigsReadFinishEventArgs> {
public:
    static OnTableConfigLanguageRelatedConfigsReadFinishEventArgs* Create() { return Acquire(); }
    void Clear() override {}
};

}  // namespace Pellimorne::Framework::TableConfig
