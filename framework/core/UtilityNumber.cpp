/*
 * Formats numbers by standard and custom format strings, rounds doubles and parses text.
 * Formatting reduces a value to decimal digits with an exponent, rounds those digits, and lays
 * them out as fixed, general, exponent or custom text; hex and plain decimal integers skip that
 * step. A format that is not one letter with up to two digits goes to the custom pattern code.
 * Output is appended to the caller's string, and the ToString overloads wrap this with a fresh
 * one. The parsers write their result only on success.
 */
#include "framework/core/UtilityNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace Pellimorne::Framework::Utility {

namespace {

constexpr const char* kBadSpecifier = "Format specifier was invalid.";
// Significant digits used for a float, and below for a double, when the format gives none. The R
// format also starts from these and goes to 9 or 17 when the shorter text does not read back as
// the same value.
constexpr int kFloatPrecision = 7;
constexpr int kDoublePrecision = 15;

// A number as decimal digits: value = 0.d[0]d[1]...d[n-1] x 10^exp. No leading zeros, no trailing
// zeros; n == 0 means zero.
struct Digits {
    char d[32];
    int n = 0;
    int exp = 0;
    bool negative = false;

    void StripTrailingZeros() {
        while (n > 0 && d[n - 1] == '0') --n;
        // Zero has one form, with exp 0, so that the layout code does not print integer digits for
        // it.
        if (n == 0) exp = 0;
    }

    // Keeps `keep` significant digits, rounding the digit that follows away from zero.
    void Round(int keep) {
        if (keep >= n) return;
        // A negative count means that the first digit lies more than one place below the last one
        // kept, so the result is zero: 0.001 to one decimal has exp = -2 and keep = -1.
        if (keep < 0) {
            n = 0;
            exp = 0;
            return;
        }
        bool up = d[keep] >= '5';
        n = keep;
        if (up) {
            int i = n - 1;
            while (i >= 0 && d[i] == '9') --i;
            // All kept digits were nines, or none were kept, so the carry makes a new leading 1
            // and raises the exponent. 9.995 to two decimals (9995, exp 1, keep 3) becomes 1 with
            // exp 2, which is 10.00; 0.5 to none (keep 0) becomes 1.
            if (i < 0) {
                d[0] = '1';
                n = 1;
                ++exp;
            } else {
                ++d[i];
                // The nines behind the raised digit have turned into zeros, so they are cut off
                // and not rewritten.
                n = i + 1;
            }
        }
        StripTrailingZeros();
    }

    // Positions outside the stored digits read as zero, on the left as well as on the right. This
    // lets the layout code pad 1200, stored as 12, and the leading places of 0.00123 without
    // special cases.
    char At(int index) const { return index >= 0 && index < n ? d[index] : '0'; }
};

Digits FromMagnitude(uint64_t magnitude, bool negative) {
    Digits r;
    r.negative = negative;
    if (magnitude == 0) return r;
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude);
    r.n = static_cast<int>(res.ptr - buf);
    std::memcpy(r.d, buf, static_cast<size_t>(r.n));
    r.exp = r.n;
    r.StripTrailingZeros();
    return r;
}

// The digits of a finite value rounded to `precision` significant digits.
Digits FromDouble(double value, int precision) {
    Digits r;
    r.negative = std::signbit(value);
    double a = std::fabs(value);
    if (a == 0) return r;
    char buf[48];
    // The exponent form has exactly one digit before the point, hence precision - 1 decimals.
    // 1234.5 at seven digits prints as 1.234500e+03; without the point and the trailing zeros that
    // leaves 12345.
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, a);
    const char* p = buf;
    for (; *p != 'e'; ++p)
        if (*p != '.') r.d[r.n++] = *p;
    // The printed exponent counts from after the first digit while exp counts from before it, so
    // it is one larger: +03 becomes 4.
    r.exp = std::atoi(p + 1) + 1;
    r.StripTrailingZeros();
    return r;
}

