#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace Pellimorne::Framework::UI {

// The text style and language key a template gives a text.
class UIStyleComponent : public Engine::Behaviour {
    PELLI_COMPONENT(UIStyleComponent, "Pellimorne.Framework.UI.UIStyleComponent")
public:
    std::string m_styleID;
    std::string m_languageID;

    void Serialize(Engine::Archive& ar) override {
        Behaviour::Serialize(ar);
        ar.Value("m_styleID", m_styleID);
        ar.Value("m_languageID", m_languageID);
    }
};

}  // namespace Pellimorne::Framework::UI
