#pragma once

// What the source files of the request families share: the typed send that maps an answer into
// its record, stores it and fires the family's result event. Include only from app/net sources.

#include <type_traits>

#include "app/net/AnswerReader.h"
#include "app/net/HTTPMsgEvents.h"
#include "app/net/HTTPNetMgr.h"
#include "app/net/NetData.h"
#include "app/shell/AppBoot.h"
#include "app/shell/EventComponent.h"
#include "framework/core/Log.h"

namespace Pellimorne::AppComponent {

// The result event of the families that fire none.
struct NoEvent {};

template <class EventT>
inline void FireResult(bool success, HTTPNetMgr::HTTPMsgStateType state) {
    if constexpr (!std::is_same_v<EventT, NoEvent>) {
        HTTPNetMgr::Instance()->NotifyResult(EventT::EventId(), success, state);
        if (auto* events = AppBoot::Event())
            events->Fire(EventT::EventId(), EventT::Create(success, state));
    }
}

template <class EventT>
inline void FirePlain() {
    HTTPNetMgr::Instance()->NotifyResult(EventT::EventId(), true,
                                         HTTPNetMgr::HTTPMsgStateType::None);
    if (auto* events = AppBoot::Event()) events->Fire(EventT::EventId(), EventT::Create());
}

template <class RootT, class EventT>
void HTTPNetMgr::SendTyped(const Family& family, const ParamMap& custom,
                           std::shared_ptr<RootT>(NetData::*slot),
                           std::function<void(const RootT&)> follow,
                           std::function<void(HTTPMsgStateType, const RootT*)> failExtra,
                           Action onsuccess, Action onfail, std::optional<std::string> body) {
    auto answer = std::make_shared<std::shared_ptr<RootT>>();
    Handler handler;
    handler.Read = [answer, name = family.name](const nlohmann::json& root) {
        auto record = std::make_shared<RootT>();
        AnswerReader::BeginRead();
        if (!AnswerReader::ReadRecord(root, *record)) {
            // A refusal is a refusal whatever its payload: its status and desc are all a
            // failure uses, so a payload that does not map (a null flag, say) must not turn the
            // server's reason into a time-out five seconds later.
            auto status = root.find("status");
            if (status == root.end() || !status->is_number_integer() || *status == 1000) {
                // Nothing of it is stored: the last good answer stays, and the time-out reports
                // the send. The log names the member, never its value.
                Framework::Log::Error("HTTPNetMgr: answer of " + name +
                                      " refused: " + AnswerReader::LastRefusal().Describe());
                return false;
            }
            record = std::make_shared<RootT>();
            AnswerReader::ReadValue(*status, record->status);
            if (auto desc = root.find("desc"); desc != root.end())
                AnswerReader::ReadValue(*desc, record->desc);
        }
        *answer = std::move(record);
        return true;
    };
    handler.Success = [answer, slot, follow, onsuccess] {
        if (slot != nullptr) NetData::Instance()->*slot = *answer;
        FireResult<EventT>(true, HTTPMsgStateType::NormalSuccess);
        if (follow) follow(**answer);
        if (onsuccess) onsuccess();
    };
    handler.Fail = [answer, failExtra, onfail](HTTPMsgStateType state) {
        FireResult<EventT>(false, state);
        if (failExtra)
            failExtra(state, state == HTTPMsgStateType::StatusFail ? answer->get() : nullptr);
        if (onfail) onfail();
    };
    Send(family, custom, std::move(body), std::move(handler));
}

template <class RootT, class EventT, class FreshnessT>
void HTTPNetMgr::SendFresh(FreshnessT NetData::*fresh, const Family& family, const ParamMap& custom,
                           std::shared_ptr<RootT>(NetData::*slot),
                           std::function<void(const RootT&)> follow, Action onsuccess,
                           Action onfail) {
    (NetData::Instance()->*fresh).flag = false;
    SendTyped<RootT, EventT>(
        family, custom, slot,
        [fresh, follow](const RootT& root) {
            NetData::MarkLatest(NetData::Instance()->*fresh);
            if (follow) follow(root);
        },
        nullptr, std::move(onsuccess), std::move(onfail));
}

}  // namespace Pellimorne::AppComponent
