/*
 * Tracks open windows in one stack per layer type and holds back escape handling for a moment
 * after each open. An open pushes the window and restarts a timer, whose callback turns the
 * handling on again; a close removes the window from its stack. The stacks hold weak references,
 * so dead entries are pruned before a top is read.
 */
#include "framework/ui/UIStackManager.h"

#include <algorithm>

#include "framework/core/ITimerManager.h"
#include "framework/core/PellimorneFrameworkException.h"
#include "framework/ui/MessageBox.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIWindowBase.h"

namespace Pellimorne::Framework::UI {

// Null for GameUI and for values outside the enum; callers treat null as "not stacked".
UIStackManager::Stack* UIStackManager::StackOf(UIType type) {
    switch (type) {
        case UIType::Fixed:
            return &m_fixedStack;
        case UIType::Normal:
            return &m_normalStack;
        case UIType::TopBar:
            return &m_topBarStack;
        case UIType::PopUp:
            return &m_popupStack;
        case UIType::GameUI:
            return nullptr;
    }
    return nullptr;
}

void UIStackManager::Prune(Stack& stack) {
    stack.erase(std::remove_if(stack.begin(), stack.end(),
                               [](const Engine::Ref<UIWindowBase>& w) { return !w; }),
                stack.end());
}

void UIStackManager::OnEscapeUnblock(int32_t) {
    _timer = -1;
    // A shown message box keeps the window routing off until it is answered.
    if (UIManager* manager = UIManager::Existing())
        manager->SetIsEscapeWork(!MessageBox::AnyShown());
}

void UIStackManager::OnUIOpen(UIWindowBase* ui) {
    Timer::ITimerManager* timers = UIManager::TimerMgr();
    // Cancelling the older timer makes the latest open count: opens at 0 and 0.2 s unblock at 0.5
    // s, not at 0.3 s.
    if (_timer != -1 && timers != nullptr) timers->Cancel(_timer);
    _timer = -1;
    if (UIManager* manager = UIManager::Existing()) manager->SetIsEscapeWork(false);
    if (timers != nullptr)
        _timer =
            timers->Post2Scale(Timer::TimerCallback(this, &UIStackManager::OnEscapeUnblock), 0.3f);
    if (Stack* stack = StackOf(ui->m_UIType)) stack->push_back(ui);
}

void UIStackManager::OnUIClose(UIWindowBase* ui) {
    Stack* stack = StackOf(ui->m_UIType);
    if (stack == nullptr) return;
    // Searches from the top and removes one entry, so a window closed out of order leaves the
    // others in place.
    for (auto it = stack->end(); it != stack->begin();) {
        --it;
        if (it->Get() == ui) {
            stack->erase(it);
            break;
        }
    }
}

// Compares pointers in all four stacks without reading the window's type, unlike OnUIClose.
void UIStackManager::Forget(UIWindowBase* ui) {
    for (Stack* stack : {&m_normalStack, &m_fixedStack, &m_popupStack, &m_topBarStack}) {
        stack->erase(std::remove_if(
                         stack->begin(), stack->end(),
                         [ui](const Engine::Ref<UIWindowBase>& w) { return !w || w.Get() == ui; }),
                     stack->end());
    }
}

UIWindowBase* UIStackManager::GetLastUI(UIType uiType) {
    Stack* stack = StackOf(uiType);
    if (stack == nullptr)
        throw PellimorneFrameworkException("CloseLastUIWindow does not support GameUI");
    Prune(*stack);
    return stack->empty() ? nullptr : stack->back().Get();
}

void UIStackManager::CloseLastUIWindow(UIType uiType) {
    UIWindowBase* ui = GetLastUI(uiType);
    if (ui != nullptr) UIManager::CloseUIWindow(ui, true, nullptr, {});
}

void UIStackManager::OnDestroy() {
    // The pending callback is bound to this object and must not fire after it is gone.
    if (_timer != -1) {
        if (Timer::ITimerManager* timers = UIManager::TimerMgr()) timers->Cancel(_timer);
        _timer = -1;
    }
}

}  // namespace Pellimorne::Framework::UI
