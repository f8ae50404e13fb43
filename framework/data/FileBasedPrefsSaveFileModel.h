#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Pellimorne::Framework {

// What the preferences file holds: four arrays of {Key, Value}, each its own key space, in the
// order their keys were first added.
class FileBasedPrefsSaveFileModel {
public:
    template <class V>
    struct Item {
        using ValueType = V;
        std::string Key;
        V Value{};
        Item() = default;
        Item(std::string_view k, V v) : Key(k), Value(std::move(v)) {}
        bool operator==(const Item&) const = default;
    };
    using StringItem = Item<std::string>;
    using IntItem = Item<int32_t>;
    using FloatItem = Item<float>;
    using BoolItem = Item<bool>;

    std::vector<StringItem> StringData;
    std::vector<IntItem> IntData;
    std::vector<FloatItem> FloatData;
    std::vector<BoolItem> BoolData;

    template <class It>
    std::vector<It>& Data();
    template <class It>
    const std::vector<It>& Data() const {
        return const_cast<FileBasedPrefsSaveFileModel*>(this)->Data<It>();
    }

    // Every entry of the key gets the value; a new key is appended.
    template <class It>
    void UpdateOrAddData(std::string_view key, const typename It::ValueType& value) {
        auto& data = Data<It>();
        bool found = false;
        for (auto& item : data) {
            if (item.Key == key) {
                item.Value = value;
                found = true;
            }
        }
        if (!found) data.emplace_back(key, value);
    }

    // The value of the first entry of the key, or null.
    template <class It>
    const typename It::ValueType* GetValueFromKey(std::string_view key) const {
        for (const auto& item : Data<It>())
            if (item.Key == key) return &item.Value;
        return nullptr;
    }

    template <class It>
    bool HasKey(std::string_view key) const {
        return GetValueFromKey<It>(key) != nullptr;
    }

    template <class It>
    void Delete(std::string_view key) {
        auto& data = Data<It>();
        data.erase(std::remove_if(data.begin(), data.end(),
                                  [&](const It& item) { return item.Key == key; }),
                   data.end());
    }

    // Removes the key from all four arrays.
    void DeleteKey(std::string_view key);

    // Compact JSON, members in the fixed order, non-ASCII as upper-case \u escapes per UTF-16
    // unit, floats as 15 significant digits with ".0" when the text would read as an integer.
    std::string ToJson() const;
    // Members in any order; a missing or null array reads as empty, entries without a key are
    // dropped. Anything else that is not this model gives nullopt and the reason.
    static std::optional<FileBasedPrefsSaveFileModel> FromJson(std::string_view text,
                                                               std::string* error);

    // The text form of a float in the file: 1 → "1.0", 0.1f → "0.100000001490116".
    static std::string FloatToText(float value);

    bool operator==(const FileBasedPrefsSaveFileModel&) const = default;
};

template <>
inline std::vector<FileBasedPrefsSaveFileModel::StringItem>&
FileBasedPrefsSaveFileModel::Data<FileBasedPrefsSaveFileModel::StringItem>() {
    return StringData;
}
template <>
inline std::vector<FileBasedPrefsSaveFileModel::IntItem>&
FileBasedPrefsSaveFileModel::Data<FileBasedPrefsSaveFileModel::IntItem>() {
    return IntData;
}
template <>
inline std::vector<FileBasedPrefsSaveFileModel::FloatItem>&
FileBasedPrefsSaveFileModel::Data<FileBasedPrefsSaveFileModel::FloatItem>() {
    return FloatData;
}
template <>
inline std::vector<FileBasedPrefsSaveFileModel::BoolItem>&
FileBasedPrefsSaveFileModel::Data<FileBasedPrefsSaveFileModel::BoolItem>() {
    return BoolData;
}

}  // namespace Pellimorne::Framework
