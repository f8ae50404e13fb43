/*
 * Boots the whole app in-process from options passed as one JSON argument, then fills a JSON
 * report of what the start did. RunBootChild hands Run to the report helper. Run sets folders,
 * clock and network state, loads scene 0 and steps the player until play is reached, an unanswered
 * box is up, a quit is requested or the frame limit is hit. ChainRecorder is sampled after each
 * boot step, and its last entry decides whether the play phase follows. State is read from the
 * app's singletons before the engine shuts down.
 */
#include "tests/e2e/BootChild.h"
#include "tests/e2e/E2eSupport.h"

#include <signal.h>

#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/net/HTTPNetMgr.h"
#include "app/net/NetData.h"
#include "app/play/AppPlayMgr.h"
#include "app/play/GameTypes.h"
#include "app/shell/AppBoot.h"
#include "app/shell/CompanyLogoWindow.h"
#include "app/shell/DataNodeComponent.h"
#include "app/shell/DataRecordComponent.h"
#include "app/shell/FsmComponent.h"
#include "app/shell/TableConfigComponent.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/SceneManager.h"
#include "engine/WallClock.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Text.h"
#include "framework/content/Assets.h"
#include "framework/core/IProcedureManager.h"
#include "framework/core/VariableWrappers.h"
#include "framework/data/ClientSecrets.h"
#include "framework/ui/MessageBox.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::E2e {

