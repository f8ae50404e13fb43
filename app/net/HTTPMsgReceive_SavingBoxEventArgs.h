#pragma once

#include "framework/core/AppEventArgs.h"

namespace Pellimorne::App {

// The savings-box answer has arrived (or failed).
class HTTPMsgReceive_SavingBoxEventArgs
    : public Framework::Event::AppEventArgsOf<HTTPMsgReceive_SavingBoxEventArgs> {
public:
    static HTTPMsgReceive_SavingBoxEventArgs* Create(bool isSuccess) {
        auto* e = Acquire();
        e->IsSuccess = isSuccess;
        return e;
    }
    void Clear() override { IsSuccess = false; }
    bool IsSuccess = false;
};

}  // namespace Pellimorne::App
