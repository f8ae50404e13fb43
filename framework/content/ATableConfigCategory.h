#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/TypeInfo.h"
#include "framework/content/ITableConfig.h"

namespace Pellimorne::Framework::TableConfig {

template <class T = void>
class ATableConfigCategory;

// The rows of one table by Id, in the order they were added (the order of the lines).
class TableConfigDict {
public:
    // False when the id is already there.
    bool Add(std::shared_ptr<ITableConfig> record);
    std::shared_ptr<ITableConfig> Find(int32_t id) const;
    const std::vector<std::shared_ptr<ITableConfig>>& Values() const { return m_values; }
    size_t Count() const { return m_values.size(); }
    void Clear();

private:
    std::vector<std::shared_ptr<ITableConfig>> m_values;
    std::unordered_map<int32_t, size_t> m_index;
};

// The base of every table category: one object per row type that keeps the table's rows and
// answers lookups. ATableConfigCategory<> is this base; ATableConfigCategory<Row> is the generic
// category over one row type.
template <>
class ATableConfigCategory<void> {
    PELLI_TYPE_ROOT(ATableConfigCategory, "Pellimorne.Framework.TableConfig.ATableConfigCategory")
public:
    virtual ~ATableConfigCategory() = default;

    // The row type of the table.
    virtual const Engine::TypeInfo& ConfigType() const = 0;
    // The first row; throws PellimorneFrameworkException for an empty table.
    virtual std::shared_ptr<ITableConfig> GetOne() const = 0;
    // A new array of all rows, in line order.
    virtual std::vector<std::shared_ptr<ITableConfig>> GetAll() const = 0;
    // The row of that id, or null.
    virtual std::shared_ptr<ITableConfig> TryGet(int32_t id) const = 0;
    // Fills the category from its table text.
    virtual void BeginInit() {}
    // Runs right after every BeginInit; a category builds its own lookups here.
    virtual void EndInit() {}
    // Runs when the phase that read the category's text ends.
    virtual void FinallyFun() {}

protected:
    using MakeRow = std::function<std::shared_ptr<ITableConfig>(const nlohmann::json& row)>;

    // Parses the table text of that name into `rows`: deciphers it, reads every non-empty line
    // into a row, runs its Reset and files it by Id. A failing line throws
    // PellimorneFrameworkException "parser json fail: " + the untrimmed line with the failure as
    // inner cause; the rows read before it stay.
    static void ReadTable(std::string_view textName, TableConfigDict& rows, const MakeRow& make);
    // The same over a text already taken out of the held texts.
    static void ReadTableText(std::string_view textName, std::string_view stored,
                              TableConfigDict& rows, const MakeRow& make);
    // GetOne of an empty table.
    [[noreturn]] static void ThrowEmpty(const Engine::TypeInfo& rowType);

public:
    // Adds to a category's own lookup; a key already there fails the table's load, as the map's
    // add does.
    template <class K, class V>
    static void AddToCache(std::unordered_map<K, V>& cache, const K& key, V value) {
        if (!cache.emplace(key, std::move(value)).second) ThrowDuplicateKey(KeyText(key));
    }
    static void AddToCache(TableConfigDict& cache, std::shared_ptr<ITableConfig> record);

private:
    [[noreturn]] static void ThrowDuplicateKey(const std::string& key);
    static std::string KeyText(const std::string& key) { return key; }
    static std::string KeyText(int32_t key) { return std::to_string(key); }
};

// The generic category over row type T. T is an ITableConfig with a parameterless constructor, a
// StaticType() and FromJson(const nlohmann::json&), which reads its fields from one line.
template <class T>
class ATableConfigCategory : public ATableConfigCategory<void> {
public:
    using RowType = T;

    const Engine::TypeInfo& ConfigType() const override { return T::StaticType(); }

    std::shared_ptr<ITableConfig> GetOne() const override {
        if (dict.Count() == 0) ThrowEmpty(T::StaticType());
        return dict.Values().front();
    }
    std::vector<std::shared_ptr<ITableConfig>> GetAll() const override { return dict.Values(); }
    std::shared_ptr<ITableConfig> TryGet(int32_t id) const override { return dict.Find(id); }

    void BeginInit() override {
        dict.Clear();
        ReadTable(T::StaticType().name, dict, &MakeT);
    }

    // The rows typed as T, in line order.
    std::vector<std::shared_ptr<T>> GetAllTyped() const {
        std::vector<std::shared_ptr<T>> out;
        out.reserve(dict.Count());
        for (const auto& r : dict.Values()) out.push_back(std::static_pointer_cast<T>(r));
        return out;
    }
    std::shared_ptr<T> TryGetTyped(int32_t id) const {
        return std::static_pointer_cast<T>(dict.Find(id));
    }

protected:
    static std::shared_ptr<ITableConfig> MakeT(const nlohmann::json& row) {
        auto record = std::make_shared<T>();
        record->FromJson(row);
        return record;
    }

    TableConfigDict dict;
};

}  // namespace Pellimorne::Framework::TableConfig
