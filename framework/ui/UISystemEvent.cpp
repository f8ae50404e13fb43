/*
 * Delivers window events to two sets of listeners: those registered for an event on any window,
 * and those registered for one window name. Dispatch serves the general set first, then looks up
 * the window's game object name. Both tables are static and shared by all windows, so a
 * registration lasts until it is removed with the same event and callback.
 */
#include "framework/ui/UISystemEvent.h"

#include <exception>

#include "engine/GameObject.h"
#include "framework/core/Log.h"
#include "framework/ui/UIWindowBase.h"

namespace Pellimorne::Framework::UI {

// Gives the names used in the error logs; a value outside the enum yields an empty string.
std::string_view UIEventName(UIEvent e) {
    switch (e) {
        case UIEvent::OnOpen:
            return "OnOpen";
        case UIEvent::OnOpened:
            return "OnOpened";
        case UIEvent::OnClose:
            return "OnClose";
        case UIEvent::OnClosed:
            return "OnClosed";
        case UIEvent::OnHide:
            return "OnHide";
        case UIEvent::OnShow:
            return "OnShow";
        case UIEvent::OnInit:
            return "OnInit";
        case UIEvent::OnDestroy:
            return "OnDestroy";
        case UIEvent::OnRefresh:
            return "OnRefresh";
        case UIEvent::OnStartEnterAnim:
            return "OnStartEnterAnim";
        case UIEvent::OnCompleteEnterAnim:
            return "OnCompleteEnterAnim";
        case UIEvent::OnStartExitAnim:
            return "OnStartExitAnim";
        case UIEvent::OnCompleteExitAnim:
            return "OnCompleteExitAnim";
    }
    return "";
}

// Created on first use and never destroyed, so listeners can be registered or removed during
// static start-up and exit.
UISystemEvent::EventMap& UISystemEvent::s_allUIEvents() {
    static EventMap& map = *new EventMap();
    return map;
}

std::map<std::string, UISystemEvent::EventMap>& UISystemEvent::s_singleUIEvents() {
    static auto& map = *new std::map<std::string, EventMap>();
    return map;
}

void UISystemEvent::RegisterAllUIEvent(UIEvent UIEvent, UICallBack CallBack) {
    // Indexing creates the event's list on its first registration.
    s_allUIEvents()[UIEvent] += std::move(CallBack);
}

void UISystemEvent::RemoveAllUIEvent(UIEvent UIEvent, const UICallBack& l_CallBack) {
    EventMap& map = s_allUIEvents();
    auto it = map.find(UIEvent);
    if (it == map.end()) {
        Log::Error("RemoveAllUIEvent don't exits: " + std::string(UIEventName(UIEvent)));
        return;
    }
    // The map entry stays even if its list becomes empty; InvokeGuarded skips empty lists.
    it->second -= l_CallBack;
}

void UISystemEvent::RegisterEvent(const std::string& UIName, UIEvent UIEvent, UICallBack CallBack) {
    s_singleUIEvents()[UIName][UIEvent] += std::move(CallBack);
}

void UISystemEvent::RemoveEvent(const std::string& UIName, UIEvent UIEvent,
                                const UICallBack& CallBack) {
    // Uses find at both levels, so a failed removal logs an error without creating empty entries
    // for that name.
    auto& single = s_singleUIEvents();
    auto byName = single.find(UIName);
    if (byName != single.end()) {
        auto entry = byName->second.find(UIEvent);
        if (entry != byName->second.end()) {
            entry->second -= CallBack;
            return;
        }
    }
    Log::Error("RemoveEvent 不存在的事件！ UIName " + UIName + " UIEvent " +
               std::string(UIEventName(UIEvent)));
}

namespace {

// An exception derived from std::exception is logged and stops here, so a failing general listener
// cannot keep the window's own listeners from being called. Other thrown types pass through.
void InvokeGuarded(const UICallBackList& listeners, UIWindowBase* UI,
                   const std::vector<std::any>& objs) {
    if (!listeners) return;
    try {
        listeners.Invoke(UI, objs);
    } catch (const std::exception& e) {
        Log::Error(std::string("UISystemEvent Dispatch error:") + e.what());
    }
}

}  // namespace

// Needs a live window, because its name selects the second set. The name is read at dispatch time,
// so a listener registered as "Shop" hears only windows whose object is then called exactly that.
void UISystemEvent::Dispatch(UIWindowBase* UI, UIEvent UIEvent, const std::vector<std::any>& objs) {
    if (UI == nullptr) {
        Log::Error("Dispatch l_UI is null!");
        return;
    }
    {
        EventMap& all = s_allUIEvents();
        auto it = all.find(UIEvent);
        if (it != all.end()) {
            // Invokes a copy, so a listener that registers or removes callbacks does not alter the
            // list being walked.
            UICallBackList snapshot = it->second;
            InvokeGuarded(snapshot, UI, objs);
        }
    }
    // Read again: a listener above may have changed the maps.
    auto& single = s_singleUIEvents();
    auto byName = single.find(UI->GetGameObject()->Name());
    if (byName == single.end()) return;
    auto entry = byName->second.find(UIEvent);
    if (entry == byName->second.end()) return;
    UICallBackList snapshot = entry->second;
    InvokeGuarded(snapshot, UI, objs);
}

}  // namespace Pellimorne::Framework::UI
