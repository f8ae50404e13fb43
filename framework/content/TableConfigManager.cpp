/*
 * Passes table loading and row queries on to a replaceable helper and holds no table data or load
 * state itself. The calls get the helper through one accessor, which logs when there is none; the
 * caller then does nothing or returns an empty answer. Order of calls, pauses and exceptions are
 * therefore the helper's affair, and what it throws passes through unchanged.
 */
#include "framework/content/TableConfigManager.h"

#include "framework/core/Log.h"

namespace Pellimorne::Framework::TableConfig {

// Replaces the current helper and gives up this object's share of it. A null is logged but still
// stored, which leaves the module without a helper.
void TableConfigManager::SetTableConfigHelper(
    std::shared_ptr<ITableConfigHelper> tableConfigHelper) {
    // The test has to precede the move, since the moved-from parameter is null afterwards whatever
    // was passed.
    if (!tableConfigHelper) Log::Error("Setting helper is invalid.");
    m_tableConfigHelper = std::move(tableConfigHelper);
}

// Logs on each call made without a helper, not just the first. The pointer is borrowed and should
// not be kept, because setting another helper may destroy the object.
ITableConfigHelper* TableConfigManager::Helper() const {
    if (!m_tableConfigHelper) Log::Error("Table config helper is invalid.");
    return m_tableConfigHelper.get();
}

void TableConfigManager::SetHelperLoadTableTypes(std::vector<TableType> preLoad,
                                                 std::vector<TableType> delayLoad,
                                                 std::vector<TableType> languageRelatedLoad) {
    if (auto* h = Helper())
        h->SetLoadTableTypes(std::move(preLoad), std::move(delayLoad),
                             std::move(languageRelatedLoad));
}

// An absent result can mean that no helper is set or that the helper has no names yet; only the
// logged error tells the two apart.
TypeNames TableConfigManager::GetHelperPreLoadTypesStringArray() const {
    auto* h = Helper();
    return h ? h->GetPreLoadTypesStringArray() : std::nullopt;
}

TypeNames TableConfigManager::GetHelperDelayLoadTypesStringArray() const {
    auto* h = Helper();
    return h ? h->GetDelayLoadTypesStringArray() : std::nullopt;
}

TypeNames TableConfigManager::GetHelperLanguageRelatedLoadTypesStringArray() const {
    auto* h = Helper();
    return h ? h->GetLanguageRelatedLoadTypesStringArray() : std::nullopt;
}

void TableConfigManager::InitLoad() {
    if (auto* h = Helper()) h->InitLoad();
}
void TableConfigManager::SingleLoad(TableType tableType) {
    if (auto* h = Helper()) h->SingleLoad(tableType);
}
void TableConfigManager::PreRead() {
    if (auto* h = Helper()) h->PreRead();
}
// Forwarded like the reads, so the end of a phase can also be signalled from outside the helper.
void TableConfigManager::OnTablePreReadFinish() {
    if (auto* h = Helper()) h->OnTablePreReadFinish();
}
void TableConfigManager::DelayRead() {
    if (auto* h = Helper()) h->DelayRead();
}
// The pause is passed on unchecked, and the overload without one is forwarded separately, so the
// helper decides what either means.
void TableConfigManager::DelayRead(int32_t miliSeconds) {
    if (auto* h = Helper()) h->DelayRead(miliSeconds);
}
void TableConfigManager::OnTableDelayReadFinish() {
    if (auto* h = Helper()) h->OnTableDelayReadFinish();
}
void TableConfigManager::LanguageTableRead(const std::string& tableName) {
    if (auto* h = Helper()) h->LanguageTableRead(tableName);
}
void TableConfigManager::OnLanguageTableReadFinish() {
    if (auto* h = Helper()) h->OnLanguageTableReadFinish();
}
void TableConfigManager::LanguageRelatedRead() {
    if (auto* h = Helper()) h->LanguageRelatedRead();
}
void TableConfigManager::LanguageRelatedRead(int32_t miliSeconds) {
    if (auto* h = Helper()) h->LanguageRelatedRead(miliSeconds);
}
void TableConfigManager::OnLanguageRelatedReadFinish() {
    if (auto* h = Helper()) h->OnLanguageRelatedReadFinish();
}
void TableConfigManager::FinishLoad() {
    if (auto* h = Helper()) h->FinishLoad();
}

// Null from this level means no helper. The helper may also throw, for example for a table without
// rows, and that reaches the caller.
TableRecord TableConfigManager::GetOne(TableType type) const {
    auto* h = Helper();
    return h ? h->GetOne(type) : nullptr;
}
TableRecord TableConfigManager::Get(TableType type, int32_t id) const {
    auto* h = Helper();
    return h ? h->Get(type, id) : nullptr;
}
TableRecord TableConfigManager::TryGet(TableType type, int32_t id) const {
    auto* h = Helper();
    return h ? h->TryGet(type, id) : nullptr;
}
// Without a helper even an unknown type gives an empty list, where the helper would throw.
std::vector<TableRecord> TableConfigManager::GetAll(TableType type) const {
    auto* h = Helper();
    return h ? h->GetAll(type) : std::vector<TableRecord>();
}
ATableConfigCategory<>* TableConfigManager::GetCategory(TableType type) const {
    auto* h = Helper();
    return h ? h->GetCategory(type) : nullptr;
}
// False covers both an unfinished load and a missing helper, so a caller that polls this without a
// helper never sees it turn true.
bool TableConfigManager::IsTableReadFinish() const {
    auto* h = Helper();
    return h && h->IsTableReadFinish();
}
bool TableConfigManager::IsTablePreReadFinish() const {
    auto* h = Helper();
    return h && h->IsTablePreReadFinish();
}

}  // namespace Pellimorne::Framework::TableConfig
