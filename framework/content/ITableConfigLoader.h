#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/TypeInfo.h"
#include "framework/content/ATableConfigCategory.h"
#include "framework/content/ITableConfig.h"
#include "framework/core/PellimorneFrameworkException.h"

namespace Pellimorne::Framework::TableConfig {

// A table's row type, as the phases and the queries name it; null stands for a name that
// resolved to no table.
using TableType = const Engine::TypeInfo*;
using TableRecord = std::shared_ptr<ITableConfig>;
using TypeNames = std::optional<std::vector<std::string>>;

// A row given as T: null stays null, a row of another type is an invalid-cast error.
template <class T>
std::shared_ptr<T> TableRecordAs(const TableRecord& record) {
    if (!record) return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(record);
    if (!typed) throw PellimorneFrameworkException("Specified cast is not valid.");
    return typed;
}

// The typed queries over the untyped ones of Owner: the row given as T, with the same rules.
template <class Owner>
class TypedTableQueries {
public:
    template <class T>
    std::shared_ptr<T> GetOne() const {
        return TableRecordAs<T>(Self().GetOne(&T::StaticType()));
    }
    template <class T>
    std::shared_ptr<T> Get(int32_t id) const {
        return TableRecordAs<T>(Self().Get(&T::StaticType(), id));
    }
    template <class T>
    std::shared_ptr<T> TryGet(int32_t id) const {
        return TableRecordAs<T>(Self().TryGet(&T::StaticType(), id));
    }
    template <class T>
    std::vector<std::shared_ptr<T>> GetAll() const {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& record : Self().GetAll(&T::StaticType()))
            out.push_back(TableRecordAs<T>(record));
        return out;
    }
    template <class T>
    ATableConfigCategory<>* GetCategory() const {
        return Self().GetCategory(&T::StaticType());
    }

private:
    const Owner& Self() const { return static_cast<const Owner&>(*this); }
};

// The operations the table loader and the table module share: the phases and the queries.
class ITableConfigLoader : public TypedTableQueries<ITableConfigLoader> {
public:
    virtual ~ITableConfigLoader() = default;

    virtual void InitLoad() = 0;
    virtual void SingleLoad(TableType tableType) = 0;
    virtual void PreRead() = 0;
    virtual void OnTablePreReadFinish() = 0;
    virtual void DelayRead() = 0;
    virtual void DelayRead(int32_t miliSeconds) = 0;
    virtual void OnTableDelayReadFinish() = 0;
    virtual void LanguageTableRead(const std::string& tableName) = 0;
    virtual void OnLanguageTableReadFinish() = 0;
    virtual void LanguageRelatedRead() = 0;
    virtual void LanguageRelatedRead(int32_t miliSeconds) = 0;
    virtual void OnLanguageRelatedReadFinish() = 0;
    virtual void FinishLoad() = 0;

    // An unknown table throws "ConfigComponent not found key: " + the type's full name.
    virtual TableRecord GetOne(TableType type) const = 0;
    virtual TableRecord Get(TableType type, int32_t id) const = 0;
    // None when the table or the id is missing.
    virtual TableRecord TryGet(TableType type, int32_t id) const = 0;
    virtual std::vector<TableRecord> GetAll(TableType type) const = 0;
    virtual ATableConfigCategory<>* GetCategory(TableType type) const = 0;
    virtual bool IsTableReadFinish() const = 0;
    virtual bool IsTablePreReadFinish() const = 0;

    using TypedTableQueries<ITableConfigLoader>::GetOne;
    using TypedTableQueries<ITableConfigLoader>::Get;
    using TypedTableQueries<ITableConfigLoader>::TryGet;
    using TypedTableQueries<ITableConfigLoader>::GetAll;
    using TypedTableQueries<ITableConfigLoader>::GetCategory;
};

}  // namespace Pellimorne::Framework::TableConfig
