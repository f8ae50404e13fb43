#pragma once

#include <cstdint>
#include <string>

#include "app/net/AnswerRecords.h"
#include "app/net/HTTPMsgEvents.h"

namespace Pellimorne::AppComponent {

namespace NetRecords {

// The anti-addiction answer: the player's age, the server's time (seconds since 1970 UTC), the
// name the server holds, and the real-name result (0 not bound, 1 verified, else bound only).
struct Task_YoungAgeLimit_GetData {
    int32_t age = 0;
    int64_t current_time = 0;
    std::string name;
    int32_t result = 0;
    NET_FIELDS(NET_FIELD(age), NET_FIELD(current_time), NET_FIELD(name), NET_FIELD(result))
};

using Task_YoungAgeLimit_GetRoot = Root<Task_YoungAgeLimit_GetData>;
// The real-name binding answers a flag.
using Task_YoungAgeLimit_PostRoot = PlainRoot<bool>;

}  // namespace NetRecords

NET_RESULT_EVENT(HTTPMsgRecieve_YoungAgeLimitEventArgs)

}  // namespace Pellimorne::AppComponent