// The exponent is padded with zeros to minDigits and never cut: 5 with a minimum of 3 gives E+005.
void AppendExponent(std::string& out, char e, int exponent, int minDigits, bool plusSign) {
    out += e;
    if (exponent < 0) {
        out += '-';
        exponent = -exponent;
    } else if (plusSign) {
        out += '+';
    }
    char buf[12];
    auto res = std::to_chars(buf, buf + sizeof buf, exponent);
    for (int pad = minDigits - static_cast<int>(res.ptr - buf); pad > 0; --pad) out += '0';
    out.append(buf, res.ptr);
}

// The integer part with optional group separators, then `decimals` digits.
void AppendFixed(std::string& out, const Digits& v, int decimals, bool grouped) {
    if (v.exp <= 0) {
        out += '0';
    } else if (grouped) {
        for (int i = 0; i < v.exp; ++i) {
            // A comma goes in wherever the number of digits still to come is a multiple of three.
            // With exp = 7 that is before positions 1 and 4, which gives 1,234,567.
            if (i > 0 && (v.exp - i) % 3 == 0) out += ',';
            out += v.At(i);
        }
    } else {
        for (int i = 0; i < v.exp; ++i) out += v.At(i);
    }
    if (decimals > 0) {
        out += '.';
        // For a value below 0.1 the index starts negative and At supplies the zeros: 0.00123 with
        // exp = -2 reads positions -2 and -1 as 0 before its first digit.
        for (int i = 0; i < decimals; ++i) out += v.At(v.exp + i);
    }
}

void AppendGeneral(std::string& out, Digits v, int precision, char e) {
    v.Round(precision);
    // Zero returns before the sign is written, so a negative zero prints as 0.
    if (v.n == 0) {
        out += '0';
        return;
    }
    if (v.negative) out += '-';
    int sciExp = v.exp - 1;
    // Plain notation covers exponents from -4 up to one below the precision. 0.0001 stays as it is
    // and 0.00001 becomes 1E-05; at precision 3, 1234567 becomes 1.23E+06. The exponent is read
    // after rounding because a carry can raise it.
    if (sciExp > -5 && sciExp < precision) {
        if (v.exp <= 0) {
            out += "0.";
            out.append(static_cast<size_t>(-v.exp), '0');
            out.append(v.d, static_cast<size_t>(v.n));
        } else {
            for (int i = 0; i < v.exp; ++i) out += v.At(i);
            if (v.n > v.exp) {
                out += '.';
                out.append(v.d + v.exp, static_cast<size_t>(v.n - v.exp));
            }
        }
        return;
    }
    out += v.d[0];
    if (v.n > 1) {
        out += '.';
        out.append(v.d + 1, static_cast<size_t>(v.n - 1));
    }
    AppendExponent(out, e, sciExp, 2, true);
}

bool AllZero(const Digits& v) {
    return v.n == 0;
}

struct Standard {
    char letter = 0;
    int precision = -1;  // -1: none given
};

// A standard format is one letter and at most two digits; anything else is a custom pattern.
bool ParseStandard(std::string_view format, Standard& s) {
    // An empty format counts as G with no precision.
    if (format.empty()) {
        s.letter = 'G';
        return true;
    }
    char c = format[0];
    // Any single letter passes here, even one that no formatter knows. The callers reject it
    // later, so a lone letter is never treated as a custom pattern.
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    if (format.size() > 3) return false;
    int p = 0;
    for (size_t i = 1; i < format.size(); ++i) {
        if (format[i] < '0' || format[i] > '9') return false;
        p = p * 10 + (format[i] - '0');
    }
    s.letter = c;
    s.precision = format.size() > 1 ? p : -1;
    return true;
}

