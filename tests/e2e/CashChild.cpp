#include "tests/e2e/CashChild.h"
#include "tests/e2e/E2eSupport.h"

#include <signal.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "app/cash/CashMgr.h"
#include "app/net/HTTPMsgEvents.h"
#include "app/net/HTTPNetMgr.h"
#include "app/net/NetData.h"
#include "app/play/AppPlayMgr.h"
#include "app/play/Block.h"
#include "app/play/BlockMgr.h"
#include "app/play/GameMgr.h"
#include "app/play/GameTypes.h"
#include "app/play/GuideSystem.h"
#include "app/play/MainWindow.h"
#include "app/play/StartTipWindow.h"
#include "app/shell/AppBoot.h"
#include "app/shell/DataRecordComponent.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/WallClock.h"
#include "engine/android/AdProviderStandIn.h"
#include "engine/input/Input.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "framework/core/RandomService.h"
#include "framework/data/ClientSecrets.h"
#include "framework/ui/FloatMessage.h"
#include "framework/ui/UIManager.h"
#include "tests/e2e/BootChild.h"
#include "tools/devserver/Family.h"

namespace Pellimorne::E2e {

namespace {

using AppComponent::AppBoot;
using Framework::UI::UIManager;
using Framework::UI::UIWindowBase;
using Json = nlohmann::json;

constexpr float kFrame = 1.0f / 30;
constexpr const char* kTakeIt = "GetMoneyTakeItWindow";
constexpr const char* kWatchAds = "GetMoneyWatchAdsWindow";
constexpr const char* kBindId = "GetMoneyBindIDWindow";
constexpr const char* kBindWeChat = "GetMoneyBindWeChatWindow";
constexpr const char* kSuccess = "GetMoneySuccessWindow";
constexpr const char* kCashWindows[] = {kTakeIt,
                                        kWatchAds,
                                        kBindId,
                                        kBindWeChat,
                                        kSuccess,
                                        "GetMoneyStorageWindow",
                                        "GetMoneyEveryDayWindow",
                                        "GetMoneyLuckyCritWindow",
                                        "GetMoneyShareWindow"};
constexpr const char* kVerifyPath = "auth/ad/inspire/verify";
constexpr const char* kPlayEndPath = "auth/game/play/end";

// The devserver's control interface, found from the game's server address.
class Control {
public:
    Control() {
        const char* url = std::getenv("BLOKORA_GAME_SERVER");
        const std::string text = url ? url : "";
        const size_t colon = text.rfind(':');
        if (colon != std::string::npos) m_port = std::atoi(text.c_str() + colon + 1);
        if (m_port <= 0) throw std::runtime_error("no devserver address in BLOKORA_GAME_SERVER");
    }
    Json Get(const std::string& path) const {
        httplib::Client client("127.0.0.1", m_port);
        auto res = client.Get(path.c_str());
        if (!res || res->status != 200) return nullptr;
        return Json::parse(res->body, nullptr, false);
    }
    int Post(const std::string& path, const std::string& body) const {
        httplib::Client client("127.0.0.1", m_port);
        auto res = client.Post(path.c_str(), body, "application/json");
        return res ? res->status : -1;
    }
    int Count(const std::string& family) const {
        Json n = Get("/__control/count/" + family);
        return n.is_number_integer() ? n.get<int>() : -1;
    }

private:
    int m_port = 0;
};

Engine::GameObject* FindNode(Engine::GameObject* root, const std::string& name, bool activeOnly) {
    if (root == nullptr) return nullptr;
    if (activeOnly && !root->ActiveInHierarchy()) return nullptr;
    if (root->Name() == name) return root;
    Engine::Transform* t = root->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) {
        if (auto* found = FindNode(t->GetChild(i)->GetGameObject(), name, activeOnly)) return found;
    }
    return nullptr;
}

UIWindowBase* Win(const char* name) {
    return UIManager::GetUI(name);
}

Engine::GameObject* Node(const char* window, const std::string& node, bool activeOnly = true) {
    UIWindowBase* w = Win(window);
    return w ? FindNode(w->GetGameObject(), node, activeOnly) : nullptr;
}

bool Shown(const char* window, const std::string& node) {
    return Node(window, node) != nullptr;
}

std::string TextOf(const char* window, const std::string& node) {
    Engine::GameObject* go = Node(window, node, false);
    auto* text = go ? go->GetComponent<Engine::Text>() : nullptr;
    return text ? text->GetText() : std::string();
}

// Where a finger goes on a UI object: window canvases cover the screen, their world units are
// screen pixels.
Engine::Vector2 ScreenOfUi(Engine::GameObject* go) {
    const Engine::Vector3 p = go->GetTransform()->Position();
    return {p.x, p.y};
}

int Record(const char* key) {
    return AppBoot::DataRecord() ? AppBoot::DataRecord()->GetInt(key, 0) : 0;
}

// Every tile has landed and the level takes taps.
bool LevelReady() {
    BlockMgr* board = BlockMgr::Instance();
    GameMgr* level = GameMgr::Instance();
    return board != nullptr && level != nullptr && board->BlockCount() > 0 && !board->IsMove() &&
           level->CanClick() && level->GetGameState() == ::GameState::WaitClick;
}

// ... and no cash window or video stands over the board.
bool LevelRunning() {
    return LevelReady() && GameMgr::Instance()->CanClickExtra() &&
           !Engine::AdProviderStandIn::IsShowing();
}

int32_t LevelSuccesses() {
    return AppComponent::CashMgr::Instance()->LevelSuccesses();
}

bool GroupTapPoint(Engine::Vector2& screen) {
    BlockMgr* board = BlockMgr::Instance();
    const std::vector<int32_t>* chosen = nullptr;
    for (const auto& [id, tiles] : board->Model().ClearableGroups()) {
        if (chosen == nullptr || tiles.size() > chosen->size()) chosen = &tiles;
    }
    if (chosen == nullptr || chosen->empty()) return false;
    const int32_t cell = board->Model().CellOf(chosen->front());
    Block* block = board->GetBlock(cell / board->BlocksCol(), cell % board->BlocksCol());
    if (block == nullptr) return false;
    const Engine::Vector3 p =
        Engine::Camera::Main()->WorldToScreenPoint(block->GetTransform()->Position());
    screen = {p.x, p.y};
    return true;
}

// How the player goes at a pocket's open button.
struct PocketPlan {
    int taps = 1;
    int gapFrames = 3;                   // between the taps
    std::function<void()> beforeTaps;    // right before the first tap
    std::function<void()> afterTaps;     // right after the last tap
    std::function<void()> whileWaiting;  // every frame until the packet is paid
};

class Driver {
public:
    Driver(const CashOptions& options, Json& report) : m_options(options), m_report(report) {}

