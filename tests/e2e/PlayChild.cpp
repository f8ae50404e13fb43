/*
 * Runs one headless session of the game inside a child process and fills a JSON report that the
 * parent test checks. Options arrive as a JSON argument, and Run sets up directories, clock,
 * network state and seed before it loads the first scene. It then gets past the start-tip window
 * and the guide by tapping, and hands each letter of the plan to PlayLevel. Waiting is done by
 * stepping the engine frame by frame until a condition holds or a frame limit is reached, so
 * timings are in game time. The helpers read the game's singletons and stored records, which exist
 * only once the launch scene has run.
 */
#include "tests/e2e/PlayChild.h"
#include "tests/e2e/E2eSupport.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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
#include "engine/input/Input.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "framework/core/RandomService.h"
#include "framework/data/ClientSecrets.h"
#include "framework/ui/UIManager.h"
#include "tests/e2e/BootChild.h"

namespace Pellimorne::E2e {

namespace {

using AppComponent::AppBoot;
using Json = nlohmann::json;

// Game time per step. It turns the frame limits below into seconds: 30 frames are 1 second, 600
// are 20 and 1500 are 50.
constexpr float kFrame = 1.0f / 30;

// The condition is tested before each step and once more after the last, so one that already holds
// costs no frame, and one that becomes true on the final step still counts. False means the limit
// ran out.
bool StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Engine::Player::Step(kFrame);
    }
    return done();
}

// A key that was never stored reads as 0. The data record must already exist, so calls belong
// after Run has waited for the game to come up.
int Record(const char* key) {
    return AppBoot::DataRecord()->GetInt(key, 0);
}

// Every tile has landed and the level takes taps.
bool LevelRunning() {
    // This is polled from the first frames of the launch on, when board and level may not exist
    // yet, so the pointers are tested before anything is read through them.
    BlockMgr* board = BlockMgr::Instance();
    GameMgr* level = GameMgr::Instance();
    return board != nullptr && level != nullptr && board->BlockCount() > 0 && !board->IsMove() &&
           level->CanClick() && level->GetGameState() == ::GameState::WaitClick;
}

// A closed window or an unknown node gives an empty string, which then shows up in the test as a
// failed text comparison instead of a crash in the child.
std::string MainText(const char* node) {
    auto* main = Framework::UI::UIManager::GetUI<App::MainWindow>();
    Engine::Text* t = main ? main->GetText(node) : nullptr;
    return t ? t->GetText() : std::string();
}

// Where a player would put a finger on the group: the screen position of one of its tiles.
bool GroupTapPoint(bool largest, Engine::Vector2& screen, int& size) {
    BlockMgr* board = BlockMgr::Instance();
    const auto& groups = board->Model().ClearableGroups();
    const std::vector<int32_t>* chosen = nullptr;
    // The comparisons are strict, so the first group met wins a tie. With sizes 2, 5 and 5,
    // largest takes the first 5 and smallest takes the 2.
    for (const auto& [id, tiles] : groups) {
        if (chosen == nullptr ||
            (largest ? tiles.size() > chosen->size() : tiles.size() < chosen->size()))
            chosen = &tiles;
    }
    if (chosen == nullptr || chosen->empty()) return false;
    // Cells are numbered row by row, so division gives the row and the remainder the column. On a
    // board 10 columns wide, cell 37 is row 3, column 7.
    const int32_t cell = board->Model().CellOf(chosen->front());
    Block* block = board->GetBlock(cell / board->BlocksCol(), cell % board->BlocksCol());
    if (block == nullptr) return false;
    const Engine::Vector3 p =
        Engine::Camera::Main()->WorldToScreenPoint(block->GetTransform()->Position());
    screen = {p.x, p.y};
    size = static_cast<int>(chosen->size());
    return true;
}