// Standard formats shared by integers and floating point (F, N, E, P, C).
bool AppendCommon(std::string& out, Digits v, const Standard& s) {
    // Clearing bit 0x20 turns an ASCII letter into upper case; ParseStandard has made sure that it
    // is a letter.
    char upper = static_cast<char>(s.letter & ~0x20);
    switch (upper) {
        case 'F':
        case 'N': {
            int decimals = s.precision < 0 ? 2 : s.precision;
            // exp digits stand before the point, so exp + decimals is the number of significant
            // digits to keep: 3.14159 with F2 keeps 1 + 2 and gives 3.14.
            v.Round(v.exp + decimals);
            // The sign is decided after rounding, so -0.001 with F2 prints 0.00 and not -0.00.
            if (v.negative && !AllZero(v)) out += '-';
            AppendFixed(out, v, decimals, upper == 'N');
            return true;
        }
        case 'P': {
            int decimals = s.precision < 0 ? 2 : s.precision;
            // Moving the exponent by two multiplies by 100 without touching the digits: 0.1234
            // becomes 12.34 %. Zero is left alone to keep its exponent at 0.
            if (v.n > 0) v.exp += 2;
            v.Round(v.exp + decimals);
            if (v.negative && !AllZero(v)) out += '-';
            AppendFixed(out, v, decimals, true);
            out += " %";
            return true;
        }
        case 'C': {
            int decimals = s.precision < 0 ? 2 : s.precision;
            v.Round(v.exp + decimals);
            bool neg = v.negative && !AllZero(v);
            if (neg) out += '(';
            // These two bytes are the UTF-8 form of the generic currency sign U+00A4. A negative
            // amount is shown in parentheses with no minus, so -5 gives the sign and 5.00 inside
            // them.
            out += "\xC2\xA4";
            AppendFixed(out, v, decimals, true);
            if (neg) out += ')';
            return true;
        }
        case 'E': {
            int decimals = s.precision < 0 ? 6 : s.precision;
            v.Round(decimals + 1);
            if (v.negative && !AllZero(v)) out += '-';
            out += v.At(0);
            if (decimals > 0) {
                out += '.';
                for (int i = 1; i <= decimals; ++i) out += v.At(i);
            }
            // Zero has exp 0, which would print as an exponent of -1, so it is given 0 explicitly.
            AppendExponent(out, s.letter == 'e' ? 'e' : 'E', v.n == 0 ? 0 : v.exp - 1, 3, true);
            return true;
        }
        default:
            // False tells the caller that nothing was written and the letter is unknown, and the
            // caller then throws.
            return false;
    }
}

// Custom patterns: '0' and '#' digit places, one '.', ',' between integer places for grouping,
// '%' (value times 100), quoted literals and '\' escapes; up to three sections split by ';'
// (positive; negative; zero).
class CustomPattern {
public:
    // A first pass over the section that only counts, since rounding, padding and grouping must be
    // known before the first character is written. Quoted and escaped characters are skipped
    // exactly as Append treats them, so the two passes agree on what is a digit place.
    explicit CustomPattern(std::string_view section) : m_section(section) {
        bool inFraction = false;
        int placesBefore = 0;
        for (size_t i = 0; i < section.size(); ++i) {
            char c = section[i];
            if (c == '\'' || c == '"') {
                size_t end = section.find(c, i + 1);
                i = end == std::string_view::npos ? section.size() : end;
            } else if (c == '\\') {
                ++i;
            } else if (c == '0' || c == '#') {
                if (inFraction) {
                    ++m_fractionPlaces;
                    // The last 0 in the fraction sets the minimum, so a # before it is required
                    // too: 0.0# needs one decimal and 0.#0 needs two.
                    if (c == '0') m_minFraction = m_fractionPlaces;
                } else {
                    ++placesBefore;
                    if (c == '0' && m_firstZero < 0) m_firstZero = placesBefore - 1;
                }
            } else if (c == '.' && !inFraction) {
                inFraction = true;
            } else if (c == ',' && !inFraction && placesBefore > 0) {
                m_grouped = true;
            } else if (c == '%') {
                m_percent = true;
            }
        }
        m_integerPlaces = placesBefore;
        // Each place from the first 0 onwards is required, even a #. In #,##0 the first 0 is the
        // fourth of four places, so one digit is enough; 0## requires three.
        m_minInteger = m_firstZero < 0 ? 0 : placesBefore - m_firstZero;
    }

