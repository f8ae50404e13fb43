#pragma once

namespace Pellimorne::App {

// Registers the withdrawal windows, their grid and cell, and the reward-pocket window with the
// template reader.
void RegisterCashWithdrawWindowTypes();

}  // namespace Pellimorne::App
