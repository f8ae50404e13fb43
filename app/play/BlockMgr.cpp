/*
 * Builds the tile board and carries each clear through to the end of the level. BoardModel holds
 * which tile is in which cell, and Block components show it. ClearBlocks() takes a group out of
 * the model at once while its tiles vanish in turn; MoveBlocksDown() and MoveBlocksLeft() then
 * close the gaps and the groups are searched anew. Tweens and timers join the steps, and the
 * callbacks that carry the board onward compare m_boardGeneration, so a step of an old board
 * leaves a new one alone. Update() starts the level's judgment once the model is empty.
 */
#include "app/play/BlockMgr.h"

#include <algorithm>
#include <string>

#include "app/play/Block.h"
#include "app/play/BlockTableConfig.h"
#include "app/play/BlockTableConfigCategory.h"
#include "app/play/BoomTableConfig.h"
#include "app/play/CommonUtility.h"
#include "app/play/EffectUtility.h"
#include "app/play/EntityTableConfig.h"
#include "app/play/GameMgr.h"
#include "app/play/GameplayEventArgs.h"
#include "app/play/GameplayPools.h"
#include "app/play/MainWindowView.h"
#include "app/shell/AppBoot.h"
#include "app/shell/AudioMgr.h"
#include "app/shell/ConstTableConfigCategory.h"
#include "app/shell/ConstType.h"
#include "app/shell/DataRecordComponent.h"
#include "app/shell/EventComponent.h"
#include "app/shell/TableConfigComponent.h"
#include "app/shell/TimerComponent.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "framework/core/Log.h"
#include "framework/core/RandomService.h"
#include "framework/ui/UIManager.h"

using Pellimorne::App::GameplayPools;
using Pellimorne::AppComponent::AppBoot;
using Pellimorne::Framework::Log;

namespace {

constexpr int32_t kStarEntityId = 200;
constexpr int32_t kMaxSide = 10;

// The arguments are pooled objects. With no event service to take them, they are released here
// instead.
template <class E>
void Fire(E* e) {
    if (auto* events = AppBoot::Event())
        events->Fire(e->Id(), e);
    else
        Pellimorne::Framework::ReferencePool::Release(e);
}

// A dropped callback stops a clear in the middle of its steps, hence the error in the log. The
// result is 0 when nothing was posted.
int32_t Post2Scale(std::function<void()> callback, float delay) {
    auto* timer = AppBoot::Timer();
    if (!timer) {
        Log::Error("BlockMgr: no timer service; a board step is lost");
        return 0;
    }
    return timer->Post2Scale([cb = std::move(callback)](int32_t) { cb(); }, delay);
}

// A missing record counts as level 1, just like a record without the key.
int32_t PlayerLevel() {
    auto* record = AppBoot::DataRecord();
    return record ? record->GetInt("PlayerLevelCount", 1) : 1;
}

}  // namespace

// s_random, when set, stands in for the random service in layouts and hints alike, so a fixed
// sequence gives repeatable ones.
int32_t BlockMgr::Random(int32_t min, int32_t max) {
    return s_random ? s_random(min, max) : Pellimorne::Framework::RandomService::Range(min, max);
}

// The search covers calls made before Awake() has stored the object.
BlockMgr* BlockMgr::Instance() {
    if (!instance) instance = Engine::FindObjectOfType<BlockMgr>();
    return instance.Get();
}

void BlockMgr::Awake() {
    s_isAwaked = true;
    instance = this;
}

void BlockMgr::Start() {
    // This empty child is the clock of WaitTween(): moving it shows nothing, but the end of its
    // tween marks the end of a wait.
    Engine::GameObject* timing = Engine::GameObject::Create("BlockTiming", GetTransform());
    obj = timing->GetTransform();
}

void BlockMgr::OnDestroy() {
    ReleaseBoard();
    // Only the current instance clears the static state, so a board destroyed late does not wipe
    // out its successor.
    if (instance.Get() == this) {
        instance = {};
        s_isAwaked = false;
    }
}

