#pragma once

// What a tap on a tile means to the level controller.
enum class ClickType { Default = 0, RemevoBlock = 1, ReplaceBlock = 2, RefreshBlock = 3 };

// Where a level stands between taps.
enum class GameState { WaitClick = 0, Clearing = 1, ClearAll = 2 };

enum class PropType { RefreshProp = 0, RemoveProp = 1, ReplaceProp = 2, Suipian = 3 };

// Tiles the board makes are Default; a Prop tile ignores presses.
enum class BlockType { Default = 0, Prop = 1 };
