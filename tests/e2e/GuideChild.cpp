/*
 * Runs the game inside this process, drives it with simulated taps and records what it observes as
 * JSON; it judges nothing itself, leaving that to the test that reads the report. The options
 * arrive as one JSON command-line argument, written by ToArgument and read back by
 * GuideOptionsFromArgument. RunGuideChild passes them to Run, which prepares the environment,
 * loads the first scene, waits for a playable level, follows or skips the guide according to the
 * mode, and ends with an ordinary tap. Waits are counted in frames of game time, not in real time.
 * An exception at any step of the run ends up in the report.
 */
#include "tests/e2e/GuideChild.h"
#include "tests/e2e/E2eSupport.h"

#include <cmath>
#include <exception>
#include <fstream>
#include <functional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/play/Block.h"
#include "app/play/BlockMgr.h"
#include "app/play/GameMgr.h"
#include "app/play/GameTypes.h"
#include "app/play/GuideSystem.h"
#include "app/play/GuideWindow.h"
#include "app/play/MainWindow.h"
#include "app/shell/AppBoot.h"
#include "app/shell/DataRecordComponent.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/SceneManager.h"
#include "engine/WallClock.h"
#include "engine/input/Input.h"
#include "engine/net/WebRequest.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "framework/core/RandomService.h"
#include "framework/data/ClientSecrets.h"
#include "framework/data/FileBasedPrefs.h"
#include "framework/ui/FloatMessage.h"
#include "framework/ui/Guide3DMaskWindow.h"
#include "framework/ui/GuideMaskImage.h"
#include "framework/ui/UIManager.h"
#include "tests/e2e/BootChild.h"

namespace Pellimorne::E2e {

namespace {

using AppComponent::AppBoot;
using Framework::UI::UIManager;
using Json = nlohmann::json;

// 30 frames make one second of game time, so Frames(45) is 1.5 s.
constexpr float kFrame = 1.0f / 30;

// The condition is tested before each step, so one that already holds costs no frame. The last
// test after the loop lets the effect of the final step count.
bool StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Engine::Player::Step(kFrame);
    }
    return done();
}

void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Player::Step(kFrame);
}

// A key that was never stored reads as 0.
int Record(const char* key) {
    return AppBoot::DataRecord()->GetInt(key, 0);
}

// True when the board can take a tap: it has blocks, none are moving and the level waits for a
// click. The null checks allow polling while the scenes are still loading.
bool LevelRunning() {
    BlockMgr* board = BlockMgr::Instance();
    GameMgr* level = GameMgr::Instance();
    return board != nullptr && level != nullptr && board->BlockCount() > 0 && !board->IsMove() &&
           level->GetGameState() == ::GameState::WaitClick;
}

App::GuideSystem* Guide() {
    return App::GuideSystem::Instance();
}

// Gives -1 when no guide runs or it has no current data. The guide system itself is not checked
// for null, so this may be called only once play has been reached.
int Step() {
    App::GuideSystem* g = Guide();
    return g->IsStart() && g->CurrentGuideData() ? g->CurrentGuideData()->Id() : -1;
}

// Null both when no such window is open and when it has another type. The window is looked up anew
// on each call because it can close between steps.
App::GuideWindow* GuideWin() {
    return dynamic_cast<App::GuideWindow*>(UIManager::GetUI("GuideWindow"));
}

Framework::UI::Guide3DMaskWindow* MaskWin() {
    return dynamic_cast<Framework::UI::Guide3DMaskWindow*>(UIManager::GetUI("Guide3DMaskWindow"));
}

// Tiles live in the world, so the main camera projects them to pixels; the depth is dropped.
Engine::Vector2 ScreenOf(const ::Block* tile) {
    const Engine::Vector3 p =
        Engine::Camera::Main()->WorldToScreenPoint(tile->GetTransform()->Position());
    return {p.x, p.y};
}

// UI objects sit on an overlay canvas: their world points are screen pixels.
Engine::Vector2 ScreenOfUi(Engine::GameObject* go) {
    const Engine::Vector3 p = go->GetTransform()->Position();
    return {p.x, p.y};
}

// A missing window, a missing node and a node hidden by its parent all give false, so callers can
// pass the result of GuideWin() unchecked.
bool Active(App::GuideWindow* w, const char* node) {
    return w != nullptr && w->HaveObject(node) && w->GetGameObject(node)->ActiveInHierarchy();
}