    int FractionPlaces() const { return m_fractionPlaces; }
    bool Percent() const { return m_percent; }

    void Append(std::string& out, const Digits& v, bool writeSign) const {
        // The integer digits, zero-padded to the required count, grouped when asked.
        std::string integer;
        // A value below 1 has no integer digits here, so 0.5 with #.## comes out as .5, while a 0
        // place pads it to 0.5.
        for (int i = 0; i < v.exp; ++i) integer += v.At(i);
        if (static_cast<int>(integer.size()) < m_minInteger)
            integer.insert(0, static_cast<size_t>(m_minInteger) - integer.size(), '0');
        // Grouping follows the padding, so padded zeros are grouped too: 12 with 0,000 gives
        // 0,012.
        if (m_grouped && integer.size() > 3) {
            std::string g;
            for (size_t i = 0; i < integer.size(); ++i) {
                if (i > 0 && (integer.size() - i) % 3 == 0) g += ',';
                g += integer[i];
            }
            integer.swap(g);
        }
        std::string fraction;
        for (int i = 0; i < m_fractionPlaces; ++i) fraction += v.At(v.exp + i);
        size_t keep = fraction.size();
        while (keep > static_cast<size_t>(m_minFraction) && fraction[keep - 1] == '0') --keep;
        fraction.resize(keep);

        // The sign precedes everything in the section, literals included.
        if (writeSign) out += '-';
        bool inFraction = false;
        bool integerWritten = false;
        size_t fractionIndex = 0;
        for (size_t i = 0; i < m_section.size(); ++i) {
            char c = m_section[i];
            if (c == '\'' || c == '"') {
                size_t end = m_section.find(c, i + 1);
                if (end == std::string_view::npos) end = m_section.size();
                out.append(m_section.substr(i + 1, end - i - 1));
                i = end;
            } else if (c == '\\') {
                if (i + 1 < m_section.size()) out += m_section[++i];
            } else if (c == '0' || c == '#') {
                if (inFraction) {
                    if (fractionIndex < fraction.size()) out += fraction[fractionIndex];
                    ++fractionIndex;
                } else if (!integerWritten) {
                    // The whole integer part is written at the first integer place, and later
                    // integer places write nothing.
                    out += integer;
                    integerWritten = true;
                }
            } else if (c == '.' && !inFraction) {
                inFraction = true;
                if (!integerWritten) {
                    out += integer;
                    integerWritten = true;
                }
                // A point with no decimals left is dropped, so 5 with 0.## prints 5.
                if (!fraction.empty()) out += '.';
            } else if (c == ',' && !inFraction) {
                // grouping marker, already applied
            } else {
                // Other characters are copied as they are. That includes the percent sign, whose
                // scaling the caller has already applied.
                out += c;
            }
        }
        if (!integerWritten && m_integerPlaces == 0 && m_fractionPlaces == 0) return;
        if (!integerWritten) out += integer;
    }

private:
    std::string_view m_section;
    int m_integerPlaces = 0;
    int m_firstZero = -1;
    int m_minInteger = 0;
    int m_fractionPlaces = 0;
    int m_minFraction = 0;
    bool m_grouped = false;
    bool m_percent = false;
};

// Returns the section with the given index, leaving quotes and escapes in place for CustomPattern;
// found separates an absent section from an empty one.
std::string_view Section(std::string_view format, int index, bool& found) {
    size_t start = 0;
    int current = 0;
    // The loop runs one step past the last character, so the end of the format closes the last
    // section as a semicolon would.
    for (size_t i = 0; i <= format.size(); ++i) {
        if (i < format.size()) {
            char c = format[i];
            if (c == '\\') {
                ++i;
                continue;
            }
            if (c == '\'' || c == '"') {
                size_t end = format.find(c, i + 1);
                // An unclosed quote reaches to the end. Stopping on the last character lets the
                // loop still visit the end position that closes the section.
                i = end == std::string_view::npos ? format.size() - 1 : end;
                continue;
            }
            if (c != ';') continue;
        }
        if (current == index) {
            found = true;
            return format.substr(start, i - start);
        }
        ++current;
        start = i + 1;
    }
    found = false;
    return {};
}

