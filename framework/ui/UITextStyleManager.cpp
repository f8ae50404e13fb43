/*
 * Keeps a table of text looks keyed by style name and then language number, and applies entries to
 * labels. Init replaces the table with what LoadData finds and ParseData turns into entries, and
 * SaveData writes the same JSON shape. UITextStyleComponent picks the language in Start and goes
 * through the SetText overload that takes a name, which looks the entry up and passes it to the
 * overload taking the data. That one sets the plain properties at once, while the font follows
 * when its asset has loaded.
 */
#include "framework/ui/UITextStyleManager.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Archive.h"
#include "engine/Files.h"
#include "engine/assets/Resources.h"
#include "framework/content/Assets.h"
#include "framework/content/ILanguageManager.h"
#include "framework/core/Log.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::Framework::UI {

namespace {

// Has no file extension: LoadData asks for a resource by name, and SaveData adds ".txt" to get a
// file.
std::string ConfigPath() {
    return std::string(UITextStyleManager::FilePathDir) + std::string(UITextStyleManager::FileName);
}

template <class E>
E EnumOf(const nlohmann::json& j, const char* key, E fallback) {
    // Enums are stored as numbers. A missing key gives the fallback, but a value of another type,
    // such as a string, throws, and ParseData catches that.
    return static_cast<E>(j.value(key, static_cast<int>(fallback)));
}

TextStyleData StyleFromJson(const nlohmann::json& j) {
    // Starts from the struct's defaults, so an entry of only {"fontSize": 20} gives size 20 with
    // wrapping and line spacing 1.
    TextStyleData d;
    d.fontName = j.value("fontName", d.fontName);
    d.fontSize = j.value("fontSize", d.fontSize);
    d.fontStyle = EnumOf(j, "fontStyle", d.fontStyle);
    d.bestFit = j.value("bestFit", d.bestFit);
    d.minSize = j.value("minSize", d.minSize);
    d.maxSize = j.value("maxSize", d.maxSize);
    d.alignment = EnumOf(j, "alignment", d.alignment);
    d.alignByGeometry = j.value("alignByGeometry", d.alignByGeometry);
    d.richText = j.value("richText", d.richText);
    d.horizontalOverflow = EnumOf(j, "horizontalOverflow", d.horizontalOverflow);
    d.verticalOverflow = EnumOf(j, "verticalOverflow", d.verticalOverflow);
    d.lineSpacing = j.value("lineSpacing", d.lineSpacing);
    return d;
}

nlohmann::json StyleToJson(const TextStyleData& d) {
    // The keys must match those in StyleFromJson. One renamed on a single side would be ignored on
    // loading and its field would silently take the default.
    return {{"fontName", d.fontName},
            {"fontSize", d.fontSize},
            {"fontStyle", static_cast<int>(d.fontStyle)},
            {"bestFit", d.bestFit},
            {"minSize", d.minSize},
            {"maxSize", d.maxSize},
            {"alignment", static_cast<int>(d.alignment)},
            {"alignByGeometry", d.alignByGeometry},
            {"richText", d.richText},
            {"horizontalOverflow", static_cast<int>(d.horizontalOverflow)},
            {"verticalOverflow", static_cast<int>(d.verticalOverflow)},
            {"lineSpacing", d.lineSpacing}};
}

}  // namespace

std::map<std::string, UITextStyleManager::LanguageStyles>& UITextStyleManager::styleDataDic() {
    // Allocated once and never destroyed, so code that runs during static destruction can still
    // use the table.
    static auto& table = *new std::map<std::string, LanguageStyles>();
    return table;
}

std::string UITextStyleManager::FontPath(const std::string& fontName) {
    return "Assets/Res/AssetBundle/FolderBundle/Font/" + fontName + ".prefab";
}

bool UITextStyleManager::ContainsData(const std::string& name, int32_t language) {
    auto it = styleDataDic().find(name);
    return it != styleDataDic().end() && it->second.count(language) > 0;
}

// The pointer leads into the table itself. Do not keep it across Init, which replaces the entries.
const TextStyleData* UITextStyleManager::GetTextStyleData(const std::string& name,
                                                          int32_t language) {
    auto it = styleDataDic().find(name);
    if (it == styleDataDic().end()) {
        Log::Error("no TextStyleData name：" + name);
        return nullptr;
    }
    auto style = it->second.find(language);
    if (style == it->second.end()) {
        Log::Error("no TextStyleData language：" + std::to_string(language));
        return nullptr;
    }
    return &style->second;
}

void UITextStyleManager::SetText(Engine::Text* text, const std::string& name, int32_t language) {
    // ContainsData is asked first to keep a missing style silent, since GetTextStyleData would log
    // an error for it.
    if (text == nullptr || !ContainsData(name, language)) return;
    if (const TextStyleData* data = GetTextStyleData(name, language)) SetText(text, *data);
}