void BlockMgr::Init() {
    using Pellimorne::App::ConstTableConfigCategory;
    using Pellimorne::App::ConstType;
    const int32_t rows = ConstTableConfigCategory::QueryInt(ConstType::Int_BlocksRow, 0);
    const int32_t cols = ConstTableConfigCategory::QueryInt(ConstType::Int_BlockCol, 0);
    const float step =
        ConstTableConfigCategory::QueryFloat(ConstType::Float_RemoveBlockDuration, 0);
    ApplyConstants(rows, cols, step);
}

void BlockMgr::ApplyConstants(int32_t rows, int32_t cols, float step) {
    // A grid the frame cannot hold (or a missing row, read as 0) keeps the built-in grid: zero
    // would divide by zero, more than ten columns would scale the tiles to nothing.
    if (rows >= 1 && rows <= kMaxSide)
        m_blocksRow = rows;
    else
        Log::Error("Int_BlocksRow is " + std::to_string(rows) + "; the board keeps " +
                   std::to_string(m_blocksRow) + " rows");
    if (cols >= 1 && cols <= kMaxSide)
        m_blocksCol = cols;
    else
        Log::Error("Int_BlockCol is " + std::to_string(cols) + "; the board keeps " +
                   std::to_string(m_blocksCol) + " columns");
    // Zero, a negative step, a step above 1 and a value that is not a number all keep the former
    // step. It has to be above zero for the tiles of a group to go one after another.
    if (step > 0 && step <= 1)
        _removeBlockDuration = step;
    else
        Log::Error("Float_RemoveBlockDuration is " + std::to_string(step) +
                   "; the board keeps its clear step");
}

// The first call works out the centres and later ones read them back. Half a cell leads from the
// frame's edge to the first centre: a frame 5 wide with 10 columns has w = 0.5, so column 3 lies
// 0.25 + 3 * 0.5 = 1.75 from the left edge. h takes its sign from the corners, so rows run from
// the top edge to the bottom one.
Engine::Vector2 BlockMgr::CellCentre(int32_t row, int32_t col) {
    const size_t want = static_cast<size_t>(m_blocksRow * m_blocksCol);
    if (_blockPoints.size() != want) {
        _blockPoints.resize(want);
        const float w = (m_rightTop.x - m_leftTop.x) / m_blocksCol;
        const float h = (m_leftDown.y - m_leftTop.y) / m_blocksRow;
        const Engine::Vector2 first{m_leftTop.x + w / 2, m_leftTop.y + h / 2};
        for (int32_t r = 0; r < m_blocksRow; ++r)
            for (int32_t c = 0; c < m_blocksCol; ++c)
                _blockPoints[static_cast<size_t>(r * m_blocksCol + c)] = {first.x + c * w,
                                                                          first.y + r * h};
        Engine::Debug::Log("blockHeight:" + std::to_string(h) + "---startPoint:(" +
                           std::to_string(first.x) + ", " + std::to_string(first.y) + ")");
    }
    // A cell off the grid gets the zero vector and no error.
    if (row < 0 || col < 0 || row >= m_blocksRow || col >= m_blocksCol) return {};
    return _blockPoints[static_cast<size_t>(row * m_blocksCol + col)];
}

// Turns the model's colour numbers into Block table ids: colour 2 becomes the third kind of the
// theme. A theme without kinds gives an empty array, from which CreateBlock() builds no board.
std::vector<int32_t> BlockMgr::GenerateBlockArray(int32_t blockRow, int32_t blockCol) {
    std::vector<int32_t> ids;
    auto* record = AppBoot::DataRecord();
    const int32_t theme = record ? record->GetInt("BlockTheme", 0) : 0;
    const std::vector<int32_t> kinds =
        Pellimorne::App::BlockTableConfigCategory::GetBlocksByThemeId(theme);
    if (kinds.empty()) {
        Log::Error("BlockMgr: theme " + std::to_string(theme) + " has no tile kinds");
        return ids;
    }
    if (kinds.size() < 5)
        Log::Error("BlockMgr: theme " + std::to_string(theme) + " has " +
                   std::to_string(kinds.size()) + " tile kinds, fewer than 5");
    const auto colours = BoardModel::GenerateColours(
        blockRow, blockCol, PlayerLevel(), static_cast<int32_t>(kinds.size()), &BlockMgr::Random);
    colorList.clear();
    ids.reserve(colours.size());
    for (int32_t c : colours) {
        ids.push_back(kinds[static_cast<size_t>(c)]);
        // colorList keeps each colour number once, in order of first appearance: colours 3, 1, 3,
        // 0 give 3, 1, 0.
        if (std::find(colorList.begin(), colorList.end(), c) == colorList.end())
            colorList.push_back(c);
    }
    return ids;
}

