/*
 * Loads a word list in Start and checks the field's text against it on each change. A hit clears
 * the field and calls the callback with true.
 */
#include "framework/ui/MaskWord.h"

#include <algorithm>

#include "engine/Archive.h"
#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/ui/InputField.h"
#include "framework/core/Log.h"
#include "framework/ui/RandomString.h"

namespace Pellimorne::Framework::UI {

void MaskWord::Serialize(Engine::Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Value("splitChar", splitChar);
    ar.Value("textName", textName);
}

void MaskWord::Start() {
    Engine::InputField* field = GetGameObject()->GetComponent<Engine::InputField>();
    // Hooked before the list is loaded; until then SentiWords is empty and OnValueChanged returns
    // at once.
    if (field != nullptr)
        field->onValueChanged +=
            Engine::Delegate<void(const std::string&)>(this, &MaskWord::OnValueChanged);
    if (textName.empty()) {
        Log::Error("MaskWord textName error = " + textName);
        return;
    }
    std::vector<std::string> words = RandomString::LoadWords(textName, splitChar);
    // A list with line breaks around its separators would otherwise yield words such as "\nabc",
    // which typed text would not match.
    for (std::string& word : words)
        std::erase_if(word, [](char c) { return c == '\r' || c == '\n'; });
    SentiWords = std::move(words);
    inputField = field;
}

void MaskWord::OnValueChanged(const std::string& t) {
    if (SentiWords.empty() || t.empty()) return;
    // Byte-wise search of UTF-8: a whole word of any script matches only as a whole sequence.
    auto hit = std::find_if(SentiWords.begin(), SentiWords.end(), [&t](const std::string& w) {
        // Empty words are skipped because an empty string is found in any text and would clear
        // every input.
        return !w.empty() && t.find(w) != std::string::npos;
    });
    if (hit == SentiWords.end()) return;
    // If clearing the field raises the change event again, the nested call returns at its
    // empty-text check.
    if (Engine::InputField* field = inputField.Get()) field->SetText("");
    if (callBack) callBack(true);
}

}  // namespace Pellimorne::Framework::UI