// `exact` gives the digits of the value itself (integers) or at a precision chosen per pattern.
template <class MakeDigits>
void AppendCustom(std::string& out, std::string_view format, bool negative, bool isZero,
                  MakeDigits make) {
    bool hasNeg = false, hasZero = false;
    std::string_view first = Section(format, 0, hasNeg);
    // The flag from the first section is overwritten here, so hasNeg tells only about the second
    // one.
    std::string_view neg = Section(format, 1, hasNeg);
    std::string_view zero = Section(format, 2, hasZero);
    std::string_view section = first;
    // An empty negative or zero section counts as absent, and the first one is used instead.
    bool useNegSection = negative && hasNeg && !neg.empty();
    if (useNegSection) section = neg;
    if (isZero && hasZero && !zero.empty()) section = zero;

    CustomPattern pattern(section);
    Digits v = make();
    if (pattern.Percent() && v.n > 0) v.exp += 2;
    v.Round(v.exp + pattern.FractionPlaces());
    // Catches a value that becomes zero only by rounding: -0.001 with 0.00;(0.00);none ends up in
    // the third section although it was not zero at the start.
    if (AllZero(v) && hasZero && !zero.empty() && section != zero) {
        CustomPattern zp(zero);
        zp.Append(out, v, false);
        return;
    }
    // A negative section marks the sign by its own text, so no minus is added: -5 gives (5.0) with
    // 0.0;(0.0) and -5.0 with 0.0 alone.
    bool sign = negative && !useNegSection && !AllZero(v);
    pattern.Append(out, v, sign);
}

void AppendHex(std::string& out, uint64_t bits, int precision, bool lower) {
    const char* digits = lower ? "0123456789abcdef" : "0123456789ABCDEF";
    char buf[16];
    int n = 0;
    // The body runs at least once, so zero still yields one digit. Digits come out lowest first
    // and are written in reverse below; 255 with precision 4 gives 00FF.
    do {
        buf[n++] = digits[bits & 0xF];
        bits >>= 4;
    } while (bits != 0);
    for (int pad = precision - n; pad > 0; --pad) out += '0';
    while (n > 0) out += buf[--n];
}

void AppendDecimal(std::string& out, uint64_t magnitude, bool negative, int precision) {
    if (negative) out += '-';
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude);
    // The precision counts digits only, not the sign: -5 with D3 gives -005.
    for (int pad = precision - static_cast<int>(res.ptr - buf); pad > 0; --pad) out += '0';
    out.append(buf, res.ptr);
}

// Hex works on the bits and the other formats on magnitude and sign, which is why both forms of
// the value are passed in.
void AppendIntegral(std::string& out, uint64_t magnitude, bool negative, uint64_t bits,
                    std::string_view format) {
    Standard s;
    if (!ParseStandard(format, s)) {
        AppendCustom(out, format, negative, magnitude == 0,
                     [&] { return FromMagnitude(magnitude, negative); });
        return;
    }
    char upper = static_cast<char>(s.letter & ~0x20);
    if (upper == 'D') {
        AppendDecimal(out, magnitude, negative, s.precision);
    } else if (upper == 'X') {
        AppendHex(out, bits, s.precision, s.letter == 'x');
    } else if (upper == 'G') {
        Digits v = FromMagnitude(magnitude, negative);
        // exp is the number of digits in an integer. If they all fit the precision, the number is
        // written in full; otherwise it is rounded, and 12345 with G3 becomes 1.23E+04.
        if (s.precision <= 0 || v.exp <= s.precision) {
            AppendDecimal(out, magnitude, negative, 0);
        } else {
            AppendGeneral(out, v, s.precision, s.letter == 'g' ? 'e' : 'E');
        }
    } else if (!AppendCommon(out, FromMagnitude(magnitude, negative), s)) {
        throw FormatException(kBadSpecifier);
    }
}

