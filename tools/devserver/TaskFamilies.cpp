// Task queries, task submits and ad verifications.
#include "tools/devserver/Family.h"

namespace Blokora::DevServer {

using nlohmann::json;

void AddTaskFamilies(FamilyTable& table) {
    auto object = [](Call&) { return Ok(json::object()); };
    for (const char* path :
         {"auth/task/a_daily_reward", "auth/task/daily/login", "auth/task/inspire_times",
          "auth/task/daily_pick", "auth/task/lucky_crit", "auth/task/a_withdraw_ad",
          "auth/ad/inspire/verify"}) {
        table.Add(path, object);
    }
    table.AddPrefix("auth/task/submit/", object);
    table.AddPrefix("auth/task/", object);
    table.Add("auth/lottery/draw/award/money", [](Call&) { return Ok(true); });
}

}  // namespace Blokora::DevServer
