#include "engine/render/RichText.h"

#include <cstdlib>

namespace Engine {

namespace {

enum class TagKind { None, Color, Size, Bold };

struct Token {
    std::string_view text;
    TagKind kind = TagKind::None;  // None: plain text
    bool closing = false;
    Color color;
    int size = 0;
    bool matched = false;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseHexColor(std::string_view hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    uint32_t v = 0;
    for (char c : hex) {
        const int d = HexDigit(c);
        if (d < 0) return false;
        v = v * 16 + static_cast<uint32_t>(d);
    }
    if (hex.size() == 6) v = (v << 8) | 0xFF;
    out = Color::FromRGBA32(v);
    return true;
}

// A tag from '<' to '>' inclusive; false when it is not one of ours.
bool ParseTag(std::string_view tag, Token& t) {
    const std::string_view body = tag.substr(1, tag.size() - 2);
    if (body == "b") return t.kind = TagKind::Bold, true;
    if (body == "/b") return t.kind = TagKind::Bold, t.closing = true, true;
    if (body == "/color") return t.kind = TagKind::Color, t.closing = true, true;
    if (body == "/size") return t.kind = TagKind::Size, t.closing = true, true;
    if (body.starts_with("color=#")) {
        t.kind = TagKind::Color;
        return ParseHexColor(body.substr(7), t.color);
    }
    if (body.starts_with("size=")) {
        const std::string_view digits = body.substr(5);
        if (digits.empty() || digits.size() > 4) return false;
        int n = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return false;
            n = n * 10 + (c - '0');
        }
        if (n <= 0) return false;
        t.kind = TagKind::Size;
        t.size = n;
        return true;
    }
    return false;
}

std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> out;
    size_t plainStart = 0, i = 0;
    auto flush = [&](size_t end) {
        if (end <= plainStart) return;
        Token plain;
        plain.text = text.substr(plainStart, end - plainStart);
        out.push_back(plain);
    };
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const size_t close = text.find('>', i + 1);
        const size_t nextOpen = text.find('<', i + 1);
        if (close == std::string_view::npos ||
            (nextOpen != std::string_view::npos && nextOpen < close)) {
            ++i;
            continue;
        }
        Token t;
        t.text = text.substr(i, close - i + 1);
        if (!ParseTag(t.text, t)) {
            i = close + 1;
            continue;
        }
        flush(i);
        out.push_back(t);
        i = close + 1;
        plainStart = i;
    }
    flush(text.size());
    return out;
}

// Pairs opening and closing tags; a closing tag pairs only with the innermost open tag.
void Match(std::vector<Token>& tokens) {
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.kind == TagKind::None) continue;
        if (!t.closing) {
            open.push_back(i);
        } else if (!open.empty() && tokens[open.back()].kind == t.kind) {
            tokens[open.back()].matched = true;
            t.matched = true;
            open.pop_back();
        }
    }
}

void Append(std::vector<TextRun>& runs, std::string_view text, const TextRun& style) {
    if (text.empty()) return;
    if (!runs.empty()) {
        TextRun& last = runs.back();
        if (last.color == style.color && last.size == style.size && last.bold == style.bold &&
            last.colorTagged == style.colorTagged) {
            last.text.append(text);
            return;
        }
    }
    TextRun r = style;
    r.text.assign(text);
    runs.push_back(std::move(r));
}

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, Color color, int size, bool bold) {
    std::vector<Token> tokens = Tokenize(text);
    Match(tokens);
    std::vector<TextRun> runs;
    std::vector<TextRun> stack{TextRun{{}, color, size, bold, false}};
    for (const Token& t : tokens) {
        if (t.kind == TagKind::None || !t.matched) {
            Append(runs, t.text, stack.back());
            continue;
        }
        if (t.closing) {
            stack.pop_back();
            continue;
        }
        TextRun s = stack.back();
        if (t.kind == TagKind::Color) {
            s.color = t.color;
            s.colorTagged = true;
        } else if (t.kind == TagKind::Size) {
            s.size = t.size;
        } else {
            s.bold = true;
        }
        stack.push_back(s);
    }
    return runs;
}

std::vector<TextRun> RichText::Plain(std::string_view text, Color color, int size, bool bold) {
    std::vector<TextRun> runs;
    Append(runs, text, TextRun{{}, color, size, bold, false});
    return runs;
}

std::string RichText::StripTags(std::string_view text) {
    std::string out;
    for (const TextRun& r : Parse(text, Color::White(), 1, false)) out += r.text;
    return out;
}

}  // namespace Engine
