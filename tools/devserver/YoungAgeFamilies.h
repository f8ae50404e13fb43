#pragma once

#include "tools/devserver/Family.h"

namespace Blokora::DevServer {

// The anti-addiction query and the real-name binding. The binding's identity number arrives
// enciphered with the client's body key; the device keeps only the masked name and number and
// the birth date, and the query answers the age on the day of the request in Beijing.
void AddYoungAgeFamilies(FamilyTable& table);

}  // namespace Blokora::DevServer
