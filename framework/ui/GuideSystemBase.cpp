/*
 * Runs a tutorial from table rows: one row is current at a time, and its fields decide the
 * highlights, tips, voice and events and what moves the guide on. Start picks a row, StartGuide
 * opens the mask and guide windows, and once the guide window is there GuideLogic applies the row
 * and the listeners are registered. Clicks, events, per-frame conditions and direct calls then
 * lead to NextGuide or NextGoToGuide, which clear the old row before the next becomes current. The
 * advancing code relies on m_isStart and m_currentGuideData, and progress goes to FileBasedPrefs
 * so that Start(0) can resume.
 */
#include "framework/ui/GuideSystemBase.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "framework/content/IAudioManager.h"
#include "framework/content/ITableConfigManager.h"
#include "framework/content/UniUpdater.h"
#include "framework/core/FrameworkBoot.h"
#include "framework/core/IEventManager.h"
#include "framework/core/Log.h"
#include "framework/core/UtilityText.h"
#include "framework/data/FileBasedPrefs.h"
#include "framework/ui/GuideEventArgs.h"
#include "framework/ui/GuideWindowBase.h"
#include "framework/ui/InputManager.h"
#include "framework/ui/InputUILongPressEvent.h"
#include "framework/ui/InputUIOnClickEvent.h"
#include "framework/ui/InputUIOnDragEvents.h"
#include "framework/ui/InputUIOnScrollEvent.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UISystemEvent.h"
#include "framework/ui/UIWindowBase.h"