bool RoundTrips(double value, const std::string& text, bool isFloat) {
    double back = 0;
    if (!Number::TryParseDouble(text, back)) return false;
    // A float is compared at float width, because its shorter text usually reads back as a
    // slightly different double.
    return isFloat ? static_cast<float>(back) == static_cast<float>(value) : back == value;
}

void AppendFloating(std::string& out, double value, bool isFloat, std::string_view format) {
    const int defaultPrecision = isFloat ? kFloatPrecision : kDoublePrecision;
    Standard s;
    bool standard = ParseStandard(format, s);
    char upper = standard ? static_cast<char>(s.letter & ~0x20) : 0;
    // Integer-only letters are refused before the value is looked at, so they throw for NaN and
    // infinity as well.
    if (standard && (upper == 'D' || upper == 'X')) throw FormatException(kBadSpecifier);
    // NaN and the infinities have no digits, so they leave before FromDouble, which expects a
    // finite value.
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return;
    }
    if (!standard) {
        AppendCustom(out, format, value < 0, value == 0,
                     [&] { return FromDouble(value, defaultPrecision); });
        return;
    }
    if (upper == 'G') {
        int precision = s.precision <= 0 ? defaultPrecision : s.precision;
        // Digits beyond what the type holds come from the exact binary value.
        AppendGeneral(out, FromDouble(value, std::max(precision, defaultPrecision)), precision,
                      s.letter == 'g' ? 'e' : 'E');
        return;
    }
    if (upper == 'R') {
        std::string text;
        AppendGeneral(text, FromDouble(value, defaultPrecision), defaultPrecision, 'E');
        // The short text wins when it reads back exactly, as 0.1 does. One third does not at 15
        // digits, so it gets 17, which is enough for any double, as 9 is for any float.
        if (!RoundTrips(value, text, isFloat)) {
            int longer = isFloat ? 9 : 17;
            text.clear();
            AppendGeneral(text, FromDouble(value, longer), longer, 'E');
        }
        out += text;
        return;
    }
    // The value is first cut to 7 or 15 significant digits and only then to the decimals asked
    // for. The float 0.1 with F10 therefore prints 0.1000000000, without the binary remainder.
    if (!AppendCommon(out, FromDouble(value, defaultPrecision), s))
        throw FormatException(kBadSpecifier);
}

std::string_view TrimWhite(std::string_view t) {
    auto white = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!t.empty() && white(t.front())) t.remove_prefix(1);
    while (!t.empty() && white(t.back())) t.remove_suffix(1);
    return t;
}

// Removes a leading "-" or "+"; true for "-".
bool TakeSign(std::string_view& t) {
    if (t.empty() || (t.front() != '-' && t.front() != '+')) return false;
    bool negative = t.front() == '-';
    t.remove_prefix(1);
    return negative;
}

// Accepts digits only. TakeSign removes one sign at most, so a second sign or a space after the
// sign fails here, and so does a number too large for U.
template <class U>
bool ParseMagnitude(std::string_view t, U& magnitude) {
    if (t.empty()) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    auto res = std::from_chars(t.data(), t.data() + t.size(), magnitude);
    return res.ec == std::errc() && res.ptr == t.data() + t.size();
}

template <class S>
bool ParseSigned(std::string_view text, S& result) {
    using U = std::make_unsigned_t<S>;
    std::string_view t = TrimWhite(text);
    bool negative = TakeSign(t);
    U magnitude = 0;
    if (!ParseMagnitude(t, magnitude)) return false;
    // The negative range reaches one further than the positive one: for 32 bits the limit is
    // 2147483647, or 2147483648 after a minus.
    const U limit = static_cast<U>(std::numeric_limits<S>::max()) + (negative ? 1u : 0u);
    if (magnitude > limit) return false;
    // The negation is done in the unsigned type, where it wraps, because the smallest value has no
    // positive counterpart in S.
    result = negative ? static_cast<S>(U(0) - magnitude) : static_cast<S>(magnitude);
    return true;
}

