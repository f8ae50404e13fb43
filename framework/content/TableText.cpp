/*
 * Turns the stored texts of a table asset into plain lines. Hold files each text under its name
 * with only the header removed; Decipher is a separate, later step on one text, and ForEachLine
 * then walks the plain result. Deciphering goes through the key pair kept in the EncryptHelper
 * singleton, which is set just for that step. Failures to decipher are thrown with an inner cause,
 * and Describe flattens such a chain into one message.
 */
#include "framework/content/TableText.h"

#include <stdexcept>

#include "framework/content/TableJsonConfig.h"
#include "framework/content/TablePathConfig.h"
#include "framework/core/Log.h"
#include "framework/core/PellimorneFrameworkException.h"
#include "framework/core/UtilityUtf16.h"
#include "framework/data/ClientSecrets.h"
#include "framework/data/EncryptHelper.h"

namespace Pellimorne::Framework::TableConfig {

namespace {

// Compares against fixed characters, so the result does not depend on the locale and bytes above
// 0x7F never count as space.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Returns a view into s, not a copy. When s is all white space, b runs up to e and the view is
// empty.
std::string_view Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && IsSpace(s[b])) ++b;
    while (e > b && IsSpace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// Clears the shared pair when the deciphering step ends, by return or by throw.
struct AesPairScope {
    // Scopes must not be nested: the inner destructor clears the pair that the outer one still
    // needs.
    AesPairScope(std::string_view key, std::string_view vector) {
        EncryptHelper::Instance()->SetAesKey(key, vector);
    }
    ~AesPairScope() { EncryptHelper::Instance()->SetAesKey(std::nullopt, std::nullopt); }
};

}  // namespace

TableText::TextMap TableText::Hold(const TableJsonConfig& asset,
                                   const std::function<bool(const std::string&)>& keep) {
    TextMap map;
    for (const auto& named : asset.ConfigTextAssets) {
        // The test for an empty function comes first because calling an empty std::function
        // throws.
        if (keep && !keep(named.name)) continue;
        if (Find(map, named.name)) {
            Log::Error("The table asset holds two texts named " + named.name +
                       "; the second one is left out");
            continue;
        }
        auto payload = Deframe(named.name, named.text);
        if (!payload) {
            Log::Error("load config file fail, key: " + named.name +
                       " (the text is shorter than its header)");
            continue;
        }
        map.emplace_back(named.name, std::move(*payload));
    }
    return map;
}

// Scans from the front, so the cost grows with the number of texts. The pointer aims into the
// vector and may dangle once another text is added.
std::string* TableText::Find(TextMap& map, std::string_view name) {
    for (auto& [key, text] : map)
        if (key == name) return &text;
    return nullptr;
}

const std::string* TableText::Find(const TextMap& map, std::string_view name) {
    for (const auto& [key, text] : map)
        if (key == name) return &text;
    return nullptr;
}

std::optional<std::string> TableText::Deframe(std::string_view name, std::string_view stored) {
    // Measured by Utf16::Length and not by name.size(), as the two can differ outside ASCII; a
    // wrong offset would cut the payload in the wrong place.
    auto offset = static_cast<uint32_t>(Utility::Utf16::Length(name));
    auto bytes = EncryptHelper::Instance()->UnOffsetByte(stored, offset);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::string TableText::Decipher(std::string_view name, std::string_view text) {
    if (!TablePathConfig::S_IsEncryptConfigJson()) return std::string(text);
    std::string failure = "load config file fail, key: " + std::string(name);
    auto key = ClientSecrets::Get(ClientSecrets::kTableConfigKey);
    auto vector = ClientSecrets::Get(ClientSecrets::kTableConfigVector);
    if (!key || !vector)
        throw PellimorneFrameworkException(
            failure, std::make_exception_ptr(std::runtime_error(
                         "the table key pair is missing from the client settings")));
    std::string why;
    std::optional<std::string> plain;
    {
        // The inner block ends the scope before the result is tested, so the pair is already
        // cleared when the exception below is built. plain is declared outside the block to
        // outlive it.
        AesPairScope scope(*key, *vector);
        plain = EncryptHelper::Instance()->UnAesStr(text, &why);
    }
    if (!plain)
        throw PellimorneFrameworkException(
            failure,
            std::make_exception_ptr(std::runtime_error("the text does not decipher: " + why)));
    return std::move(*plain);
}

void TableText::ForEachLine(
    std::string_view text,
    const std::function<void(std::string_view trimmed, std::string_view raw)>& visit) {
    size_t start = 0;
    // With "a\nb" the passes start at 0 and 2, and the next start, 4, ends the loop. After a final
    // "\n" there is one more pass with an empty line, which is dropped.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        // raw keeps the "\r" of a "\r\n" ending, while trimmed loses it. Both are views into text
        // and last no longer than its storage.
        std::string_view raw = text.substr(start, end - start);
        std::string_view trimmed = Trim(raw);
        if (!trimmed.empty()) visit(trimmed, raw);
        start = end + 1;
    }
}

std::string TableText::Describe(const std::exception& error) {
    std::string text = error.what();
    std::exception_ptr inner;
    // An inner cause can be carried in two ways: by the framework's own exception or by
    // std::nested_exception.
    if (auto* framework = dynamic_cast<const PellimorneFrameworkException*>(&error))
        inner = framework->InnerException();
    else if (auto* nested = dynamic_cast<const std::nested_exception*>(&error))
        inner = nested->nested_ptr();
    if (!inner) return text;
    // An exception_ptr can only be looked into by rethrowing it. The recursion nests the messages,
    // as in "outer (middle (inner))".
    try {
        std::rethrow_exception(inner);
    } catch (const std::exception& cause) {
        return text + " (" + Describe(cause) + ")";
    } catch (...) {
        return text + " (unknown error)";
    }
}

}  // namespace Pellimorne::Framework::TableConfig