// Plays one level to its judgment: taps groups until the board reports the level's end.
Json PlayLevel(bool win) {
    Json level;
    const int number = Record("PlayerLevelCount");
    level["level"] = number;
    level["target"] = GameMgr::Instance()->TargetNumber();
    level["scoreAtStart"] = Record("PlayerZongFen");
    level["failedAtStart"] = Record("FailedCount");
    int taps = 0, points = 0;
    std::vector<int> sizes;
    // Taken before the first tap, together with the level number, because judged compares the
    // current records with these two.
    const int failedBefore = Record("FailedCount");
    // The level is over when the level number moves on or a failure is counted.
    auto judged = [&] {
        return Record("PlayerLevelCount") != number || Record("FailedCount") != failedBefore;
    };
    while (!judged() && taps < 200) {
        // The wait also ends on a judgment, since the level can be decided while tiles are still
        // moving. That is why judged is asked again right after it, before a tap could land on the
        // next board.
        if (!StepUntil([&] { return LevelRunning() || judged(); }, 600)) break;
        if (judged()) break;
        Engine::Vector2 screen;
        int size = 0;
        if (!GroupTapPoint(win, screen, size)) {
            // No group left: the board clears the rest and judges the level by itself.
            Engine::Player::Step(kFrame);
            continue;
        }
        // Read before the tap so that the difference afterwards is what this tap earned. If the
        // score goes from 100 to 175, 75 is added; if it does not change within 120 frames,
        // nothing is.
        const int before = Record("PlayerZongFen");
        Engine::Input::Tap(screen);
        ++taps;
        sizes.push_back(size);
        // The group goes, the score rises by its points.
        StepUntil([&] { return Record("PlayerZongFen") != before || judged(); }, 120);
        points += Record("PlayerZongFen") - before;
    }
    level["taps"] = taps;
    level["groupSizes"] = sizes;
    level["points"] = points;
    level["scoreAtEnd"] = Record("PlayerZongFen");
    level["judged"] = judged();
    // A win moves the level number up by exactly one, while a loss leaves it and raises the
    // failure count. A level that is neither judged nor won ran into the tap or frame limit.
    level["won"] = Record("PlayerLevelCount") == number + 1;
    // The next board (the next level, or the retry) is built and running.
    level["nextBoardRunning"] = StepUntil(LevelRunning, 900);
    // The "next" values are read only after the wait for the new board, so they describe the level
    // that follows and not the one just played.
    level["nextLevel"] = Record("PlayerLevelCount");
    level["nextTarget"] = GameMgr::Instance()->TargetNumber();
    level["nextScoreSave"] = Record("PlayerZongFenSave");
    level["levelText"] = MainText("Txt_GuanqiaNumber");
    return level;
}

// Presses the guide's skip button when the guide has opened its window; true when it did.
bool SkipGuide() {
    // The guide gets 30 frames to appear. When it doesn't, as on later starts, the function
    // returns false and the session simply carries on.
    StepUntil([] { return Framework::UI::UIManager::GetUI("GuideWindow") != nullptr; }, 30);
    auto* guide = Framework::UI::UIManager::GetUI("GuideWindow");
    if (guide == nullptr || !guide->HaveObject("Btn_Skip")) return false;
    for (int i = 0; i < 10; ++i) Engine::Player::Step(kFrame);
    const Engine::Vector3 p = guide->GetGameObject("Btn_Skip")->GetTransform()->Position();
    Engine::Input::Tap({p.x, p.y});
    // True only if the guide has stopped within 60 frames of the tap, so the report tells a skip
    // that worked from one that had no effect.
    return StepUntil([] { return !App::GuideSystem::Instance()->IsStart(); }, 60);
}