// Raising the generation makes the old board's waiting steps return without effect. Tiles that
// have already vanished have the number -1 or are gone, so none goes back to its pool twice.
void BlockMgr::ReleaseBoard() {
    ++m_boardGeneration;
    for (auto& ref : m_tiles)
        if (Block* b = ref.Get(); b && b->Tile() >= 0) ReturnToPool(b);
    m_tiles.clear();
    m_model.Clear();
    m_pendingClears = 0;
    m_hasBoard = false;
    _isMove = false;
    if (obj) Engine::Tweens::Kill(obj.Get());
}

// The number -1 marks the block as off the board for Vanish() and IsOnBoard(). The look, tweens
// and rotation are reset because the object is used again: a hint shake cut short would otherwise
// leave the next tile tilted. The despawn comes after all resets.
void BlockMgr::ReturnToPool(Block* block) {
    Engine::Transform* t = block->GetTransform();
    block->SetTile(-1);
    block->SetLook(Block::Look::Normal);
    Engine::Tweens::Kill(t);
    Engine::Destroy(block);
    t->SetPosition({-100, -100, 0});
    t->SetLocalRotation(Engine::Quaternion::Identity());
    GameplayPools::DespawnAssets(t);
}

// Takes one Block table id per cell, row by row. createComplete runs once, after the last tile has
// landed. If the array is empty or no tile can be placed, the method returns early and does not
// run it.
void BlockMgr::CreateBlock(const std::vector<int32_t>& array, Action createComplete) {
    // A board still standing goes back to its pools: its tiles could still be tapped otherwise.
    ReleaseBoard();
    m_model.Reset(m_blocksRow, m_blocksCol);
    m_model.Fill(array);
    m_tiles.assign(static_cast<size_t>(m_model.TileCount()), {});
    if (array.empty()) {
        Log::Error("BlockMgr: an empty layout builds no board");
        return;
    }
    auto* tables = AppBoot::TableConfig();
    // The division is in whole numbers: 5 columns give 2 * 0.85 = 1.7, while 6 give 10 / 6 = 1 and
    // so 0.85, the same as 10 columns.
    const float s = static_cast<float>(10 / m_blocksCol) * 0.85f;
    for (int32_t tile = 0; tile < static_cast<int32_t>(m_tiles.size()); ++tile) {
        // A tile's number is the cell it starts in: with 10 columns, tile 23 starts in row 2,
        // column 3. The number stays when the tile moves, while the row and column in its data
        // follow the move.
        const int32_t row = tile / m_blocksCol, col = tile % m_blocksCol;
        const int32_t id = array[static_cast<size_t>(tile)];
        auto blockRow = tables ? tables->TryGet<Pellimorne::App::BlockTableConfig>(id) : nullptr;
        Engine::Transform* t = nullptr;
        std::string boom;
        if (!blockRow) {
            Log::Error("BlockMgr: no Block row " + std::to_string(id));
        } else {
            auto boomRow = tables->TryGet<Pellimorne::App::BoomTableConfig>(blockRow->BoomId());
            if (boomRow)
                boom = boomRow->AssetsName();
            else
                Log::Error("BlockMgr: no Boom row " + std::to_string(blockRow->BoomId()));
            const Engine::Vector2 c = CellCentre(row, col);
            t = GameplayPools::SpawnAssets(blockRow->BlockAssetsName(),
                                           {c.x, c.y + _createBlockOffsetY, 0});
        }
        if (!t) {
            // No tile object: the cell stays empty rather than holding a tile nobody sees.
            m_model.RemoveTile(tile);
            continue;
        }
        Block* block = t->GetGameObject()->AddComponent<Block>();
        block->SetData(BlockData(row, col, id, boom));
        block->SetTile(tile);
        t->SetLocalScale({s, s, 1});
        // Lower rows get lower orders: with 10 columns, row 0 gets 0 and row 9 gets -9.
        if (auto* r = t->GetGameObject()->GetComponent<Engine::SpriteRenderer>())
            r->SetSortingOrder(m_blocksCol - 10 - row);
        m_tiles[static_cast<size_t>(tile)] = block;
    }
    if (m_model.Empty()) {
        Log::Error("BlockMgr: no tile of the layout could be placed");
        return;
    }
    m_hasBoard = true;
    m_landed = 0;
    const uint32_t generation = m_boardGeneration;
    auto done = std::make_shared<Action>(std::move(createComplete));
    const int32_t expected = m_model.TileCount();
    Engine::Ref<BlockMgr> self(this);
    for (int32_t tile : m_model.Tiles()) {
        Block* block = m_tiles[static_cast<size_t>(tile)].Get();
        const int32_t row = block->Data().Row(), col = block->Data().Col();
        // Tiles towards the bottom right have the smallest k and land first. On a 10 by 10 board
        // the tile at (9, 9) has k = 2, waits 0.05 s and moves for 0.04 s. The tile at (0, 0) has
        // k = 20, waits 0.5 s and moves for 0.4 s.
        const float k = static_cast<float>(m_blocksRow + m_blocksCol - row - col);
        const Engine::Vector2 c = CellCentre(row, col);
        Engine::Tweens::Move(block->GetTransform(), {c.x, c.y, 0}, k / 50)
            ->SetDelay(k / 40)
            ->SetEase(Engine::Ease::InOutQuad)
            ->OnComplete([self, generation, done, expected] {
                BlockMgr* board = self.Get();
                if (!board || board->m_boardGeneration != generation) return;
                if (++board->m_landed == expected && *done) {
                    // Moved out before the call, so the action is already used up while it runs
                    // and cannot run twice.
                    Action run = std::move(*done);
                    *done = nullptr;
                    run();
                }
            });
    }
}