void UITextStyleManager::SetText(Engine::Text* text, const TextStyleData& data) {
    if (text == nullptr) return;
    // The font's template is looked for in the content, not beside the working directory.
    const std::string fontPath = FontPath(data.fontName);
    // The empty name is ruled out first, as it would make the path ".../Font/.prefab". When either
    // check fails the error is logged and the label keeps its font, but the rest of the style
    // still applies.
    if (!data.fontName.empty() &&
        std::filesystem::exists(Engine::Application::ContentPath() + "/" + fontPath)) {
        // The label may be destroyed while the font loads, so the callback holds a Ref and checks
        // it instead of keeping the raw pointer.
        Engine::Ref<Engine::Text> label(text);
        auto request = vaxo::Assets::LoadAssetAsync(fontPath, Engine::Font::StaticType());
        if (request) {
            request->completed += [label](vaxo::AssetRequest& r) {
                auto font = r.GetAsset<Engine::Font>();
                if (Engine::Text* t = label.Get(); t != nullptr && font) t->SetFont(font);
            };
        }
    } else {
        Log::Error("dont find font :" + data.fontName);
    }
    text->SetFontSize(data.fontSize);
    text->SetFontStyle(data.fontStyle);
    text->SetAlignment(data.alignment);
    text->SetSupportRichText(data.richText);
    text->SetHorizontalOverflow(data.horizontalOverflow);
    text->SetVerticalOverflow(data.verticalOverflow);
    text->SetLineSpacing(data.lineSpacing);
}

TextStyleData UITextStyleManager::GetTextStyleDataFromText(const Engine::Text* text) {
    // bestFit, minSize, maxSize and alignByGeometry are not read from the label and keep their
    // defaults, as does everything when text is null.
    TextStyleData d;
    if (text == nullptr) return d;
    if (const auto& font = text->GetFont()) d.fontName = font->Name();
    d.fontSize = text->FontSize();
    d.fontStyle = text->GetFontStyle();
    d.alignment = text->Alignment();
    d.richText = text->SupportRichText();
    d.horizontalOverflow = text->HorizontalOverflow();
    d.verticalOverflow = text->VerticalOverflow();
    d.lineSpacing = text->LineSpacing();
    return d;
}

std::map<std::string, UITextStyleManager::LanguageStyles> UITextStyleManager::ParseData(
    std::string_view text) {
    std::map<std::string, LanguageStyles> table;
    if (text.empty()) return table;
    // With exceptions turned off, broken JSON yields a discarded value that is not an object, so
    // syntax errors and a top-level array end in the same branch.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        Log::Error("UITextStyleConfig: the configuration is not a JSON object");
        return table;
    }
    for (const auto& [name, languages] : j.items()) {
        if (!languages.is_object()) continue;
        for (const auto& [language, style] : languages.items()) {
            if (!style.is_object()) continue;
            try {
                size_t used = 0;
                const int32_t id = std::stoi(language, &used);
                // stoi stops at the first character that is no digit: "40x" gives 40 with used at
                // 2 against a length of 3. Without this check it would overwrite the entry for 40.
                if (used != language.size()) throw std::invalid_argument(language);
                // The right side is evaluated first, so a style that throws leaves no default
                // entry behind.
                table[name][id] = StyleFromJson(style);
            } catch (const std::exception&) {
                Log::Error("UITextStyleConfig: bad entry " + name + "/" + language);
            }
        }
    }
    return table;
}

std::map<std::string, UITextStyleManager::LanguageStyles> UITextStyleManager::LoadData() {
    // A built-in resource is named from below the resources folder.
    std::string path = ConfigPath();
    if (path.starts_with(Engine::Resources::kProjectFolder))
        path.erase(0, Engine::Resources::kProjectFolder.size());
    auto asset = Engine::Resources::Load<Engine::TextAsset>(path);
    if (!asset) return {};
    return ParseData(asset->Text());
}

void UITextStyleManager::Init() {
    // Replaces the whole table, so a missing or unreadable text leaves it empty rather than as it
    // was.
    styleDataDic() = LoadData();
}

bool UITextStyleManager::SaveData(const std::map<std::string, LanguageStyles>& data) {
    // Starts as an object so that an empty table is written as {}. A plain json value would be
    // written as null, which ParseData rejects.
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [name, languages] : data)
        for (const auto& [language, style] : languages)
            j[name][std::to_string(language)] = StyleToJson(style);
    return Engine::Files::WriteAllAtomic(
        Engine::Application::ContentPath() + "/" + ConfigPath() + ".txt", j.dump(2));
}

void UITextStyleComponent::Serialize(Engine::Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Value("styleName", styleName);
    ar.Value("text", text);
}

void UITextStyleComponent::SetTextStyleData(int32_t language) {
    // A label already set, for instance by the template, is kept; the lookup is only for an empty
    // one.
    if (!text) text = GetGameObject()->GetComponent<Engine::Text>();
    if (!styleName.empty()) UITextStyleManager::SetText(text.Get(), styleName, language);
}

void UITextStyleComponent::Start() {
    LanguageManager::ILanguageManager* languages = UIManager::LanguageMgr();
    // Without a language manager the system language's number is the key, so both sources index
    // the same table.
    SetTextStyleData(languages != nullptr
                         ? languages->GetCurrentLanguage()
                         : static_cast<int32_t>(Engine::Application::GetSystemLanguage()));
}

}  // namespace Pellimorne::Framework::UI
