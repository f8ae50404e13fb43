#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A message a page sends to the app: an address-like text ("app://choujiang2?award_id=3&money=1")
// split into its path, its named arguments (percent escapes decoded) and the raw text.
struct WebPageMessage {
    std::string path;
    std::map<std::string, std::string> args;
    std::string raw;
};

// What the web view stand-in shows of a page: its title and its text in paragraphs.
struct WebPageSummary {
    std::string title;
    std::vector<std::string> paragraphs;
};

namespace WebPage {

WebPageMessage ParseMessage(std::string_view raw);
// The title and the readable text of an HTML page: scripts, styles and tags left out, character
// references decoded, blanks collapsed. At most `maxChars` bytes of text are kept, cut at a
// character boundary.
WebPageSummary Summarize(std::string_view html, size_t maxChars = 4000);
// Percent escapes decoded; a broken escape stays as it is.
std::string PercentDecode(std::string_view text);
// Every byte but the unreserved ones (letters, digits, "-._~") as a percent escape.
std::string PercentEncode(std::string_view text);

}  // namespace WebPage

}  // namespace Engine
