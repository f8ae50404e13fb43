/*
 * Turns HTML into a title and plain paragraphs, and splits the address-like messages a page sends
 * into path and arguments. Summarize walks the page once, sending text to either the title or the
 * current paragraph, and closes the paragraph at each block tag. The helpers work on UTF-8 bytes
 * and let malformed input through as text or drop it; none of them reports an error. No state is
 * kept between calls.
 */
#include "engine/native/WebPage.h"

#include <cctype>
#include <cstdint>

namespace Engine::WebPage {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void AppendUtf8(std::string& out, uint32_t cp) {
    // Zero, surrogates and values past the Unicode range become U+FFFD, so the output stays valid
    // UTF-8.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: U+4E2D becomes E4 B8 AD.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes the character reference at text[i] ('&'), appending it; returns the index after it.
size_t DecodeReference(std::string_view text, size_t i, std::string& out) {
    const size_t end = text.find(';', i);
    // A reference has at most 9 characters between '&' and ';'. Without this limit a lone '&'
    // would be paired with some far-off semicolon. On failure only the '&' is consumed, and the
    // caller copies the rest as ordinary text.
    if (end == std::string_view::npos || end - i > 10) {
        out += '&';
        return i + 1;
    }
    const std::string_view name = text.substr(i + 1, end - i - 1);
    // nbsp becomes an ordinary space, so Collapse folds it with its neighbours.
    static const std::pair<const char*, uint32_t> kNamed[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", ' '}};
    for (const auto& [n, cp] : kNamed) {
        if (name == n) {
            AppendUtf8(out, cp);
            return end + 1;
        }
    }
    if (name.size() > 1 && name[0] == '#') {
        uint32_t cp = 0;
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        bool ok = !digits.empty();
        for (char c : digits) {
            const int v = hex ? HexValue(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
            // Testing the range before each multiplication keeps cp from overflowing 32 bits,
            // however many digits come. A value that leaves the range on its last digit still gets
            // through, and AppendUtf8 replaces it.
            if (v < 0 || cp > 0x10FFFF) {
                ok = false;
                break;
            }
            cp = cp * (hex ? 16 : 10) + static_cast<uint32_t>(v);
        }
        if (ok) {
            AppendUtf8(out, cp);
            return end + 1;
        }
    }
    out += '&';
    return i + 1;
}

bool IsBlockTag(const std::string& tag) {
    static const char* kBlocks[] = {"p",     "br",   "div",       "li",      "ul",     "ol",
                                    "h1",    "h2",   "h3",        "h4",      "h5",     "h6",
                                    "tr",    "hr",   "section",   "article", "header", "footer",
                                    "table", "body", "blockquote"};
    for (const char* b : kBlocks)
        if (tag == b) return true;
    return false;
}

// Collapses blanks to single spaces and trims.
std::string Collapse(std::string_view text) {
    std::string out;
    bool space = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
            // A blank is only remembered, and written when another character follows. Leading and
            // trailing ones therefore vanish: "  a \n b " gives "a b".
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

// Cuts a UTF-8 text to at most `max` bytes without splitting a character.
void CutUtf8(std::string& text, size_t max) {
    if (text.size() <= max) return;
    // text[cut] is the first byte dropped. While it is a continuation byte the cut lies inside a
    // character and moves back: with three-byte characters and a max of 20, it ends at 18.
    size_t cut = max;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
}

}  // namespace

std::string PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so "%4" at the end is copied unchanged.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string PercentEncode(std::string_view text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    // Works byte by byte, so a three-byte character becomes three escapes. The unsigned type keeps
    // c >> 4 within kHex.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

WebPageMessage ParseMessage(std::string_view raw) {
    WebPageMessage message;
    message.raw = std::string(raw);
    std::string_view rest = raw;
    if (size_t scheme = rest.find("://"); scheme != std::string_view::npos)
        rest = rest.substr(scheme + 3);
    // The fragment goes before the query is split, or it would end up in the last argument's
    // value.
    if (size_t hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
    const size_t query = rest.find('?');
    // Decoded first, so a trailing slash written as %2F is trimmed too. Without a '?', query is
    // npos and the whole rest is the path.
    message.path = PercentDecode(rest.substr(0, query));
    while (!message.path.empty() && message.path.back() == '/') message.path.pop_back();
    if (query == std::string_view::npos) return message;
    std::string_view args = rest.substr(query + 1);
    while (!args.empty()) {
        const size_t amp = args.find('&');
        const std::string_view pair = args.substr(0, amp);
        if (!pair.empty()) {
            // The pair is split before decoding, so an escaped '&' or '=' stays part of the value:
            // "name=a%26b%3Dc" gives "a&b=c".
            const size_t eq = pair.find('=');
            std::string key = PercentDecode(pair.substr(0, eq));
            std::string value =
                eq == std::string_view::npos ? std::string() : PercentDecode(pair.substr(eq + 1));
            // emplace keeps the first value when a key is repeated. Pairs with an empty key are
            // dropped.
            if (!key.empty()) message.args.emplace(std::move(key), std::move(value));
        }
        if (amp == std::string_view::npos) break;
        args = args.substr(amp + 1);
    }
    return message;
}

WebPageSummary Summarize(std::string_view html, size_t maxChars) {
    WebPageSummary summary;
    std::string paragraph, title;
    bool inTitle = false;
    // Bytes of text kept so far over all paragraphs; the title doesn't count.
    size_t kept = 0;
    // Finishes the current paragraph: blank ones are skipped, and one that passes the limit is cut
    // to the bytes left. The cut can expose a space at the end, so the text is trimmed again
    // before it is counted.
    auto endParagraph = [&] {
        std::string text = Collapse(paragraph);
        paragraph.clear();
        if (text.empty() || kept >= maxChars) return;
        CutUtf8(text, maxChars - kept);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        kept += text.size();
        if (!text.empty()) summary.paragraphs.push_back(std::move(text));
    };
    size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        if (c == '<') {
            if (html.substr(i, 4) == "<!--") {
                // A comment that is never closed hides the rest of the page.
                const size_t end = html.find("-->", i + 4);
                i = end == std::string_view::npos ? html.size() : end + 3;
                continue;
            }
            const size_t close = html.find('>', i);
            // An unclosed tag ends the scan, but the text before it is kept by the last
            // endParagraph.
            if (close == std::string_view::npos) break;
            std::string_view tag = html.substr(i + 1, close - i - 1);
            const bool ending = !tag.empty() && tag[0] == '/';
            if (ending) tag.remove_prefix(1);
            // The name ends at the first character that is no letter or digit, so attributes and
            // the slash of "br/" fall away.
            size_t nameEnd = 0;
            while (nameEnd < tag.size() && std::isalnum(static_cast<unsigned char>(tag[nameEnd])))
                ++nameEnd;
            const std::string name = Lower(tag.substr(0, nameEnd));
            i = close + 1;
            if (!ending && (name == "script" || name == "style" || name == "head")) {
                // Their text is not page text; a head's title is read on the way.
                const std::string endTag = "</" + name;
                // Lowering changes bytes in place and never the length, so offsets found in the
                // copy also fit html. `end` counts from i, not from the start of the page.
                const std::string lower = Lower(html.substr(i));
                const size_t end = lower.find(endTag);
                const std::string_view inner =
                    html.substr(i, end == std::string::npos ? html.size() - i : end);
                if (name == "head") {
                    const std::string innerLower = Lower(inner);
                    const size_t t = innerLower.find("<title");
                    // A failed search passes npos on to the next step, so the one test of tClose
                    // covers a missing title, an unclosed tag and a missing end tag.
                    const size_t tEnd = t == std::string::npos ? t : innerLower.find('>', t);
                    const size_t tClose =
                        tEnd == std::string::npos ? tEnd : innerLower.find("</title", tEnd);
                    if (tClose != std::string::npos) {
                        const std::string_view raw = inner.substr(tEnd + 1, tClose - tEnd - 1);
                        for (size_t k = 0; k < raw.size();) {
                            if (raw[k] == '&')
                                k = DecodeReference(raw, k, title);
                            else
                                title += raw[k++];
                        }
                    }
                }
                // Checked after the title was read, so a head without an end tag still gives its
                // title.
                if (end == std::string::npos) break;
                const size_t after = html.find('>', i + end);
                i = after == std::string_view::npos ? html.size() : after + 1;
                continue;
            }
            // Reached only for a title outside a head, since a head is skipped as a whole above.
            if (name == "title") {
                inTitle = !ending;
                continue;
            }
            // Opening and closing tags both split. Other tags vanish without a gap: "a<b>b</b>"
            // reads "ab".
            if (IsBlockTag(name)) endParagraph();
            continue;
        }
        std::string& into = inTitle ? title : paragraph;
        if (c == '&') {
            // The returned index is always past i, so the loop moves on even at a broken
            // reference.
            i = DecodeReference(html, i, into);
            continue;
        }
        into += c;
        ++i;
    }
    // Text after the last block tag has no tag to close it.
    endParagraph();
    summary.title = Collapse(title);
    CutUtf8(summary.title, 200);
    return summary;
}

}  // namespace Engine::WebPage
