/*
 * Parses JSON text in one pass into a flat array of values and finds members and elements in that
 * array. Values lie in document order, a container before its contents, and each records in `end`
 * the index just past its last descendant, so a lookup steps over whole subtrees. Parse hands the
 * text to a Reader, whose methods share one cursor and stop at the first error. Keys and texts are
 * views, either into the source or into the document's buffer of unescaped text, so the source
 * must outlive the document.
 */
#include "engine/JsonView.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Engine {

// Visits direct members only, jumping from each to its `end`. In {"a":1,"b":[2,3]} the object is
// value 0, a is 1 and b is 2 with end 5, so the walk goes 1, 2, 5 and never looks at the numbers
// inside b. It doesn't stop at a match, so the last of several equal names wins. The cost grows
// with the number of members.
JsonView::Ref JsonView::Ref::find(std::string_view name) const {
    if (!m_doc || v().kind != Kind::Object) return {};
    uint32_t found = 0;
    bool any = false;
    const std::vector<Value>& values = m_doc->m_values;
    for (uint32_t i = m_index + 1, end = v().end; i < end; i = values[i].end) {
        if (values[i].key == name) {
            found = i;
            any = true;
        }
    }
    return any ? Ref(m_doc, found) : Ref();
}

// Reaches element n by stepping over the n before it, since elements vary in size. An index past
// the count gives an absent Ref.
JsonView::Ref JsonView::Ref::at(size_t n) const {
    if (!m_doc || n >= v().count) return {};
    uint32_t i = m_index + 1;
    for (size_t k = 0; k < n; ++k) i = m_doc->m_values[i].end;
    return Ref(m_doc, i);
}

// The one-pass reader: recursive descent, bounded by JsonView::kMaxDepth.
class Reader {
public:
    Reader(JsonView& doc, std::string_view text)
        : m_doc(doc), m_p(text.data()), m_begin(text.data()), m_end(text.data() + text.size()) {}

    // Replaces what the document held, so views and Refs taken before are no longer valid. On
    // failure the document is left without values; error may be null and is written only then.
    bool Run(std::string* error) {
        m_doc.m_values.clear();
        m_doc.m_unescaped.clear();
        // Reserved once for the whole source, because views into the buffer are handed out while
        // it is still being filled and a reallocation would leave them dangling.
        m_doc.m_unescaped.reserve(static_cast<size_t>(m_end - m_begin));
        // A UTF-8 byte order mark is stepped over, but m_begin stays in front of it, so byte
        // positions in messages count it.
        if (m_end - m_p >= 3 && static_cast<unsigned char>(m_p[0]) == 0xEF &&
            static_cast<unsigned char>(m_p[1]) == 0xBB &&
            static_cast<unsigned char>(m_p[2]) == 0xBF)
            m_p += 3;
        SkipSpace();
        bool ok = ParseValue({}, 0);
        if (ok) {
            SkipSpace();
            // Only one value makes a document: in "1 2" the second number ends up here.
            if (m_p != m_end) ok = Fail("unexpected text after the end of the document");
        }
        if (!ok) {
            if (error) *error = m_error;
            // Containers that were open at the error have no `end` or count yet, so the partial
            // array must not be walked.
            m_doc.m_values.clear();
        }
        return ok;
    }

private:
    // Keeps the first message and always returns false, so a caller can fail and return in one
    // statement. The position is wherever m_p stands, which is why some callers move it first.
    bool Fail(const std::string& what) {
        if (m_error.empty())
            m_error = "syntax error at byte " + std::to_string(m_p - m_begin) + ": " + what;
        return false;
    }

    bool TooDeep() {
        m_error = "nested deeper than " + std::to_string(JsonView::kMaxDepth) + " levels at byte " +
                  std::to_string(m_p - m_begin);
        return false;
    }

