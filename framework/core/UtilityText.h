#pragma once

#include <any>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/TypeInfo.h"

namespace Pellimorne::Framework::Utility {

// One argument of a composite format: a number, a bool, a character, a text, null, or any object
// with a ToString() member. Numbers keep their kind so that "{0:X2}" and "{0:F2}" act as the
// game's formatting always did.
class FormatArg {
public:
    enum class Kind : uint8_t { Null, Bool, Signed, Unsigned, Float, Double, Char, String };

    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    FormatArg(bool v) : m_kind(Kind::Bool) { m_u = v ? 1 : 0; }
    FormatArg(char16_t v) : m_kind(Kind::Char) { m_u = v; }
    FormatArg(char v) : m_kind(Kind::Char) { m_u = static_cast<unsigned char>(v); }
    template <class T>
    requires(std::is_integral_v<T>&& std::is_signed_v<T> && !std::is_same_v<T, char> &&
             !std::is_same_v<T, bool>) FormatArg(T v)
        : m_kind(Kind::Signed), m_size(sizeof(T)) {
        m_i = v;
    }
    template <class T>
    requires(std::is_integral_v<T>&& std::is_unsigned_v<T> && !std::is_same_v<T, bool> &&
             !std::is_same_v<T, char16_t> && !std::is_same_v<T, char>) FormatArg(T v)
        : m_kind(Kind::Unsigned), m_size(sizeof(T)) {
        m_u = v;
    }
    FormatArg(float v) : m_kind(Kind::Float) { m_d = v; }
    FormatArg(double v) : m_kind(Kind::Double) { m_d = v; }
    FormatArg(const char* v) : m_kind(v ? Kind::String : Kind::Null), m_text(v ? v : "") {}
    FormatArg(std::string_view v) : m_kind(Kind::String), m_text(v) {}
    FormatArg(const std::string& v) : m_kind(Kind::String), m_text(v) {}
    // Any object with a text form.
    template <class T>
    requires requires(const T& t) {
        { t.ToString() } -> std::convertible_to<std::string>;
    }
    FormatArg(const T& v) : m_kind(Kind::String), m_owned(v.ToString()) { m_text = m_owned; }
    FormatArg(const FormatArg& o) { *this = o; }
    FormatArg& operator=(const FormatArg& o);

    // The value of an object-array element; types without a text form write their type name.
    static FormatArg FromAny(const std::any& value);

    Kind GetKind() const { return m_kind; }
    // Appends the value's text under a format string ("X2", "F2", "#000" ...; empty for none).
    void AppendTo(std::string& out, std::string_view format) const;

private:
    Kind m_kind = Kind::Null;
    uint8_t m_size = 8;
    union {
        int64_t m_i;
        uint64_t m_u = 0;
        double m_d;
    };
    std::string_view m_text;
    std::string m_owned;
};

// A reused text buffer per thread (1024 characters to start with); each tag type names its own.
template <class Tag>
std::string& ThreadBuffer() {
    thread_local std::string s_CachedStringBuilder = [] {
        std::string s;
        s.reserve(1024);
        return s;
    }();
    return s_CachedStringBuilder;
}

// Text helpers of the framework.
class Text {
public:
    // Composite formatting with "{0}", "{1,5}", "{2:F2}" placeholders and "{{" "}}" escapes, into
    // the calling thread's reused buffer. A null format throws "Format is invalid.".
    template <class... A>
    requires(std::is_constructible_v<FormatArg, const A&>&&...) static std::string
        Format(const char* format, const A&... args) {
        const FormatArg list[] = {FormatArg(args)..., FormatArg()};
        return FormatList(format, std::span<const FormatArg>(list, sizeof...(A)));
    }
    template <class... A>
    requires(std::is_constructible_v<FormatArg, const A&>&&...) static std::string
        Format(std::string_view format, const A&... args) {
        const FormatArg list[] = {FormatArg(args)..., FormatArg()};
        return FormatList(format, std::span<const FormatArg>(list, sizeof...(A)));
    }
    // The array form.
    static std::string Format(const char* format, const std::vector<std::any>& args);
    static std::string Format(std::string_view format, const std::vector<std::any>& args);
    static std::string FormatList(const char* format, std::span<const FormatArg> args);
    static std::string FormatList(std::string_view format, std::span<const FormatArg> args);

    // Appends the composite-format result to `out` (no thread buffer involved).
    static void AppendFormat(std::string& out, std::string_view format,
                             std::span<const FormatArg> args);

    // The type's full name, or "{0}.{1}" of it and the name when the name is not empty.
    static std::string GetFullName(const Engine::TypeInfo* type, std::string_view name);
    template <class T>
    static std::string GetFullName(std::string_view name) {
        return GetFullName(&T::StaticType(), name);
    }

    // The readable, dotted name of a C++ type from its compiler name ("Pellimorne.App.CoreData").
    static std::string TypeName(const char* mangledName);

    // A byte count with a binary unit: "1023 B", "1.50 KB", "1.00 MB" ... up to "EB".
    static std::string GetByteLengthString(int64_t byteLength);
};

}  // namespace Pellimorne::Framework::Utility
