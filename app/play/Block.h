#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/play/GameplayEnums.h"
#include "engine/Behaviour.h"

namespace Engine {
class Sprite;
class SpriteRenderer;
}  // namespace Engine

// What a tile is: its cell, its kind (a Block table id) and the effect played when it is cleared.
class BlockData {
public:
    BlockData() = default;
    BlockData(int32_t row, int32_t col) : m_row(row), m_col(col) {}
    BlockData(int32_t row, int32_t col, int32_t blockValue, std::string boomName)
        : m_row(row), m_col(col), m_blockValue(blockValue), m_boomAssetName(std::move(boomName)) {}

    int32_t Row() const { return m_row; }
    void SetRow(int32_t v) { m_row = v; }
    int32_t Col() const { return m_col; }
    void SetCol(int32_t v) { m_col = v; }
    int32_t BlockValue() const { return m_blockValue; }
    const std::string& BoomAssetsName() const { return m_boomAssetName; }

private:
    int32_t m_row = 0;
    int32_t m_col = 0;
    int32_t m_blockValue = 0;
    std::string m_boomAssetName;
};

// The tile's other looks, set in its template: shown while it is pressed and while it is the
// board's hint.
class TileLooks : public Engine::Behaviour {
    PELLI_COMPONENT(TileLooks, "TileLooks")
public:
    const std::shared_ptr<Engine::Sprite>& Pressed() const { return m_pressed; }
    const std::shared_ptr<Engine::Sprite>& Highlighted() const { return m_highlighted; }
    void Serialize(Engine::Archive& ar) override;

private:
    std::shared_ptr<Engine::Sprite> m_pressed;
    std::shared_ptr<Engine::Sprite> m_highlighted;
};

// The tile component the board adds to every tile it spawns. A press turns into a gameplay event:
// the guide's while the new-player guide runs, otherwise a tap on this tile for the play manager.
class Block : public Engine::Behaviour {
    PELLI_COMPONENT(Block, "Block")
public:
    enum class Look { Normal, Pressed, Highlighted };

    const BlockData& Data() const { return m_BlockData; }
    BlockData& Data() { return m_BlockData; }
    void SetData(BlockData data) { m_BlockData = std::move(data); }
    int32_t GroupId() const { return m_GroupId; }
    void SetGroupId(int32_t id) { m_GroupId = id; }
    BlockType GetBlockType() const { return _blockType; }
    void SetBlockType(BlockType t) { _blockType = t; }

    // The board's own number for the tile.
    int32_t Tile() const { return m_tile; }
    void SetTile(int32_t tile) { m_tile = tile; }

    // Shows one of the tile's looks (the normal one when the template has no other).
    void SetLook(Look look);

    void Awake() override;
    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnDestroy() override;

private:
    BlockData m_BlockData;
    int32_t m_GroupId = -1;
    BlockType _blockType = BlockType::Default;
    int32_t m_tile = -1;
    std::shared_ptr<Engine::Sprite> m_normal;
    Look m_look = Look::Normal;
};
