#include "app/net/HTTPNetMgr.h"

namespace Pellimorne::AppComponent {

void HTTPNetMgr::Init() {
    ++m_initCalls;
}

void HTTPNetMgr::GameRankUploadPlayTime(int32_t seconds) {
    ++m_uploadCalls;
    m_uploadedSeconds += seconds;
}

void HTTPNetMgr::SendLoginVisitorRequest(std::function<void()>, std::function<void()>) {
    ++m_loginCalls;
}

}  // namespace Pellimorne::AppComponent
