#pragma once

#include "engine/Delegate.h"
#include "engine/ui/Selectable.h"

namespace Engine {

// A selectable that runs its click listeners when a press and release land on it while it is
// interactable.
class Button : public Selectable, public IPointerClickHandler {
    PELLI_COMPONENT(Button, "Engine.Button")
public:
    MulticastDelegate<void()> onClick;

    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace Engine
