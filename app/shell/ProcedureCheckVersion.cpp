/*
 * Runs the content update as a chain of callbacks: the window opens, the version manifest is
 * fetched, the bundles it calls for are downloaded, and the machine moves on to ProcedureHotFix.
 * Failures of the manifest and of the download meet in one dialog, whose retry goes back to
 * StartUpdate and so fetches the manifest again. Since answers can come late, most steps first
 * check m_active, which is true only between OnEnter and OnLeave, and several callbacks also hold
 * a weak token that expires with the object.
 */
#include "app/shell/ProcedureCheckVersion.h"

#include "app/shell/AppBoot.h"
#include "app/shell/AppHooks.h"
#include "app/shell/CheckVersionWindow.h"
#include "app/shell/ProcedureHotFix.h"
#include "engine/Application.h"
#include "framework/content/AssetRequest.h"
#include "framework/content/Assets.h"
#include "framework/content/NetworkMonitor.h"
#include "framework/core/UtilityText.h"
#include "framework/ui/MessageBox.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {

using AppComponent::AppBoot;
using Framework::UI::MessageBox;
using Framework::UI::UIManager;

namespace {
using ReachabilityHandler = Engine::Delegate<void(Engine::NetworkReachability)>;
}

void ProcedureCheckVersion::OnEnter(ProcedureOwner* procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    m_active = true;
    // Added before the early exit below as well, which is balanced because OnLeave removes it on
    // either path.
    vaxo::NetworkMonitor::Instance()->onReachabilityChanged +=
        ReachabilityHandler(this, &ProcedureCheckVersion::OnReachablityChanged);
    if (!AppBoot::Instance()->NeedCheckVersion()) {
        m_cvWindow = nullptr;
        ChangeState<ProcedureHotFix>(procedureOwner);
        return;
    }
    std::shared_ptr<vaxo::AssetRequest> request = UIManager::CreateUIWindow<CheckVersionWindow>();
    if (!request) {
        // The template was already loaded: the window exists now.
        OnVersionWindowOpened();
        return;
    }
    // The token is tested before this is used, since the template may finish loading after the
    // procedure is destroyed. Whether it was merely left is checked in OnVersionWindowOpened.
    request->completed += [this, alive = std::weak_ptr<int>(m_alive)](vaxo::AssetRequest&) {
        if (alive.lock()) OnVersionWindowOpened();
    };
}

void ProcedureCheckVersion::OnVersionWindowOpened() {
    if (!m_active) return;
    // The splash window is closed from the open callback, so it stays up until the version window
    // is there to take its place.
    m_cvWindow = UIManager::OpenUIWindow<CheckVersionWindow>(
        Framework::UI::UICallBack([](Framework::UI::UIWindowBase*, const std::vector<std::any>&) {
            AppHooks::Play()->CloseProcedureSplashWindow();
        }));
    ShowVersion();
    StartUpdate();
}

void ProcedureCheckVersion::ShowVersion() {
    if (CheckVersionWindow* window = m_cvWindow.Get())
        window->SetVersionString(vaxo::Assets::currentVersions.ver);
}

void ProcedureCheckVersion::StartUpdate() {
    if (!m_active) return;
    if (CheckVersionWindow* window = m_cvWindow.Get())
        window->SetMessageString("正在获取版本信息...");
    // Checked before the fetch so that a missing network gets its own message; a retry runs this
    // whole method again, including the check.
    if (Engine::Network::InternetReachability() == Engine::NetworkReachability::NotReachable) {
        MessageBox::Show("提示", "请检查网络连接状态", MessageBox::Completed([this](bool isOk) {
                             if (isOk)
                                 StartUpdate();
                             else
                                 Engine::Application::Quit();
                         }),
                         "重试", "退出", Framework::UI::MessageBoxShowStyle::Default);
        return;
    }
    vaxo::Assets::DownloadVersions(
        [this, alive = std::weak_ptr<int>(m_alive)](const std::string& error) {
            if (alive.lock()) OnVersionsDownloaded(error);
        });
}

void ProcedureCheckVersion::OnVersionsDownloaded(const std::string& error) {
    if (!m_active) return;
    if (!error.empty()) {
        ShowFailure(error);
        return;
    }
    std::shared_ptr<Downloader> handler;
    // A false result means there is nothing to download and handler is not used; the update then
    // counts as complete straight away.
    if (!vaxo::Assets::DownloadAll(AppBoot::Instance()->Patches4Init(), handler)) {
        OnUpdateComplete();
        return;
    }
    const std::string text = Framework::Utility::Text::Format(
        "发现内容更新，总计需要下载 {0} 内容", Downloader::GetDisplaySize(handler->size));
    // Only mobile data needs the player's consent; on another connection the download starts
    // without asking.
    if (Engine::Network::InternetReachability() ==
        Engine::NetworkReachability::ReachableViaCarrierDataNetwork) {
        MessageBox::Show(
            "提示", text,
            MessageBox::Completed([this, handler, alive = std::weak_ptr<int>(m_alive)](bool isOk) {
                if (!alive.lock()) return;
                if (isOk)
                    StartDownload(handler);
                else
                    Engine::Application::Quit();
            }),
            "下载", "退出", Framework::UI::MessageBoxShowStyle::Default);
        return;
    }
    StartDownload(handler);
}

