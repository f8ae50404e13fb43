/*
 * Serves constants by enum value through static lookups. EndInit maps the rows by Key, InitArrays
 * arranges the map of the category in s_current by enum position, and the queries read that array,
 * so InitArrays has to follow EndInit.
 */
#include "app/shell/ConstTableConfigCategory.h"

namespace Pellimorne::App {

ConstTableConfigCategory::ConstTableConfigCategory() {
    s_current = this;
}

ConstTableConfigCategory::~ConstTableConfigCategory() {
    // A newer category may already have taken the pointer; destroying an older one must not clear
    // it.
    if (s_current == this) s_current = nullptr;
}

void ConstTableConfigCategory::EndInit() {
    m_DataCache.clear();
    m_DataCache = Rows::MapByKey(GetAllTyped());
}

void ConstTableConfigCategory::InitArrays() {
    static const Rows::KeyMap empty;
    // With no live category an empty map is indexed instead of dereferencing null.
    newDict = Rows::Index(s_current ? s_current->m_DataCache : empty, kConstTypeNames);
}

std::shared_ptr<ConstTableConfig> ConstTableConfigCategory::GetData(int32_t index) {
    return Rows::GetData(newDict, index, "Can't find key {0} in ConstConfig");
}

int32_t ConstTableConfigCategory::QueryIntFromConstType(std::string_view nickName) {
    return QueryInt(kConstTypeNames.Parse(nickName), 0);
}

float ConstTableConfigCategory::QueryFloatFormConstType(std::string_view nickName) {
    return QueryFloat(kConstTypeNames.Parse(nickName), 0.0f);
}

std::string ConstTableConfigCategory::QueryStringFromConstType(std::string_view enumString) {
    return QueryString(kConstTypeNames.Parse(enumString), "");
}

ConstType ConstTableConfigCategory::QueryConstTypeFromStringEnum(std::string_view enumString) {
    return kConstTypeNames.Parse(enumString);
}

}  // namespace Pellimorne::App
