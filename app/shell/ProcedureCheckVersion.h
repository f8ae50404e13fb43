#pragma once

#include <cstdint>
#include <memory>

#include "app/shell/ProcedureBase.h"
#include "engine/Object.h"
#include "engine/net/WebRequest.h"
#include "framework/content/Downloader.h"

namespace Pellimorne::App {

class CheckVersionWindow;

// The optional content update: with version checking off it passes straight on; otherwise it
// shows the version window, fetches the server manifest and the patches' bundles, asking the
// player when the network is missing, the fetch fails or a download would use mobile data.
class ProcedureCheckVersion : public ProcedureBase {
    PELLI_TYPE(ProcedureCheckVersion, "Pellimorne.App.ProcedureCheckVersion")
protected:
    void OnEnter(ProcedureOwner* procedureOwner) override;
    void OnLeave(ProcedureOwner* procedureOwner, bool isShutdown) override;

private:
    using Downloader = vaxo::Downloader;

    void OnVersionWindowOpened();
    void StartUpdate();
    void OnVersionsDownloaded(const std::string& error);
    void StartDownload(const std::shared_ptr<Downloader>& handler);
    void OnDownloadProgress(int64_t progress, int64_t size, float speed);
    void OnUpdateComplete();
    void OnDownloadFailed(const std::string& error);
    void ShowFailure(const std::string& error);
    void OnReachablityChanged(Engine::NetworkReachability reachability);
    void GoToHotFix();
    void ShowVersion();

    Engine::Ref<CheckVersionWindow> m_cvWindow;
    std::shared_ptr<Downloader> m_downloader;
    // Answers that arrive after the procedure was left are dropped; answers that arrive after it
    // is gone find its token expired.
    bool m_active = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Pellimorne::App
