/*
 * Passes analytics events to the adapters named in the settings and adds what depends on stored
 * state: days since installation, how long a window was open and whether a once-only event was
 * already sent. Init has to come first; it creates the adapters, then works out the install day,
 * subscribes to focus and window events and schedules the start events. Event calls fan out
 * through ForAll. FileBasedPrefs holds the install date and the sent marks between runs, and
 * Shutdown undoes the subscriptions.
 */
#include "framework/content/DataAnalyzeManager.h"

#include <cstdio>

#include "engine/WallClock.h"
#include "framework/content/SDKConfig.h"
#include "framework/content/UniUpdater.h"
#include "framework/core/FrameworkBoot.h"
#include "framework/core/ITimerManager.h"
#include "framework/core/Log.h"
#include "framework/data/FileBasedPrefs.h"

namespace Pellimorne::Framework::DataAnalyze {

namespace {

DataAnalyzeManager::WindowHubLink& HubLink() {
    // Never freed, so the link can still be used while static objects are being destroyed at exit.
    static DataAnalyzeManager::WindowHubLink& link = *new DataAnalyzeManager::WindowHubLink();
    return link;
}

// The adapter type named by a settings entry: the type name before any assembly part.
std::string TypeNamePart(const std::string& name) {
    // "A.B, C" gives "A.B"; without a comma find returns npos and the whole name is kept.
    return name.substr(0, name.find(','));
}

}  // namespace

void DataAnalyzeManager::SetWindowHubLink(WindowHubLink link) {
    // PrepareEnvironment reads the link during Init, so it has to be set before that to take
    // effect.
    HubLink() = std::move(link);
}

// -- Start ------------------------------------------------------------------------------------

void DataAnalyzeManager::Init() {
    // A second Init would make a second set of adapters, timers and window subscriptions.
    if (_isInitOK) {
        Log::Error("DataAnalyzeManager is already initialised.");
        return;
    }
    m_LstAnalyzeAdapters.clear();
    // Without settings no adapter is made, but the install date and the subscriptions are still
    // set up.
    if (SDKConfig* config = SDKConfig::Instance()) {
        for (const SDKConfigAdapter* entry : config->dataAnalyzeConfig.Entries())
            RegisterAdapter(*entry);
    }
    // Runs after the adapters are registered, as it already reports the first install and the app
    // opening to them.
    PrepareEnvironment();
    // Set last: until then CustomEventCount drops events that carry attributes.
    _isInitOK = true;
}

void DataAnalyzeManager::RegisterAdapter(const SDKConfigAdapter& config) {
    if (!config.isAndroidEnable) return;
    const auto& registry = Engine::TypeRegistry<IDataAnalyzeAdapter>::Instance();
    const std::string fullName = config.AdapterFullName();
    // Find tells an unknown type name from a type that cannot be created; the second case gets
    // another try by AdapterName below.
    if (registry.Find(TypeNamePart(fullName)) == nullptr) {
        Log::Error(fullName + " is null");
        return;
    }
    std::unique_ptr<IDataAnalyzeAdapter> adapter = registry.Create(TypeNamePart(fullName));
    if (!adapter) adapter = registry.Create(config.AdapterName());
    if (!adapter) {
        Log::Error(config.AdapterName() + " is null");
        return;
    }
    // Init comes before the adapter is listed, so no forwarded event can reach it earlier.
    adapter->Init();
    m_LstAnalyzeAdapters.push_back(std::move(adapter));
}

void DataAnalyzeManager::PrepareEnvironment() {
    const auto today = Engine::WallClock::ToFields(Engine::WallClock::LocalNowMilliseconds());
    std::string installTime = FileBasedPrefs::GetString(kInstallTimeKey, "");
    // An empty value marks the first run. The date is saved before the report goes out, so a stop
    // during the report does not lead to a second one.
    if (installTime.empty()) {
        installTime = LongDateText(today.year, today.month, today.day);
        FileBasedPrefs::SetString(kInstallTimeKey, installTime);
        FileBasedPrefs::ManualySave();
        UserFirstInstall();
    }
    int year = today.year, month = today.month, day = today.day;
    if (!ParseLongDate(installTime, year, month, day)) {
        // A stored date this build cannot read counts as today, rather than stopping analytics.
        Log::Error("installTime is not a date: " + installTime);
        year = today.year, month = today.month, day = today.day;
    }
    // Day 0 is the day of installation. The daily events compare with this number and send it as
    // text.
    m_InstallDays = InstallDaysBetween(year, DayOfYear(year, month, day), today.year,
                                       DayOfYear(today.year, today.month, today.day));
    m_InstallDaysString = std::to_string(m_InstallDays);

    UniUpdater::Instance()->Uni_OnApplicationFocus +=
        EventHandler<Event::BoolEventArgs>(this, &DataAnalyzeManager::OnApplicationFocus);
    m_focusSubscribed = true;
    // Both callbacks hold this object, so the function returned here must be called before the
    // manager goes away; Shutdown does that.
    if (HubLink()) {
        m_unlinkWindows = HubLink()(
            [this](const std::string& ui, const std::string& obj) { OnWindowOpened(ui, obj); },
            [this](const std::string& ui, const std::string& obj) { OnWindowClosed(ui, obj); });
    }
    // Without a timer module the start events are not sent.
    if (auto* timer = FrameworkBoot::GetModule<Timer::ITimerManager>())
        timer->Post2Real([this](int32_t) { SendStartEvents(); }, 15.0f);
    UserAppOpen();
}

void DataAnalyzeManager::OnApplicationFocus(const std::any&, Event::BoolEventArgs*) {}

void DataAnalyzeManager::SendStartEvents() {
    // Goes out on each run of this method, the next at most once per install day and the last once
    // ever.
    CustomEventCount("f_app_start");
    CustomEventDailySingle("f_daily_retain", "", std::nullopt);
    CustomEventLifeSingle("f_first_install", "", std::nullopt);
}

void DataAnalyzeManager::Shutdown() {
    if (!_isInitOK) return;
    if (m_focusSubscribed) {
        // Has to name the same object and method as the handler added in PrepareEnvironment.
        UniUpdater::Instance()->Uni_OnApplicationFocus -=
            EventHandler<Event::BoolEventArgs>(this, &DataAnalyzeManager::OnApplicationFocus);
        m_focusSubscribed = false;
    }
    if (m_unlinkWindows) {
        m_unlinkWindows();
        m_unlinkWindows = nullptr;
    }
}

// -- Dates ------------------------------------------------------------------------------------

int DataAnalyzeManager::DayOfYear(int year, int month, int day) {
    static const int kBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // Another month would index outside the table, so the day alone is returned.
    if (month < 1 || month > 12) return day;
    // 1 March 2024 gives 59 + 1 + 1 = 61, the last 1 for the leap day already past.
    return kBefore[month - 1] + day + (leap && month > 2 ? 1 : 0);
}

int32_t DataAnalyzeManager::InstallDaysBetween(int fromYear, int fromDayOfYear, int toYear,
                                               int toDayOfYear) {
    if (fromYear == toYear) return toDayOfYear - fromDayOfYear;
    // From 30 December 2023 (day 364) to 2 January 2024 (day 2) this is 365 + 2 - 364 = 3.
    return (toYear - fromYear) * 365 + toDayOfYear - fromDayOfYear;
}

std::string DataAnalyzeManager::LongDateText(int year, int month, int day) {
    // ParseLongDate reads this exact form back, so the two must change together, and dates already
    // stored must stay readable.
    return std::to_string(year) + "年" + std::to_string(month) + "月" + std::to_string(day) + "日";
}

bool DataAnalyzeManager::ParseLongDate(const std::string& text, int& year, int& month, int& day) {
    int y = 0, m = 0, d = 0, used = 0;
    // %n is stored only after the last character has matched. A text lacking it still yields three
    // numbers but leaves used at 0, and the size test below refuses it, as it does a date with
    // more text behind it.
    if (std::sscanf(text.c_str(), "%d年%d月%d日%n", &y, &m, &d, &used) != 3) return false;
    if (static_cast<size_t>(used) != text.size() || m < 1 || m > 12 || d < 1 || d > 31)
        return false;
    year = y, month = m, day = d;
    return true;
}

// -- Windows ----------------------------------------------------------------------------------

void DataAnalyzeManager::OnWindowOpened(const std::string& uiName, const std::string& objectName) {
    BeginWindow(objectName);
    // The number keys all three maps. Closing does not lower it, so two open windows with the same
    // name keep separate entries.
    ++_uiOpenCount;
    const int64_t ms = Engine::WallClock::UtcNowMilliseconds();
    _uiOpenWindowNames[_uiOpenCount] = uiName;
    _uiOpenWindowTimeStamp[_uiOpenCount] = Engine::WallClock::UtcNowSeconds();
    _uiOpenWindowTimeStampMili[_uiOpenCount] = ms;
}

void DataAnalyzeManager::OnWindowClosed(const std::string& uiName, const std::string& objectName) {
    for (const auto& [number, name] : _uiOpenWindowNames) {
        if (name != uiName) continue;
        // A copy, because number refers into the entry erased below.
        const int32_t open = number;
        // Worked out before the start time is erased: opened at 1000 ms and closed at 3500 ms
        // sends "2500".
        const int64_t elapsed =
            Engine::WallClock::UtcNowMilliseconds() - _uiOpenWindowTimeStampMili[open];
        _uiOpenWindowNames.erase(open);
        _uiOpenWindowTimeStamp.erase(open);
        _uiOpenWindowTimeStampMili.erase(open);
        EndWindow(objectName, std::to_string(elapsed));
        // One close ends one entry; leaving at once is also needed because the erase has
        // invalidated the loop's iterator.
        return;
    }
}

// -- Fan-out ----------------------------------------------------------------------------------

void DataAnalyzeManager::PrivacyOkInit() {
    // The methods of this part hand their arguments on unchanged. Only the attribute form of
    // CustomEventCount adds a check of its own.
    ForAll([](IDataAnalyzeAdapter& a) { a.PrivacyOkInit(); });
}
void DataAnalyzeManager::UserFirstInstall() {
    ForAll([](IDataAnalyzeAdapter& a) { a.UserFirstInstall(); });
}
void DataAnalyzeManager::UserAppOpen() {
    ForAll([](IDataAnalyzeAdapter& a) { a.UserAppOpen(); });
}
void DataAnalyzeManager::Register() {
    ForAll([](IDataAnalyzeAdapter& a) { a.Register(); });
}
void DataAnalyzeManager::Login() {
    ForAll([](IDataAnalyzeAdapter& a) { a.Login(); });
}
void DataAnalyzeManager::BeginWindow(const std::string& panelName) {
    ForAll([&](IDataAnalyzeAdapter& a) { a.BeginWindow(panelName); });
}
void DataAnalyzeManager::EndWindow(const std::string& panelName, const std::string& duration) {
    ForAll([&](IDataAnalyzeAdapter& a) { a.EndWindow(panelName, duration); });
}
void DataAnalyzeManager::AdBtnShow(AdType t, const std::string& position, const std::string& id) {
    ForAll([&](IDataAnalyzeAdapter& a) { a.AdBtnShow(t, position, id); });
}
void DataAnalyzeManager::AdBtnClick(AdType t, const std::string& position, const std::string& id) {
    ForAll([&](IDataAnalyzeAdapter& a) { a.AdBtnClick(t, position, id); });
}
void DataAnalyzeManager::OnAdLoad(AdType t, const std::string& platform, const std::string& id,
                                  bool ok) {
    ForAll([&](IDataAnalyzeAdapter& a) { a.OnAdLoad(t, platform, id, ok); });
}
void DataAnalyzeManager::OnAdShow(AdType t, const std::string& platform, const std::string& id,
                                  bool ok) {
    ForAll([&](IDataAnalyzeAdapter& a) { a.OnAdShow(t, platform, id, ok); });
}
void DataAnalyzeManager::OnAdShowEnd(AdType t, const std::string& platform, const std::string& id,
                                     const std::string& result) {
    ForAll([&](IDataAnalyzeAdapter& a) { a.OnAdShowEnd(t, platform, id, result); });
}
void DataAnalyzeManager::OnAdClick(AdType t, const std::string& platform, const std::string& id) {
    ForAll([&](IDataAnalyzeAdapter& a) { a.OnAdClick(t, platform, id); });
}
void DataAnalyzeManager::StartLevel(const std::string& level) {
    ForAll([&](IDataAnalyzeAdapter& a) { a.StartLevel(level); });
}
void DataAnalyzeManager::FinishLevel(const std::string& level) {
    ForAll([&](IDataAnalyzeAdapter& a) { a.FinishLevel(level); });
}
void DataAnalyzeManager::FailLevel(const std::string& level) {
    ForAll([&](IDataAnalyzeAdapter& a) { a.FailLevel(level); });
}
void DataAnalyzeManager::Pay(double cash, int32_t source, double coin) {
    ForAll([&](IDataAnalyzeAdapter& a) { a.Pay(cash, source, coin); });
}
void DataAnalyzeManager::Pay(double cash, int32_t source, const std::string& item, int32_t amount,
                             double price) {
    ForAll([&](IDataAnalyzeAdapter& a) { a.Pay(cash, source, item, amount, price); });
}
void DataAnalyzeManager::Buy(const std::string& item, int32_t amount, double price) {
    ForAll([&](IDataAnalyzeAdapter& a) { a.Buy(item, amount, price); });
}
void DataAnalyzeManager::Achieve(const std::string& item, int32_t amount, double price) {
    ForAll([&](IDataAnalyzeAdapter& a) { a.Achieve(item, amount, price); });
}
void DataAnalyzeManager::Use(const std::string& item, int32_t amount, double price) {
    ForAll([&](IDataAnalyzeAdapter& a) { a.Use(item, amount, price); });
}
void DataAnalyzeManager::CustomEventCount(const std::string& eventId) {
    ForAll([&](IDataAnalyzeAdapter& a) { a.CustomEventCount(eventId); });
}
void DataAnalyzeManager::CustomEventCount(const std::string& eventId, const std::string& label) {
    ForAll([&](IDataAnalyzeAdapter& a) { a.CustomEventCount(eventId, label); });
}
void DataAnalyzeManager::CustomEventCount(const std::string& eventId,
                                          const AnalyzeAttributes& attributes) {
    if (!_isInitOK) return;
    ForAll([&](IDataAnalyzeAdapter& a) { a.CustomEventCount(eventId, attributes); });
}
void DataAnalyzeManager::CustomEventValue(const std::string& eventId,
                                          const AnalyzeAttributes& attributes, int32_t value) {
    ForAll([&](IDataAnalyzeAdapter& a) { a.CustomEventValue(eventId, attributes, value); });
}

// -- Events sent at most once a day or once ever ----------------------------------------------

void DataAnalyzeManager::CustomEventDailySingle(const std::string& eventId,
                                                const std::string& label,
                                                std::optional<AnalyzeAttributes> attributes) {
    // CustomEventLifeSingle keeps its mark under the bare event id in the same store, so one id
    // must not be used for both kinds.
    const std::string key = label.empty() ? eventId : eventId + label;
    // The stored value is the install day of the last send. The default -1 differs from day 0, so
    // the event also goes out on the day of installation.
    if (FileBasedPrefs::GetInt(key, -1) == m_InstallDays) return;
    FileBasedPrefs::SetInt(key, m_InstallDays);
    FileBasedPrefs::ManualySave();
    CustomEventWithDate(eventId, label, std::move(attributes));
}

void DataAnalyzeManager::CustomEventWithDate(const std::string& eventId, const std::string& label,
                                             std::optional<AnalyzeAttributes> attributes) {
    // A copy: the caller's map is not changed.
    AnalyzeAttributes withDate = attributes ? *attributes : AnalyzeAttributes();
    // The value is the day count, not a calendar date: on day 3 an empty label gives date = "3"
    // and the label "shop" gives shop = "3". An attribute already under that name is overwritten.
    withDate[label.empty() ? "date" : label] = m_InstallDaysString;
    CustomEventCount(eventId, withDate);
}

void DataAnalyzeManager::CustomEventLifeSingle(const std::string& eventId, const std::string& label,
                                               std::optional<AnalyzeAttributes> attributes) {
    // A stored number above 0 means already sent. An empty id has no key to store a mark under and
    // is ignored.
    if (eventId.empty() || FileBasedPrefs::GetInt(eventId, 0) > 0) return;
    FileBasedPrefs::SetInt(eventId, 1);
    // A label takes precedence: attributes given along with one are not sent.
    if (!attributes && label.empty())
        CustomEventCount(eventId);
    else if (label.empty())
        CustomEventCount(eventId, *attributes);
    else
        CustomEventCount(eventId, label);
}

}  // namespace Pellimorne::Framework::DataAnalyze
