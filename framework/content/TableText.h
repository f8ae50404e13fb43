#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Pellimorne::Framework::TableConfig {

// The steps every reader of a table text shares: taking the stored text out of its marker frame,
// deciphering it with the table key pair, and walking its lines.
class TableJsonConfig;

class TableText {
public:
    // Texts by name, in the order they were filed.
    using TextMap = std::vector<std::pair<std::string, std::string>>;

    // The asset's texts taken out of their frames, in list order; `keep` chooses the names to
    // file (all when empty). A second text of one name, or a text shorter than its header, is
    // logged and left out.
    static TextMap Hold(const TableJsonConfig& asset,
                        const std::function<bool(const std::string&)>& keep);
    // The text of that name in the map, or null.
    static std::string* Find(TextMap& map, std::string_view name);
    static const std::string* Find(const TextMap& map, std::string_view name);

    // The payload behind the marker header of 30 + (length of the name) bytes; nullopt, logged,
    // when the stored text is shorter than its header.
    static std::optional<std::string> Deframe(std::string_view name, std::string_view stored);

    // The table itself: deciphered with the table key pair when table encryption is on, else the
    // text unchanged. The shared AES pair is set for the step and cleared right after, whatever
    // happens. A text that does not decipher throws PellimorneFrameworkException
    // "load config file fail, key: " + name, with the reason as inner cause.
    static std::string Decipher(std::string_view name, std::string_view text);

    // Calls visit(trimmed, raw) for every line (split on "\n") that is not empty once trimmed of
    // white space at both ends.
    static void ForEachLine(
        std::string_view text,
        const std::function<void(std::string_view trimmed, std::string_view raw)>& visit);

    // The error's message followed by the messages of its inner causes, for the error log.
    static std::string Describe(const std::exception& error);
};

}  // namespace Pellimorne::Framework::TableConfig