// Each block carries a copy of its group number, which a tap hands to ClearBlocks(). The copies
// have to be renewed after every search for groups.
void BlockMgr::SyncGroupIds() {
    for (int32_t tile : m_model.Tiles())
        if (Block* b = m_tiles[static_cast<size_t>(tile)].Get())
            b->SetGroupId(m_model.GroupOf(tile));
}

bool BlockMgr::GetCanClearBlocks() {
    const bool any = m_model.FindGroups();
    SyncGroupIds();
    return any;
}

// Runs the action at once if there is no time to wait or no timing object yet. Being a tween, the
// wait follows the tween speed, so a buffered tap shortens it too.
void BlockMgr::WaitTween(float seconds, Action then) {
    if (seconds <= 0 || !obj) {
        then();
        return;
    }
    Engine::Tweens::Move(obj.Get(), {0, 0, 0}, seconds)->OnComplete(std::move(then));
}

// A plain clear needs the click flag, while a combo passes without it. The flag goes off here, and
// the play manager sets it again after the move or at the next level.
void BlockMgr::ClearBlocks(int32_t grouId, bool combo) {
    if (!combo && !_canClick) return;
    _canClick = false;
    _lastRemoveBlocksPoint.clear();
    int32_t n = 0;
    const float d = _removeBlockDuration;
    // An unknown group id leaves n at 0. The wait below is then negative, so a finish event with 0
    // tiles and the fall follow at once.
    auto it = m_model.ClearableGroups().find(grouId);
    if (it != m_model.ClearableGroups().end()) {
        const std::vector<int32_t> tiles = it->second;  // in cell order, top row first
        Fire(Pellimorne::App::StartClearBlockGruopEventArgs::Create(
            static_cast<int32_t>(tiles.size())));
        m_model.RemoveGroup(grouId);
        for (int32_t tile : tiles) {
            Block* block = m_tiles[static_cast<size_t>(tile)].Get();
            if (!block) continue;
            ++n;
            _lastRemoveBlocksPoint.emplace_back(block->Data().Row(), block->Data().Col());
            Engine::Ref<Block> ref(block);
            Engine::Ref<BlockMgr> self(this);
            Engine::Transform* t = block->GetTransform();
            // The tile is scaled to the size it already has, so nothing is seen and the tween only
            // times its turn. With a step of 0.1 the first tile vanishes after 0.1 s and the third
            // after 0.3 s.
            Engine::Tweens::Scale(t, t->LocalScale(), d * n)->OnComplete([self, ref] {
                if (BlockMgr* board = self.Get()) board->Vanish(ref, true);
            });
        }
    }
    // Counted before the wait, because with n at 0 or 1 the callback runs inside the call below.
    // Update() does not judge the level while this is above zero.
    ++m_pendingClears;
    Engine::Ref<BlockMgr> self(this);
    const uint32_t generation = m_boardGeneration;
    // The wait ends one step before the last tile vanishes: 4 tiles at 0.1 s vanish by 0.4 s, and
    // the finish event goes out at 0.3 s.
    WaitTween(d * static_cast<float>(n - 1), [self, n, generation] {
        BlockMgr* board = self.Get();
        if (!board || board->m_boardGeneration != generation) return;
        board->m_pendingClears = std::max(0, board->m_pendingClears - 1);
        Fire(Pellimorne::App::FinishClearBlockGruopEventArgs::Create(n));
        board->MoveBlocksDown();
    });
}

