#pragma once

#include <string>

#include "engine/Delegate.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Graphic;
class Text;

enum class ContentType {
    Standard = 0,
    Autocorrected = 1,
    IntegerNumber = 2,
    DecimalNumber = 3,
    Alphanumeric = 4,
    Name = 5,
    EmailAddress = 6,
    Password = 7,
    Pin = 8
};
enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };

// A text field the player types into. A press focuses it; while focused, typed text is checked
// against its content type and length limit and appended, Backspace removes the last character,
// and Return (on a single-line field) or losing the selection ends the edit. Its text shows in the
// text component (as asterisks for passwords and PINs), the placeholder while it is empty.
class InputField : public Selectable, public IPointerClickHandler, public ITextInputHandler {
    PELLI_COMPONENT(InputField, "Engine.InputField")
public:
    MulticastDelegate<void(const std::string&)> onValueChanged;
    MulticastDelegate<void(const std::string&)> onEndEdit;

    const std::string& GetText() const { return m_text; }
    // Sets the text (cut to the length limit); the value-changed listeners run when it changes.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    Text* TextComponent() const { return m_textComponent.Get(); }
    void SetTextComponent(Text* t);
    Graphic* Placeholder() const { return m_placeholder.Get(); }
    void SetPlaceholder(Graphic* g);
    // The most characters it takes; 0 for no limit.
    int CharacterLimit() const { return m_characterLimit; }
    void SetCharacterLimit(int n);
    ContentType GetContentType() const { return m_contentType; }
    void SetContentType(ContentType t) { m_contentType = t; }
    LineType GetLineType() const { return m_lineType; }
    void SetLineType(LineType t) { m_lineType = t; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool v) { m_readOnly = v; }

    bool IsFocused() const { return m_focused; }
    void ActivateInputField();
    // Ends the edit; the end-edit listeners run when it was focused.
    void DeactivateInputField();

    // Whether a character may be added to the text as it stands.
    bool Accepts(char32_t c, const std::u32string& current) const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    void OnTextInput(const std::string& utf8) override;
    void OnKeyDown(KeyCode key) override;
    void OnEnable() override;
    void OnDisable() override;
    void Serialize(Archive& ar) override;

private:
    void Assign(std::string text, bool notify);
    void UpdateDisplay();

    std::string m_text;
    Ref<Text> m_textComponent;
    Ref<Graphic> m_placeholder;
    int m_characterLimit = 0;
    ContentType m_contentType = ContentType::Standard;
    LineType m_lineType = LineType::SingleLine;
    bool m_readOnly = false;
    bool m_focused = false;
};

}  // namespace Engine
