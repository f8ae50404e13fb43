/*
 * Parses, prints and compares decimals held as a whole number, a count of fraction digits and a
 * sign. "1.50" becomes 150 with scale 2, so printing restores the same digits, while comparison
 * first strips trailing zeros.
 */
#include "framework/core/Decimal.h"

#include <algorithm>

namespace Pellimorne::Framework {

namespace {
// 2^96, the first mantissa that is too large.
constexpr unsigned __int128 kLimit = static_cast<unsigned __int128>(1) << 96;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
}  // namespace

Decimal::Decimal(int64_t value)
    // The magnitude taken in unsigned arithmetic, so the most negative value has one too.
    : m_mantissa(value < 0 ? uint64_t(0) - static_cast<uint64_t>(value)
                           : static_cast<uint64_t>(value)),
      m_negative(value < 0) {}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    Decimal d;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        d.m_negative = text.front() == '-';
        text.remove_prefix(1);
    }
    bool digits = false, point = false;
    for (char c : text) {
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        digits = true;
        // Tested before the digit is taken, so a 29th fraction digit is refused even when it is 0.
        if (point && d.m_scale == kMaxScale) return std::nullopt;
        // The mantissa is below 2^96 before this step, so ten times it plus a digit still fits in
        // 128 bits.
        d.m_mantissa = d.m_mantissa * 10 + static_cast<unsigned>(c - '0');
        if (d.m_mantissa >= kLimit) return std::nullopt;
        if (point) ++d.m_scale;
    }
    // Refuses "", "-" and ".", which pass the loop without a digit.
    if (!digits) return std::nullopt;
    return d;
}

std::string Decimal::ToString() const {
    // Built lowest digit first, then padded until one digit stands before the point: 5 with scale
    // 1 becomes "50", reversed "05", then "0.5". Zero yields no digits in the loop and gets them
    // all from the padding.
    std::string digits;
    for (unsigned __int128 m = m_mantissa; m != 0; m /= 10)
        digits.push_back(static_cast<char>('0' + static_cast<int>(m % 10)));
    while (digits.size() <= m_scale) digits.push_back('0');
    std::reverse(digits.begin(), digits.end());
    if (m_scale > 0) digits.insert(digits.end() - m_scale, '.');
    return IsNegative() ? "-" + digits : digits;
}

bool operator==(const Decimal& a, const Decimal& b) {
    // Both with their trailing zeros of the fraction dropped, so 1.50 equals 1.5.
    auto normal = [](Decimal d) {
        // Stops at scale 0, so 100 keeps its zeros, and a zero mantissa ends there too.
        while (d.m_scale > 0 && d.m_mantissa % 10 == 0) {
            d.m_mantissa /= 10;
            --d.m_scale;
        }
        return d;
    };
    const Decimal x = normal(a), y = normal(b);
    if (x.m_mantissa == 0 && y.m_mantissa == 0) return true;
    return x.m_mantissa == y.m_mantissa && x.m_scale == y.m_scale &&
           x.IsNegative() == y.IsNegative();
}

}  // namespace Pellimorne::Framework