// A tile already returned to its pool is skipped. The effect name and the position are read before
// ReturnToPool(), which moves the object away and destroys the block.
void BlockMgr::Vanish(Engine::Ref<Block> ref, bool withStar) {
    Block* block = ref.Get();
    if (!block || block->Tile() < 0) return;
    const std::string boom = block->Data().BoomAssetsName();
    const Engine::Vector3 p = block->GetTransform()->Position();
    ReturnToPool(block);
    if (withStar) FlyStar(p);
    Pellimorne::App::AudioMgr::Sound_2(false, -1);
    EffectUtility::Play(boom, p, 1);
}

// The star is decoration. If the main window, the UI camera or the tables are missing, the clear
// goes on without it.
void BlockMgr::FlyStar(Engine::Vector3 p) {
    auto* view = Pellimorne::App::IMainWindowView::Open();
    Engine::Camera* uiCamera = Pellimorne::Framework::UI::UIManager::GetCamera();
    auto* tables = AppBoot::TableConfig();
    if (!view || !uiCamera || !tables) return;
    auto row = tables->TryGet<Pellimorne::App::EntityTableConfig>(kStarEntityId);
    if (!row) {
        Log::Error("BlockMgr: no Entity row 200 for the star");
        return;
    }
    Engine::Vector3 target =
        CommonUtility::UIPosition2ScenePosition(uiCamera, uiCamera, view->GetStarVector());
    target.z += 10;
    Engine::Transform* star =
        GameplayPools::SpawnAssets(row->AssetsName(), {p.x - 1000, p.y - 1001, p.z - 1000});
    if (!star) return;
    Engine::Ref<Engine::Transform> ref(star);
    // At normal tween speed the star sets off after 1 s and goes back to its pool after 1.6 s.
    Engine::Tweens::Move(star, target, 0.6f)
        ->SetDelay(1)
        ->SetEase(Engine::Ease::Flash)
        ->OnComplete([ref] {
            // An inactive star is taken as already put away and is not despawned again.
            if (Engine::Transform* s = ref.Get(); s && s->GetGameObject()->ActiveInHierarchy())
                GameplayPools::DespawnAssets(s);
        });
}

