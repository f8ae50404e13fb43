#pragma once

#include <string>

#include "app/cash/SensorDataTableConfigCategory.h"

namespace Pellimorne::App::AnalyzeSupport {

// The persisted user id ("uid" of the data records), empty before the first login.
std::string Uid();
// The sensor-data table, or null when it is not loaded.
SensorDataTableConfigCategory* SensorTable();
// An ad id as the integer the native SDKs take; text that is no number counts as 0 (logged).
int32_t AdIdNumber(const std::string& adId);

}  // namespace Pellimorne::App::AnalyzeSupport
