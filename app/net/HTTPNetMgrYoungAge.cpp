// The anti-addiction families: the age query, whose answer goes to the gate alone, and the
// real-name binding. The name and the identity number go nowhere but the signed request: no log
// line and no saved file carries them.
#include <memory>
#include <optional>

#include "app/net/HTTPNetMgrSend.h"
#include "app/net/YoungAgeRecords.h"
#include "app/shell/YoungAgeMgr.h"
#include "engine/Time.h"
#include "framework/core/Log.h"
#include "framework/data/ClientSecrets.h"
#include "framework/data/Encrypt.h"
#include "framework/ui/FloatMessage.h"

namespace Pellimorne::AppComponent {

namespace {

const HTTPNetMgr::Family kYoungAgeLimitGet{"Task_YoungAgeLimit_Get", false,
                                           "auth/user/id_card/anti_addiction"};
const HTTPNetMgr::Family kYoungAgeLimitPost{"Task_YoungAgeLimit_Post", true,
                                            "auth/withdraw/account/bind/id_card"};
// The follow-ups of a binding belong to the withdrawal families; until those are built they go
// out as plain signed requests.
const HTTPNetMgr::Family kWithdrawProducts{"WithdrawProducts", false, "auth/withdraw/products"};
const HTTPNetMgr::Family kWithdrawAccountInfo{"WithdrawAccountInfo", false,
                                              "auth/withdraw/account/info"};

constexpr const char* kNetworkError = "网络错误";
constexpr float kLoginWaitStep = 0.1f;
constexpr const char* kTimeOut = "请求超时";

void Toast(const std::string& text) {
    Framework::UI::FloatMessage::Show(text, 2);
}

}  // namespace

void HTTPNetMgr::SendTask_YoungAgeLimit_GetRequest(Action onsuccess, Action onfail) {
    // The query needs the visitor login, and the start-time check can come before it has
    // finished: it waits for the login, as long as the family's time-out, instead of going out
    // to be refused.
    if (_openUid.empty()) {
        WaitForLoginThenYoungAgeLimitGet(Engine::Time::TimeSinceStart() + kTimeOutSecond,
                                         std::move(onsuccess), std::move(onfail));
        return;
    }
    auto answer = std::make_shared<NetRecords::Task_YoungAgeLimit_GetRoot>();
    Handler handler;
    handler.Read = [answer](const nlohmann::json& root) {
        return AnswerReader::ReadRecord(root, *answer);
    };
    handler.Success = [answer, onsuccess] {
        // Stored nowhere and announced to no one: the gate alone reads it.
        if (answer->data) {
            App::YoungAgeMgr* gate = App::YoungAgeMgr::Instance();
            gate->SetAge(answer->data->age);
            gate->SetCurrentTime(answer->data->current_time);
            gate->SetResult(answer->data->result);
        }
        if (onsuccess) onsuccess();
    };
    handler.Fail = [onfail](HTTPMsgStateType) {
        if (onfail) onfail();
    };
    Send(kYoungAgeLimitGet, {}, std::nullopt, std::move(handler));
}

void HTTPNetMgr::WaitForLoginThenYoungAgeLimitGet(double deadline, Action onsuccess,
                                                  Action onfail) {
    if (!_openUid.empty()) {
        SendTask_YoungAgeLimit_GetRequest(std::move(onsuccess), std::move(onfail));
    } else if (Engine::Time::TimeSinceStart() >= deadline) {
        if (onfail) onfail();
    } else {
        After(kLoginWaitStep, [this, deadline, onsuccess, onfail] {
            WaitForLoginThenYoungAgeLimitGet(deadline, onsuccess, onfail);
        });
    }
}

void HTTPNetMgr::SendTask_YoungAgeLimit_PostRequest(Action onsuccess,
                                                    std::function<void(const std::string&)> onfail,
                                                    std::string name, std::string id_no) {
    _playerName = std::move(name);
    if (!id_no.empty()) {
        const std::string key = Framework::ClientSecrets::Get("postBodyKey").value_or("");
        std::optional<std::string> sealed = Framework::Encrypt::DESEnCode(id_no, key);
        if (!sealed) {
            Framework::Log::Error("Real-name binding not sent: the body key is not usable.");
            Toast(kNetworkError);
            if (onfail) onfail(kNetworkError);
            return;
        }
        _playerID_No = std::move(*sealed);
    }
    auto answer = std::make_shared<NetRecords::Task_YoungAgeLimit_PostRoot>();
    Handler handler;
    handler.Read = [answer](const nlohmann::json& root) {
        return AnswerReader::ReadRecord(root, *answer);
    };
    handler.Success = [this, answer, onsuccess] {
        NetData::Instance()->MsgRecieve_YoungAgeLimit = answer;
        FireResult<HTTPMsgRecieve_YoungAgeLimitEventArgs>(true, HTTPMsgStateType::NormalSuccess);
        OnYoungAgeLimitPostSuccess();
        if (onsuccess) onsuccess();
    };
    handler.Fail = [answer, onfail](HTTPMsgStateType state) {
        std::string text = kNetworkError;
        // A refusal without a description still says something.
        if (state == HTTPMsgStateType::StatusFail && !answer->desc.empty()) text = answer->desc;
        if (state == HTTPMsgStateType::TimeOutFail) text = kTimeOut;
        // This family shows its toast before it announces the failure.
        Toast(text);
        FireResult<HTTPMsgRecieve_YoungAgeLimitEventArgs>(false, state);
        if (onfail) onfail(text);
    };
    Send(kYoungAgeLimitPost, {{"real_name", _playerName}, {"id_no", _playerID_No}}, std::nullopt,
         std::move(handler));
}

void HTTPNetMgr::OnYoungAgeLimitPostSuccess() {
    // The WeChat products, whose success asks for the account info.
    Handler products;
    products.Success = [this] { SendPlain(kWithdrawAccountInfo, {}); };
    m_sentFamilies.push_back(kWithdrawProducts.name);
    Send(kWithdrawProducts, {{"product_type", "wxpay"}}, std::nullopt, std::move(products));
}

}  // namespace Pellimorne::AppComponent
