#pragma once

#include <string>

#include "framework/core/AppEventArgs.h"

namespace Pellimorne::Framework::LanguageManager {

// The language was switched; LanPrefix is the identifier of the new language.
class OnLanguageChangeEventArgs : public Event::AppEventArgsOf<OnLanguageChangeEventArgs> {
public:
    static OnLanguageChangeEventArgs* Create(std::string lanPrefix) {
        OnLanguageChangeEventArgs* e = Acquire();
        e->LanPrefix = std::move(lanPrefix);
        return e;
    }
    void Clear() override { LanPrefix.clear(); }

    std::string LanPrefix;
};

}  // namespace Pellimorne::Framework::LanguageManager