namespace Pellimorne::Framework::UI {

namespace {

template <class... A>
std::string Format(A&&... args) {
    return Utility::Text::Format(std::forward<A>(args)...);
}

// The placeholder takes the row id, so row 12 plays guide_12.ogg.
constexpr const char* kVoicePath = "Assets/Res/AssetBundle/FolderBundle/SoundGuide/guide_{0}.ogg";

using KeyBuilder = std::string (*)(std::string_view, std::string_view, std::string_view);

// The input event classes a custom click entry may name, with their key builders.
KeyBuilder CustomClickKeyBuilder(const std::string& className) {
    // Built once, on the first call. Names must match exactly, case included, unlike guide
    // function names; an unknown class gives null, which the caller logs before it skips the
    // entry.
    static const std::map<std::string, KeyBuilder> builders = {
        {"InputUIOnClickEvent", &InputUIOnClickEvent::GetEventKey},
        {"InputUILongPressEvent", &InputUILongPressEvent::GetEventKey},
        {"InputUIOnBeginDragEvent", &InputUIOnBeginDragEvent::GetEventKey},
        {"InputUIOnDragEvent", &InputUIOnDragEvent::GetEventKey},
        {"InputUIOnEndDragEvent", &InputUIOnEndDragEvent::GetEventKey},
        {"InputUIOnScrollEvent", &InputUIOnScrollEvent::GetEventKey},
    };
    auto it = builders.find(className);
    return it != builders.end() ? it->second : nullptr;
}

// Keeps empty pieces, so "a,,b" gives "a", "" and "b". Even an empty text gives one empty piece,
// which is why callers may read parts[0] without a size check.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return out;
}

// Looked up anew on each call, so callers test the result for null instead of holding on to it.
Audio::IAudioManager* AudioMgr() {
    return FrameworkBoot::GetModule<Audio::IAudioManager>();
}

// A window's object by guide path, or none; a missing one is logged with the lookup's message.
Engine::GameObject* FindGuideObject(UIWindowBase* ui, const std::string& name, bool item) {
    // A lookup that throws becomes a null result, so one wrong name in a row does not stop the
    // names after it.
    try {
        return item ? ui->GetGuideDynamicCreateItem(name) : ui->GetGuideFixGameObject(name);
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

// A pointer alone is not enough: UIManager must still know the window, so one that is held here
// but gone there counts as closed.
bool IsOpen(UIWindowBase* window) {
    return window != nullptr && UIManager::GetIsExits(window);
}

}  // namespace

GuideSystemBase::GuideSystemBase() = default;

// Takes back callbacks that carry this object's pointer, since a later call through them would
// reach a destroyed object. Each part is guarded by its own flag or list, so nothing is removed
// that was not registered. No window is closed and no end function runs here; that is the work of
// Dispose.
GuideSystemBase::~GuideSystemBase() {
    if (m_waitingForGuideWindow)
        UISystemEvent::RemoveEvent(kGuideWindowName, UIEvent::OnOpened,
                                   UICallBack(this, &GuideSystemBase::OnGuideWindowOpened));
    RemoveListeners();
    UnsubscribeHandEvents();
    ClearReceieveCustomEvents();
}

std::string GuideSystemBase::Lower(const std::string& name) {
    std::string out = name;
    // The cast to unsigned char matters: std::tolower has undefined behaviour for negative values,
    // which a plain char holds for bytes above 127 where char is signed.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Registries -------------------------------------------------------------------------------------

void GuideSystemBase::RegisterGuideFunction(const std::string& name, GuideFunction function) {
    // The name is lowered here and again at lookup, so "OpenBag" in code and "openbag" in a row
    // meet. Registering the same name again replaces the earlier function.
    m_functions[Lower(name)] = std::move(function);
}

void GuideSystemBase::RegisterGuideCondition(const std::string& name, GuideCondition condition) {
    m_conditions[Lower(name)] = std::move(condition);
}

void GuideSystemBase::RegisterGuideEvent(const std::string& className, int32_t eventId,
                                         GuideEventFactory factory) {
    // Unlike functions and conditions, event classes are stored under their exact spelling, so
    // rows must match the case.
    m_eventClasses[className] = EventClass{eventId, std::move(factory)};
}

// Returns true only when a function really ran. An empty name is a normal row without a function
// and stays silent, while an unknown one is logged with the row id, or 0 when no row is current.
bool GuideSystemBase::InvokeByName(const std::string& name, const char* what) {
    if (name.empty()) return false;
    auto it = m_functions.find(Lower(name));
    if (it == m_functions.end()) {
        Log::Error(Format("Guide row {0}: {1} names no guide function: {2}",
                          m_currentGuideData ? m_currentGuideData->Id() : 0, what, name));
        return false;
    }
    it->second();
    return true;
}

// Both an empty and an unknown name count as a condition that is met, so a misspelled condition is
// logged but does not hold the guide back.
bool GuideSystemBase::ConditionByName(const std::string& name, const char* what) {
    if (name.empty()) return true;
    auto it = m_conditions.find(Lower(name));
    if (it == m_conditions.end()) {
        Log::Error(Format("Guide {0} names no guide condition: {1}", what, name));
        return true;
    }
    return it->second();
}

// Rows and records -------------------------------------------------------------------------------

GuideSystemBase::Row GuideSystemBase::FindRow(int32_t key, bool) {
    TableConfig::ITableConfigManager* tables = UIManager::TableConfigMgr();
    if (tables == nullptr) return nullptr;
    // A lookup that throws ends up as null, the same as having no table manager, so callers have
    // one failure case to test.
    try {
        return tables->TryGet<TableConfig::GuideTableConfig>(key);
    } catch (const std::exception& e) {
        Log::Error(std::string("Guide table: ") + e.what());
        return nullptr;
    }
}

GuideSystemBase::Row GuideSystemBase::GetGuideDataByKey(int32_t key) {
    return FindRow(key, false);
}

// A NextGuide of -1 means the following id: row 7 then leads to row 8, while row 7 with NextGuide
// 12 leads to row 12. The result is null when that row does not exist, which NextGuide takes as
// the end of the guide.
GuideSystemBase::Row GuideSystemBase::GetNextGuideData(const Row& data) {
    if (!data) return nullptr;
    return FindRow(data->NextGuide() == -1 ? data->Id() + 1 : data->NextGuide(), false);
}

// Keeps the last part of a dotted path and drops an index: "Root.List.Item[3]" becomes "Item[3]"
// and then "Item". A name with neither comes back unchanged.
std::string GuideSystemBase::GetObjName(const std::string& name) {
    std::string out = name;
    size_t dot = out.rfind('.');
    if (dot != std::string::npos) out = out.substr(dot + 1);
    size_t bracket = out.find('[');
    if (bracket != std::string::npos) out = out.substr(0, bracket);
    return out;
}

// Row and key change together, with key 0 for no row. The step event is fired here, before
// GuideLogic applies the row, so subscribers hear of a step before its highlights and start
// function. It is created only when there is a manager to fire it.
void GuideSystemBase::SetCurrent(const Row& data) {
    m_currentGuideData = data;
    m_currentGuideKey = data ? data->Id() : 0;
    if (Event::IEventManager* events = UIManager::EventMgr()) {
        auto* e = GuideStepStartEventArgs::Create(m_currentGuideKey);
        events->Fire(std::any(e->Id()), e);
    }
}

// The two keys begin equal and then part: the current key follows each step, the saved one changes
// only when a record is written.
void GuideSystemBase::GetGuideRecord() {
    m_currentGuideKey = FileBasedPrefs::GetInt(kCurrentGuideKey, 0);
    m_savedGuideKey = m_currentGuideKey;
}

// Marks the section that began at startKey as done and stores where to go on. SaveGuideRecord(5,
// 9) sets the flag for 5 and stores 9, so a later Start(0) looks up row 9. Both values are set
// before the single ManualSave call.
void GuideSystemBase::SaveGuideRecord(int32_t startKey, int32_t currentKey) {
    FileBasedPrefs::SetBool(kGuideStartKeyPrefix + std::to_string(startKey), true);
    FileBasedPrefs::SetInt(kCurrentGuideKey, currentKey);
    FileBasedPrefs::ManualySave();
    // Start(0) resumes from what was saved, in this run too.
    m_savedGuideKey = currentKey;
}

// Gives the guide window only while it is open. Callers skip tips and hands on null, so a step can
// run without the window.
GuideWindowBase* GuideSystemBase::GuideWindow() const {
    GuideWindowBase* window = m_guideWindowBase.Get();
    return IsOpen(window) ? window : nullptr;
}

// Life -------------------------------------------------------------------------------------------

void GuideSystemBase::Init() {
    // Makes repeated calls harmless; Start and StartGuide call Init when nobody has done so yet.
    if (m_isInit) return;
    m_isInit = true;
    GetGuideRecord();
    OnInit();
}

void GuideSystemBase::OnInit() {
    SubscribeHandEvents();
}

void GuideSystemBase::OnCloseGuide() {
    UnsubscribeHandEvents();
}

// May be called repeatedly: a first run comes here from Init and again from StartGuide. Each Check
// keeps a handler from being subscribed twice, which would show or hide a hand twice for one
// event.
void GuideSystemBase::SubscribeHandEvents() {
    Event::IEventManager* events = UIManager::EventMgr();
    if (events == nullptr) return;
    m_handsSubscribed = true;
    const EventHandler<Event::AppEventArgs> show(this, &GuideSystemBase::OnShowGuideHand);
    const EventHandler<Event::AppEventArgs> hide(this, &GuideSystemBase::OnHideGuideHand);
    if (!events->Check(ShowGuideHandEventArgs::EventId(), show))
        events->Subscribe(ShowGuideHandEventArgs::EventId(), show);
    if (!events->Check(HideGuideHandEventArgs::EventId(), hide))
        events->Subscribe(HideGuideHandEventArgs::EventId(), hide);
}

void GuideSystemBase::UnsubscribeHandEvents() {
    // EndGuide, Dispose and the destructor can all come here for the same run; the flag lets the
    // later calls return at once.
    if (!m_handsSubscribed) return;
    m_handsSubscribed = false;
    Event::IEventManager* events = UIManager::EventMgr();
    if (events == nullptr) return;
    const EventHandler<Event::AppEventArgs> show(this, &GuideSystemBase::OnShowGuideHand);
    const EventHandler<Event::AppEventArgs> hide(this, &GuideSystemBase::OnHideGuideHand);
    if (events->Check(ShowGuideHandEventArgs::EventId(), show))
        events->Unsubscribe(ShowGuideHandEventArgs::EventId(), show);
    if (events->Check(HideGuideHandEventArgs::EventId(), hide))
        events->Unsubscribe(HideGuideHandEventArgs::EventId(), hide);
}

// A run can begin only at a row marked as a start point, so jumping into the middle of a section
// through Start is refused.
bool GuideSystemBase::GuideStartCondition(const Row& data) {
    return data && data->StartPoint();
}

bool GuideSystemBase::GuideEndCondition() {
    return m_currentGuideData && m_currentGuideData->EndPoint();
}

// No row means no condition, hence true; callers that need a row test for it themselves.
bool GuideSystemBase::GuidePreConditionOK(const Row& data) {
    return !data || ConditionByName(data->PreConditionFuncName(), "PreConditionFuncName");
}

bool GuideSystemBase::GuidePostConditionOK() {
    return !m_currentGuideData ||
           ConditionByName(m_currentGuideData->PostConditionFuncName(), "PostConditionFuncName");
}

// Makes the same tests as Start but changes nothing. Key 0 is looked up as row 0 here, whereas
// Start(0) prefers the saved step, so the two can answer differently for 0. The precondition comes
// last because it runs registered code, which is needless once a cheaper test has failed.
bool GuideSystemBase::CanStartGuide(int32_t guideKey) {
    if (guideKey < 0) return false;
    Row row = GetGuideDataByKey(guideKey);
    return row && !m_isStart && GuideStartCondition(row) &&
           FileBasedPrefs::GetBool(kGuideSwitchKey, true) && GuidePreConditionOK(row);
}

// Key 0 means resume: with 9 saved it takes row 9, and with nothing saved it takes row 0. Other
// keys are looked up as given, and a missing row there ends in a silent return.
void GuideSystemBase::Start(int32_t guideKey) {
    if (!m_isInit) Init();
    Row row;
    if (guideKey == 0) {
        if (m_savedGuideKey != 0) {
            row = FindRow(m_savedGuideKey, true);
            // A saved step without a row only stops this call and leaves the system initialised,
            // while a missing row 0 disposes it.
            if (!row) {
                Log::Error(Format("Guide: the saved step {0} has no row", m_savedGuideKey));
                return;
            }
        } else {
            row = FindRow(0, false);
            if (!row) {
                Log::Error(kNoFirstGuide);
                Dispose();
                return;
            }
        }
    } else {
        row = GetGuideDataByKey(guideKey);
    }
    // A resumed step passes the same tests as a given one, so the saved row must itself be a start
    // point. The switch defaults to true: guides run until it is stored as false.
    if (!row || m_isStart || !GuideStartCondition(row) ||
        !FileBasedPrefs::GetBool(kGuideSwitchKey, true) || !GuidePreConditionOK(row))
        return;
    StartGuide(row);
}

void GuideSystemBase::StartGuide(const Row& row) {
    if (!m_isInit) Init();
    // A guide closed earlier unsubscribed the hands; this run needs them again.
    SubscribeHandEvents();
    // The state is set before any window is opened, because what follows the opening depends on
    // it: GuideLogic needs the current row and the listeners are registered only while m_isStart
    // holds.
    m_isStart = true;
    m_startGuideKey = row->Id();
    SetCurrent(row);
    UIManager::OpenUIWindow(kMaskWindowName);
    UIWindowBase* window = UIManager::OpenUIWindow(kGuideWindowName);
    if (window != nullptr) {
        StartGuideAfterGuideWindowOpened(window);
        return;
    }
    // OpenUIWindow can give null although the window is already there, so it is looked up before
    // waiting; otherwise the guide could wait for an opening that has already happened.
    if (UIWindowBase* open = UIManager::GetUI(kGuideWindowName)) {
        StartGuideAfterGuideWindowOpened(open);
        return;
    }
    // Still loading: go on once it opens.
    if (!m_waitingForGuideWindow) {
        // The flag keeps the callback single when a guide ends and another starts while the same
        // window is still loading.
        m_waitingForGuideWindow = true;
        UISystemEvent::RegisterEvent(kGuideWindowName, UIEvent::OnOpened,
                                     UICallBack(this, &GuideSystemBase::OnGuideWindowOpened));
    }
}

// Works once per wait: it removes itself before going on, so later openings of the window do not
// start the step again.
void GuideSystemBase::OnGuideWindowOpened(UIWindowBase* ui, const std::vector<std::any>&) {
    if (m_waitingForGuideWindow) {
        m_waitingForGuideWindow = false;
        UISystemEvent::RemoveEvent(kGuideWindowName, UIEvent::OnOpened,
                                   UICallBack(this, &GuideSystemBase::OnGuideWindowOpened));
    }
    if (!m_isStart) {
        // The guide ended while its window was loading.
        UIManager::CloseUIWindow(ui, false);
        return;
    }
    StartGuideAfterGuideWindowOpened(ui);
}

// Common end of the paths in StartGuide and OnGuideWindowOpened. A window of the wrong type is
// logged but does not stop the guide: GuideWindow then gives null, tips and hands are left out,
// and the row's triggers still work.
void GuideSystemBase::StartGuideAfterGuideWindowOpened(UIWindowBase* window) {
    m_guideWindowBase = dynamic_cast<GuideWindowBase*>(window);
    if (m_guideWindowBase.Get() == nullptr)
        Log::Error("Guide: the window \"GuideWindow\" is no guide window");
    OnStart();
    GuideLogic();
    // The start function run by GuideLogic may already have ended the guide. Registering after
    // that would leave listeners behind that CloseGuide has had its chance to remove.
    if (m_isStart) RegisterListeners();
}

// Registered once per run, not per step; the handlers read the current row each time. Open and
// show are both watched because a step's window may appear after the step has begun.
void GuideSystemBase::RegisterListeners() {
    if (m_isRegister) return;
    m_isRegister = true;
    InputManager::AddAllEventListener<InputUIOnClickEvent>(
        InputEventHandle<InputUIOnClickEvent>(this, &GuideSystemBase::ReceviceClickEvent));
    UISystemEvent::RegisterAllUIEvent(UIEvent::OnOpened,
                                      UICallBack(this, &GuideSystemBase::ReceviceUIOpenEvent));
    UISystemEvent::RegisterAllUIEvent(UIEvent::OnShow,
                                      UICallBack(this, &GuideSystemBase::ReceviceUIShowEvent));
    UISystemEvent::RegisterAllUIEvent(UIEvent::OnClose,
                                      UICallBack(this, &GuideSystemBase::ReceviceUICloseEvent));
    UniUpdater::Instance()->Uni_Update += UniUpdater::UpdateHandler(this, &GuideSystemBase::Update);
}

// Must mirror RegisterListeners: each handler is rebuilt from the same object and method so that
// the removal names the one that was added.
void GuideSystemBase::RemoveListeners() {
    if (!m_isRegister) return;
    m_isRegister = false;
    InputManager::RemoveAllEventListener<InputUIOnClickEvent>(
        InputEventHandle<InputUIOnClickEvent>(this, &GuideSystemBase::ReceviceClickEvent));
    UISystemEvent::RemoveAllUIEvent(UIEvent::OnOpened,
                                    UICallBack(this, &GuideSystemBase::ReceviceUIOpenEvent));
    UISystemEvent::RemoveAllUIEvent(UIEvent::OnShow,
                                    UICallBack(this, &GuideSystemBase::ReceviceUIShowEvent));
    UISystemEvent::RemoveAllUIEvent(UIEvent::OnClose,
                                    UICallBack(this, &GuideSystemBase::ReceviceUICloseEvent));
    UniUpdater::Instance()->Uni_Update -= UniUpdater::UpdateHandler(this, &GuideSystemBase::Update);
}

// Stops the run but leaves m_isInit set, so the next Start does not read the record again. The
// row's end function does not run here, unlike in Dispose.
void GuideSystemBase::EndGuide() {
    CloseGuide();
    OnCloseGuide();
}

void GuideSystemBase::Dispose() {
    if (!m_isInit) return;
    m_isInit = false;
    // Must come before CloseGuide, which drops the guide window that this clearing uses to hide
    // hands and tips. It also runs the row's end function.
    if (m_currentGuideData) ClearGuideLogic(true);
    CloseGuide();
    OnCloseGuide();
}

// Resets the run but keeps m_currentGuideData, so handlers must test m_isStart to know whether a
// guide is running. The window is closed before its pointer is dropped.
void GuideSystemBase::CloseGuide() {
    CloseGuideWindow(m_guideWindowBase.Get());
    if (UIManager::GetUI(kMaskWindowName) != nullptr)
        UIManager::CloseUIWindow(kMaskWindowName, true);
    m_isOperationUI = false;
    m_isStart = false;
    m_skipStep = false;
    m_guideWindowBase = nullptr;
    RemoveListeners();
}

void GuideSystemBase::CloseGuideWindow(GuideWindowBase* guideWindow) {
    if (IsOpen(guideWindow)) UIManager::CloseUIWindow(guideWindow, true);
}

// Steps ------------------------------------------------------------------------------------------

std::vector<std::pair<std::string, std::string>> GuideSystemBase::CustomClickKeys() {
    // Each entry is "class,component": "InputUIOnClickEvent,BtnOk" gives the class name paired
    // with a key built from the window's event key and "BtnOk". The window must be open at this
    // moment, as its event key is part of the result; otherwise the list is empty.
    std::vector<std::pair<std::string, std::string>> keys;
    const Row& row = m_currentGuideData;
    if (!row || !row->CustomClickEventToNext()) return keys;
    UIWindowBase* window =
        row->GuideWindowName().empty() ? nullptr : UIManager::GetUI(row->GuideWindowName());
    if (window == nullptr) return keys;
    for (const std::string& entry : *row->CustomClickEventToNext()) {
        std::vector<std::string> parts = Split(entry, ',');
        // Parts after the second are ignored. A bad entry is logged and passed over, and the
        // others still count.
        if (parts.size() < 2) {
            Log::Error(Format("Guide row {0}: custom click entry \"{1}\" is not class,component",
                              row->Id(), entry));
            continue;
        }
        KeyBuilder build = CustomClickKeyBuilder(parts[0]);
        if (build == nullptr) {
            Log::Error(Format("Guide row {0}: custom click class \"{1}\" is no input event class",
                              row->Id(), parts[0]));
            continue;
        }
        keys.emplace_back(parts[0], build(window->UIEventKey(), parts[1], {}));
    }
    return keys;
}

void GuideSystemBase::GuideLogic() {
    // A copy, not a reference: it is compared with m_currentGuideData further down to notice that
    // the start function changed the step.
    Row row = m_currentGuideData;
    if (!row) return;
    // Kept in a member so that ClearGuideLogic removes exactly the listeners added here. Working
    // the keys out again later could give none, as the window may have closed by then.
    m_customClickKeys = CustomClickKeys();
    for (const auto& [className, key] : m_customClickKeys)
        InputManager::AddListener(
            className, key,
            InputEventHandle<IInputEventBase>(this, &GuideSystemBase::ReceviceCustomClickEvent));
    GuideBehave();
    // A start function that moved the guide on (or ended it) has left this step already.
    if (!m_isStart || m_currentGuideData != row) return;
    // Custom clicks and custom events count only when at least one is really listened for. A row
    // whose entries were all refused has no trigger from them, although the field is filled in.
    const bool anyTrigger = row->CallToNext() || row->ConditionToNextKey() ||
                            row->ClickWhateverToNext() || row->ClickHighlightObjectToNext() ||
                            (row->CustomClickEventToNext() && !m_customClickKeys.empty()) ||
                            (row->CustomEventReceivedToNext() && !m_receivedEventIds.empty());
    if (!anyTrigger) {
        Log::Error(
            Format("Guide row {0} has no way to go on; it is left at the next frame", row->Id()));
        // Only marks the step; Update moves on at a later frame. Several such rows in a row
        // therefore do not nest GuideLogic calls inside each other.
        m_skipStep = true;
    }
    if (!row->GuideWindowName().empty()) {
        UIWindowBase* ui = UIManager::GetUI(row->GuideWindowName());
        if (ui != nullptr) {
            // Tells the open and show handlers that the window part is done. When the window is
            // not there yet the flag stays false, and they apply it once it appears.
            m_isOperationUI = true;
            m_currentOperationWindow = ui;
            ApplyWindowPart(ui, "GuideLogic GuideBehaveByUI Exception ");
        } else {
            m_isOperationUI = false;
        }
    }
    // The row is compared again because applying the window part runs window code, which may have
    // moved the guide on; the old row's voice must not start then.
    if (row->HasAudio() && m_currentGuideData == row) {
        if (Audio::IAudioManager* audio = AudioMgr()) {
            // An id of 0 means no voice is held. A voice still held is stopped first, since its id
            // is about to be overwritten.
            if (m_currentGuideAudioId != 0) audio->Stop(m_currentGuideAudioId);
            m_currentGuideAudioId = audio->PlaySound(Format(kVoicePath, row->Id()), false, 0, 0, 0);
        }
    }
}

void GuideSystemBase::ApplyWindowPart(UIWindowBase* ui, const char* exceptionPrefix) {
    // A failure while highlighting is logged with the caller's prefix and goes no further, so the
    // step keeps its triggers and the caller carries on.
    try {
        GuideBehaveByUI(ui);
    } catch (const std::exception& e) {
        Log::Error(std::string(exceptionPrefix) + e.what());
    }
}

// The start function comes last because it may leave the step at once. By then the subscriptions
// are already recorded, so the clearing that follows can remove them.
void GuideSystemBase::GuideBehave() {
    SendCustomEvents();
    ReceieveCustomEvents();
    InvokeGuideStartFunction();
}

void GuideSystemBase::InvokeGuideStartFunction() {
    if (m_currentGuideData) InvokeByName(m_currentGuideData->StartFuncName(), "StartFuncName");
}

void GuideSystemBase::InvokeGuideEndFunction() {
    if (m_currentGuideData) InvokeByName(m_currentGuideData->EndFuncName(), "EndFuncName");
}

void GuideSystemBase::GuideBehaveByUI(UIWindowBase* ui) {
    Row row = m_currentGuideData;
    if (!row || ui == nullptr) return;
    // Counts objects and items that were really found, not names listed; the test at the end of
    // this method depends on the difference.
    int32_t found = 0;
    if (row->GuideObjectName())
        for (const std::string& name : *row->GuideObjectName()) {
            if (name.empty()) continue;
            Engine::GameObject* go = FindGuideObject(ui, name, false);
            if (go == nullptr) continue;
            ui->SetGuideMode(go, 1);
            ++found;
        }
    // Items go through the lookup for dynamically created objects, the entries above through the
    // one for fixed objects; both add to the same count.
    if (row->GuideItemName())
        for (const std::string& name : *row->GuideItemName()) {
            if (name.empty()) continue;
            Engine::GameObject* go = FindGuideObject(ui, name, true);
            if (go == nullptr) continue;
            ui->SetGuideMode(go, 1);
            ++found;
        }
    GuideWindowBase* guideWindow = GuideWindow();
    if (guideWindow != nullptr) {
        guideWindow->ShowDefaultTips(row->TipDefaultContentTxt(), row->TipDefaultContentPos());
        guideWindow->ShowCustomTips(row->TipCustomObjectName(), row->TipCustomContentTxt());
        guideWindow->SetMaskAlpha(row->MaskAlpha());
    }
    // Hands are shown only for a row that has GuideObjectName set; a row with GuideItemName alone
    // gets tips but no hand from here.
    if (row->GuideObjectName() && !row->TipHandAnimObjectName().empty() && guideWindow != nullptr) {
        UIWindowBase* target = UIManager::GetUI(row->GuideWindowName());
        const auto& hands = row->TipHandAnimObjectName();
        for (size_t i = 0; i < hands.size(); ++i) {
            if (hands[i].empty()) continue;
            // Targets and offsets are matched to hands by position and may be shorter lists. With
            // three hands and one target, the second and third hands get an empty name, and a
            // missing offset becomes the default Vector3.
            const std::string aim =
                i < row->TipHandAnimTargetName().size() ? row->TipHandAnimTargetName()[i] : "";
            const Engine::Vector3 offset = i < row->TipHandAnimOffset().size()
                                               ? row->TipHandAnimOffset()[i]
                                               : Engine::Vector3{};
            guideWindow->ShowGuideUIByObject(hands[i], target, aim, offset, false);
        }
    }
    // A step that only a tap on its highlight moves on, with nothing to highlight, would hold the
    // game for ever.
    const bool namesTargets = (row->GuideObjectName() && !row->GuideObjectName()->empty()) ||
                              (row->GuideItemName() && !row->GuideItemName()->empty());
    // The custom triggers are judged by what is registered, as in GuideLogic, so refused entries
    // do not count as another way on.
    const bool onlyByHighlight = row->ClickHighlightObjectToNext() && !row->ClickWhateverToNext() &&
                                 !row->CallToNext() && !row->ConditionToNextKey() &&
                                 m_customClickKeys.empty() && m_receivedEventIds.empty();
    // One hit is enough to keep the step: with two names and one found it stays, and only a count
    // of 0 marks it to be skipped.
    if (namesTargets && onlyByHighlight && found == 0) {
        Log::Error(
            Format("Guide row {0}: nothing to highlight in {1}; it is left at the next frame",
                   row->Id(), row->GuideWindowName()));
        m_skipStep = true;
    }
}

// Has to run while the old row is still current, because the audio test and the end function read
// it. Callers therefore call SetCurrent only afterwards. With false, event subscriptions stay and
// the end function is left out, while highlights, click listeners and voice are cleared either
// way.
void GuideSystemBase::ClearGuideLogic(bool isClearCustomEventsAndInvokeEndFunction) {
    if (UIWindowBase* window = m_currentOperationWindow.Get()) ClearGuideBehaveByUI(window);
    m_currentOperationWindow = nullptr;
    m_isOperationUI = false;
    for (const auto& [className, key] : m_customClickKeys)
        InputManager::RemoveListener(
            className, key,
            InputEventHandle<IInputEventBase>(this, &GuideSystemBase::ReceviceCustomClickEvent));
    m_customClickKeys.clear();
    ClearGuideBehave(isClearCustomEventsAndInvokeEndFunction);
    if (m_currentGuideData && m_currentGuideData->HasAudio() && m_currentGuideAudioId != 0) {
        if (Audio::IAudioManager* audio = AudioMgr()) audio->Stop(m_currentGuideAudioId);
        m_currentGuideAudioId = 0;
    }
    // A skip marked for the old step must not carry over and skip the next one.
    m_skipStep = false;
}

// With false, the subscribed ids stay in m_receivedEventIds, so a later full clear can still
// remove them.
void GuideSystemBase::ClearGuideBehave(bool isClearCustomEventsAndInvokeEndFunction) {
    if (!isClearCustomEventsAndInvokeEndFunction) return;
    ClearReceieveCustomEvents();
    InvokeGuideEndFunction();
}

void GuideSystemBase::ClearGuideBehaveByUI(UIWindowBase* ui) {
    if (ui != nullptr) ui->ClearGuideModel();
    if (GuideWindowBase* guideWindow = GuideWindow()) {
        guideWindow->ClearEffect();
        guideWindow->HideAllGuideUI();
        guideWindow->ClearTips();
    }
}

// An entry is a class followed by name and value pairs: "Foo,a,1,b,2" gives class Foo with (a,1)
// and (b,2). A name left without a value is dropped, so "Foo,a,1,b" gives only (a,1).
void GuideSystemBase::SendCustomEvents() {
    const Row& row = m_currentGuideData;
    if (!row || !row->CustomEventSend()) return;
    for (const std::string& entry : *row->CustomEventSend()) {
        std::vector<std::string> parts = Split(entry, ',');
        std::string className = parts[0];
        // The comma separates the fields, so a comma inside a class name is written as ']' in the
        // table: "A]B" is looked up as "A,B".
        std::replace(className.begin(), className.end(), ']', ',');
        auto it = m_eventClasses.find(className);
        if (it == m_eventClasses.end()) {
            Log::Error("class: " + className + " not inherit from AppEventArgs");
            continue;
        }
        std::vector<std::pair<std::string, std::string>> values;
        for (size_t i = 1; i + 1 < parts.size(); i += 2)
            values.emplace_back(parts[i], parts[i + 1]);
        Event::AppEventArgs* e = it->second.factory(values);
        if (e == nullptr) {
            Log::Error(Format("Guide row {0}: the values of \"{1}\" do not fit its class",
                              row->Id(), entry));
            continue;
        }
        // The event has to go somewhere: the manager takes it when fired, and without a manager it
        // is released to the pool here.
        if (Event::IEventManager* events = UIManager::EventMgr())
            events->Fire(std::any(this), e);
        else
            ReferencePool::Release(e);
    }
}

void GuideSystemBase::ReceieveCustomEvents() {
    const Row& row = m_currentGuideData;
    if (!row || !row->CustomEventReceivedToNext()) return;
    Event::IEventManager* events = UIManager::EventMgr();
    if (events == nullptr) return;
    const EventHandler<Event::AppEventArgs> handler(
        this, &GuideSystemBase::EventsReceievedToCheckCanGoNext);
    // These entries are not split, so a name is looked up just as written and needs no ']' in
    // place of a comma.
    for (const std::string& className : *row->CustomEventReceivedToNext()) {
        auto it = m_eventClasses.find(className);
        if (it == m_eventClasses.end()) {
            Log::Error("class: " + className + " not inherit from AppEventArgs");
            continue;
        }
        // Entered twice without a clear (NextTo without clearing), it stays subscribed once.
        if (events->Check(it->second.eventId, handler)) continue;
        events->Subscribe(it->second.eventId, handler);
        // Only ids subscribed here are recorded. The list serves both for removal and as the sign
        // that the row can be moved on by an event.
        m_receivedEventIds.push_back(it->second.eventId);
    }
}

// Check comes before Unsubscribe so that an id no longer subscribed is passed over. The list is
// emptied even without a manager.
void GuideSystemBase::ClearReceieveCustomEvents() {
    if (m_receivedEventIds.empty()) return;
    Event::IEventManager* events = UIManager::EventMgr();
    const EventHandler<Event::AppEventArgs> handler(
        this, &GuideSystemBase::EventsReceievedToCheckCanGoNext);
    for (int32_t id : m_receivedEventIds)
        if (events != nullptr && events->Check(id, handler)) events->Unsubscribe(id, handler);
    m_receivedEventIds.clear();
}

// Advancing --------------------------------------------------------------------------------------

void GuideSystemBase::Next() {
    // Calls outside a running guide are ignored, as are calls on a row without CallToNext, so game
    // code may call Next without knowing the current step.
    if (!m_isStart || !m_currentGuideData) return;
    if (m_currentGuideData->CallToNext() && GuideCallFilter() && GuidePostConditionOK())
        NextGuide();
}

// Needs CallToNext and the call filter like Next, but does not ask for the post condition, nor for
// the target's precondition.
void GuideSystemBase::NextTo(int32_t guideId, bool isClearCustomEventsAndInvokeEndFunction) {
    if (!m_isStart || !m_currentGuideData) return;
    if (m_currentGuideData->CallToNext() && GuideCallFilter())
        NextGoToGuide(guideId, isClearCustomEventsAndInvokeEndFunction);
}

void GuideSystemBase::Update(const std::any&, Event::UpdateEventArgs*) {
    if (!m_isStart || !m_currentGuideData) return;
    if (m_skipStep) {
        // Cleared before NextGuide, because entering the next row can set the flag again; clearing
        // it afterwards would lose that mark.
        m_skipStep = false;
        NextGuide();
        // Returning here keeps it to one step per frame, and the new row's own condition is first
        // asked on a later update.
        return;
    }
    if (m_currentGuideData->ConditionToNextKey() && GuideConditionFilter() &&
        GuidePostConditionOK())
        NextGuide();
}

void GuideSystemBase::ReceviceClickEvent(InputUIOnClickEvent* e) {
    if (!m_isStart || !m_currentGuideData) return;
    if (!GuidePostConditionOK()) return;
    const Row& row = m_currentGuideData;
    // ClickWhateverToNext accepts every click. With only ClickHighlightObjectToNext set, the click
    // must also pass GuideClickFilter.
    const bool go = row->ClickHighlightObjectToNext()
                        ? (GuideClickFilter(e) || row->ClickWhateverToNext())
                        : row->ClickWhateverToNext();
    if (go) NextGuide();
}

void GuideSystemBase::ReceviceCustomClickEvent(IInputEventBase* e) {
    if (!m_isStart || !m_currentGuideData) return;
    auto* press = dynamic_cast<InputUILongPressEvent*>(e);
    if (press == nullptr || press->m_type != InputUIEventType::LongPress) return;
    if (GuideClickFilter(e) && GuidePostConditionOK()) NextGuide();
}

void GuideSystemBase::EventsReceievedToCheckCanGoNext(const std::any&, Event::AppEventArgs* e) {
    // The pointer is held only for the length of this call, so code reached through the filter or
    // NextGuide may read it but must not keep it.
    m_receivedAppEventArgs = e;
    if (m_isStart && m_currentGuideData && GuideEventReceiveFilter() && GuidePostConditionOK())
        NextGuide();
    // The event goes back to its pool after delivery.
    m_receivedAppEventArgs = nullptr;
}

// Decides from the text of the event key alone whether a click belongs to this row. The window
// name must occur in the key when the row has one, then one of the listed names must match. When
// objects are listed the items are not looked at.
bool GuideSystemBase::GuideClickFilter(IInputEventBase* e) {
    const Row& row = m_currentGuideData;
    if (!row || e == nullptr) return false;
    const std::string key = e->GetEventKey();
    if (!row->GuideWindowName().empty() && key.find(row->GuideWindowName()) == std::string::npos)
        return false;
    if (row->GuideObjectName() && !row->GuideObjectName()->empty()) {
        // The last path part must stand between dots: "Root.BtnOk" looks for ".BtnOk.", so a key
        // with "BtnOkBig" does not match.
        for (const std::string& name : *row->GuideObjectName()) {
            size_t dot = name.rfind('.');
            const std::string last = dot == std::string::npos ? name : name.substr(dot + 1);
            if (key.find("." + last + ".") != std::string::npos) return true;
        }
        return false;
    }
    if (row->GuideItemName() && !row->GuideItemName()->empty()) {
        // Matched more loosely than objects: the index is stripped and the rest may stand
        // anywhere, so "List.Item[3]" matches a key that contains "Item".
        for (const std::string& name : *row->GuideItemName())
            if (key.find(GetObjName(name)) != std::string::npos) return true;
        return false;
    }
    // With no names listed, a click that passed the window test is enough.
    return true;
}

void GuideSystemBase::NextGuide() {
    if (!m_isStart || !m_currentGuideData) return;
    Row current = m_currentGuideData;
    Row next = GetNextGuideData(current);
    // Tested before anything is saved or cleared, so a refusal leaves the current step whole and a
    // later trigger can try again.
    if (next && !GuidePreConditionOK(next)) return;
    if (current->StartPoint()) m_startGuideKey = current->Id();
    // Leaving an end point saves the section. With start 5, end 8 and next row 9, the flag for 5
    // is set and 9 is stored; with no next row, 8 is stored.
    if (current->EndPoint()) SaveGuideRecord(m_startGuideKey, next ? next->Id() : current->Id());
    ClearGuideLogic(true);
    OnEndGuide();
    // The old row is normally still current here, as SetCurrent has not run yet. An end point
    // closes the guide even when a next row exists; that row waits for a later Start(0).
    if (GuideEndCondition() || !next) {
        if (!next && !current->EndPoint())
            Log::Error(
                Format("Guide row {0}: the next step has no row; the guide ends", current->Id()));
        CloseGuide();
        OnCloseGuide();
        return;
    }
    SetCurrent(next);
    GuideLogic();
    // Entering a start point also saves: a run begun at 5 that reaches start point 8 sets the flag
    // for 5 and stores 8. The start key itself becomes 8 only when row 8 is left.
    if (next->StartPoint()) SaveGuideRecord(m_startGuideKey, next->Id());
}

// Same course as NextGuide with a target given by the caller, but the target's precondition is not
// asked.
void GuideSystemBase::NextGoToGuide(int32_t guideId, bool isClearCustomEventsAndInvokeEndFunction) {
    if (!m_isStart || !m_currentGuideData) return;
    Row current = m_currentGuideData;
    Row target = GetGuideDataByKey(guideId);
    if (current->StartPoint()) m_startGuideKey = current->Id();
    if (current->EndPoint())
        SaveGuideRecord(m_startGuideKey, target ? target->Id() : current->Id());
    ClearGuideLogic(isClearCustomEventsAndInvokeEndFunction);
    OnEndGuide();
    // An end point closes the guide even when the target exists. The target was saved above, so it
    // can be resumed later.
    if (!GuideEndCondition() && target) {
        SetCurrent(target);
        GuideLogic();
        if (target->StartPoint()) SaveGuideRecord(m_startGuideKey, target->Id());
        return;
    }
    if (!target) Log::Error(Format("Guide: no row {0} to go to; the guide ends", guideId));
    CloseGuide();
    OnCloseGuide();
}

void GuideSystemBase::ForbidGoToSomeGuide(int32_t iddd) {
    // Jumps without the CallToNext and call filter tests that NextTo makes, and with a full clear,
    // so the old row's end function runs.
    NextGoToGuide(iddd, true);
}

// Window and hand events -------------------------------------------------------------------------

void GuideSystemBase::ReceviceUIOpenEvent(UIWindowBase* ui, const std::vector<std::any>&) {
    // m_isOperationUI set means the window part was already applied for this step, so opening or
    // showing the window again does not repeat it.
    if (!m_isStart || m_isOperationUI || !m_currentGuideData || ui == nullptr) return;
    if (ui->UIName() != m_currentGuideData->GuideWindowName()) return;
    // Set before the window part runs, so a show event for the same window does not apply it a
    // second time.
    m_isOperationUI = true;
    m_currentOperationWindow = ui;
    ApplyWindowPart(ui, "ReceviceUIOpenEvent exception -> ");
}

// Serves a window that is shown without an open event reaching the step first. Whichever of the
// two events comes first does the work, and the flag turns the other away.
void GuideSystemBase::ReceviceUIShowEvent(UIWindowBase* ui, const std::vector<std::any>&) {
    if (!m_isStart || m_isOperationUI || !m_currentGuideData || ui == nullptr) return;
    if (ui->UIName() != m_currentGuideData->GuideWindowName()) return;
    m_isOperationUI = true;
    m_currentOperationWindow = ui;
    ApplyWindowPart(ui, "ReceviceUIShowEvent exception -> ");
}

void GuideSystemBase::ReceviceUICloseEvent(UIWindowBase*, const std::vector<std::any>&) {}

// Lets game code show a hand by event, apart from the current row's own hands. It does not test
// m_isStart, but without an open guide window the request is dropped.
void GuideSystemBase::OnShowGuideHand(const std::any&, Event::AppEventArgs* e) {
    auto* args = dynamic_cast<ShowGuideHandEventArgs*>(e);
    GuideWindowBase* guideWindow = GuideWindow();
    if (args == nullptr || guideWindow == nullptr) return;
    guideWindow->ShowGuideUIByObject(args->HandAnimGameobjectName,
                                     UIManager::GetUI(args->TargetUIWindowName),
                                     args->TargetGameobjectInUIWindow, args->Offset, false);
}

void GuideSystemBase::OnHideGuideHand(const std::any&, Event::AppEventArgs* e) {
    // An event of another class makes the cast give null and is ignored.
    auto* args = dynamic_cast<HideGuideHandEventArgs*>(e);
    GuideWindowBase* guideWindow = m_guideWindowBase.Get();
    if (args == nullptr || guideWindow == nullptr) return;
    guideWindow->HideGuideUI(args->HandAnimGameobjectName);
}

}  // namespace Pellimorne::Framework::UI
