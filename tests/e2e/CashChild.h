#pragma once

#include <cstdint>
#include <string>

namespace Pellimorne::E2e {

// One start of the game headless against the devserver (BLOKORA_GAME_SERVER), with the cash
// economy on, played as a person would: taps on the board and on the cash windows' buttons
// through the input layer, frames stepped, the loopback answers waited for. The report records
// every checkpoint: what the client shows of the player's money next to what the server holds.
//
// Scenes ("mode"):
//   "session"    first start: guide skipped, three levels won with their reward pockets opened
//                and closed, then a withdrawal: the ID bound in its window and the order sent
//                (the WeChat account is marked bound on the server at the login, as the phone's
//                WeChat authorisation would, and the server grants the coupons it costs)
//   "restart"    a later start on the same data folder: resumes, shows the balances, plays nothing
//   "doubletap"  two levels, each pocket's open button tapped twice in quick succession
//   "adtwice"    two levels; the second pocket's video answers its reward twice
//   "kill"       two levels; the game ends itself with SIGKILL as the second pocket's
//                verification answer is handled, before anything is saved
//   "late"       two levels; the second pocket's verification answer is held by the server
//                until the player has closed the window and the next level runs
struct CashOptions {
    std::string dataDir;
    std::string reportPath;
    std::string mode = "session";
    int64_t utcMilliseconds = 0;
    uint32_t seed = 1;
};

std::string ToArgument(const CashOptions& options);
CashOptions CashOptionsFromArgument(const std::string& argument);

// Plays the scene and writes the report; returns the process exit code.
int RunCashChild(const CashOptions& options);

// The real name the session binds: a valid number of an adult.
inline constexpr const char* kCashRealName = "张三";
inline constexpr const char* kCashIdNumber = "11010519491231002X";
// The gold the server grants at the session's login: the first product (0.3 yuan, 3000 coupons).
inline constexpr int64_t kCashGrantGold = 30000;

}  // namespace Pellimorne::E2e
