#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "framework/content/GuideTableConfig.h"
#include "framework/core/AppEventArgs.h"
#include "framework/core/UpdateEventArgs.h"

class IInputEventBase;
class InputUIOnClickEvent;

namespace Pellimorne::Framework::UI {

class GuideWindowBase;
class UIWindowBase;

// The engine of the tutorial guides: it runs the rows of the guide table one step at a time,
// opening the spotlight window and the guide window, highlighting the objects a row names,
// showing its tips and hands and calling the step functions it names, and goes on when the
// row's trigger fires (a tap anywhere, a tap on the highlight, a long press, an app event, a
// condition tested every frame, or an explicit call). Progress is kept in the file-based
// preferences so that a guide resumes at its last starting step.
//
// The functions a row may name are those the game's guide registers under their names (letter
// case ignored); table text never reaches any other code. The same holds for the app event
// classes a row sends or waits for and the input event classes of its custom clicks.
class GuideSystemBase {
public:
    using Row = std::shared_ptr<TableConfig::GuideTableConfig>;
    using GuideFunction = std::function<void()>;
    using GuideCondition = std::function<bool()>;
    // Makes one event of a registered class from the (type name, value) pairs of a row entry;
    // null when the values do not fit the class.
    using GuideEventFactory = std::function<Event::AppEventArgs*(
        const std::vector<std::pair<std::string, std::string>>& values)>;

    static constexpr const char* kCurrentGuideKey = "CurrentGuide";
    static constexpr const char* kGuideStartKeyPrefix = "guideStartKey:";
    static constexpr const char* kGuideSwitchKey = "GuideSwitch";
    static constexpr const char* kNoFirstGuide = "LoadFirstGuide :新手引导无记录！";
    static constexpr const char* kMaskWindowName = "Guide3DMaskWindow";
    static constexpr const char* kGuideWindowName = "GuideWindow";

    GuideSystemBase();
    virtual ~GuideSystemBase();
    GuideSystemBase(const GuideSystemBase&) = delete;
    GuideSystemBase& operator=(const GuideSystemBase&) = delete;

    void Init();
    void Start(int32_t guideKey);
    bool CanStartGuide(int32_t guideKey);
    void Next();
    void NextTo(int32_t guideId, bool isClearCustomEventsAndInvokeEndFunction);
    void NextGuide();
    void NextGoToGuide(int32_t guideId, bool isClearCustomEventsAndInvokeEndFunction);
    void EndGuide();
    void Dispose();

    Row GetGuideDataByKey(int32_t key);
    Row GetNextGuideData(const Row& data);
    static std::string GetObjName(const std::string& name);
    void SetCurrent(const Row& data);

    bool IsStart() const { return m_isStart; }
    bool IsInit() const { return m_isInit; }
    const Row& CurrentGuideData() const { return m_currentGuideData; }
    int32_t CurrentGuideKey() const { return m_currentGuideKey; }
    GuideWindowBase* GuideWindow() const;
    // Whether a row may name this function (letter case ignored).
    bool HasGuideFunction(const std::string& name) const {
        return m_functions.count(Lower(name)) != 0;
    }

    // Hooks, in slot order.
    virtual void OnInit();
    virtual void OnStart() {}
    virtual void OnCloseGuide();
    virtual void OnEndGuide() {}
    virtual bool GuidePreConditionOK(const Row& data);
    virtual bool GuidePostConditionOK();
    virtual void InvokeGuideStartFunction();
    virtual void InvokeGuideEndFunction();
    virtual void GuideBehave();
    virtual void GuideBehaveByUI(UIWindowBase* ui);
    virtual void ClearGuideBehave(bool isClearCustomEventsAndInvokeEndFunction);
    virtual void ClearGuideBehaveByUI(UIWindowBase* ui);
    virtual void ReceviceCustomClickEvent(IInputEventBase* e);
    virtual void SendCustomEvents();
    virtual void ReceieveCustomEvents();
    virtual void EventsReceievedToCheckCanGoNext(const std::any& sender, Event::AppEventArgs* e);
    virtual void ClearReceieveCustomEvents();
    virtual void ForbidGoToSomeGuide(int32_t iddd);
    virtual bool GuideStartCondition(const Row& data);
    virtual bool GuideEndCondition();
    virtual bool GuideEventReceiveFilter() { return true; }
    virtual bool GuideConditionFilter() { return true; }
    virtual bool GuideCallFilter() { return true; }
    virtual bool GuideClickFilter(IInputEventBase* e);
    virtual void CloseGuideWindow(GuideWindowBase* guideWindow);
    virtual void GetGuideRecord();
    virtual void SaveGuideRecord(int32_t startKey, int32_t currentKey);