// An emptied board has nothing to drop, so it goes straight to the event for no clearable group
// and fires no finish-move event.
void BlockMgr::MoveBlocksDown() {
    if (m_model.Empty()) {
        Fire(Pellimorne::App::DontHaveCanClearBlockEventArgs::Create(0, true));
        return;
    }
    // Stays set until the wait in MoveBlocksLeft() is over. The play manager keeps taps for later
    // during that time.
    _isMove = true;
    std::vector<BoardModel::Move> moves;
    m_model.Fall(moves);
    for (const auto& m : moves) PlaceTile(m.tile, m.to, 0.1f, 0.01f);
    Engine::Ref<BlockMgr> self(this);
    const uint32_t generation = m_boardGeneration;
    Post2Scale(
        [self, generation] {
            BlockMgr* board = self.Get();
            if (board && board->m_boardGeneration == generation) board->MoveBlocksLeft();
        },
        0.05f);
}

// The row and column change at once and only the picture follows by tween, so the data is ahead of
// what is seen. With 10 columns, cell 47 is row 4, column 7.
void BlockMgr::PlaceTile(int32_t tile, int32_t cell, float duration, float delay) {
    Block* block = m_tiles[static_cast<size_t>(tile)].Get();
    if (!block) return;
    const int32_t row = cell / m_blocksCol, col = cell % m_blocksCol;
    block->Data().SetRow(row);
    block->Data().SetCol(col);
    const Engine::Vector2 c = CellCentre(row, col);
    Engine::Tweens::Move(block->GetTransform(), {c.x, c.y, 0}, duration)
        ->SetDelay(delay)
        ->SetEase(Engine::Ease::InOutQuad);
}

void BlockMgr::MoveBlocksLeft() {
    std::vector<BoardModel::Move> moves;
    const int32_t k = m_model.CloseColumns(moves);
    for (const auto& m : moves) PlaceTile(m.tile, m.to, 0.1f, 0.01f);
    // Searched before the wait, so the blocks have their new group ids when the finish event lets
    // a kept tap be replayed.
    const bool any = GetCanClearBlocks();
    Engine::Ref<BlockMgr> self(this);
    const uint32_t generation = m_boardGeneration;
    // With k at 3 the wait is 0.2 s, and with k at 1 or less the callback runs at once.
    WaitTween(static_cast<float>(k - 1) * 0.1f, [self, any, generation] {
        BlockMgr* board = self.Get();
        if (!board || board->m_boardGeneration != generation) return;
        board->_isMove = false;
        Fire(Pellimorne::App::FinishMoveBlockEventArgs::Create());
        // Sent after the finish event. The false tells the play manager that tiles remain, and it
        // then has them cleared.
        if (!any) Fire(Pellimorne::App::DontHaveCanClearBlockEventArgs::Create(0, false));
    });
}

// Takes the remaining tiles away one step apart, in the order FlipIndex() gives their cells, and
// without stars.
void BlockMgr::ClearAllBlocks() {
    if (m_model.Empty()) return;
    std::vector<int32_t> tiles = m_model.Tiles();
    std::stable_sort(tiles.begin(), tiles.end(), [this](int32_t a, int32_t b) {
        const int32_t ca = m_model.CellOf(a), cb = m_model.CellOf(b);
        return m_model.FlipIndex(ca / m_blocksCol, ca % m_blocksCol) <
               m_model.FlipIndex(cb / m_blocksCol, cb % m_blocksCol);
    });
    const float d = _removeBlockDuration;
    Engine::Ref<BlockMgr> self(this);
    const uint32_t generation = m_boardGeneration;
    int32_t i = 0;
    for (int32_t tile : tiles) {
        ++i;
        Engine::Ref<Block> ref = m_tiles[static_cast<size_t>(tile)];
        Post2Scale(
            [self, ref, generation] {
                BlockMgr* board = self.Get();
                if (board && board->m_boardGeneration == generation) board->Vanish(ref, false);
            },
            d * static_cast<float>(i));
    }
    const int32_t n = i;
    // The model is emptied one step before the last tile goes: 5 tiles at 0.1 s vanish from 0.1 to
    // 0.5 s, and the model is cleared at 0.4 s. Vanish() does not ask the model, so the last tile
    // still goes.
    Post2Scale(
        [self, generation] {
            BlockMgr* board = self.Get();
            if (board && board->m_boardGeneration == generation) board->m_model.Clear();
        },
        d * static_cast<float>(n - 1));
}