std::string TipText(App::GuideWindow* w) {
    // Text still held by a hidden label is not reported as a shown tip.
    if (!Active(w, "Tips")) return {};
    return w->GetText("Text_tip")->GetText();
}

void Shot(const GuideOptions& o, const std::string& name, Json& report) {
    // The screen is started only when a folder for screenshots is given, so nothing may be
    // captured without one.
    if (o.shotDir.empty()) return;
    const std::string path = o.shotDir + "/" + name + ".png";
    report["shots"].push_back(path);
    Engine::ScreenCapture::CaptureScreenshot(path);
}

// A tile of another group than the marked one.
::Block* OtherGroupTile(int32_t markedGroup) {
    BlockMgr* board = BlockMgr::Instance();
    for (const auto& [id, tiles] : board->Model().ClearableGroups()) {
        if (id == markedGroup) continue;
        // Cells are numbered row by row: with 10 columns, cell 23 is row 23 / 10 = 2 and column 23
        // % 10 = 3.
        const int32_t cell = board->Model().CellOf(tiles.front());
        if (::Block* b = board->GetBlock(cell / board->BlocksCol(), cell % board->BlocksCol()))
            return b;
    }
    // Null when the marked group is the only one that can be cleared.
    return nullptr;
}

// A group that no longer exists counts as 0 tiles.
int GroupSize(int32_t group) {
    const auto& groups = BlockMgr::Instance()->Model().ClearableGroups();
    auto it = groups.find(group);
    return it == groups.end() ? 0 : static_cast<int>(it->second.size());
}

std::string ToastText() {
    // The first visible message that has a text component wins; hidden ones are passed over.
    for (auto* toast : Framework::UI::FloatMessage::Showed())
        if (toast != nullptr && toast->Visible() && toast->ContentText() != nullptr)
            return toast->ContentText()->GetText();
    return {};
}

// One tap on the largest group after the guide: normal play.
void PlayOneTap(Json& report) {
    StepUntil(LevelRunning, 300);
    BlockMgr* board = BlockMgr::Instance();
    int32_t best = -1;
    size_t size = 0;
    for (const auto& [id, tiles] : board->Model().ClearableGroups())
        if (tiles.size() > size) {
            best = id;
            size = tiles.size();
        }
    // Read before the tap, because the points gained are reported as a difference.
    const int before = Record("PlayerZongFen");
    const int32_t cell = board->Model().CellOf(board->Model().ClearableGroups().at(best).front());
    Engine::Input::Tap(
        ScreenOf(board->GetBlock(cell / board->BlocksCol(), cell % board->BlocksCol())));
    // The points may arrive some frames after the tap, so this waits up to 120 frames (4 s). If
    // none come, the reported gain is 0.
    StepUntil([&] { return Record("PlayerZongFen") != before; }, 120);
    report["afterGuideTapGroup"] = size;
    report["afterGuidePoints"] = Record("PlayerZongFen") - before;
}

