/*
 * Loads the table asset, holds its texts in one static store and has the table categories read in
 * phases while the texts are held. InitLoad() creates the categories and fills the store, the read
 * phases walk the type lists given to SetLoadTableTypes(), and FinishLoad() makes the closing call
 * on the categories and empties the store. LanguageTableRead() refills the store and starts the
 * language-related phase, which ends in FinishLoad() again. The type lists and a completed
 * InitLoad() are therefore needed before a phase starts.
 */
#include "framework/content/TableConfigHelper.h"

#include <algorithm>
#include <exception>

#include "framework/content/Assets.h"
#include "framework/content/OnTableConfigDelayReadFinishEventArgs.h"
#include "framework/content/OnTableConfigInitLoadFinishedEventArgs.h"
#include "framework/content/OnTableConfigLanguageConfigReadFinishEventArgs.h"
#include "framework/content/OnTableConfigLanguageRelatedConfigsReadFinishEventArgs.h"
#include "framework/content/OnTableConfigPreReadFinishEventArgs.h"
#include "framework/content/TableConfigAttribute.h"
#include "framework/content/TablePathConfig.h"
#include "framework/content/TableText.h"
#include "framework/core/FrameworkBoot.h"
#include "framework/core/IEventManager.h"
#include "framework/core/Log.h"
#include "framework/core/UtilityText.h"

