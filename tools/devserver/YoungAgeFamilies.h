#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tools/devserver/Family.h"

namespace Blokora::DevServer {

// The anti-addiction query and the real-name binding. The binding's identity number arrives
// enciphered with the client's body key; the device's record keeps the name and the number (the
// one place they are stored) and the query answers the age on the day of the request in Beijing.
void AddYoungAgeFamilies(FamilyTable& table, std::string bodyKey);

// The whole years between a birth date and a day.
int AgeOn(int birthYear, int birthMonth, int birthDay, int year, int month, int day);
// The birth date of a resident identity number (18 or 15 characters), as yyyymmdd.
std::optional<int> BirthDate(std::string_view idNo);
// The client's enciphering undone: Base64 of upper-case hex of DES-CBC (key = vector).
std::optional<std::string> DesDecode(std::string_view code, std::string_view key);

}  // namespace Blokora::DevServer