    // The listeners a running guide registers.
    void ReceviceClickEvent(InputUIOnClickEvent* e);
    void ReceviceUIOpenEvent(UIWindowBase* ui, const std::vector<std::any>& objs);
    void ReceviceUIShowEvent(UIWindowBase* ui, const std::vector<std::any>& objs);
    void ReceviceUICloseEvent(UIWindowBase* ui, const std::vector<std::any>& objs);
    void Update(const std::any& sender, Event::UpdateEventArgs* e);
    void OnShowGuideHand(const std::any& sender, Event::AppEventArgs* e);
    void OnHideGuideHand(const std::any& sender, Event::AppEventArgs* e);

protected:
    // The whitelists a game's guide fills, usually in its constructor.
    void RegisterGuideFunction(const std::string& name, GuideFunction function);
    void RegisterGuideCondition(const std::string& name, GuideCondition condition);
    void RegisterGuideEvent(const std::string& className, int32_t eventId,
                            GuideEventFactory factory);
    template <class T>
    void RegisterGuideEvent(const std::string& className) {
        RegisterGuideEvent(className, T::EventId(),
                           [](const std::vector<std::pair<std::string, std::string>>& values)
                               -> Event::AppEventArgs* {
                               // Classes registered this way take no values.
                               if (!values.empty()) return nullptr;
                               return ReferencePool::Acquire<T>();
                           });
    }

    // The row of a key through the table module: strict (the saved step) or lenient.
    virtual Row FindRow(int32_t key, bool strict);

    // Runs a registered function by its row name: false when the name is empty or unknown (an
    // unknown one is logged).
    bool InvokeByName(const std::string& name, const char* what);
    // A registered condition by its row name: true when the name is empty or unknown.
    bool ConditionByName(const std::string& name, const char* what);

    bool m_isInit = false;
    bool m_isRegister = false;
    bool m_isOperationUI = false;
    bool m_isStart = false;
    Engine::Ref<GuideWindowBase> m_guideWindowBase;
    Engine::Ref<UIWindowBase> m_currentOperationWindow;
    Row m_currentGuideData;
    int32_t m_currentGuideKey = 0;
    int32_t m_currentGuideAudioId = 0;
    int32_t m_startGuideKey = 0;
    Event::AppEventArgs* m_receivedAppEventArgs = nullptr;

private:
    struct EventClass {
        int32_t eventId = 0;
        GuideEventFactory factory;
    };
    static std::string Lower(const std::string& name);
    void StartGuide(const Row& row);
    void StartGuideAfterGuideWindowOpened(UIWindowBase* window);
    void RegisterListeners();
    void RemoveListeners();
    void GuideLogic();
    void ClearGuideLogic(bool isClearCustomEventsAndInvokeEndFunction);
    void CloseGuide();
    void ApplyWindowPart(UIWindowBase* ui, const char* exceptionPrefix);
    // A step that nothing can move on from is left at the next frame instead of holding the game.
    void CheckStepCanGoOn(int32_t highlightsFound);
    std::vector<std::pair<std::string, std::string>> CustomClickKeys();
    void OnGuideWindowOpened(UIWindowBase* ui, const std::vector<std::any>& objs);
    void SubscribeHandEvents();
    void UnsubscribeHandEvents();

    std::map<std::string, GuideFunction> m_functions;
    std::map<std::string, GuideCondition> m_conditions;
    std::map<std::string, EventClass> m_eventClasses;
    // The custom click listeners of the current step: (dispatcher name, event key).
    std::vector<std::pair<std::string, std::string>> m_customClickKeys;
    std::vector<int32_t> m_receivedEventIds;
    bool m_skipStep = false;
    // The step the preferences hold; Start(0) resumes there.
    int32_t m_savedGuideKey = 0;
    bool m_waitingForGuideWindow = false;
    bool m_handsSubscribed = false;
};

}  // namespace Pellimorne::Framework::UI
