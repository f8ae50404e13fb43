// Play start and end, rank upload and rank query.
#include "tools/devserver/Family.h"

namespace Blokora::DevServer {

using nlohmann::json;

void AddPlayFamilies(FamilyTable& table) {
    auto object = [](Call&) { return Ok(json::object()); };
    for (const char* path : {"auth/game/play/start", "auth/game/play/end", "auth/game/rank/v1",
                             "auth/game/rank/user"}) {
        table.Add(path, object);
    }
}

}  // namespace Blokora::DevServer
