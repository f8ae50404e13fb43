/*
 * Puts the table manager behind a component: nearly all methods pass their arguments straight to
 * the manager through M() and hold no table data themselves. What the component adds is the order
 * of loading. Init subscribes to the end of the first load, and the private handler then sets the
 * phase lists and starts the reads. The static list builders use no instance, so they can be
 * called without a component or a manager.
 */
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/FrameworkComponent.h"
#include "framework/content/ITableConfigManager.h"
#include "framework/core/AppEventArgs.h"
#include "framework/core/EventArgs.h"

namespace Pellimorne::AppComponent {

// The app's access to the tables: drives their load phases and answers the queries.
class TableConfigComponent : public FrameworkComponentOf<TableConfigComponent> {
    PELLI_TYPE(TableConfigComponent, "Pellimorne.AppComponent.TableConfigComponent")
public:
    using TableType = Framework::TableConfig::TableType;
    using TableRecord = Framework::TableConfig::TableRecord;
    using Category = Framework::TableConfig::ATableConfigCategory<>;

    void Awake() override;

    // Starts loading: the table asset first, then the pre-read and the delayed phases.
    void Init();

    // Only starts the manager's first load. Unlike Init it does not subscribe to the finish event,
    // so on its own it does not lead on to the pre-read and the delayed read.
    void InitLoad() { M().InitLoad(); }
    void SingleLoad(TableType tableType) { M().SingleLoad(tableType); }
    void PreRead() { M().PreRead(); }
    void OnTablePreReadFinish() { M().OnTablePreReadFinish(); }
    void DelayRead() { M().DelayRead(); }
    // The load handler calls this form with 100 once the pre-read has been started.
    void DelayRead(int32_t miliSeconds) { M().DelayRead(miliSeconds); }
    void OnTableDelayReadFinish() { M().OnTableDelayReadFinish(); }
    void LanguageTableRead(const std::string& tableName) { M().LanguageTableRead(tableName); }
    void OnLanguageTableReadFinish() { M().OnLanguageTableReadFinish(); }
    void LanguageRelatedRead() { M().LanguageRelatedRead(); }
    void LanguageRelatedRead(int32_t miliSeconds) { M().LanguageRelatedRead(miliSeconds); }
    void OnLanguageRelatedReadFinish() { M().OnLanguageRelatedReadFinish(); }
    void FinishLoad() { M().FinishLoad(); }

    TableRecord GetOne(TableType type) const { return M().GetOne(type); }
    TableRecord Get(TableType type, int32_t id) const { return M().Get(type, id); }
    TableRecord TryGet(TableType type, int32_t id) const { return M().TryGet(type, id); }
    std::vector<TableRecord> GetAll(TableType type) const { return M().GetAll(type); }
    Category* GetCategory(TableType type) const { return M().GetCategory(type); }
    template <class T>
    std::shared_ptr<T> GetOne() const {
        // The typed forms let the manager work out the table from the row class, so the caller
        // needs neither a table type nor a cast.
        return M().GetOne<T>();
    }
    template <class T>
    std::shared_ptr<T> Get(int32_t id) const {
        return M().Get<T>(id);
    }
    template <class T>
    std::shared_ptr<T> TryGet(int32_t id) const {
        return M().TryGet<T>(id);
    }
    template <class T>
    std::vector<std::shared_ptr<T>> GetAll() const {
        return M().GetAll<T>();
    }
    template <class T>
    Category* GetCategory() const {
        return M().GetCategory<T>();
    }
    // The category of row type T as category class T2; null when it is not one.
    template <class T, class T2>
    T2* GetCategoryType() const {
        return dynamic_cast<T2*>(GetCategory<T>());
    }
    bool IsTableReadFinish() const { return M().IsTableReadFinish(); }
    bool IsTablePreReadFinish() const { return M().IsTablePreReadFinish(); }

    // rawName + "_" + key.
    static std::string FormatTableName(const std::string& rawName, const std::string& key);

    // The phase lists given to the module: the fixed pre-load tables (constants, language,
    // guide) before the asset's names; null entries stand for names that resolve to no table.
    static std::vector<TableType> PreLoadTypes(const Framework::TableConfig::TypeNames& names);
    // Has no fixed tables: without names from the asset the list is empty.
    static std::vector<TableType> DelayLoadTypes(const Framework::TableConfig::TypeNames& names);
    // Starts with the guide table, which also stands in the pre-load list, so it belongs to both
    // phases.
    static std::vector<TableType> LanguageRelatedLoadTypes(
        const Framework::TableConfig::TypeNames& names);

private:
    static constexpr const char* kMissing = "TableConfig manager is invalid.";
    // Every forwarded call passes here, so the pointer is checked in one place and kMissing is the
    // message for a missing manager.
    Framework::TableConfig::ITableConfigManager& M() const {
        return Require(m_tableConfigManager, kMissing);
    }

    // Runs once for each Init, as it unsubscribes itself before doing anything else.
    void OnTableConfigLoadFinishedEvent(const std::any& sender, Framework::Event::AppEventArgs* e);
    void OnLanguageChangeEvent(const std::any& sender, Framework::Event::AppEventArgs* e);
    // Undoes both subscriptions made in Awake: the language change and the quit event itself.
    void OnApplicationQuitEvent(const std::any& sender, Framework::EventArgs* e);
    void OnRetire() override;

    // Set in Awake and not owned: the component does not delete it. Null until then, or when no
    // manager was found.
    Framework::TableConfig::ITableConfigManager* m_tableConfigManager = nullptr;
};

}  // namespace Pellimorne::AppComponent