namespace {

using AppComponent::AppBoot;
using Framework::UI::MessageBox;
using Json = nlohmann::json;

constexpr float kFrame = 1.0f / 30;
// With kFrame this caps the boot at 900 / 30 = 30 seconds of game time. A boot that hits the cap
// is not an error here: the report is still filled in.
constexpr int kMaxBootFrames = 900;

// The procedures the machine went through, in order, read after every frame. A procedure that
// was passed inside a single frame shows as the machine's last state.
class ChainRecorder {
public:
    // Appends only on a change, so a procedure that lasts many frames appears once. One that
    // leaves and returns within a single frame goes unnoticed, because the current name still
    // equals the last entry.
    void Sample() {
        auto* machine = AppBoot::Fsm()
                            ? AppBoot::Fsm()->GetFsm<Framework::Procedure::IProcedureManager>()
                            : nullptr;
        // During start the component, the machine or its state may not exist yet; such frames add
        // nothing.
        if (machine == nullptr || machine->CurrentState() == nullptr) return;
        const std::string current(machine->CurrentState()->GetTypeInfo().name);
        if (!m_chain.empty() && m_chain.back() == current) return;
        // With A recorded, a frame that runs A to B to C sees C as current and B as last, giving
        // A, B, C. A frame that runs A to B to C to D gives A, C, D: only one passed procedure can
        // be recovered per frame.
        if (const auto* last = machine->LastState()) {
            const std::string previous(last->GetTypeInfo().name);
            if (m_chain.empty() || m_chain.back() != previous) m_chain.push_back(previous);
        }
        m_chain.push_back(current);
    }
    // True only while the name is the newest entry; a procedure passed earlier does not count.
    bool Reached(const std::string& name) const {
        return !m_chain.empty() && m_chain.back() == name;
    }
    const std::vector<std::string>& Chain() const { return m_chain; }

private:
    std::vector<std::string> m_chain;
};

// A null box, a missing node and a node without a Text component all give an empty string, so the
// report cannot tell these from a label that is really empty.
std::string TextAt(Engine::GameObject* box, const char* path) {
    if (box == nullptr) return {};
    Engine::Transform* node = box->GetTransform()->Find(path);
    auto* text = node ? node->GetGameObject()->GetComponent<Engine::Text>() : nullptr;
    return text ? text->GetText() : std::string();
}

Json DescribeBox(MessageBox* box) {
    Engine::GameObject* go = box->gameObject();
    return {{"title", TextAt(go, "root/Title/Text")},
            {"content", TextAt(go, "root/Content/Text")},
            {"ok", TextAt(go, "root/Buttons/Ok/Text")},
            {"no", TextAt(go, "root/Buttons/No/Text")}};
}

bool MainSceneLoaded() {
    Engine::Scene* active = Engine::SceneManager::GetActiveScene();
    return active != nullptr && active->Name() == "Main";
}

void Run(const BootOptions& options, Json& report) {
    Engine::Application::SetDataDirectory(options.dataDir);
    Engine::Application::SetContentDirectory(BLOKORA_CONTENT_DIR);
    Engine::Application::SetStreamingAssetsDirectory(BLOKORA_BINARY_DIR "/app/StreamingAssets");
    Framework::ClientSecrets::Reload();
    Engine::WallClock::SetFixed(options.utcMilliseconds, kLocalOffsetSeconds);
    Engine::Network::SetReachability(options.networkReachable
                                         ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                         : Engine::NetworkReachability::NotReachable);
    App::RegisterGameTypes();
    if (!Engine::SceneManager::LoadBuildListFromContent())
        throw std::runtime_error("no build list");
    Engine::SceneManager::LoadScene(0);
    AppBoot* boot = AppBoot::ExistingInstance();
    if (boot == nullptr) throw std::runtime_error("the launch scene has no root object");
    // These switches belong to the object the launch scene has just created, so they can be set
    // only after LoadScene, and are set here before the first Step runs.
    boot->m_needCheckVersion = options.checkVersion;
    boot->noUpdateCanPlay = options.noUpdateCanPlay;
    if (!options.killAt.empty() && options.killAt != "download") {
        // The process kills itself at the named commit step. SIGKILL cannot be caught, so no
        // destructor or shutdown code runs and the data folder stays as that step left it. The
        // lambda holds its own copy of the name.
        vaxo::Assets::onCommitStep = [at = options.killAt](const std::string& step) {
            if (step == at) raise(SIGKILL);
        };
    }

    ChainRecorder chain;
    bool answered = false;
    int frames = 0;
    auto waitForNetwork = [&options] {
        if (options.waitForNetwork && Engine::WebRequest::ActiveCount() > 0) {
            Engine::WebRequest::WaitForActivity(20);
        }
    };
    for (; frames < kMaxBootFrames && !Engine::Application::IsQuitRequested(); ++frames) {
        waitForNetwork();
        Engine::Player::Step(kFrame);
        chain.Sample();
        // Kills only while a batch is partly done: at size 1000, positions 1 to 999 match. A
        // download that starts and completes within one step is never seen here, and the boot then
        // carries on.
        if (options.killAt == "download")
            for (const auto& batch : vaxo::Assets::Downloaders)
                if (batch->position > 0 && batch->position < batch->size) raise(SIGKILL);
        // Only the first box is reported and answered. With an empty answer the boot stops with
        // the box still up; any text other than "ok" presses No. A later box gets no click.
        if (!answered && MessageBox::AnyShown()) {
            MessageBox* box = MessageBox::Showed().back();
            report["messageBox"] = DescribeBox(box);
            if (options.answer.empty()) break;
            answered = true;
            if (options.answer == "ok")
                box->OnClickOk();
            else
                box->OnClickNo();
        }
        // Play is reached once the machine is in its last procedure and every table has loaded.
        if (chain.Reached("ProcedureAppPlayLaunch") && MainSceneLoaded() &&
            AppBoot::TableConfig()->IsTableReadFinish())
            break;
    }
    // A break skips the increment: leaving during the fifth pass reports 4, while a quit requested
    // in that pass reports 5. Running out reports 900.
    report["bootFrames"] = frames;
    report["chain"] = chain.Chain();
    report["quitRequested"] = Engine::Application::IsQuitRequested();
    report["logoOpen"] = Framework::UI::UIManager::GetUI<App::CompanyLogoWindow>() != nullptr;
    report["mainSceneLoaded"] = MainSceneLoaded();
    report["tablesPreRead"] = AppBoot::TableConfig()->IsTablePreReadFinish();
    report["tablesRead"] = AppBoot::TableConfig()->IsTableReadFinish();
    for (const auto& [key, path] : {std::pair{"firstTimeRunning", "App.IsFirstTimeRunning"},
                                    std::pair{"todayFirstOpen", "App.IsTodayFirstOpen"}}) {
        // The key is left out of the report when the node is absent or holds no VarBool, so a
        // missing key differs from false.
        if (AppBoot::DataNode()->GetNode(path) == nullptr) continue;
        if (auto* flag = AppBoot::DataNode()->GetData<Framework::VarBool>(path))
            report[key] = flag->Value();
    }

    if (chain.Reached("ProcedureAppPlayLaunch") && !Engine::Application::IsQuitRequested()) {
        report["gameTimeTotalAtPlay"] = AppBoot::DataRecord()->GetInt("GameTimeTotal", -1);
        // Frames of a quarter second: the engine clamps longer frames.
        for (int i = 0; i < options.playSeconds * 4; ++i) {
            waitForNetwork();
            Engine::Player::Step(0.25f);
        }
        // Requests sent in the last frames are still on their way: let them reach the server
        // (a few seconds of real time at most) before the report says what was sent.
        for (int i = 0; options.waitForNetwork && i < 200 && Engine::WebRequest::ActiveCount() > 0;
             ++i) {
            // At most 200 waits of 25 ms, so 5 seconds. PollAll moves the requests on without
            // stepping the player, so no further game frame runs.
            Engine::WebRequest::WaitForActivity(25);
            Engine::WebRequest::PollAll();
        }
        report["gameTimeTotalAfterPlay"] = AppBoot::DataRecord()->GetInt("GameTimeTotal", -1);
    }
    // This and the reads below must stay ahead of Shutdown, which takes down the objects they ask.
    report["gameStarts"] = App::AppPlayMgr::Instance()->GameStarts();
    report["contentVersion"] = vaxo::Assets::currentVersions.ver;
    for (const auto& [name, request] : vaxo::Assets::BundleRequests)
        report["bundles"][name] = {{"url", request->url},
                                   {"loaded", request->assetBundle() != nullptr}};
    {
        auto* net = AppComponent::HTTPNetMgr::Instance();
        auto* store = AppComponent::NetData::Instance();
        report["openUid"] = net->GetOpenUid();
        report["staggeredRefresh"] = net->SentFamilies();
        report["storedVersionCheck"] = store->MsgReceive_VersionCheck != nullptr;
        report["storedLogin"] = store->MsgReceive_LoginVisitor != nullptr;
        report["storedUserInviteCode"] =
            store->MsgReceive_UserInfo && store->MsgReceive_UserInfo->data
                ? store->MsgReceive_UserInfo->data->invite_code
                : "";
    }
    // The app ends as the engine ends it: quit to every object, then the scenes go.
    Engine::Player::Shutdown();
    // Set last, so its presence shows that shutdown returned too.
    report["finished"] = true;
}

}  // namespace

