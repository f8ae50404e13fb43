#pragma once

#include "framework/core/Singleton.h"

namespace Pellimorne::AppComponent {

// Stand-in for the cash manager: the window limits it adds when the window manager starts. The
// reward and withdrawal flows replace the rest.
class CashMgr : public Framework::Singleton<CashMgr> {
public:
    // Limits each cash window to one open at a time.
    void SetUICountLimit();
};

}  // namespace Pellimorne::AppComponent