    void SkipSpace() {
        while (m_p != m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t')) ++m_p;
    }

    // Returns an index, not a reference, because a later push may move the array.
    uint32_t Push(std::string_view key, JsonView::Kind kind) {
        JsonView::Value v;
        v.key = key;
        v.kind = kind;
        m_doc.m_values.push_back(v);
        return static_cast<uint32_t>(m_doc.m_values.size() - 1);
    }

    // Call it once all descendants have been pushed. For a single value `end` becomes index + 1;
    // for a container it is the index after its last descendant.
    void Close(uint32_t index) {
        m_doc.m_values[index].end = static_cast<uint32_t>(m_doc.m_values.size());
    }

    // The first character decides the kind. depth is the number of containers already open, so the
    // outermost object or array is at level 1. The caller skips the space before the value.
    bool ParseValue(std::string_view key, int depth) {
        if (m_p == m_end) return Fail("the document ends where a value should be");
        switch (*m_p) {
            case '{':
                return ParseObject(key, depth + 1);
            case '[':
                return ParseArray(key, depth + 1);
            case '"': {
                std::string_view text;
                if (!ParseString(text)) return false;
                uint32_t i = Push(key, JsonView::Kind::String);
                m_doc.m_values[i].text = text;
                Close(i);
                return true;
            }
            case 't':
                return Literal("true", key, JsonView::Kind::Bool, true);
            case 'f':
                return Literal("false", key, JsonView::Kind::Bool, false);
            case 'n':
                return Literal("null", key, JsonView::Kind::Null, false);
            default:
                if (*m_p == '-' || (*m_p >= '0' && *m_p <= '9')) return ParseNumber(key);
                return Fail("a value should start here");
        }
    }

    // The length is compared first so that nothing past the end is read. What follows the word is
    // not looked at here: "truex" fails in the caller, which finds an x where a separator or the
    // end should be.
    bool Literal(std::string_view word, std::string_view key, JsonView::Kind kind, bool value) {
        if (static_cast<size_t>(m_end - m_p) < word.size() ||
            std::string_view(m_p, word.size()) != word)
            return Fail("a value should start here");
        m_p += word.size();
        uint32_t i = Push(key, kind);
        m_doc.m_values[i].boolean = value;
        Close(i);
        return true;
    }

    bool ParseObject(std::string_view key, int depth) {
        if (depth > JsonView::kMaxDepth) return TooDeep();
        // Pushed before its members so that they follow it in the array; count and `end` are
        // filled in when the closing brace is reached.
        uint32_t self = Push(key, JsonView::Kind::Object);
        ++m_p;
        SkipSpace();
        uint32_t count = 0;
        if (m_p != m_end && *m_p == '}') {
            ++m_p;
        } else {
            while (true) {
                // A comma leads back here, so a trailing one, as in {"a":1,}, is refused because
                // '}' is not a quote.
                if (m_p == m_end || *m_p != '"') return Fail("a member name should start here");
                std::string_view name;
                if (!ParseString(name)) return false;
                SkipSpace();
                if (m_p == m_end || *m_p != ':') return Fail("':' should follow a member name");
                ++m_p;
                SkipSpace();
                if (!ParseValue(name, depth)) return false;
                // Repeated names are counted separately, although find returns only the last of
                // them.
                ++count;
                SkipSpace();
                if (m_p != m_end && *m_p == ',') {
                    ++m_p;
                    SkipSpace();
                    continue;
                }
                if (m_p != m_end && *m_p == '}') {
                    ++m_p;
                    break;
                }
                return Fail("',' or '}' should follow a member");
            }
        }
        // Indexed afresh, since parsing the members may have moved the array.
        m_doc.m_values[self].count = count;
        Close(self);
        return true;
    }

    bool ParseArray(std::string_view key, int depth) {
        if (depth > JsonView::kMaxDepth) return TooDeep();
        uint32_t self = Push(key, JsonView::Kind::Array);
        ++m_p;
        SkipSpace();
        uint32_t count = 0;
        if (m_p != m_end && *m_p == ']') {
            ++m_p;
        } else {
            while (true) {
                // Elements have no key. After a comma a value must follow, so [1,] fails on the
                // ']'.
                if (!ParseValue({}, depth)) return false;
                ++count;
                SkipSpace();
                if (m_p != m_end && *m_p == ',') {
                    ++m_p;
                    SkipSpace();
                    continue;
                }
                if (m_p != m_end && *m_p == ']') {
                    ++m_p;
                    break;
                }
                return Fail("',' or ']' should follow an element");
            }
        }
        m_doc.m_values[self].count = count;
        Close(self);
        return true;
    }

    // Scans the number by JSON's own grammar first, then converts exactly the characters from
    // start to p. from_chars alone would also take forms that JSON forbids, such as leading zeros
    // or "inf".
    bool ParseNumber(std::string_view key) {
        const char* start = m_p;
        const char* p = m_p;
        if (*p == '-') ++p;
        if (p == m_end || *p < '0' || *p > '9') return Fail("a digit should follow '-'");
        // A leading zero ends the integer part: in "01" the number is 0 and the caller then fails
        // on the 1.
        if (*p == '0') {
            ++p;
        } else {
            while (p != m_end && *p >= '0' && *p <= '9') ++p;
        }
        bool integral = true;
        bool negativeExponent = false;
        if (p != m_end && *p == '.') {
            integral = false;
            ++p;
            if (p == m_end || *p < '0' || *p > '9') {
                // Moves the cursor to the offending character so that the message gives its
                // position; in "1.x" that is byte 2.
                m_p = p;
                return Fail("a digit should follow '.'");
            }
            while (p != m_end && *p >= '0' && *p <= '9') ++p;
        }
        if (p != m_end && (*p == 'e' || *p == 'E')) {
            integral = false;
            ++p;
            // Steps over the sign and remembers a minus, which is needed below to tell underflow
            // from overflow.
            if (p != m_end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
            if (p == m_end || *p < '0' || *p > '9') {
                m_p = p;
                return Fail("a digit should follow the exponent");
            }
            while (p != m_end && *p >= '0' && *p <= '9') ++p;
        }
        uint32_t i = Push(key, JsonView::Kind::Integer);
        // This reference stays valid only because nothing is pushed until the method is done with
        // it.
        JsonView::Value& v = m_doc.m_values[i];
        bool done = false;
        if (integral) {
            int64_t x = 0;
            auto r = std::from_chars(start, p, x);
            if (r.ec == std::errc() && r.ptr == p) {
                v.integer = x;
                done = true;
            } else if (*start != '-') {
                // Beyond int64 but within uint64 stays an integer, read with wrap-around.
                uint64_t u = 0;
                // 18446744073709551615 still fits and is stored as -1; one more doesn't, and is
                // read as a double below.
                auto ru = std::from_chars(start, p, u);
                if (ru.ec == std::errc() && ru.ptr == p) {
                    v.integer = static_cast<int64_t>(u);
                    done = true;
                }
            }
        }
        if (!done) {
            double d = 0;
            auto r = std::from_chars(start, p, d);
            if (r.ec == std::errc::result_out_of_range) {
                // from_chars reports too large and too small with the same code, so the sign of
                // the exponent decides: 1e400 is an error, 1e-400 becomes 0.
                if (!negativeExponent) {
                    m_p = start;
                    m_doc.m_values.pop_back();
                    return Fail("number out of range");
                }
                d = 0;  // too small to tell from zero
            } else if (r.ec != std::errc() || !std::isfinite(d)) {
                m_p = start;
                m_doc.m_values.pop_back();
                return Fail("number out of range");
            }
            v.kind = JsonView::Kind::Float;
            v.number = d;
        }
        m_p = p;
        Close(i);
        return true;
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Reads four digits, highest first, and moves the cursor only if all are valid: "00e9" gives
    // 0xE9.
    bool Hex4(uint32_t& out) {
        if (m_end - m_p < 4) return Fail("four hex digits should follow '\\u'");
        out = 0;
        for (int k = 0; k < 4; ++k) {
            int h = Hex(m_p[k]);
            if (h < 0) return Fail("four hex digits should follow '\\u'");
            out = out << 4 | static_cast<uint32_t>(h);
        }
        m_p += 4;
        return true;
    }

    // Checks one UTF-8 sequence starting at m_p (a byte of 0x80 or more) and steps over it.
    bool Utf8() {
        const auto* p = reinterpret_cast<const unsigned char*>(m_p);
        const auto* end = reinterpret_cast<const unsigned char*>(m_end);
        unsigned char c = p[0];
        int extra;
        // Later bytes run from 0x80 to 0xBF, but some lead bytes narrow the second one. After 0xE0
        // and 0xF0 the lower limit rises to refuse overlong forms, after 0xED the upper one falls
        // to refuse surrogates, and after 0xF4 it falls to stop at U+10FFFF.
        unsigned char lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return Fail("invalid UTF-8 in a string");
        }
        // The lead byte and all extra bytes must lie before the end: with extra = 2, at least
        // three bytes must remain.
        if (end - p <= extra) return Fail("invalid UTF-8 in a string");
        if (p[1] < lo || p[1] > hi) return Fail("invalid UTF-8 in a string");
        for (int k = 2; k <= extra; ++k)
            if (p[k] < 0x80 || p[k] > 0xBF) return Fail("invalid UTF-8 in a string");
        m_p += extra + 1;
        return true;
    }

    // Writes one to four bytes depending on the size of cp: 0xE9 becomes 0xC3 0xA9. Surrogates
    // never arrive here, as ParseString joins or refuses them first.
    void AppendUtf8(std::string& out, uint32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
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

    // m_p at the opening quote; leaves it after the closing one.
    bool ParseString(std::string_view& out) {
        ++m_p;
        const char* start = m_p;
        // Fast path: no escapes, the text is the source bytes.
        while (m_p != m_end) {
            const unsigned char c = static_cast<unsigned char>(*m_p);
            if (c == '"') {
                out = std::string_view(start, static_cast<size_t>(m_p - start));
                ++m_p;
                return true;
            }
            // The first backslash ends the fast path with m_p still on it, so the slow loop below
            // handles that escape itself.
            if (c == '\\') break;
            if (c < 0x20) return Fail("a control character in a string");
            if (c >= 0x80) {
                if (!Utf8()) return false;
            } else {
                ++m_p;
            }
        }
        if (m_p == m_end) return Fail("a string is not closed");
        // Escapes: the unescaped text goes to the document's buffer, which never grows past the
        // source size (no escape is shorter than what it stands for), so views into it stay put.
        std::string& buf = m_doc.m_unescaped;
        // Earlier strings lie in front of this offset; the view returned at the closing quote
        // covers only what was added after it.
        const size_t from = buf.size();
        // The part already scanned holds no escapes and has been checked, so it is copied as it
        // stands.
        buf.append(start, static_cast<size_t>(m_p - start));
        while (m_p != m_end) {
            const unsigned char c = static_cast<unsigned char>(*m_p);
            if (c == '"') {
                out = std::string_view(buf.data() + from, buf.size() - from);
                ++m_p;
                return true;
            }
            if (c < 0x20) return Fail("a control character in a string");
            if (c >= 0x80) {
                // Utf8 moves the cursor past the sequence, so its start is kept to copy the bytes
                // unchanged.
                const char* seq = m_p;
                if (!Utf8()) return false;
                buf.append(seq, static_cast<size_t>(m_p - seq));
                continue;
            }
            if (c != '\\') {
                buf += static_cast<char>(c);
                ++m_p;
                continue;
            }
            ++m_p;
            if (m_p == m_end) break;
            const char e = *m_p++;
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    buf += e;
                    break;
                case 'b':
                    buf += '\b';
                    break;
                case 'f':
                    buf += '\f';
                    break;
                case 'n':
                    buf += '\n';
                    break;
                case 'r':
                    buf += '\r';
                    break;
                case 't':
                    buf += '\t';
                    break;
                case 'u': {
                    uint32_t cp = 0;
                    if (!Hex4(cp)) return false;
                    // A low surrogate has meaning only after a high one, and that case consumes it
                    // below, so one met here stands alone.
                    if (cp >= 0xDC00 && cp <= 0xDFFF)
                        return Fail("a low surrogate without a high one");
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        uint32_t low = 0;
                        if (m_end - m_p < 2 || m_p[0] != '\\' || m_p[1] != 'u')
                            return Fail("a high surrogate without a low one");
                        m_p += 2;
                        if (!Hex4(low)) return false;
                        if (low < 0xDC00 || low > 0xDFFF)
                            return Fail("a high surrogate without a low one");
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    AppendUtf8(buf, cp);
                    break;
                }
                default:
                    // The cursor has already passed the letter, so it steps back for the message
                    // to point at it.
                    --m_p;
                    return Fail("an unknown escape in a string");
            }
        }
        return Fail("a string is not closed");
    }

    JsonView& m_doc;
    const char* m_p;
    const char* m_begin;
    const char* m_end;
    std::string m_error;
};

// The Reader lives only for this call; what remains is in the document. The views in it point into
// text, so the caller must keep that memory alive and unchanged while using the document.
bool JsonView::Parse(std::string_view text, std::string* error) {
    Reader reader(*this, text);
    return reader.Run(error);
}

}  // namespace Engine
