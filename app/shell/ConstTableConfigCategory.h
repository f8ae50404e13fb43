#pragma once

#include <string>
#include <string_view>

#include "app/shell/ConstTableConfig.h"
#include "app/shell/ConstType.h"
#include "app/shell/EnumIndexedRows.h"
#include "framework/content/ATableConfigCategory.h"

namespace Pellimorne::App {

// The constant table. Its rows are indexed by ConstType only once InitArrays has run (the table
// procedure calls it when the pre-read phase has finished); constant queries are valid from then.
class ConstTableConfigCategory
    : public Framework::TableConfig::ATableConfigCategory<ConstTableConfig> {
    PELLI_TYPE(ConstTableConfigCategory, "Pellimorne.App.ConstTableConfigCategory")
public:
    using Rows = EnumIndexedRows<ConstTableConfig>;

    ConstTableConfigCategory();
    ~ConstTableConfigCategory() override;

    // Builds m_DataCache (rows by Key); a duplicate Key fails the load.
    void EndInit() override;

    // Indexes the rows of the loaded constant table by ConstType.
    static void InitArrays();

    static std::shared_ptr<ConstTableConfig> GetData(int32_t index);

    template <class E>
    static int32_t QueryInt(E type, int32_t defaultValue) {
        auto row = GetData(static_cast<int32_t>(type));
        return row ? row->IntVal() : defaultValue;
    }
    template <class E>
    static float QueryFloat(E type, float defaultValue) {
        auto row = GetData(static_cast<int32_t>(type));
        return row ? row->FloatVal() : defaultValue;
    }
    template <class E>
    static std::string QueryString(E type, std::string_view defaultValue) {
        auto row = GetData(static_cast<int32_t>(type));
        return row ? row->StringVal() : std::string(defaultValue);
    }

    // By member name; an unknown name throws std::invalid_argument.
    static int32_t QueryIntFromConstType(std::string_view nickName);
    static float QueryFloatFormConstType(std::string_view nickName);
    static std::string QueryStringFromConstType(std::string_view enumString);
    static ConstType QueryConstTypeFromStringEnum(std::string_view enumString);

    const Rows::KeyMap& DataCache() const { return m_DataCache; }

private:
    Rows::KeyMap m_DataCache;
    static inline Rows::Array newDict;
    // The live category, for the static lookups.
    static inline ConstTableConfigCategory* s_current = nullptr;
};

}  // namespace Pellimorne::App