void BlockMgr::ClearBlocksTip() {
    const auto& groups = m_model.ClearableGroups();
    if (groups.empty()) return;
    auto it = groups.begin();
    // The offset must stay below the number of groups, since the full count would lead to end():
    // with 3 groups it may be 0, 1 or 2.
    std::advance(it, Random(0, static_cast<int32_t>(groups.size())));
    for (int32_t tile : it->second) {
        Block* block = m_tiles[static_cast<size_t>(tile)].Get();
        if (!block) continue;
        block->SetLook(Block::Look::Highlighted);
        Engine::Ref<Block> ref(block);
        // The normal look returns after the last loop. If the tile is cleared sooner,
        // ReturnToPool() ends the shake and resets the look itself.
        Engine::Tweens::ShakeRotation(block->GetTransform(), 1, 20, 10, 90, true)
            ->SetLoops(5)
            ->OnComplete([ref] {
                if (Block* b = ref.Get()) b->SetLook(Block::Look::Normal);
            });
    }
}

// Points at the first tile of the first group, so the choice stays the same until the groups
// change. Without a group, block is null and the position is zero.
Engine::Vector3 BlockMgr::GetOneCanClearBlockPosition(Block*& block) {
    block = nullptr;
    const auto& groups = m_model.ClearableGroups();
    if (groups.empty()) {
        Log::Error("BlockMgr: no clearable group to point at");
        return {};
    }
    block = m_tiles[static_cast<size_t>(groups.begin()->second.front())].Get();
    return block ? block->GetTransform()->Position() : Engine::Vector3{};
}

// The screen height of the board's lower left corner is the free space below the board. Without a
// camera it is 0, which is too little for the bottom banner.
float BlockMgr::BlockDownBlank() {
    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return 0;
    return camera->WorldToScreenPoint({m_leftDown.x, m_leftDown.y, 0}).y;
}

// Null stands for a cell off the grid, a model without a grid and an empty cell alike.
Block* BlockMgr::GetBlock(int32_t row, int32_t col) const {
    const int32_t cell = m_model.Cell(row, col);
    if (cell < 0 || m_model.Rows() == 0) return nullptr;
    const int32_t tile = m_model.TileAt(cell);
    return tile == BoardModel::kEmpty ? nullptr : m_tiles[static_cast<size_t>(tile)].Get();
}

// A valid number is not enough: the tile's slot must also hold this very block and not another one
// with the same number.
bool BlockMgr::IsOnBoard(const Block* block) const {
    return block && block->Tile() >= 0 && m_model.CellOf(block->Tile()) >= 0 &&
           block->Tile() < static_cast<int32_t>(m_tiles.size()) &&
           m_tiles[static_cast<size_t>(block->Tile())].Get() == block;
}

void BlockMgr::Update() {
    // The level is judged 0.2 s after the board is found empty, and only once the last group's
    // finish has been fired, so that its points are counted before the judgment.
    if (!_isStart || !m_model.Empty() || !m_hasBoard || m_pendingClears > 0) return;
    // Both flags drop before the timer is set, so the frames within the 0.2 s do not start a
    // second judgment.
    _isStart = false;
    m_hasBoard = false;
    Post2Scale(
        [] {
            ::GameMgr* game = ::GameMgr::Instance();
            // Asked when the timer fires, not when the board was found empty. Without a GameMgr
            // the level counts as not complete.
            const bool complete = game && game->IsComplete();
            Fire(Pellimorne::App::LevelFinishEventArgs::Create(complete, PlayerLevel()));
        },
        0.2f);
}
