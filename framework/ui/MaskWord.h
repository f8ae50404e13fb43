#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Delegate.h"
#include "engine/Object.h"

namespace Engine {
class InputField;
}

namespace Pellimorne::Framework::UI {

// Empties its input field when the player types a forbidden word from a built-in word list
// ("<textName>.txt", words split at splitChar), and reports it.
class MaskWord : public Engine::Behaviour {
    PELLI_COMPONENT(MaskWord, "Pellimorne.Framework.UI.MaskWord")
public:
    using CallBack = Engine::Delegate<void(bool)>;

    std::string splitChar = ",";
    std::string textName;
    std::vector<std::string> SentiWords;
    Engine::Ref<Engine::InputField> inputField;

    // Sets the callback, replacing an earlier one.
    void Init(CallBack l_callBack) { callBack = std::move(l_callBack); }
    void OnValueChanged(const std::string& t);

    void Start() override;
    void Serialize(Engine::Archive& ar) override;

private:
    CallBack callBack;
};

}  // namespace Pellimorne::Framework::UI
