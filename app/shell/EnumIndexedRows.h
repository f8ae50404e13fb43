#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/shell/EnumNames.h"
#include "framework/content/ATableConfigCategory.h"
#include "framework/core/Log.h"

namespace Pellimorne::App {

// Rows of a table keyed by a text Key that names an enumeration member: the map by Key and the
// array indexed by the member's value.
template <class Record>
class EnumIndexedRows {
public:
    using KeyMap = std::unordered_map<std::string, std::shared_ptr<Record>>;
    using Array = std::vector<std::shared_ptr<Record>>;

    // The rows by Key, in table order; a second row with a Key already present fails the load.
    static KeyMap MapByKey(const Array& rows) {
        KeyMap map;
        for (const auto& row : rows)
            Framework::TableConfig::ATableConfigCategory<>::AddToCache(map, row->Key(), row);
        return map;
    }

    // Entry i is the row whose Key is the name of member i, or null; the array has one entry per
    // member (the last member's value + 1).
    template <class E, size_t N>
    static Array Index(const KeyMap& map, const EnumNames<E, N>& names) {
        Array array(N);
        for (size_t i = 0; i < N; ++i) {
            auto it = map.find(std::string(names.Name(i)));
            if (it != map.end()) array[i] = it->second;
        }
        return array;
    }

    // The entry at index; an index outside the array logs missingFormat ("Can't find key {0} in
    // ...") with the index and gives null; a missing row inside it gives null silently.
    static std::shared_ptr<Record> GetData(const Array& array, int32_t index,
                                           const char* missingFormat) {
        if (index < 0 || static_cast<size_t>(index) >= array.size()) {
            Framework::Log::Error(missingFormat, index);
            return nullptr;
        }
        return array[static_cast<size_t>(index)];
    }
};

}  // namespace Pellimorne::App
