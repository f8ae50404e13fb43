#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "app/play/BoardModel.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"

class Block;

namespace Engine {
class Transform;
}

// The board: the scene object that builds each level's tiles, finds the clearable groups, clears
// a tapped group tile by tile, lets the tiles above fall, closes empty columns and reports each
// step through the gameplay events. The rules themselves are BoardModel's; this object turns
// them into pooled tiles, tweens and timers.
//
// Clocks: the vanish steps of a group, its finish event and the column-closing wait run on tweens
// (the play manager speeds them up while a tap is buffered); the 0.05 s between fall and closing,
// the clear-all steps and its end, and the 0.2 s before the level is judged are scaled timers.
class BlockMgr : public Engine::Behaviour {
    PELLI_COMPONENT(BlockMgr, "BlockMgr")
public:
    using Action = std::function<void()>;

    // The board of the loaded scene (found by type on first use), or null.
    static BlockMgr* Instance();
    static bool IsAwaked() { return s_isAwaked; }
    // Where layouts and hints draw their random numbers: the game's random service unless set
    // (a seeded source gives repeatable boards; null goes back to the service).
    static void SetRandomRange(BoardModel::RandomRange random) { s_random = std::move(random); }

    // Rows, columns and the clear step from the constant table. Values out of range (a missing
    // row answers 0) are logged and the built-in 10 x 10 and 0.05 s stay.
    void Init();
    // Takes the grid and the clear step, keeping the current ones for values out of range.
    void ApplyConstants(int32_t rows, int32_t cols, float step);
    // A new layout of Block table ids, one per cell in cell order, for "PlayerLevelCount".
    std::vector<int32_t> GenerateBlockArray(int32_t blockRow, int32_t blockCol);
    // Builds the tiles of a layout, dropping them in; createComplete runs once when the last one
    // has landed. A board still standing goes back to the pools first.
    void CreateBlock(const std::vector<int32_t>& array, Action createComplete);
    // Rebuilds the groups; true when a group of 2 or more exists.
    bool GetCanClearBlocks();
    // Clears the group (ignored while the tap gate is closed, unless combo).
    void ClearBlocks(int32_t grouId, bool combo);
    // Clears every tile left, column by column from the bottom left.
    void ClearAllBlocks();
    // Shakes one clearable group as a hint.
    void ClearBlocksTip();
    // The first tile of the lowest clearable group and its world position; null and the origin
    // (with an error logged) when no group is left.
    Engine::Vector3 GetOneCanClearBlockPosition(Block*& block);
    // Screen y, in pixels from the bottom, of the board's bottom-left corner.
    float BlockDownBlank();

    Block* GetBlock(int32_t row, int32_t col) const;
    int32_t GetBlockPoint(int32_t row, int32_t col) const { return m_model.Cell(row, col); }
    int32_t GetBlockPointFlip(int32_t row, int32_t col) const {
        return m_model.FlipIndex(row, col);
    }
    // Whether the tile is still on the board (a tap replayed late may name a cleared one).
    bool IsOnBoard(const Block* block) const;
    // The centre of a cell in the world.
    Engine::Vector2 CellCentre(int32_t row, int32_t col);

    int32_t BlocksRow() const { return m_blocksRow; }
    void SetBlocksRow(int32_t v) { m_blocksRow = v; }
    int32_t BlocksCol() const { return m_blocksCol; }
    void SetBlocksCol(int32_t v) { m_blocksCol = v; }
    bool IsStart() const { return _isStart; }
    void SetIsStart(bool v) { _isStart = v; }
    bool CanClick() const { return _canClick; }
    void SetCanClick(bool v) { _canClick = v; }
    bool IsMove() const { return _isMove; }
    void SetIsMove(bool v) { _isMove = v; }
    int32_t BlockCount() const { return m_model.TileCount(); }
    float RemoveBlockDuration() const { return _removeBlockDuration; }
    const BoardModel& Model() const { return m_model; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PlaceTile(int32_t tile, int32_t cell, float duration, float delay);
    void MoveBlocksDown();
    void MoveBlocksLeft();
    void Vanish(Engine::Ref<Block> block, bool withStar);
    void FlyStar(Engine::Vector3 from);
    void ReturnToPool(Block* block);
    // A wait on the tween clock: moves the timing object to the origin over `seconds`.
    void WaitTween(float seconds, Action then);
    void ReleaseBoard();
    void SyncGroupIds();

    BoardModel m_model;
    std::vector<Engine::Ref<Block>> m_tiles;  // by the model's tile number
    std::vector<int32_t> colorList;
    int32_t m_blocksRow = 10;
    int32_t m_blocksCol = 10;
    int32_t m_BlockTypeCount = 5;
    float _createBlockOffsetY = 10;
    bool _isStart = false;
    bool _canClick = true;
    bool _isMove = false;
    std::vector<std::pair<int32_t, int32_t>> _lastRemoveBlocksPoint;
    float _removeBlockDuration = 0.05f;
    std::vector<Engine::Vector2> _blockPoints;
    Engine::Vector2 m_leftTop{-5, 2};
    Engine::Vector2 m_rightTop{5, 2};
    Engine::Vector2 m_leftDown{-5, -8};
    Engine::Ref<Engine::Transform> obj;
    // Clears whose finish event has not been fired yet: the level is not judged while one runs.
    int32_t m_pendingClears = 0;
    // A board has been built since the level-end watch last fired.
    bool m_hasBoard = false;
    int32_t m_landed = 0;
    uint32_t m_boardGeneration = 0;

    static int32_t Random(int32_t min, int32_t max);

    static inline BoardModel::RandomRange s_random;
    static inline bool s_isAwaked = false;
    static inline Engine::Ref<BlockMgr> instance;
};