namespace Pellimorne::Framework::TableConfig {

namespace {

constexpr std::string_view kLanguageTable = "LanguageTableConfig";

using TextMap = TableText::TextMap;

// The held texts, shared by every reader; none before the first read and after every FinishLoad.
std::optional<TextMap>& ConfigDict() {
    // No map and an empty map mean different things: GetText() logs an error for the first and
    // just finds nothing in the second. A failed load therefore stores an empty map.
    static std::optional<TextMap> dict;
    return dict;
}

std::string* FindText(TextMap& map, std::string_view name) {
    return TableText::Find(map, name);
}

template <class E>
void FireEvent() {
    // Without an event module the event is dropped with a log line, and the loading step that
    // fired it carries on.
    auto* events = FrameworkBoot::Event();
    if (events == nullptr) {
        Log::Error("Event manager is invalid.");
        return;
    }
    events->Fire(E::EventId(), E::Create());
}

std::string NotFound(TableType type) {
    return "ConfigComponent not found key: " + std::string(type ? type->fullName : "");
}

}  // namespace

TableConfigHelper::TableConfigHelper() = default;

TableConfigHelper::~TableConfigHelper() = default;

// Null entries are allowed and keep their position, which ReadCategory() needs to name the
// unresolved table in its log line.
void TableConfigHelper::SetLoadTableTypes(std::vector<TableType> preLoad,
                                          std::vector<TableType> delayLoad,
                                          std::vector<TableType> languageRelatedLoad) {
    PreLoadType = std::move(preLoad);
    DelayLoadType = std::move(delayLoad);
    LanguageRelatedType = std::move(languageRelatedLoad);
}

std::string TableConfigHelper::GetTableConfigObjectPath() {
    return Utility::Text::Format(std::string(kTableConfigFolder) + "/{0}.asset",
                                 TablePathConfig::S_ExportTableConfigFile());
}

std::optional<std::string> TableConfigHelper::GetText(std::string_view key) {
    auto& dict = ConfigDict();
    if (!dict) {
        Log::Error("ConfigDict is null");
        return std::nullopt;
    }
    // Returns a copy, so the caller's text stays valid after FinishLoad() drops the held ones.
    if (std::string* text = FindText(*dict, key)) return *text;
    return std::nullopt;
}

std::vector<std::string> TableConfigHelper::GetTextNames() {
    std::vector<std::string> names;
    if (auto& dict = ConfigDict())
        for (const auto& entry : *dict) names.push_back(entry.first);
    return names;
}

TableType TableConfigHelper::ResolveTableType(std::string_view name) {
    TableType type = TableConfigAttribute::FindRowType(name);
    if (type == nullptr) Log::Error("ConfigComponent not found key: " + std::string(name));
    return type;
}

void TableConfigHelper::HoldTexts(const TableJsonConfig& asset,
                                  const std::function<bool(const std::string&)>& keep) {
    ConfigDict() = TableText::Hold(asset, keep);
}

void TableConfigHelper::InitLoad() {
    // Destroys the categories of an earlier load, so pointers from GetCategory() do not survive a
    // second InitLoad().
    allConfig.clear();
    for (const auto& entry : TableConfigAttribute::GetTypes()) {
        std::unique_ptr<ATableConfigCategory<>> category = entry.create();
        if (!category) continue;
        TableType type = &category->ConfigType();
        // One category per row type: a later registration for the same row type replaces the
        // earlier one but takes over its place in the order.
        auto it = std::find_if(allConfig.begin(), allConfig.end(),
                               [type](const auto& p) { return p.first == type; });
        if (it != allConfig.end())
            it->second = std::move(category);
        else
            allConfig.emplace_back(type, std::move(category));
    }

    // Lowered before the load starts, because with a set asset source the callback below runs
    // inside this call.
    m_IsTableReadFinish = false;
    LoadTableAsset(false, [this](const TableJsonConfig* asset) {
        if (asset) {
            HoldTexts(*asset, nullptr);
            PreLoadTypeString = asset->PreLoadTableConfig;
            DelayLoadTypeString = asset->DelayLoadTableConfig;
            LanguageRelatedTypeString = asset->LanguageRelatedTableConfig;
        } else {
            // The phases still run and finish; each table then reports its missing text.
            ConfigDict().emplace();
            // Present but empty lists, whereas before any load the getters give none.
            PreLoadTypeString.emplace();
            DelayLoadTypeString.emplace();
            LanguageRelatedTypeString.emplace();
        }
        FireEvent<OnTableConfigInitLoadFinishedEventArgs>();
    });
}

ATableConfigCategory<>* TableConfigHelper::Find(TableType type) const {
    if (type == nullptr) return nullptr;
    for (const auto& [key, category] : allConfig)
        if (key == type) return category.get();
    return nullptr;
}

// GetOne(), Get() and GetAll() come through here and throw for a table without a category;
// TryGet() and GetCategory() use Find() and give null instead.
ATableConfigCategory<>& TableConfigHelper::Require(TableType type) const {
    ATableConfigCategory<>* category = Find(type);
    if (category == nullptr) throw PellimorneFrameworkException(NotFound(type));
    return *category;
}

// A null type is reported under its name from `names`, worked out from index and count. Callers
// without a list pass null names with 0 and 0; with real names those zeros would point one past
// the end.
void TableConfigHelper::ReadCategory(TableType type, const std::vector<std::string>* names,
                                     size_t index, size_t count) {
    ATableConfigCategory<>* category = Find(type);
    if (category == nullptr) {
        if (type != nullptr) {
            Log::Error(NotFound(type));
            return;
        }
        // The entry stands for a name of the asset's list, which comes after the built-in ones.
        std::string name = "(an unresolved table name)";
        // The last entries of the type list match the names one to one. With 5 types and 3 names,
        // index 3 leaves 5 - 3 = 2, so the name is number 3 - 2 = 1, the second. Index 1 leaves 4,
        // more than 3, so it is a built-in entry and the general wording stays.
        if (names && count - index <= names->size())
            name = (*names)[names->size() - (count - index)];
        Log::Error("ConfigComponent not found key: " + name);
        return;
    }
    try {
        category->BeginInit();
    } catch (const std::exception& e) {
        Log::Error(TableText::Describe(e));
    }
    // A separate try block, so EndInit() runs even after BeginInit() has thrown, and each failure
    // gets its own log line.
    try {
        category->EndInit();
    } catch (const std::exception& e) {
        Log::Error(TableText::Describe(e));
    }
}

void TableConfigHelper::PreRead() {
    for (size_t i = 0; i < PreLoadType.size(); ++i)
        ReadCategory(PreLoadType[i], PreLoadTypeString ? &*PreLoadTypeString : nullptr, i,
                     PreLoadType.size());
    // Raised even if tables failed. Unlike the other phases this one does not call FinishLoad(),
    // so the texts stay held for the delayed read.
    m_IsTablePreReadFinish = true;
    FireEvent<OnTableConfigPreReadFinishEventArgs>();
}

void TableConfigHelper::DelayRead() {
    for (size_t i = 0; i < DelayLoadType.size(); ++i)
        ReadCategory(DelayLoadType[i], DelayLoadTypeString ? &*DelayLoadTypeString : nullptr, i,
                     DelayLoadType.size());
    // Goes through OnTableDelayReadFinish() to FinishLoad(), so the held texts are gone when this
    // returns.
    EndDelayedPhase(false);
}

void TableConfigHelper::DelayRead(int32_t miliSeconds) {
    ReadWithPauses(DelayLoadType, DelayLoadTypeString, miliSeconds, false, m_alive);
}

void TableConfigHelper::LanguageRelatedRead() {
    for (size_t i = 0; i < LanguageRelatedType.size(); ++i)
        ReadCategory(LanguageRelatedType[i],
                     LanguageRelatedTypeString ? &*LanguageRelatedTypeString : nullptr, i,
                     LanguageRelatedType.size());
    EndDelayedPhase(true);
}

void TableConfigHelper::LanguageRelatedRead(int32_t miliSeconds) {
    ReadWithPauses(LanguageRelatedType, LanguageRelatedTypeString, miliSeconds, true, m_alive);
}

// The lists are taken by value so that they live in the coroutine's own frame: SetLoadTableTypes()
// or another load may replace the members during a pause. `alive` is weak so that a waiting task
// does not hide the helper's end.
Engine::Task TableConfigHelper::ReadWithPauses(std::vector<TableType> types, TypeNames names,
                                               int32_t miliSeconds, bool languageRelated,
                                               std::weak_ptr<int> alive) {
    const std::vector<std::string>* list = names ? &*names : nullptr;
    for (size_t i = 0; i < types.size(); ++i) {
        ReadCategory(types[i], list, i, types.size());
        // The pause follows the last table too: three tables at 100 ms wait 300 ms in all before
        // the phase ends.
        co_await Engine::Delay(miliSeconds);
        // The helper may have been destroyed during the pause, so this comes before any further
        // use of its members; the phase then ends without its event.
        if (alive.expired()) co_return;
    }
    EndDelayedPhase(languageRelated);
}

// The finish hook runs before the event is fired, so handlers find IsTableReadFinish() true and
// the texts dropped.
void TableConfigHelper::EndDelayedPhase(bool languageRelated) {
    if (languageRelated) {
        OnLanguageRelatedReadFinish();
        FireEvent<OnTableConfigLanguageRelatedConfigsReadFinishEventArgs>();
    } else {
        OnTableDelayReadFinish();
        FireEvent<OnTableConfigDelayReadFinishEventArgs>();
    }
}

void TableConfigHelper::LanguageTableRead(const std::string& tableName) {
    // tableName is captured by value because the load may complete after the caller's string is
    // gone.
    LoadTableAsset(false, [this, tableName](const TableJsonConfig* asset) {
        std::vector<std::string> related;
        for (TableType type : LanguageRelatedType)
            if (type) related.emplace_back(type->name);
        if (asset) {
            // Keeps just what the switch needs: the chosen language's text, the language table
            // itself and the language-related tables. FinishLoad() later goes by the held names,
            // so other categories get no second closing call.
            HoldTexts(*asset, [&](const std::string& name) {
                return name == tableName || name == kLanguageTable ||
                       std::find(related.begin(), related.end(), name) != related.end();
            });
        } else {
            ConfigDict().emplace();
        }
        auto& dict = *ConfigDict();
        if (std::string* variant = FindText(dict, tableName)) {
            // The chosen text is filed under the language table's own name, where its category is
            // looked up. It is copied first because adding an entry may move the ones `variant`
            // points into, and because the original entry should keep its text. If the chosen text
            // is missing, the language table's own text stays in use.
            std::string copy = *variant;
            if (std::string* base = FindText(dict, kLanguageTable))
                *base = std::move(copy);
            else
                dict.emplace_back(std::string(kLanguageTable), std::move(copy));
        }
        TableType language = TableConfigAttribute::FindRowType(
            "Pellimorne.Framework.TableConfig.LanguageTableConfig");
        ReadCategory(language, nullptr, 0, 0);
        FireEvent<OnTableConfigLanguageConfigReadFinishEventArgs>();
        // Starts the language-related phase, which still needs the texts held here; its end drops
        // them.
        OnLanguageTableReadFinish();
    });
}

void TableConfigHelper::SingleLoad(TableType tableType) {
    if (tableType == nullptr) {
        Log::Error(NotFound(tableType));
        return;
    }
    std::string name(tableType->name);
    // Capturing by reference is sound because a synchronous load runs the callback before it
    // returns.
    LoadTableAsset(true, [&](const TableJsonConfig* asset) {
        if (asset)
            HoldTexts(*asset, [&](const std::string& text) { return text == name; });
        else
            ConfigDict().emplace();
    });
    ReadCategory(tableType, nullptr, 0, 0);
    // The held texts were replaced above and are dropped here, so none remain for a phase still
    // under way.
    FinishLoad();
}

void TableConfigHelper::FinishLoad() {
    auto& dict = ConfigDict();
    if (dict) {
        for (const auto& [type, category] : allConfig) {
            // Just the tables whose text is held get the closing call: after SingleLoad() that is
            // one table at most. A second FinishLoad() in a row finds no map and calls nothing.
            if (!FindText(*dict, type->name)) continue;
            try {
                category->FinallyFun();
            } catch (const std::exception& e) {
                Log::Error(TableText::Describe(e));
            }
        }
    }
    dict.reset();
    m_IsTableReadFinish = true;
}

TableRecord TableConfigHelper::GetOne(TableType type) const {
    return Require(type).GetOne();
}

TableRecord TableConfigHelper::Get(TableType type, int32_t id) const {
    // Only the table is required to exist; the id goes to the category's TryGet().
    return Require(type).TryGet(id);
}

TableRecord TableConfigHelper::TryGet(TableType type, int32_t id) const {
    ATableConfigCategory<>* category = Find(type);
    return category ? category->TryGet(id) : nullptr;
}

std::vector<TableRecord> TableConfigHelper::GetAll(TableType type) const {
    return Require(type).GetAll();
}

ATableConfigCategory<>* TableConfigHelper::GetCategory(TableType type) const {
    return Find(type);
}

// A function-local static shared by all helpers, so a source can be set before any helper exists.
TableConfigHelper::AssetSource& TableConfigHelper::Source() {
    static AssetSource source;
    return source;
}

void TableConfigHelper::SetAssetSource(AssetSource source) {
    Source() = std::move(source);
}

void TableConfigHelper::LoadTableAsset(bool synchronous,
                                       std::function<void(const TableJsonConfig*)> done) {
    std::string path = GetTableConfigObjectPath();
    // A set source answers inside this call even when an asynchronous load was asked for, so
    // callers must be ready for `done` to run before they continue.
    if (Source()) {
        auto asset = Source()(path);
        if (!asset) Log::Error("load table asset fail: " + path);
        done(asset.get());
        return;
    }
    // The asset is unloaded as soon as `done` returns, so `done` must take what it needs and not
    // keep the pointer.
    auto finish = [path](vaxo::AssetRequest& request,
                         const std::function<void(const TableJsonConfig*)>& done) {
        auto asset = request.GetAsset<TableJsonConfig>();
        if (!asset)
            Log::Error("load table asset fail: " + path +
                       (request.error().empty() ? std::string() : " (" + request.error() + ")"));
        done(asset.get());
        vaxo::Assets::UnloadAsset(request.shared_from_this());
    };
    if (synchronous) {
        auto request = vaxo::Assets::LoadAsset(path, TableJsonConfig::StaticType());
        finish(*request, done);
        return;
    }
    auto request = vaxo::Assets::LoadAssetAsync(path, TableJsonConfig::StaticType());
    std::weak_ptr<int> alive = m_alive;
    request->completed += [alive, finish, done](vaxo::AssetRequest& completed) {
        // `done` may hold the helper's address, so it is skipped once the helper is gone; the
        // asset is still unloaded, since nobody else would release this request.
        if (alive.expired()) {
            vaxo::Assets::UnloadAsset(completed.shared_from_this());
            return;
        }
        finish(completed, done);
    };
}

}  // namespace Pellimorne::Framework::TableConfig
