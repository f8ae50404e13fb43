#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace Pellimorne::Framework::UI {

// Builds random strings (such as names) from built-in word lists ("<name>.txt", words split at
// splitChar): one word of each list, with separators between. Picks come from the framework's
// random service, so a fixed sequence makes them repeatable.
class RandomString : public Engine::Behaviour {
    PELLI_COMPONENT(RandomString, "Pellimorne.Framework.UI.RandomString")
public:
    std::vector<std::string> subStringList;
    std::string splitChar = ",";
    std::map<std::string, std::vector<std::string>> subStringsData;

    void Init(std::vector<std::string> l_subStringList, std::string l_splitChar);
    void InitData();
    // One word of each named list, each followed by its separator when there is one; none when
    // nothing was appended.
    std::optional<std::string> GetRandomResult(const std::vector<std::string>& l_subStringList,
                                               const std::vector<std::string>& l_addChar = {});
    std::vector<std::string> GetSubString(const std::string& data) const;

    // The words of a built-in text resource, split at `split`; empty when there is none.
    static std::vector<std::string> LoadWords(const std::string& name, const std::string& split);
    static std::vector<std::string> Split(const std::string& data, const std::string& split);

    void Serialize(Engine::Archive& ar) override;
};

}  // namespace Pellimorne::Framework::UI
