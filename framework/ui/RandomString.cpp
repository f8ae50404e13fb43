/*
 * Joins randomly picked words and separators into one string. Init or InitData must run first:
 * they fill subStringsData with the split words of each listed resource, and GetRandomResult only
 * looks there and never loads. Changing subStringList or splitChar afterwards has no effect on the
 * words until InitData runs again.
 */
#include "framework/ui/RandomString.h"

#include "engine/Archive.h"
#include "engine/Asset.h"
#include "engine/assets/Resources.h"
#include "framework/core/RandomService.h"

namespace Pellimorne::Framework::UI {

void RandomString::Serialize(Engine::Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Value("subStringList", subStringList);
    ar.Value("splitChar", splitChar);
}

std::vector<std::string> RandomString::Split(const std::string& data, const std::string& split) {
    std::vector<std::string> parts;
    // An empty separator would match at every position without advancing start, so the loop below
    // would never end.
    if (split.empty()) {
        parts.push_back(data);
        return parts;
    }
    size_t start = 0;
    // Empty parts are kept: "a,,b" split at "," gives "a", "" and "b", a trailing separator adds a
    // last "", and empty data gives one empty part.
    for (size_t at; (at = data.find(split, start)) != std::string::npos; start = at + split.size())
        parts.push_back(data.substr(start, at - start));
    parts.push_back(data.substr(start));
    return parts;
}

std::vector<std::string> RandomString::LoadWords(const std::string& name,
                                                 const std::string& split) {
    auto asset = Engine::Resources::Load<Engine::TextAsset>(name);
    if (!asset) return {};
    return Split(asset->Text(), split);
}

std::vector<std::string> RandomString::GetSubString(const std::string& data) const {
    return Split(data, splitChar);
}

void RandomString::Init(std::vector<std::string> l_subStringList, std::string l_splitChar) {
    subStringList = std::move(l_subStringList);
    splitChar = std::move(l_splitChar);
    InitData();
}

void RandomString::InitData() {
    subStringsData.clear();
    for (const std::string& name : subStringList) {
        if (name.empty()) continue;
        auto asset = Engine::Resources::Load<Engine::TextAsset>(name);
        // A resource that fails to load gets no key, so GetRandomResult finds no words for that
        // name.
        if (asset) subStringsData[name] = GetSubString(asset->Text());
    }
}

std::optional<std::string> RandomString::GetRandomResult(
    const std::vector<std::string>& l_subStringList, const std::vector<std::string>& l_addChar) {
    if (subStringsData.empty() || l_subStringList.empty()) return std::nullopt;
    std::string result;
    bool appended = false;
    for (size_t i = 0; i < l_subStringList.size(); ++i) {
        auto it = subStringsData.find(l_subStringList[i]);
        if (it != subStringsData.end() && !it->second.empty()) {
            const auto& words = it->second;
            const int32_t pick = RandomService::Range(0, static_cast<int32_t>(words.size()));
            // The check keeps a pick outside the list from being used as an index; such a pick
            // adds no word.
            if (pick >= 0 && pick < static_cast<int32_t>(words.size())) {
                result += words[static_cast<size_t>(pick)];
                appended = true;
            }
        }
        // Separators pair with lists by index, even when the list gave no word: lists A and B with
        // the separator "-" give "x-y", or "-y" when A is not loaded.
        if (i < l_addChar.size()) {
            result += l_addChar[i];
            appended = true;
        }
    }
    if (!appended) return std::nullopt;
    return result;
}

}  // namespace Pellimorne::Framework::UI