void Run(const PlayOptions& options, Json& report) {
    // All of this is process-wide state and has to be in place before LoadScene, so that the
    // launch already runs with the given folders, clock, network state and seed.
    Engine::Application::SetDataDirectory(options.dataDir);
    Engine::Application::SetContentDirectory(BLOKORA_CONTENT_DIR);
    Engine::Application::SetStreamingAssetsDirectory(BLOKORA_BINARY_DIR "/app/StreamingAssets");
    Framework::ClientSecrets::Reload();
    Engine::WallClock::SetFixed(options.utcMilliseconds, kLocalOffsetSeconds);
    Engine::Network::SetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    App::RegisterGameTypes();
    Framework::RandomService::SetSeed(options.seed);
    if (!Engine::SceneManager::LoadBuildListFromContent())
        throw std::runtime_error("no build list");
    Engine::SceneManager::LoadScene(0);
    if (AppBoot::ExistingInstance() == nullptr)
        throw std::runtime_error("the launch scene has no root object");

    if (options.presetLevel > 0) {
        // The level can only be stored once the data record exists, and it must be stored before
        // play starts, or the game would begin at the level already on record.
        if (!StepUntil([] { return AppBoot::DataRecord() != nullptr; }, 300))
            throw std::runtime_error("no data record");
        AppBoot::DataRecord()->SetInt("PlayerLevelCount", options.presetLevel);
    }
    // A start that resumes a level above 1 asks first; the player presses continue.
    report["startTipOpened"] =
        StepUntil(
            [] {
                // Either outcome ends the wait, so a start without the window doesn't use up all
                // 1500 frames. The second check after the wait tells which of the two happened.
                return Framework::UI::UIManager::GetUI<App::StartTipWindow>() != nullptr ||
                       LevelRunning();
            },
            1500) &&
        Framework::UI::UIManager::GetUI<App::StartTipWindow>() != nullptr;
    if (report["startTipOpened"].get<bool>()) {
        for (int i = 0; i < 30; ++i) Engine::Player::Step(kFrame);
        auto* tip = Framework::UI::UIManager::GetUI<App::StartTipWindow>();
        report["startTipText"] = tip->GetText("Txt_Tip")->GetText();
        // Read before the tap, so that the test can tell that the board is built by continue and
        // not behind the window.
        report["boardBeforeContinue"] = BlockMgr::Instance()->BlockCount();
        // The window canvas covers the screen: its world units are screen pixels.
        const Engine::Vector3 p = tip->GetTransform("Btn_Continue")->Position();
        Engine::Input::Tap({p.x, p.y});
        report["startTipClosed"] = StepUntil(
            [] { return Framework::UI::UIManager::GetUI<App::StartTipWindow>() == nullptr; }, 300);
    }
    report["reachedPlay"] = StepUntil(
        [] {
            return Framework::UI::UIManager::GetUI<App::MainWindow>() != nullptr && LevelRunning();
        },
        1500);
    report["gameStarts"] = App::AppPlayMgr::Instance()->GameStarts();
    // The report ends here without "levels" or "finished", so tests should check reachedPlay
    // before they read any level.
    if (!report["reachedPlay"].get<bool>()) return;
    // A new player's first level starts with the guide; these sessions skip it as a player can.
    report["guideSkipped"] = SkipGuide();
    report["firstLevelText"] = MainText("Txt_GuanqiaNumber");
    Json levels = Json::array();
    // One character is one level: 'w' taps the largest groups and any other letter the smallest,
    // so "wl" plays two levels. An empty plan only starts the game.
    for (char step : options.plan) levels.push_back(PlayLevel(step == 'w'));
    report["levels"] = levels;
    for (float t = 0; t < options.settleSeconds; t += kFrame) Engine::Player::Step(kFrame);
    report["gameStartsAtEnd"] = App::AppPlayMgr::Instance()->GameStarts();
    Engine::Player::Shutdown();
    // Set last, after the shutdown, so its presence means that the whole session ran through; an
    // early return or an exception leaves it out.
    report["finished"] = true;
}

}  // namespace

std::string ToArgument(const PlayOptions& o) {
    // The keys must match those read in PlayOptionsFromArgument, where at() throws on a missing
    // one. Only settleSeconds may be absent and then counts as 0.
    return Json{{"dataDir", o.dataDir},
                {"reportPath", o.reportPath},
                {"utcMilliseconds", o.utcMilliseconds},
                {"plan", o.plan},
                {"presetLevel", o.presetLevel},
                {"seed", o.seed},
                {"settleSeconds", o.settleSeconds}}
        .dump();
}

PlayOptions PlayOptionsFromArgument(const std::string& argument) {
    const Json j = Json::parse(argument);
    PlayOptions o;
    o.dataDir = j.at("dataDir").get<std::string>();
    o.reportPath = j.at("reportPath").get<std::string>();
    o.utcMilliseconds = j.at("utcMilliseconds").get<int64_t>();
    o.plan = j.at("plan").get<std::string>();
    o.presetLevel = j.at("presetLevel").get<int>();
    o.seed = j.at("seed").get<uint32_t>();
    o.settleSeconds = j.value("settleSeconds", 0.0f);
    return o;
}

int RunPlayChild(const PlayOptions& options) {
    return RunChildWithReport(options.reportPath, Json::object(),
                              [&options](Json& report) { Run(options, report); });
}

}  // namespace Pellimorne::E2e