// The keys must match those FromArgument reads; a new option has to be added in both.
std::string ToArgument(const BootOptions& o) {
    return Json{{"dataDir", o.dataDir},
                {"reportPath", o.reportPath},
                {"utcMilliseconds", o.utcMilliseconds},
                {"checkVersion", o.checkVersion},
                {"noUpdateCanPlay", o.noUpdateCanPlay},
                {"networkReachable", o.networkReachable},
                {"answer", o.answer},
                {"playSeconds", o.playSeconds},
                {"waitForNetwork", o.waitForNetwork},
                {"killAt", o.killAt}}
        .dump();
}

// Malformed JSON, a wrong type or a missing key throws, except that waitForNetwork and killAt fall
// back to false and empty when absent.
BootOptions FromArgument(const std::string& argument) {
    const Json j = Json::parse(argument);
    BootOptions o;
    o.dataDir = j.at("dataDir").get<std::string>();
    o.reportPath = j.at("reportPath").get<std::string>();
    o.utcMilliseconds = j.at("utcMilliseconds").get<int64_t>();
    o.checkVersion = j.at("checkVersion").get<bool>();
    o.noUpdateCanPlay = j.at("noUpdateCanPlay").get<bool>();
    o.networkReachable = j.at("networkReachable").get<bool>();
    o.answer = j.at("answer").get<std::string>();
    o.playSeconds = j.at("playSeconds").get<int>();
    o.waitForNetwork = j.value("waitForNetwork", false);
    o.killAt = j.value("killAt", "");
    return o;
}

int RunBootChild(const BootOptions& options) {
    return RunChildWithReport(options.reportPath, Json::object(),
                              [&options](Json& report) { Run(options, report); });
}

}  // namespace Pellimorne::E2e