template <class U>
bool ParseUnsigned(std::string_view text, U& result) {
    std::string_view t = TrimWhite(text);
    bool negative = TakeSign(t);
    U magnitude = 0;
    if (!ParseMagnitude(t, magnitude)) return false;
    // A minus is accepted in front of zero only, so -0 reads as 0 and -5 fails.
    if (negative && magnitude != 0) return false;
    result = magnitude;
    return true;
}

}  // namespace

void Number::AppendInteger(std::string& out, int64_t value, int sizeBytes,
                           std::string_view format) {
    uint64_t bits = static_cast<uint64_t>(value);
    // Sign extension fills the upper bytes of a narrow negative number; the mask removes them, so
    // a four-byte -1 is FFFFFFFF in hex. Eight bytes skip it, since shifting a 64-bit value by 64
    // is undefined.
    if (sizeBytes < 8) bits &= (uint64_t(1) << (8 * sizeBytes)) - 1;
    bool negative = value < 0;
    // Subtracting from zero in unsigned arithmetic also gives the right magnitude for the smallest
    // int64_t, whose signed negation would overflow.
    uint64_t magnitude =
        negative ? uint64_t(0) - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    AppendIntegral(out, magnitude, negative, bits, format);
}

void Number::AppendUnsigned(std::string& out, uint64_t value, std::string_view format) {
    AppendIntegral(out, value, false, value, format);
}

void Number::AppendFloat(std::string& out, float value, std::string_view format) {
    AppendFloating(out, static_cast<double>(value), true, format);
}

void Number::AppendDouble(std::string& out, double value, std::string_view format) {
    AppendFloating(out, value, false, format);
}

namespace {
template <class Append>
std::string Written(Append append) {
    std::string s;
    append(s);
    return s;
}
}  // namespace

// The size passed on, 4 here and 8 for int64_t, decides how many hex digits a negative number
// shows.
std::string Number::ToString(int32_t value, std::string_view format) {
    return Written([&](std::string& s) { AppendInteger(s, value, 4, format); });
}
std::string Number::ToString(int64_t value, std::string_view format) {
    return Written([&](std::string& s) { AppendInteger(s, value, 8, format); });
}
std::string Number::ToString(uint32_t value, std::string_view format) {
    return Written([&](std::string& s) { AppendUnsigned(s, value, format); });
}
std::string Number::ToString(uint64_t value, std::string_view format) {
    return Written([&](std::string& s) { AppendUnsigned(s, value, format); });
}
std::string Number::ToString(float value, std::string_view format) {
    return Written([&](std::string& s) { AppendFloat(s, value, format); });
}
std::string Number::ToString(double value, std::string_view format) {
    return Written([&](std::string& s) { AppendDouble(s, value, format); });
}

double Number::RoundAwayFromZero(double value, int digits) {
    if (!std::isfinite(value)) return value;
    double power = std::pow(10.0, digits);
    double scaled = value * power;
    // If the scaling overflows, the value comes back unrounded and not as infinity.
    if (!std::isfinite(scaled)) return value;
    double whole = 0;
    double fraction = std::modf(scaled, &whole);
    // modf cuts towards zero and leaves the sign on the fraction, so halves move outwards on both
    // sides: -2.5 splits into -2 and -0.5 and becomes -3. The product is binary, so 1.005 to two
    // digits scales to just under 100.5 and gives 1.
    if (std::fabs(fraction) >= 0.5) whole += fraction < 0 ? -1 : 1;
    return whole / power;
}

