#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Pellimorne::App {

// Stand-ins for what the board, the level controller and the level windows call in parts of the
// game that are built later: the response store's switches and the server client's rank call.
// Each records its calls and otherwise does nothing; the later work fills them in behind the same
// calls.

// The response store's values that gate the idle ad (ints compared with 1, as the server sends
// them; no check-in record until a user-info answer has arrived).
struct NetDataStandIn {
    static inline int32_t IsOpenFullModule = 0;
    static inline int32_t IsShowRewardWithNoneClick = 0;
    static inline int32_t TotalLevelNum = 0;
    static inline bool HasCheckInInfo = false;
    static inline int32_t active_degree = 0;
};

// The server client's "a rank game started".
struct RankRequestsStandIn {
    static void GameRankStartGame() { ++GameRankStartGameCalls; }
    static inline int32_t GameRankStartGameCalls = 0;
};

}  // namespace Pellimorne::App
