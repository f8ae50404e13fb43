#pragma once

#include <cstdint>
#include <functional>

#include "framework/core/Singleton.h"

namespace Pellimorne::AppComponent {

// Stand-in for the game-server client: the operations the app shell calls, in their places, doing
// nothing yet. The client itself (requests, signing, login, the network watch) replaces this.
class HTTPNetMgr : public Framework::Singleton<HTTPNetMgr> {
public:
    // Starts the client; the remote configuration calls it once after its last request.
    void Init();
    // Reports one played minute to the rank board.
    void GameRankUploadPlayTime(int32_t seconds);
    // Posts the visitor login with optional callbacks.
    void SendLoginVisitorRequest(std::function<void()> onsuccess, std::function<void()> onfail);

    // Uploads the grand-level rank entry; the play manager sends 1 at every level end.
    void GameRankUploadGrandLevel(int32_t value) {
        ++m_grandLevelUploads;
        (void)value;
    }
    // Rank start of a level, from the level controller.
    void GameRankStartGame() { ++m_rankStarts; }
    int32_t GrandLevelUploads() const { return m_grandLevelUploads; }
    int32_t RankStarts() const { return m_rankStarts; }

    // How often each operation was called (the shell's tests check its call sites).
    int32_t InitCalls() const { return m_initCalls; }
    int32_t UploadPlayTimeCalls() const { return m_uploadCalls; }
    int32_t UploadedSeconds() const { return m_uploadedSeconds; }
    int32_t LoginVisitorCalls() const { return m_loginCalls; }

private:
    int32_t m_initCalls = 0;
    int32_t m_uploadCalls = 0;
    int32_t m_uploadedSeconds = 0;
    int32_t m_loginCalls = 0;
    int32_t m_grandLevelUploads = 0;
    int32_t m_rankStarts = 0;
};

}  // namespace Pellimorne::AppComponent