void Follow(const GuideOptions& o, Json& report) {
    // The spotlight closes in on the marked tile, then the hand appears over it.
    Frames(60);
    App::GuideWindow* w = GuideWin();
    auto* mask = MaskWin();
    report["step1"] = Step();
    report["newPlayer"] = GameMgr::Instance()->IsNewplayer();
    // The default is false, so a true here can only come from a stored value.
    report["newPlayerStored"] = AppBoot::DataRecord()->GetBool("IsNewplayer", false);
    report["tip1"] = TipText(w);
    report["handShown"] = Active(w, "Hand2LeftTop");
    report["maskShown"] = mask != nullptr && mask->m_Img_bg.Get() != nullptr &&
                          mask->m_Img_bg.Get()->ActiveInHierarchy();
    ::Block* marked = Guide()->block.Get();
    // The taps below need this tile. The exception becomes the report's "exception" text and exit
    // code 3.
    if (marked == nullptr) throw std::runtime_error("no marked tile");
    // The group and its size are noted now, since the tile may be gone once the group is cleared.
    const int32_t group = marked->GroupId();
    const int groupSize = GroupSize(group);
    report["markedGroupSize"] = groupSize;
    // The hole stands over the marked tile.
    if (mask != nullptr && mask->m_Img_bg.Get() != nullptr) {
        auto* image = mask->m_Img_bg.Get()->GetComponent<Framework::UI::GuideMaskImage>();
        // The centre of the hole is in the canvas's local space. TransformPoint turns it into
        // screen pixels, the same space as ScreenOf.
        Engine::Vector4 c = image->Material().GetVector("_Center");
        Engine::Canvas* canvas = UIManager::GetCanvas();
        auto* rt = canvas->GetGameObject()->GetTransform();
        Engine::Vector3 world = rt->TransformPoint({c.x, c.y, 0});
        Engine::Vector2 tile = ScreenOf(marked);
        // The distance in pixels: a hole at (543, 964) over a tile at (540, 960) gives 5.
        report["holeToTile"] = std::hypot(world.x - tile.x, world.y - tile.y);
        report["holeRadius"] = image->Material().GetFloat("_Slider");
    }
    Shot(o, "guide_1_spotlight", report);

    // A press on another group is ignored.
    const int blocks = BlockMgr::Instance()->BlockCount();
    // Both baselines predate the wrong press and serve the marked press as well, so anything the
    // wrong press scored or cleared would also show in the later differences.
    const int score = Record("PlayerZongFen");
    // Without a second group the three wrong-press fields are absent from the report.
    if (::Block* other = OtherGroupTile(group)) {
        Engine::Input::Tap(ScreenOf(other));
        // 1.5 s gives a wrongly accepted press time to clear and score before the check.
        Frames(45);
        report["wrongPressCleared"] = BlockMgr::Instance()->BlockCount() != blocks;
        report["wrongPressScored"] = Record("PlayerZongFen") != score;
        report["stepAfterWrongPress"] = Step();
    }

    // The marked group is cleared for the player; the guide goes on half a second later.
    Engine::Input::Tap(ScreenOf(marked));
    // The samples lie on either side of the half second, which is 15 frames: 1 + 10 = 11 frames
    // give 11 / 30 = 0.37 s, and 12 more make 23 / 30 = 0.77 s. New frame counts must keep one
    // sample before frame 15 and one after it.
    Frames(1);
    Frames(10);  // 0.37 s after the press
    report["stepAt037"] = Step();
    Frames(12);  // 0.77 s
    report["stepAt077"] = Step();
    StepUntil([&] { return Record("PlayerZongFen") != score; }, 120);
    report["markedPressPoints"] = Record("PlayerZongFen") - score;
    report["blocksCleared"] = blocks - BlockMgr::Instance()->BlockCount();

    // The score step: the progress bar is lifted above the dimming, a hand points at it (after
    // the praise banner of the clear has gone).
    Frames(45);
    // Looked up again, since the window found at the start may have been replaced by now.
    w = GuideWin();
    report["tip2"] = TipText(w);
    report["continueShown"] = Active(w, "Go_Continue");
    report["hand2Shown"] = Active(w, "Hand2RTop");
    auto* main = UIManager::GetUI<App::MainWindow>();
    Engine::GameObject* bar = main != nullptr ? main->GetGameObject("Slider_JingDu") : nullptr;
    // The bar is lifted by a canvas of its own that overrides the sorting; once that component is
    // gone, the bar counts as restored.
    Engine::Canvas* lifted = bar != nullptr ? bar->GetComponent<Engine::Canvas>() : nullptr;
    report["barLifted"] =
        lifted != nullptr && lifted->OverrideSorting() && lifted->SortingLayerName() == "Guide";
    Shot(o, "guide_2_progress", report);
    // This tap goes to a fixed pixel position and not to an object that was looked up.
    Engine::Input::Tap({540, 960});
    Frames(30);
    report["step3"] = Step();
    report["tip3"] = TipText(GuideWin());
    report["barRestored"] = bar != nullptr && bar->GetComponent<Engine::Canvas>() == nullptr;
    Shot(o, "guide_3_combo", report);
    Engine::Input::Tap({540, 960});
    // The message is read 8 frames (0.27 s) after the tap, while it should still be showing.
    Frames(8);
    report["toast"] = ToastText();
    Shot(o, "guide_4_toast", report);
}

void Skip(Json& report) {
    Frames(30);
    App::GuideWindow* w = GuideWin();
    // Failing here names the cause; otherwise the tap would need a button that is not there.
    if (w == nullptr || !Active(w, "Btn_Skip")) throw std::runtime_error("no skip button");
    Engine::Input::Tap(ScreenOfUi(w->GetGameObject("Btn_Skip")));
    Frames(8);
    report["toast"] = ToastText();
}

