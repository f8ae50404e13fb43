#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace Pellimorne::Framework::UI {

// A named look of a text label.
struct TextStyleData {
    std::string fontName;
    int32_t fontSize = 14;
    Engine::FontStyle fontStyle = Engine::FontStyle::Normal;
    // Kept with the style; the engine's text has no best fit, so these are not applied.
    bool bestFit = false;
    int32_t minSize = 10;
    int32_t maxSize = 40;
    Engine::TextAnchor alignment = Engine::TextAnchor::UpperLeft;
    bool alignByGeometry = false;
    bool richText = true;
    Engine::HorizontalWrapMode horizontalOverflow = Engine::HorizontalWrapMode::Wrap;
    Engine::VerticalWrapMode verticalOverflow = Engine::VerticalWrapMode::Truncate;
    float lineSpacing = 1;
};

// Named text styles per system language. The table starts empty and nothing in the game loads
// it, so styles by name only take effect once Init has read the configuration text.
class UITextStyleManager {
public:
    using LanguageStyles = std::map<int32_t, TextStyleData>;
    static constexpr std::string_view FilePathDir = "Assets/Resources/Config/";
    static constexpr std::string_view FileName = "UITextStyleConfig";

    static std::map<std::string, LanguageStyles>& styleDataDic();

    // Applies the named style for the language; nothing when the table lacks either.
    static void SetText(Engine::Text* text, const std::string& name, int32_t language);
    static void SetText(Engine::Text* text, const TextStyleData& data);
    static bool ContainsData(const std::string& name, int32_t language);
    // The style, or null with a logged error.
    static const TextStyleData* GetTextStyleData(const std::string& name, int32_t language);
    static TextStyleData GetTextStyleDataFromText(const Engine::Text* text);
    static void Init();
    // The configuration text as a table: {"style": {"<language>": {fields}}}; empty when the
    // text is missing, empty or unreadable.
    static std::map<std::string, LanguageStyles> LoadData();
    static std::map<std::string, LanguageStyles> ParseData(std::string_view text);
    // Writes the configuration text into the content folder.
    static bool SaveData(const std::map<std::string, LanguageStyles>& data);
    static std::string FontPath(const std::string& fontName);
};

// Applies its named style to the label on its object at its first frame.
class UITextStyleComponent : public Engine::Behaviour {
    PELLI_COMPONENT(UITextStyleComponent, "Pellimorne.Framework.UI.UITextStyleComponent")
public:
    std::string styleName;
    Engine::Ref<Engine::Text> text;

    void SetTextStyleData(int32_t language);
    void Start() override;
    void Serialize(Engine::Archive& ar) override;
};

}  // namespace Pellimorne::Framework::UI