    void Run() {
        if (m_options.mode == "session") {
            // The phone's WeChat authorisation and a grant from the operator, on the server
            // side, the moment the login is answered: before the refresh after it reads the
            // account and the balance.
            m_onResult = [this](int32_t id, bool success) {
                if (!success || id != App::HTTPMsgReceive_LoginVisitorEventArgs::EventId() ||
                    m_report.contains("wechatMarked"))
                    return;
                const std::string device = DeviceId();
                m_report["wechatMarked"] = m_control.Post(
                    "/__control/wechat/" + device, R"({"open_id":"wx-session","nickname":"小张"})");
                m_report["granted"] = m_control.Post("/__control/device/" + device,
                                                     Json{{"gold_balance", kCashGrantGold}}.dump());
            };
        }
        Boot();
        if (m_options.mode == "restart") return Restart();
        ReachPlay();
        if (m_options.mode == "session") return Session();
        return MoneyScene();
    }

private:
    // ---- frames ----
    void Frame() {
        // Loopback answers take real time, and frames here run faster than it: wait for them a
        // little, so the client's time-outs (game time) do not come first.
        if (Engine::WebRequest::ActiveCount() > 0) Engine::WebRequest::WaitForActivity(20);
        Engine::Player::Step(kFrame);
        ++m_frame;
        Watch();
    }
    bool StepUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Until nothing is on its way and nothing new went out for 2.5 s of game time (the windows'
    // refreshes of 2 s included).
    void Settle() {
        int quiet = 0;
        for (int i = 0; i < 3000 && quiet < 75; ++i) {
            const size_t before = m_sent.size();
            Frame();
            quiet =
                Engine::WebRequest::ActiveCount() == 0 && m_sent.size() == before ? quiet + 1 : 0;
        }
    }
    // What the player sees come and go: toasts and the cash windows.
    void Watch() {
        using Framework::UI::FloatMessage;
        if (FloatMessage::LastTimestamp != m_toastStamp) {
            m_toastStamp = FloatMessage::LastTimestamp;
            m_toasts.push_back(FloatMessage::LastMsg);
            m_report["toasts"].push_back(FloatMessage::LastMsg);
        }
        for (const char* name : kCashWindows) {
            const bool open = Win(name) != nullptr;
            if (open != (m_open.count(name) != 0)) {
                if (open)
                    m_open.insert(name);
                else
                    m_open.erase(name);
                m_report["windows"].push_back(
                    Json{{"frame", m_frame}, {"window", name}, {"open", open}});
            }
        }
    }
    bool Toasted(const std::string& text) const {
        for (const auto& t : m_toasts)
            if (t == text) return true;
        return false;
    }

    bool Tap(const char* window, const std::string& node) {
        // A video plays over everything; the player waits for it to end.
        StepUntil([] { return !Engine::AdProviderStandIn::IsShowing(); }, 900);
        Engine::GameObject* go = Node(window, node);
        if (go == nullptr) return false;
        Engine::Input::Tap(ScreenOfUi(go));
        return true;
    }
    // A tap on a node once it shows; throws when it never does.
    void TapWhenShown(const char* window, const std::string& node, int maxFrames = 300) {
        if (!StepUntil([&] { return Shown(window, node); }, maxFrames))
            throw std::runtime_error(std::string(window) + "." + node + " never showed");
        Frames(2);
        Tap(window, node);
    }

    // ---- start ----
    void Boot() {
        Engine::Application::SetDataDirectory(m_options.dataDir);
        Engine::Application::SetContentDirectory(BLOKORA_CONTENT_DIR);
        Engine::Application::SetStreamingAssetsDirectory(BLOKORA_BINARY_DIR "/app/StreamingAssets");
        Framework::ClientSecrets::Reload();
        Engine::WallClock::SetFixed(m_options.utcMilliseconds, kLocalOffsetSeconds);
        Engine::Network::SetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        App::RegisterGameTypes();
        Framework::RandomService::SetSeed(m_options.seed);
        if (!Engine::SceneManager::LoadBuildListFromContent())
            throw std::runtime_error("no build list");
        Engine::SceneManager::LoadScene(0);
        if (AppBoot::ExistingInstance() == nullptr)
            throw std::runtime_error("the launch scene has no root object");
        auto* net = AppComponent::HTTPNetMgr::Instance();
        net->SetRequestObserver([this](const AppComponent::HTTPNetMgr::SentRequest& sent) {
            m_sent.push_back(sent.family);
            if (m_onSent) m_onSent(sent.family);
        });
        net->SetResultObserver([this](int32_t id, bool success, auto) {
            if (m_onResult) m_onResult(id, success);
        });
        m_report["deviceId"] = net->_deviceId;
    }

    // From the launch scene to a running level with the main window, resuming through the
    // start-tip window's continue button when the game asks.
    void ReachPlay() {
        bool tipSeen = false;
        const bool reached = StepUntil(
            [&] {
                if (!tipSeen && UIManager::GetUI<App::StartTipWindow>() != nullptr) {
                    tipSeen = true;
                    Frames(30);
                    auto* tip = UIManager::GetUI<App::StartTipWindow>();
                    Engine::Input::Tap(
                        ScreenOfUi(tip->GetTransform("Btn_Continue")->GetGameObject()));
                }
                return UIManager::GetUI<App::MainWindow>() != nullptr && LevelReady() &&
                       AppComponent::NetData::Instance()->IsLogin();
            },
            2400);
        m_report["startTipOpened"] = tipSeen;
        m_report["reachedPlay"] = reached;
        if (!reached) throw std::runtime_error("play was not reached");
        m_report["deviceId"] = AppComponent::HTTPNetMgr::Instance()->_deviceId;
    }

    // The guide of a first start, skipped by its button.
    bool SkipGuide() {
        StepUntil([] { return UIManager::GetUI("GuideWindow") != nullptr; }, 60);
        auto* guide = UIManager::GetUI("GuideWindow");
        if (guide == nullptr || !guide->HaveObject("Btn_Skip")) return false;
        Frames(10);
        Engine::Input::Tap(ScreenOfUi(guide->GetGameObject("Btn_Skip")));
        return StepUntil([] { return !App::GuideSystem::Instance()->IsStart(); }, 90);
    }

    std::string DeviceId() const { return AppComponent::HTTPNetMgr::Instance()->_deviceId; }

    // ---- checkpoints ----
    // What the client shows of the player's money next to what the server holds, once every
    // answer on its way has come.
    Json Checkpoint(const std::string& label) {
        Settle();
        auto* store = AppComponent::NetData::Instance();
        Json device = m_control.Get("/__control/device/" + DeviceId());
        const int64_t gold = device.is_object() ? device.value("gold_balance", int64_t(-1)) : -1;
        Json c = {{"label", label},
                  {"serverGold", gold},
                  {"serverYuan", Blokora::DevServer::Yuan(gold)},
                  {"serverCoupons", gold / 10},
                  {"storeYuan", store->PlayerAccountMoney()},
                  {"storeCoupons", store->PlayerAccountGold()}};
        if (auto* main = UIManager::GetUI<App::MainWindow>()) {
            if (auto* t = main->GetText("Txt_AccountMoney")) c["mainMoney"] = t->GetText();
        }
        if (Win(kTakeIt)) c["pocketBalance"] = TextOf(kTakeIt, "Txt_AccountMoney");
        if (Win(kWatchAds)) {
            c["withdrawCoupons"] = TextOf(kWatchAds, "Txt_GoldNum");
            c["withdrawMoney"] = TextOf(kWatchAds, "Txt_Money");
        }
        c["verifyRequests"] = m_control.Count(kVerifyPath);
        c["playEndRequests"] = m_control.Count(kPlayEndPath);
        m_report["checkpoints"].push_back(c);
        return c;
    }

    // ---- levels and pockets ----
    // Plays the level to its win, handling the luck pockets that open on the way, and returns
    // once the level's own pocket is open (or the next level runs without one).
    Json WinLevel() {
        Json level;
        const int number = Record("PlayerLevelCount");
        level["level"] = number;
        int taps = 0;
        // The cash manager hears of the win when the board has judged the level.
        const int32_t successes = LevelSuccesses();
        auto won = [&] { return LevelSuccesses() != successes; };
        for (int guard = 0; guard < 6000 && !won() && taps < 300; ++guard) {
            if (Win(kTakeIt) != nullptr) {
                level["luckPockets"].push_back(OpenPocket("luck"));
                continue;
            }
            if (!LevelRunning()) {
                Frame();
                continue;
            }
            Engine::Vector2 screen;
            if (!GroupTapPoint(screen)) {
                Frame();
                continue;
            }
            const int before = Record("PlayerZongFen");
            Engine::Input::Tap(screen);
            ++taps;
            StepUntil([&] { return Record("PlayerZongFen") != before || won() || Win(kTakeIt); },
                      120);
        }
        level["taps"] = taps;
        level["won"] = won();
        if (!won()) throw std::runtime_error("level " + std::to_string(number) + " was not won");
        // A luck pocket still open when the level ended comes first; the level's own packet
        // waits for it.
        while (Win(kTakeIt) != nullptr &&
               AppComponent::CashMgr::Instance()->PendingTakeItWindows() > 0)
            level["luckPockets"].push_back(OpenPocket("luck"));
        level["pocketOpened"] = StepUntil([] { return Win(kTakeIt) != nullptr; }, 300);
        return level;
    }

    // The open pocket window, played as a person: the packet's open button tapped, the video
    // watched, the amount seen; the close button is left to the caller. Returns what the window
    // showed.
    Json OpenPocket(const std::string& kind, const PocketPlan& plan = PocketPlan()) {
        Json pocket = {{"kind", kind}};
        StepUntil([] { return Shown(kTakeIt, "Go_RedPocket") || Shown(kTakeIt, "Go_GetMoney"); },
                  60);
        Frames(15);
        pocket["closedPacket"] = Shown(kTakeIt, "Go_RedPocket");
        pocket["coupons"] = TextOf(kTakeIt, "Txt_GetMoney");
        if (Shown(kTakeIt, "Go_RedPocket")) {
            // A video still playing (the one every level end asks for) is watched first.
            StepUntil([] { return !Engine::AdProviderStandIn::IsShowing(); }, 900);
            if (plan.beforeTaps) plan.beforeTaps();
            for (int i = 0; i < plan.taps; ++i) {
                if (i > 0) Frames(plan.gapFrames);
                pocket["tapped"] = i + 1;
                if (!Tap(kTakeIt, "Btn_Open")) break;
            }
            if (plan.afterTaps) plan.afterTaps();
            // Paid: the opened packet shows; or the flow failed and closed the window.
            const bool settled = StepUntil(
                [&] {
                    if (plan.whileWaiting) plan.whileWaiting();
                    return Shown(kTakeIt, "Go_GetMoney") || Win(kTakeIt) == nullptr;
                },
                1800);
            pocket["settled"] = settled;
        }
        pocket["paid"] = Shown(kTakeIt, "Go_GetMoney");
        pocket["paidCoupons"] = TextOf(kTakeIt, "Txt_GetMoney");
        if (Win(kTakeIt) != nullptr && kind == "luck") ClosePocket();
        return pocket;
    }

    void ClosePocket() {
        if (Win(kTakeIt) == nullptr) return;
        TapWhenShown(kTakeIt, "Btn_Close", 120);
        if (!StepUntil([] { return Win(kTakeIt) == nullptr; }, 120))
            throw std::runtime_error("the pocket window did not close");
    }

    // A won level's pocket: opened, checked against the server, closed; the next level runs.
    void LevelWithPocket(const std::string& label, const PocketPlan& plan = PocketPlan()) {
        Json level = WinLevel();
        if (level["pocketOpened"].get<bool>()) {
            level["pocket"] = OpenPocket("level", plan);
            level["checkpoint"] = Checkpoint(label);
            ClosePocket();
        }
        level["nextLevelRunning"] = StepUntil(LevelRunning, 900);
        m_report["levels"].push_back(level);
    }

    // ---- scenes ----
    // Nothing in this configuration opens the consent window at a start (the play manager's
    // routine that would is never called), so the session opens it where a first start shows it,
    // and the player agrees.
    void AcceptAgreement() {
        constexpr const char* kConsent = "UserPrivacyAgreeWindow";
        UIManager::OpenUIWindow(kConsent);
        TapWhenShown(kConsent, "Btn_Agree", 300);
        m_report["agreed"] = StepUntil([&] { return !Shown(kConsent, "Btn_Agree"); }, 60);
    }

    void Session() {
        AcceptAgreement();
        m_report["guideSkipped"] = SkipGuide();
        Checkpoint("start");
        for (int i = 1; i <= 3; ++i) LevelWithPocket("level " + std::to_string(i));
        Withdraw();
        BadAnswer();
        Checkpoint("end");
        Engine::Player::Shutdown();
    }

    void Withdraw() {
        Json w;
        auto* main = UIManager::GetUI<App::MainWindow>();
        Engine::Input::Tap(ScreenOfUi(main->GetGameObject("Btn_OpenTiXian")));
        w["opened"] = StepUntil([] { return Win(kWatchAds) != nullptr; }, 300);
        if (!w["opened"].get<bool>()) throw std::runtime_error("no withdrawal window");
        Frames(70);  // its close button comes after 2 s
        w["window"] = Checkpoint("withdrawal window");
        // The first product's withdraw button: the ID card is asked for first.
        TapWhenShown(kWatchAds, "_getMoney");
        w["bindWeChatOpened"] =
            StepUntil([] { return Win(kBindId) != nullptr || Win(kBindWeChat) != nullptr; }, 300) &&
            Win(kBindWeChat) != nullptr;
        if (Win(kBindId) == nullptr) throw std::runtime_error("no ID binding window");
        TapWhenShown(kBindId, "Input_Name");
        Frames(2);
        Engine::Input::TextInput(kCashRealName);
        Frames(2);
        Tap(kBindId, "Input_ID");
        Frames(2);
        Engine::Input::TextInput(kCashIdNumber);
        Frames(2);
        Tap(kBindId, "Btn_Check");
        w["bound"] = StepUntil([] { return Win(kBindId) == nullptr; }, 600);
        w["boundToast"] = Toasted("身份证绑定成功");
        Settle();
        // Bound: the same button now orders.
        TapWhenShown(kWatchAds, "_getMoney");
        w["successOpened"] = StepUntil([] { return Win(kSuccess) != nullptr; }, 600);
        w["orderedToast"] = Toasted("提现成功");
        Frames(10);
        w["successCash"] = TextOf(kSuccess, "Txt_Cash");
        w["ordered"] = Checkpoint("ordered");
        TapWhenShown(kSuccess, "Btn_Sure", 120);
        StepUntil([] { return Win(kSuccess) == nullptr; }, 120);
        TapWhenShown(kWatchAds, "Btn_Close", 120);
        w["closed"] = StepUntil([] { return Win(kWatchAds) == nullptr; }, 120);
        m_report["withdrawal"] = w;
    }

    // A user-info answer with a balance no player can have: refused, and the windows go on
    // showing the last good balance, which is still the server's.
    void BadAnswer() {
        Json bad = {{"status", 1000},
                    {"times", 1},
                    {"data", {{"coin_brief", {{"gold_balance", -5}, {"money_balance", "-0.01"}}}}}};
        m_control.Post("/__control/script/auth/user/info", bad.dump());
        AppComponent::HTTPNetMgr::Instance()->SendUserInfoRequest(nullptr, nullptr);
        Checkpoint("after a bad answer");
    }

    void Restart() {
        ReachPlay();
        Checkpoint("restart");
        Engine::Player::Shutdown();
    }

    void MoneyScene() {
        SkipGuide();
        Checkpoint("start");
        const std::string& mode = m_options.mode;
        // The first level's packet is paid by its play end alone, the second needs a video.
        if (mode == "doubletap") {
            // Two taps in quick succession; then two a second and a half apart, while the first
            // claim's answer is held on its way.
            PocketPlan quick;
            quick.taps = 2;
            LevelWithPocket("level 1", quick);
            auto control = [&](const char* what) {
                return std::string("/__control/") + what + "/" + kPlayEndPath;
            };
            PocketPlan held;
            held.taps = 2;
            held.gapFrames = 45;
            held.beforeTaps = [&] {
                m_control.Post(control("script"), Json{{"hold", true}, {"times", 1}}.dump());
            };
            held.afterTaps = [&] {
                m_report["heldPlayEnds"] = m_control.Get(control("held"));
                m_control.Post(control("release"), "");
            };
            LevelWithPocket("level 2", held);
        } else if (mode == "adtwice") {
            LevelWithPocket("level 1");
            // The pocket's own video is the first to pay after its open button: the phone's ad
            // answers that reward a second time, in the same frame.
            std::optional<size_t> before;
            auto rewards = [] {
                size_t n = 0;
                for (const auto& e : Engine::AdProviderStandIn::Events())
                    n += e.kind == Engine::AdEventKind::Rewarded;
                return n;
            };
            PocketPlan twice;
            twice.whileWaiting = [&] {
                if (!before) before = rewards();
                if (m_report.contains("secondReward") || rewards() == *before) return;
                if (auto* bridge = Engine::GameObject::Find("AndroidUtil")) {
                    bridge->SendMessage("RewardAdFinish");
                    m_report["secondReward"] = m_frame;
                    m_report["flowWaiting"] = App::AdMgr::Instance()->HasPendingReward();
                }
            };
            LevelWithPocket("level 2", twice);
        } else if (mode == "kill") {
            LevelWithPocket("level 1");
            // Ends the game the moment the verification's answer is handled: it is in the store,
            // nothing after it has run and nothing is saved.
            m_onResult = [](int32_t id, bool success) {
                if (success && id == App::HTTPMsgReceive_TaskLevel4in1AdRewardEventArgs::EventId())
                    raise(SIGKILL);
            };
            // The report so far is written before the end, as the parent reads it.
            m_report["killArmed"] = true;
            WriteReport();
            LevelWithPocket("level 2");
            throw std::runtime_error("the game was not killed at the verification's answer");
        } else if (mode == "late") {
            LevelWithPocket("level 1");
            Late();
        } else {
            throw std::runtime_error("unknown mode " + mode);
        }
        Checkpoint("end");
        Engine::Player::Shutdown();
    }

    // The second pocket's verification: the server pays, its answer is held; the player closes
    // the window meanwhile and the next level starts; then the answer arrives.
    void Late() {
        Json late;
        Json level = WinLevel();
        if (!level["pocketOpened"].get<bool>()) throw std::runtime_error("no second pocket");
        StepUntil([] { return Shown(kTakeIt, "Go_RedPocket"); }, 60);
        Frames(15);
        // Held from here on: the luck pockets of the level have had their answers.
        Json hold = {{"hold", true}, {"times", 1}};
        m_control.Post(std::string("/__control/script/") + kVerifyPath, hold.dump());
        Tap(kTakeIt, "Btn_Open");
        auto* net = AppComponent::HTTPNetMgr::Instance();
        late["verifySent"] =
            StepUntil([&] { return net->IsPending("TaskLevel4in1AdReward"); }, 1800);
        late["heldOnServer"] = StepUntil(
            [&] {
                Json n = m_control.Get(std::string("/__control/held/") + kVerifyPath);
                return n.is_number_integer() && n.get<int>() == 1;
            },
            90);
        // The close button shows once the packet was tapped.
        ClosePocket();
        late["closedBeforeAnswer"] = net->IsPending("TaskLevel4in1AdReward");
        late["nextLevelRunning"] = StepUntil(LevelRunning, 900);
        const size_t windowsBefore = m_report["windows"].size();
        m_control.Post(std::string("/__control/release/") + kVerifyPath, "");
        late["answered"] = StepUntil([&] { return !net->IsPending("TaskLevel4in1AdReward"); }, 300);
        late["checkpoint"] = Checkpoint("after the late answer");
        Json opened = Json::array();
        for (size_t i = windowsBefore; i < m_report["windows"].size(); ++i)
            opened.push_back(m_report["windows"][i]);
        late["windowsAfterAnswer"] = opened;
        late["levelRunning"] = LevelRunning();
        m_report["late"] = late;
    }

    void WriteReport() { std::ofstream(m_options.reportPath) << m_report.dump(2); }

    const CashOptions& m_options;
    Json& m_report;
    Control m_control;
    int64_t m_frame = 0;
    uint64_t m_toastStamp = 0;
    std::vector<std::string> m_toasts;
    std::set<std::string> m_open;
    std::vector<std::string> m_sent;
    std::function<void(const std::string&)> m_onSent;
    std::function<void(int32_t, bool)> m_onResult;
};

}  // namespace

std::string ToArgument(const CashOptions& o) {
    return Json{{"dataDir", o.dataDir},
                {"reportPath", o.reportPath},
                {"mode", o.mode},
                {"utcMilliseconds", o.utcMilliseconds},
                {"seed", o.seed}}
        .dump();
}

CashOptions CashOptionsFromArgument(const std::string& argument) {
    const Json j = Json::parse(argument);
    CashOptions o;
    o.dataDir = j.at("dataDir").get<std::string>();
    o.reportPath = j.at("reportPath").get<std::string>();
    o.mode = j.at("mode").get<std::string>();
    o.utcMilliseconds = j.at("utcMilliseconds").get<int64_t>();
    o.seed = j.at("seed").get<uint32_t>();
    return o;
}

int RunCashChild(const CashOptions& options) {
    return RunChildWithReport(options.reportPath, Json{{"mode", options.mode}},
                              [&options](Json& report) {
                                  Driver driver(options, report);
                                  driver.Run();
                                  report["finished"] = true;
                              });
}

}  // namespace Pellimorne::E2e
