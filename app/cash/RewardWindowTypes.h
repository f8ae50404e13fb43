#pragma once

namespace Pellimorne::App {

// Registers the reward windows and the daily-pick grid's types.
void RegisterRewardWindowTypes();

}  // namespace Pellimorne::App