double Number::RoundToEven(double value, int digits) {
    if (!std::isfinite(value)) return value;
    double power = std::pow(10.0, digits);
    double scaled = value * power;
    if (!std::isfinite(scaled)) return value;
    double whole = std::floor(scaled);
    double diff = scaled - whole;
    // floor keeps diff between 0 and 1 for negative values too. On an exact half only an odd floor
    // moves up: 2.5 stays 2, 3.5 becomes 4, and -2.5 has the floor -3 and becomes -2.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
    return whole / power;
}

bool Number::TryParseInt32(std::string_view text, int32_t& result) {
    return ParseSigned(text, result);
}
bool Number::TryParseInt64(std::string_view text, int64_t& result) {
    return ParseSigned(text, result);
}
bool Number::TryParseUInt32(std::string_view text, uint32_t& result) {
    return ParseUnsigned(text, result);
}
bool Number::TryParseUInt64(std::string_view text, uint64_t& result) {
    return ParseUnsigned(text, result);
}

bool Number::TryParseDouble(std::string_view text, double& result) {
    std::string_view t = TrimWhite(text);
    bool negative = TakeSign(t);
    if (t == "Infinity") {
        result = negative ? -std::numeric_limits<double>::infinity()
                          : std::numeric_limits<double>::infinity();
        return true;
    }
    // A minus before NaN is not taken here and fails at the letter N in the loop below.
    if (t == "NaN" && !negative) {
        result = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    // Digits, thousands separators before the point, a point, an exponent; nothing else.
    std::string plain;
    plain.reserve(t.size());
    bool digits = false, point = false, exponent = false;
    for (size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            plain += c;
        } else if (c == ',' && !point && !exponent && digits) {
            continue;
        } else if (c == '.' && !point && !exponent) {
            point = true;
            plain += c;
        } else if ((c == 'e' || c == 'E') && digits && !exponent) {
            exponent = true;
            plain += 'e';
            if (i + 1 < t.size() && (t[i + 1] == '+' || t[i + 1] == '-')) plain += t[++i];
            if (i + 1 >= t.size()) return false;
        } else {
            return false;
        }
    }
    if (!digits) return false;
    double value = 0;
    auto res = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // The whole text must be consumed, which rejects an exponent that has a sign but no digits.
    if (res.ptr != plain.data() + plain.size()) return false;
    if (res.ec == std::errc::result_out_of_range) {
        // Too large is an overflow; too small is zero. Which one follows from the exponent sign
        // once the mantissa's own magnitude is counted in.
        size_t e = plain.find('e');
        std::string_view mantissa = std::string_view(plain).substr(0, e);
        // Held to a range no sum below can overflow: past it a value is out of range anyway.
        const long exponent =
            std::clamp(e == std::string::npos ? 0 : std::strtol(plain.c_str() + e + 1, nullptr, 10),
                       -1000000000L, 1000000000L);
        size_t firstDigit = mantissa.find_first_of("123456789");
        size_t pointAt = mantissa.find('.');
        if (pointAt == std::string_view::npos) pointAt = mantissa.size();
        // The power of ten of the first nonzero digit: 123.4 gives 2 and 0.001 gives -3.
        long magnitude = firstDigit == std::string_view::npos ? 0
                         : firstDigit < pointAt ? static_cast<long>(pointAt - firstDigit) - 1
                                                : -static_cast<long>(firstDigit - pointAt);
        // 1e400 sums to 400 and fails as too large, while 1e-400 sums to -400 and is read as zero.
        if (exponent + magnitude > 0) return false;
        value = 0;
    } else if (res.ec != std::errc()) {
        return false;
    }
    // The sign is applied last, so -0 gives a negative zero.
    result = negative ? -value : value;
    return true;
}

bool Number::TryParseFloat(std::string_view text, float& result) {
    double value = 0;
    if (!TryParseDouble(text, value)) return false;
    // A finite double beyond the float range, such as 1e39, fails here, while text that spells out
    // infinity passes through as infinity.
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) return false;
    result = static_cast<float>(value);
    return true;
}

}  // namespace Pellimorne::Framework::Utility
