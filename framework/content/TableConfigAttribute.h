#pragma once

#include <string_view>
#include <vector>

#include "engine/TypeInfo.h"
#include "framework/content/ATableConfigCategory.h"

namespace Pellimorne::Framework::TableConfig {

// The marker of table categories: every category class is filed here, in registration order, by
// the registration function of its library, so that the initial load can create it. Table text
// can only ever choose among the categories filed here.
class TableConfigAttribute {
public:
    using Registry = Engine::TypeRegistry<ATableConfigCategory<>>;
    using Entry = Registry::Entry;

    // Files category class C (a parameterless constructor is required) and its row type; filing
    // it again keeps its place.
    template <class C>
    static void Register() {
        Registry::Instance().Register<C>();
        Engine::TypeRegistry<ITableConfig>::Instance().Register<typename C::RowType>();
    }

    // The row type of a filed category by its full name (or, failing that, its simple name);
    // null when no filed category has it.
    static const Engine::TypeInfo* FindRowType(std::string_view name) {
        const auto* entry = Engine::TypeRegistry<ITableConfig>::Instance().Find(name);
        return entry ? entry->type : nullptr;
    }

    // The filed category classes, in registration order.
    static const std::vector<Entry>& GetTypes() { return Registry::Instance().Entries(); }
};

}  // namespace Pellimorne::Framework::TableConfig
