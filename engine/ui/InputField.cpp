/*
 * Filters what the player types, keeps the text as UTF-8 and shows it through a text component and
 * a placeholder. Key and text events count only while focused. Typed characters pass Accepts one
 * at a time, then meet the setters in Assign, which cuts to the limit, stores, redraws and
 * notifies. Focus starts in ActivateInputField, and its ends meet in DeactivateInputField.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace Engine {

namespace {
bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}
bool IsAsciiLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
// Covers the C0 and C1 control ranges, DEL, and the Unicode line and paragraph separators.
bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029;
}
}  // namespace

// Judges c against the text before it, so a caller adding several characters must grow cur as it
// goes. As DecimalNumber, "1-2.3.4" typed into an empty field leaves "12.34".
bool InputField::Accepts(char32_t c, const std::u32string& cur) const {
    // Must come before the control test, which would refuse a newline.
    if (c == '\n')
        return m_lineType == LineType::MultiLineNewline && m_contentType == ContentType::Standard;
    if (IsControl(c) || c == 0xFFFD) return false;
    if (m_characterLimit > 0 && cur.size() >= static_cast<size_t>(m_characterLimit)) return false;
    switch (m_contentType) {
        case ContentType::Standard:
        case ContentType::Autocorrected:
        case ContentType::Password:
            return true;
        case ContentType::IntegerNumber:
            return IsDigit(c) || (c == '-' && cur.empty());
        case ContentType::DecimalNumber:
            if (IsDigit(c)) return true;
            if (c == '-') return cur.empty();
            // Point and comma share one slot: after "1.5" a comma is refused too.
            if (c == '.' || c == ',')
                return cur.find(U'.') == std::u32string::npos &&
                       cur.find(U',') == std::u32string::npos;
            return false;
        case ContentType::Alphanumeric:
            return IsDigit(c) || IsAsciiLetter(c);
        case ContentType::Name:
            if (c == ' ') return !cur.empty() && cur.back() != ' ';
            if (c == '\'') return !cur.empty() && cur.back() != '\'';
            // Letters beyond ASCII pass unchecked, so accented and non-Latin names can be typed.
            return IsAsciiLetter(c) || c >= 0x80;
        case ContentType::EmailAddress:
            if (c == '@') return cur.find(U'@') == std::u32string::npos;
            if (IsDigit(c) || IsAsciiLetter(c)) return true;
            return c < 0x80 && std::u32string_view(U"!#$%&'*+-/=?^_`{|}~.").find(c) !=
                                   std::u32string_view::npos;
        case ContentType::Pin:
            return IsDigit(c);
    }
    return false;
}

void InputField::Assign(std::string text, bool notify) {
    // Text set from code is cut to the limit; it is not filtered, as the caller chose it.
    if (m_characterLimit > 0 && Utf8::Length(text) > static_cast<size_t>(m_characterLimit))
        text.resize(Utf8::OffsetOf(text, static_cast<size_t>(m_characterLimit)));
    // Compared after the cut: with limit 3 and text "abc", setting "abcd" changes nothing and
    // notifies nobody.
    if (text == m_text) return;
    m_text = std::move(text);
    UpdateDisplay();
    // Runs last, so listeners find the new text already stored and displayed.
    if (notify) onValueChanged.Invoke(m_text);
}

void InputField::SetText(std::string text) {
    Assign(std::move(text), true);
}

void InputField::SetTextWithoutNotify(std::string text) {
    Assign(std::move(text), false);
}

void InputField::SetTextComponent(Text* t) {
    m_textComponent = t;
    UpdateDisplay();
}

void InputField::SetPlaceholder(Graphic* g) {
    m_placeholder = g;
    UpdateDisplay();
}

void InputField::SetCharacterLimit(int n) {
    m_characterLimit = n < 0 ? 0 : n;
    // Passes the current text through Assign again, so a lower limit shortens it and notifies;
    // text that fits is left alone.
    Assign(m_text, true);
}

void InputField::UpdateDisplay() {
    // Either component may be unset; the other is still updated.
    if (Text* t = m_textComponent.Get()) {
        if (m_contentType == ContentType::Password || m_contentType == ContentType::Pin)
            t->SetText(std::string(Utf8::Length(m_text), '*'));
        else
            t->SetText(m_text);
        // Typed text is never read as markup.
        t->SetSupportRichText(false);
    }
    if (Graphic* p = m_placeholder.Get()) p->SetEnabled(m_text.empty());
}

void InputField::ActivateInputField() {
    // Read-only is not tested: such a field takes focus but ignores edits.
    if (m_focused || !IsActiveAndEnabled() || !IsInteractable()) return;
    m_focused = true;
    Select();
}

void InputField::DeactivateInputField() {
    if (!m_focused) return;
    // Cleared before the listeners run, so a nested call returns at once and each edit ends once.
    m_focused = false;
    onEndEdit.Invoke(m_text);
}

void InputField::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button == PointerButton::Left) ActivateInputField();
}

// Focus was already taken on the press.
void InputField::OnPointerClick(PointerEventData&) {}

void InputField::OnDeselect(BaseEventData& e) {
    DeactivateInputField();
    Selectable::OnDeselect(e);
}

void InputField::OnTextInput(const std::string& utf8) {
    if (!m_focused || m_readOnly) return;
    std::u32string cur = Utf8::Decode(m_text);
    size_t before = cur.size();
    for (char32_t c : Utf8::Decode(utf8))
        if (Accepts(c, cur)) cur.push_back(c);
    // Characters are only appended, so an equal size means none was accepted. One input string
    // gives at most one notification.
    if (cur.size() != before) Assign(Utf8::Encode(cur), true);
}

void InputField::OnKeyDown(KeyCode key) {
    if (!m_focused) return;
    switch (key) {
        case KeyCode::Backspace:
            if (!m_readOnly && !m_text.empty()) {
                // Decoded first so that a whole character goes, not one byte of it.
                std::u32string cur = Utf8::Decode(m_text);
                cur.pop_back();
                Assign(Utf8::Encode(cur), true);
            }
            break;
        case KeyCode::Return:
        case KeyCode::KeypadEnter:
            if (m_lineType == LineType::MultiLineNewline) {
                // Goes through the typing path, so read-only and the content type can still refuse
                // the newline.
                OnTextInput("\n");
            } else {
                DeactivateInputField();
            }
            break;
        case KeyCode::Escape:
            // Keeps the typed text; nothing is rolled back.
            DeactivateInputField();
            break;
        default:
            break;
    }
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    // Shows text that Serialize loaded without redrawing.
    UpdateDisplay();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Serialize(Archive& ar) {
    Selectable::Serialize(ar);
    ar.Value("text", m_text);
    ar.Value("textComponent", m_textComponent);
    ar.Value("placeholder", m_placeholder);
    ar.Value("characterLimit", m_characterLimit);
    ar.Value("contentType", m_contentType);
    ar.Value("lineType", m_lineType);
    ar.Value("readOnly", m_readOnly);
    // Same floor as SetCharacterLimit, for loaded data that bypasses the setter.
    if (ar.IsReading() && m_characterLimit < 0) m_characterLimit = 0;
}

}  // namespace Engine
