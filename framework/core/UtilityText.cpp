/*
 * Expands composite format strings such as "{0,5:D2}" and builds the type names and byte sizes
 * that are shown as text. Arguments become FormatArg values, either directly or from std::any, and
 * AppendFormat walks the format string once, handing each item to FormatArg::AppendTo, which picks
 * the Number or Utf16 routine for its kind. The Format and FormatList overloads end in
 * AppendFormat, working in a buffer that is cleared at the start of each call. Malformed format
 * strings throw FormatException, while null format pointers and null types throw
 * PellimorneFrameworkException.
 */
#include "framework/core/UtilityText.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "framework/core/PellimorneFrameworkException.h"
#include "framework/core/UtilityNumber.h"
#include "framework/core/UtilityUtf16.h"

namespace Pellimorne::Framework::Utility {

namespace {

// Used for syntax errors in the format string; an item that is well formed but names an absent
// argument gets kBadIndex instead.
constexpr const char* kBadFormat = "Input string was not in a correct format.";
constexpr const char* kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the "
    "argument list.";

// Empty tag that selects the ThreadBuffer instance used by FormatList. Being in the unnamed
// namespace, it cannot be named from another source file, so nothing else can ask for the same
// instance.
struct TextBuffer {};

}  // namespace

FormatArg& FormatArg::operator=(const FormatArg& o) {
    if (this == &o) return *this;
    m_kind = o.m_kind;
    m_size = o.m_size;
    m_u = o.m_u;
    m_owned = o.m_owned;
    // An owned text must be viewed through this object's own copy, or the view would dangle once
    // the source is destroyed. A text that is not owned keeps pointing at the outside characters,
    // which must outlive this argument too.
    m_text = o.m_owned.empty() ? o.m_text : std::string_view(m_owned);
    return *this;
}

// Matches the stored type exactly, since std::any_cast does no conversions. An empty any, a null C
// string and nullptr all become the Null kind, which prints nothing. A type outside the list
// prints its type name, not its value.
FormatArg FormatArg::FromAny(const std::any& v) {
    if (!v.has_value()) return FormatArg();
    const std::type_info& t = v.type();
    if (t == typeid(int32_t)) return FormatArg(std::any_cast<int32_t>(v));
    if (t == typeid(int64_t)) return FormatArg(std::any_cast<int64_t>(v));
    if (t == typeid(uint32_t)) return FormatArg(std::any_cast<uint32_t>(v));
    if (t == typeid(uint64_t)) return FormatArg(std::any_cast<uint64_t>(v));
    if (t == typeid(int16_t)) return FormatArg(std::any_cast<int16_t>(v));
    if (t == typeid(uint16_t)) return FormatArg(std::any_cast<uint16_t>(v));
    if (t == typeid(int8_t)) return FormatArg(std::any_cast<int8_t>(v));
    if (t == typeid(uint8_t)) return FormatArg(std::any_cast<uint8_t>(v));
    // int64_t is an alias of either long or long long depending on the platform; testing long long
    // as well covers the one that is a distinct type there.
    if (t == typeid(long long)) return FormatArg(std::any_cast<long long>(v));
    if (t == typeid(unsigned long long)) return FormatArg(std::any_cast<unsigned long long>(v));
    if (t == typeid(bool)) return FormatArg(std::any_cast<bool>(v));
    if (t == typeid(float)) return FormatArg(std::any_cast<float>(v));
    if (t == typeid(double)) return FormatArg(std::any_cast<double>(v));
    if (t == typeid(char16_t)) return FormatArg(std::any_cast<char16_t>(v));
    if (t == typeid(char)) return FormatArg(std::any_cast<char>(v));
    FormatArg text;
    text.m_kind = Kind::String;
    if (t == typeid(std::string)) {
        text.m_owned = std::any_cast<const std::string&>(v);
    } else if (t == typeid(const char*)) {
        const char* s = std::any_cast<const char*>(v);
        if (s == nullptr) return FormatArg();
        text.m_owned = s;
    } else if (t == typeid(std::string_view)) {
        // The characters are copied, so the argument does not depend on the storage behind the
        // caller's view.
        text.m_owned = std::string(std::any_cast<std::string_view>(v));
    } else if (t == typeid(std::nullptr_t)) {
        return FormatArg();
    } else {
        text.m_owned = Text::TypeName(t.name());
    }
    // Set last, once m_owned has its final contents; assigning to the string afterwards could
    // leave the view dangling.
    text.m_text = text.m_owned;
    return text;
}

// Only the numeric kinds use the format; Null, Bool, Char and String ignore it, so "{0:X}" with a
// string prints the string unchanged. Null adds nothing, though an alignment in the item still
// pads it to full width.
void FormatArg::AppendTo(std::string& out, std::string_view format) const {
    switch (m_kind) {
        case Kind::Null:
            return;
        case Kind::Bool:
            out += m_u ? "True" : "False";
            return;
        case Kind::Signed:
            // The source width goes along so that a negative value in hexadecimal gets the right
            // number of digits: -1 is "FF" from one byte and "FFFFFFFF" from four.
            Number::AppendInteger(out, m_i, m_size, format);
            return;
        case Kind::Unsigned:
            Number::AppendUnsigned(out, m_u, format);
            return;
        case Kind::Float:
            Number::AppendFloat(out, static_cast<float>(m_d), format);
            return;
        case Kind::Double:
            Number::AppendDouble(out, m_d, format);
            return;
        case Kind::Char:
            Utf16::AppendUtf8(out, static_cast<char32_t>(m_u));
            return;
        case Kind::String:
            out += m_text;
            return;
    }
}

// Scans left to right and appends as it goes, so when it throws, out already holds the text before
// the faulty item. "{{" and "}}" stand for single braces, and a lone "}" is an error. For example,
// "{0,5:D2}" with 7 formats "07" and puts three spaces before it.
void Text::AppendFormat(std::string& out, std::string_view f, std::span<const FormatArg> args) {
    size_t i = 0;
    const size_t n = f.size();
    std::string item;
    while (i < n) {
        char c = f[i];
        if (c == '}') {
            if (i + 1 < n && f[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            throw FormatException(kBadFormat);
        }
        if (c != '{') {
            // Copies the whole run up to the next brace at once; npos means the rest of the string
            // is literal.
            size_t next = f.find_first_of("{}", i);
            if (next == std::string_view::npos) next = n;
            out.append(f.substr(i, next - i));
            i = next;
            continue;
        }
        if (i + 1 < n && f[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // A format item: {index[,alignment][:format]}
        ++i;
        if (i >= n || f[i] < '0' || f[i] > '9') throw FormatException(kBadFormat);
        size_t index = 0;
        while (i < n && f[i] >= '0' && f[i] <= '9') {
            index = index * 10 + static_cast<size_t>(f[i] - '0');
            // Checked after each digit, which keeps the accumulated index far from overflow
            // however many digits follow.
            if (index >= 1000000) throw FormatException(kBadFormat);
            ++i;
        }
        if (index >= args.size()) throw FormatException(kBadIndex);
        while (i < n && f[i] == ' ') ++i;
        int width = 0;
        bool leftAlign = false;
        if (i < n && f[i] == ',') {
            ++i;
            while (i < n && f[i] == ' ') ++i;
            if (i < n && f[i] == '-') {
                leftAlign = true;
                ++i;
            }
            if (i >= n || f[i] < '0' || f[i] > '9') throw FormatException(kBadFormat);
            while (i < n && f[i] >= '0' && f[i] <= '9') {
                width = width * 10 + (f[i] - '0');
                // The same limit for the alignment keeps the int from overflowing and bounds how
                // much padding one item can add.
                if (width >= 1000000) throw FormatException(kBadFormat);
                ++i;
            }
            while (i < n && f[i] == ' ') ++i;
        }
        std::string_view spec;
        std::string unescaped;
        if (i < n && f[i] == ':') {
            ++i;
            size_t start = i;
            // Records whether the specifier contains doubled braces, so the copy below is made
            // only when needed.
            bool escaped = false;
            while (true) {
                if (i >= n) throw FormatException(kBadFormat);
                if (f[i] == '}') {
                    // A doubled brace belongs to the specifier; the first single "}" ends it. In
                    // "{0:a}}b}" the specifier is "a}}b", which becomes "a}b" after unescaping.
                    if (i + 1 < n && f[i + 1] == '}') {
                        escaped = true;
                        i += 2;
                        continue;
                    }
                    break;
                }
                if (f[i] == '{') {
                    if (i + 1 < n && f[i + 1] == '{') {
                        escaped = true;
                        i += 2;
                        continue;
                    }
                    throw FormatException(kBadFormat);
                }
                ++i;
            }
            spec = f.substr(start, i - start);
            if (escaped) {
                for (size_t k = 0; k < spec.size(); ++k) {
                    unescaped += spec[k];
                    if ((spec[k] == '{' || spec[k] == '}') && k + 1 < spec.size() &&
                        spec[k + 1] == spec[k])
                        ++k;
                }
                // The view now refers to unescaped, which is declared in this pass of the loop and
                // so outlives both AppendTo calls below.
                spec = unescaped;
            }
        }
        if (i >= n || f[i] != '}') throw FormatException(kBadFormat);
        ++i;
        // Without an alignment, or with a zero one, the value goes straight to out and skips the
        // temporary string.
        if (width == 0) {
            args[index].AppendTo(out, spec);
            continue;
        }
        item.clear();
        args[index].AppendTo(item, spec);
        // Padding is measured with Utf16::Length and not in bytes, so multi-byte UTF-8 text still
        // lines up. Text already as wide as the alignment gets no padding and is never cut.
        size_t units = Utf16::Length(item);
        size_t pad = units < static_cast<size_t>(width) ? static_cast<size_t>(width) - units : 0;
        if (!leftAlign) out.append(pad, ' ');
        out += item;
        if (leftAlign) out.append(pad, ' ');
    }
}

std::string Text::FormatList(std::string_view format, std::span<const FormatArg> args) {
    std::string& buffer = ThreadBuffer<TextBuffer>();
    // Clearing first also drops partial text left behind if an earlier call threw midway.
    buffer.clear();
    AppendFormat(buffer, format, args);
    // The buffer is a reference, so this returns a copy and later calls cannot change the caller's
    // string.
    return buffer;
}

std::string Text::FormatList(const char* format, std::span<const FormatArg> args) {
    // Must come before the string_view is built, because constructing one from a null pointer is
    // undefined behaviour.
    if (format == nullptr) throw PellimorneFrameworkException("Format is invalid.");
    return FormatList(std::string_view(format), args);
}

std::string Text::Format(std::string_view format, const std::vector<std::any>& args) {
    std::vector<FormatArg> list;
    list.reserve(args.size());
    for (const std::any& a : args) list.push_back(FormatArg::FromAny(a));
    return FormatList(format, std::span<const FormatArg>(list));
}

std::string Text::Format(const char* format, const std::vector<std::any>& args) {
    if (format == nullptr) throw PellimorneFrameworkException("Format is invalid.");
    return Format(std::string_view(format), args);
}

// Joins type name and member name with a dot; with an empty name the type's full name is returned
// alone, with no trailing dot.
std::string Text::GetFullName(const Engine::TypeInfo* type, std::string_view name) {
    if (type == nullptr) throw PellimorneFrameworkException("Type is invalid.");
    if (name.empty()) return std::string(type->fullName);
    return Format("{0}.{1}", type->fullName, name);
}

// Turns a name from std::type_info into readable form, so "a::b::C" comes out as "a.b.C". If
// demangling fails, the mangled name is used as it stands.
std::string Text::TypeName(const char* mangledName) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer needs std::free and not
    // delete. It has to live until the text has been copied into dotted.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(mangledName, nullptr, nullptr, &status), std::free);
    std::string_view text =
        status == 0 && name ? std::string_view(name.get()) : std::string_view(mangledName);
    // C++ scope separators read as the dotted full names used everywhere else.
    std::string dotted;
    dotted.reserve(text.size());
    for (size_t k = 0; k < text.size(); ++k) {
        if (text[k] == ':' && k + 1 < text.size() && text[k + 1] == ':') {
            dotted += '.';
            ++k;
        } else {
            dotted += text[k];
        }
    }
    return dotted;
}

// Picks the largest unit in which the value is at least one and prints two decimals: 1536 is below
// 1048576, so it becomes 1536 / 1024 = "1.50 KB". Sizes under 1024, negative ones included, are
// printed as whole bytes.
std::string Text::GetByteLengthString(int64_t byteLength) {
    constexpr int64_t K = 1024;
    if (byteLength < K) return Format("{0} B", byteLength);
    const char* units[] = {"KB", "MB", "GB", "TB", "PB"};
    // The first size too large for the current unit. It stays one factor of 1024 ahead of divisor,
    // so both must advance together.
    int64_t limit = K * K;
    float divisor = 1024.0f;
    for (const char* unit : units) {
        if (byteLength < limit) {
            std::string value = Number::ToString(static_cast<float>(byteLength) / divisor, "F2");
            return Format("{0} {1}", value, unit);
        }
        divisor *= 1024.0f;
        // Tested before multiplying, because signed overflow is undefined. After "PB" the limit is
        // 2 to the power 60 and another factor of 1024 would not fit, so the loop ends with
        // divisor already advanced for the "EB" line.
        if (limit > INT64_MAX / K) break;
        limit *= K;
    }
    return Format("{0} EB", Number::ToString(static_cast<float>(byteLength) / divisor, "F2"));
}

}  // namespace Pellimorne::Framework::Utility
