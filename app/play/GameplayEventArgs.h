#pragma once

#include <string>

#include "app/play/GameplayEnums.h"
#include "engine/Object.h"
#include "framework/core/AppEventArgs.h"

class Block;

namespace Pellimorne::Framework::UI {
class UIBase;
}

namespace Pellimorne::App {

// The gameplay events: every step of a level, from the board, the tiles, the guide and the level
// controller to the play manager and the guide. Clear() puts each payload back to the value it is
// made with, which is what a handler reads from an instance the pool hands out again.

// Every tile of a new board has landed.
class LevelStartEventArgs : public Framework::Event::AppEventArgsOf<LevelStartEventArgs> {
public:
    static LevelStartEventArgs* Create(int32_t level) {
        auto* e = Acquire();
        e->Level = level;
        return e;
    }
    void Clear() override { Level = 0; }
    int32_t Level = 0;
};

// The board has been empty for 0.2 s: the level is judged.
class LevelFinishEventArgs : public Framework::Event::AppEventArgsOf<LevelFinishEventArgs> {
public:
    static LevelFinishEventArgs* Create(bool isComplete, int32_t level) {
        auto* e = Acquire();
        e->IsComplete = isComplete;
        e->Level = level;
        return e;
    }
    void Clear() override {
        IsComplete = true;
        Level = 1;
    }
    bool IsComplete = true;
    int32_t Level = 1;
};

class StartClearBlockGruopEventArgs
    : public Framework::Event::AppEventArgsOf<StartClearBlockGruopEventArgs> {
public:
    static StartClearBlockGruopEventArgs* Create(int32_t clearNumber) {
        auto* e = Acquire();
        e->ClearNumber = clearNumber;
        return e;
    }
    void Clear() override { ClearNumber = 0; }
    int32_t ClearNumber = 0;
};

class FinishClearBlockGruopEventArgs
    : public Framework::Event::AppEventArgsOf<FinishClearBlockGruopEventArgs> {
public:
    static FinishClearBlockGruopEventArgs* Create(int32_t clearNumber) {
        auto* e = Acquire();
        e->ClearNumber = clearNumber;
        return e;
    }
    void Clear() override { ClearNumber = 0; }
    int32_t ClearNumber = 0;
};

// A fall and column-closing pass has ended.
class FinishMoveBlockEventArgs : public Framework::Event::AppEventArgsOf<FinishMoveBlockEventArgs> {
public:
    static FinishMoveBlockEventArgs* Create() { return Acquire(); }
    void Clear() override {}
};

// No group of two or more is left; IsNoneBlocks when the board is empty.
class DontHaveCanClearBlockEventArgs
    : public Framework::Event::AppEventArgsOf<DontHaveCanClearBlockEventArgs> {
public:
    static DontHaveCanClearBlockEventArgs* Create(int32_t count, bool isNoneBlocks) {
        auto* e = Acquire();
        e->Count = count;
        e->IsNoneBlocks = isNoneBlocks;
        return e;
    }
    void Clear() override {
        Count = 0;
        IsNoneBlocks = true;
    }
    int32_t Count = 0;
    bool IsNoneBlocks = true;
};

// A tile was tapped. The handle reads as null once the tile has been cleared and its component
// removed, so a late replay of the tap can tell.
class ClickBlockEventArgs : public Framework::Event::AppEventArgsOf<ClickBlockEventArgs> {
public:
    static ClickBlockEventArgs* Create(Engine::Ref<::Block> block) {
        auto* e = Acquire();
        e->Block = block;
        return e;
    }
    void Clear() override { Block = {}; }
    Engine::Ref<::Block> Block;
};

// A tile was tapped while the new-player guide runs.
class ClickBlockInGuideEventArgs
    : public Framework::Event::AppEventArgsOf<ClickBlockInGuideEventArgs> {
public:
    static ClickBlockInGuideEventArgs* Create(int32_t groupId) {
        auto* e = Acquire();
        e->GroupId = groupId;
        return e;
    }
    void Clear() override { GroupId = 0; }
    int32_t GroupId = 0;
};

// A tap on the UI with a selected object: the window or item base and the object's name.
class ClickUIEventArgs : public Framework::Event::AppEventArgsOf<ClickUIEventArgs> {
public:
    static ClickUIEventArgs* Create(Engine::Ref<Framework::UI::UIBase> uiBase, std::string uiname) {
        auto* e = Acquire();
        e->UiBase = uiBase;
        e->Uiname = std::move(uiname);
        return e;
    }
    void Clear() override {
        UiBase = {};
        Uiname.clear();
    }
    Engine::Ref<Framework::UI::UIBase> UiBase;
    std::string Uiname;
};

class RunNextLevelEventArgs : public Framework::Event::AppEventArgsOf<RunNextLevelEventArgs> {
public:
    static RunNextLevelEventArgs* Create() { return Acquire(); }
    void Clear() override {}
};

class ClickContinueButtonEventArgs
    : public Framework::Event::AppEventArgsOf<ClickContinueButtonEventArgs> {
public:
    static ClickContinueButtonEventArgs* Create() { return Acquire(); }
    void Clear() override {}
};

class ClickRestartButtonEventArgs
    : public Framework::Event::AppEventArgsOf<ClickRestartButtonEventArgs> {
public:
    static ClickRestartButtonEventArgs* Create() { return Acquire(); }
    void Clear() override {}
};

class ClickGetPropEventArgs : public Framework::Event::AppEventArgsOf<ClickGetPropEventArgs> {
public:
    static ClickGetPropEventArgs* Create(::ClickType clickType) {
        auto* e = Acquire();
        e->ClickType = clickType;
        return e;
    }
    void Clear() override { ClickType = ::ClickType::Default; }
    ::ClickType ClickType = ::ClickType::Default;
};

class ClickHongbaoEventArgs : public Framework::Event::AppEventArgsOf<ClickHongbaoEventArgs> {
public:
    static ClickHongbaoEventArgs* Create() { return Acquire(); }
    void Clear() override {}
};

class ClearBlockGruopEventArgs : public Framework::Event::AppEventArgsOf<ClearBlockGruopEventArgs> {
public:
    static ClearBlockGruopEventArgs* Create() { return Acquire(); }
    void Clear() override {}
};

class LevelTimerCompleteEventArgs
    : public Framework::Event::AppEventArgsOf<LevelTimerCompleteEventArgs> {
public:
    static LevelTimerCompleteEventArgs* Create(bool isComplete) {
        auto* e = Acquire();
        e->IsComplete = isComplete;
        return e;
    }
    void Clear() override { IsComplete = false; }
    bool IsComplete = false;
};

}  // namespace Pellimorne::App
