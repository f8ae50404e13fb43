#pragma once

#include <any>
#include <map>
#include <string>

namespace Pellimorne::Framework::UI {

// The data record of a list item: named values.
class ScrollItemData : public std::map<std::string, std::any> {};

}  // namespace Pellimorne::Framework::UI