// The order matters: the directories are set before the secrets and the build list are read, and
// the clock, network state, game types and seed are in place before the first scene loads.
void Run(const GuideOptions& o, Json& report) {
    Engine::Application::SetDataDirectory(o.dataDir);
    Engine::Application::SetContentDirectory(BLOKORA_CONTENT_DIR);
    Engine::Application::SetStreamingAssetsDirectory(BLOKORA_BINARY_DIR "/app/StreamingAssets");
    Framework::ClientSecrets::Reload();
    Engine::WallClock::SetFixed(o.utcMilliseconds, kLocalOffsetSeconds);
    Engine::Network::SetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    App::RegisterGameTypes();
    Framework::RandomService::SetSeed(o.seed);
    if (!Engine::SceneManager::LoadBuildListFromContent())
        throw std::runtime_error("no build list");
    // Screenshots need a screen: the software one of a headless run.
    if (!o.shotDir.empty() && !Engine::RenderSystem::Start(true))
        throw std::runtime_error("no screen for the screenshots");
    Engine::SceneManager::LoadScene(0);
    // Allows 1500 frames, 50 s of game time, for the path from the first scene to a playable
    // level.
    report["reachedPlay"] = StepUntil(
        [] { return UIManager::GetUI<App::MainWindow>() != nullptr && LevelRunning(); }, 1500);
    // Returning early leaves "finished" false, which the parent process treats as a failure.
    if (!report["reachedPlay"].get<bool>()) return;
    // A guide opens its two windows within a few frames of the level's start.
    report["guideStarted"] = StepUntil([] { return Step() == 1 && GuideWin() != nullptr; }, 60);
    // If the guide did not start, neither path runs and their fields are missing from the report.
    if (o.mode == "follow" && report["guideStarted"].get<bool>()) Follow(o, report);
    if (o.mode == "skip" && report["guideStarted"].get<bool>()) Skip(report);
    Frames(30);
    report["guideRunningAfter"] = Guide()->IsStart();
    report["guideWindowsOpenAfter"] = UIManager::GetUI("GuideWindow") != nullptr ||
                                      UIManager::GetUI("Guide3DMaskWindow") != nullptr;
    report["newPlayerAfter"] = GameMgr::Instance()->IsNewplayer();
    // The default is true here, so a false can only come from a stored value.
    report["newPlayerStoredAfter"] = AppBoot::DataRecord()->GetBool("IsNewplayer", true);
    // -1 means that no guide progress was saved.
    report["savedGuide"] = Framework::FileBasedPrefs::GetInt("CurrentGuide", -1);
    // Comes after the guide's state has been recorded, because this tap changes the board and the
    // score.
    PlayOneTap(report);
    Engine::Player::Shutdown();
    if (!o.shotDir.empty()) Engine::RenderSystem::Stop();
    // Set last, so an exception during the shutdown still leaves the run unfinished.
    report["finished"] = true;
}

}  // namespace

// The keys must match those read in GuideOptionsFromArgument; utcMilliseconds travels as "utc".
std::string ToArgument(const GuideOptions& o) {
    return Json{{"dataDir", o.dataDir}, {"reportPath", o.reportPath},
                {"mode", o.mode},       {"shotDir", o.shotDir},
                {"seed", o.seed},       {"utc", o.utcMilliseconds}}
        .dump();
}

GuideOptions GuideOptionsFromArgument(const std::string& argument) {
    // Malformed JSON or a missing key throws here, before RunGuideChild is entered, so no report
    // is written in that case.
    const Json j = Json::parse(argument);
    GuideOptions o;
    o.dataDir = j.at("dataDir").get<std::string>();
    o.reportPath = j.at("reportPath").get<std::string>();
    o.mode = j.at("mode").get<std::string>();
    o.shotDir = j.at("shotDir").get<std::string>();
    o.seed = j.at("seed").get<uint32_t>();
    o.utcMilliseconds = j.at("utc").get<int64_t>();
    return o;
}

int RunGuideChild(const GuideOptions& options) {
    // The list of screenshots starts as an empty array, so it is in the report even when none are
    // taken.
    return RunChildWithReport(options.reportPath, Json{{"shots", Json::array()}},
                              [&options](Json& report) { Run(options, report); });
}

}  // namespace Pellimorne::E2e
