#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Blokora::DevServer {

struct Options;

// Real names and ID numbers as the server keeps them: the number is checked (15 digits, or 17
// digits and the check character of GB 11643, with a real birth date), only its birth date and a
// masked form are stored, and the name is stored masked.

// The birth date ("YYYYMMDD") of a valid ID number, or nullopt.
std::optional<std::string> BirthDate(const std::string& idNumber, int64_t nowMs);
// Whole years from a birth date to now, in the players' zone.
int AgeOn(const std::string& birth, int64_t nowMs);
// The ID number an `id_no` field carries: deciphered under the body key (as the client sends
// it), or nullopt when it does not decipher.
std::optional<std::string> DecipherIdNumber(const Options& options, const std::string& idNo);
// "110***********1234", and the first character of a name followed by "*".
std::string MaskIdNumber(const std::string& idNumber);
std::string MaskName(const std::string& name);
// Records the binding in the device record ("real_name": {name, id_card, birth}).
void BindRealName(nlohmann::json& device, const std::string& name, const std::string& idNumber,
                  const std::string& birth);
// The device's binding ({name, id_card, birth}, masked), from either binding family's record.
std::optional<nlohmann::json> RealName(const nlohmann::json& device);
bool HasRealName(const nlohmann::json& device);
// The authentication record of a device: {age, current_time, name, result (1 bound, 0 not)}.
nlohmann::json RealNameRecord(const nlohmann::json& device, int64_t nowMs);

}  // namespace Blokora::DevServer