// The failed fetch's dialog, for the manifest and for a download that keeps failing alike.
void ProcedureCheckVersion::ShowFailure(const std::string& error) {
    // Read once and captured, so the second button does what its label said even if the setting
    // changes while the dialog is open.
    const bool canPlay = AppBoot::Instance()->NoUpdateCanPlay();
    MessageBox::Show(
        "提示", Framework::Utility::Text::Format("获取服务器版本失败：{0}", error),
        MessageBox::Completed([this, canPlay, alive = std::weak_ptr<int>(m_alive)](bool isOk) {
            if (!alive.lock()) return;
            if (isOk)
                StartUpdate();
            else if (canPlay)
                GoToHotFix();
            else
                Engine::Application::Quit();
        }),
        "重试", canPlay ? "直接进入" : "退出", Framework::UI::MessageBoxShowStyle::Default);
}

void ProcedureCheckVersion::OnDownloadFailed(const std::string& error) {
    if (!m_active) return;
    // Lets go of the failed download first; a retry gets a new handler from DownloadAll.
    m_downloader.reset();
    ShowFailure(error);
}

void ProcedureCheckVersion::StartDownload(const std::shared_ptr<Downloader>& handler) {
    m_downloader = handler;
    // All three handlers are attached before Start, so nothing reported from the very beginning is
    // missed.
    handler->onUpdate += Engine::Delegate<void(int64_t, int64_t, float)>(
        this, &ProcedureCheckVersion::OnDownloadProgress);
    handler->onFinished += Engine::Delegate<void()>(this, &ProcedureCheckVersion::OnUpdateComplete);
    handler->onFailed +=
        Engine::Delegate<void(const std::string&)>(this, &ProcedureCheckVersion::OnDownloadFailed);
    handler->Start();
}

void ProcedureCheckVersion::OnDownloadProgress(int64_t progress, int64_t size, float speed) {
    CheckVersionWindow* window = m_cvWindow.Get();
    if (window == nullptr) return;
    window->SetMessageString(Framework::Utility::Text::Format(
        "下载中...{0}/{1}, 速度：{2}", Downloader::GetDisplaySize(progress),
        Downloader::GetDisplaySize(size), Downloader::GetDisplaySpeed(speed)));
    // A fraction from 0 to 1: 5 MB of 20 MB gives 0.25. A size of 0 shows an empty bar instead of
    // dividing by zero.
    window->SetProgressValue(size > 0 ? static_cast<float>(progress) / static_cast<float>(size)
                                      : 0.0f);
}

// Reached both when a download finishes and when there was nothing to fetch, so the bar is set to
// full here and not left to the progress reports.
void ProcedureCheckVersion::OnUpdateComplete() {
    if (!m_active) return;
    if (CheckVersionWindow* window = m_cvWindow.Get()) {
        window->SetProgressValue(1);
        // Shown a second time because the fetched manifest can have changed the version since the
        // window opened.
        ShowVersion();
        window->SetMessageString("更新完成");
    }
    GoToHotFix();
}

void ProcedureCheckVersion::GoToHotFix() {
    if (!m_active) return;
    // Uses the owner kept by the base class in OnInit, as the callbacks leading here are not given
    // one. Leaving clears m_active, so a later answer cannot change the state again.
    ChangeState<ProcedureHotFix>(m_ProcedureOwner);
}

// Only changes the message on losing the network; a running download is left to report its own
// failure.
void ProcedureCheckVersion::OnReachablityChanged(Engine::NetworkReachability reachability) {
    if (reachability != Engine::NetworkReachability::NotReachable) return;
    if (CheckVersionWindow* window = m_cvWindow.Get()) window->SetMessageString("网络错误");
}

void ProcedureCheckVersion::OnLeave(ProcedureOwner* procedureOwner, bool isShutdown) {
    ProcedureBase::OnLeave(procedureOwner, isShutdown);
    m_active = false;
    // The monitor may already be gone at shutdown, and then there is nothing to detach from.
    if (auto* monitor = vaxo::NetworkMonitor::Instance())
        monitor->onReachabilityChanged -=
            ReachabilityHandler(this, &ProcedureCheckVersion::OnReachablityChanged);
}

}  // namespace Pellimorne::App
