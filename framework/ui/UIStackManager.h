#pragma once

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "framework/ui/UIType.h"

namespace Pellimorne::Framework::UI {

class UIWindowBase;

// One stack of open windows per layer type (GameUI has none); the back key goes to the tops.
// Every open blocks the back key until 0.3 s of scaled time after the latest open.
class UIStackManager : public Engine::Behaviour {
    PELLI_COMPONENT(UIStackManager, "Pellimorne.Framework.UI.UIStackManager")
public:
    using Stack = std::vector<Engine::Ref<UIWindowBase>>;

    Stack m_normalStack;
    Stack m_fixedStack;
    Stack m_popupStack;
    Stack m_topBarStack;
    int32_t _timer = -1;

    void OnUIOpen(UIWindowBase* ui);
    void OnUIClose(UIWindowBase* ui);
    // The top of that layer's stack or null; throws for GameUI and values outside 1-4.
    UIWindowBase* GetLastUI(UIType uiType);
    void CloseLastUIWindow(UIType uiType);
    // Drops the window from its stack wherever it is (a destroyed window must not stay listed).
    void Forget(UIWindowBase* ui);

    void OnDestroy() override;

private:
    Stack* StackOf(UIType type);
    void OnEscapeUnblock(int32_t count);
    static void Prune(Stack& stack);
};

}  // namespace Pellimorne::Framework::UI
