#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Pellimorne::Framework {

// An exact decimal number as the data nodes' decimal values hold it: a 96-bit whole number
// scaled down by a power of ten from 0 to 28, with a sign. Its text keeps the scale, so 1.50
// reads "1.50"; two decimals of the same value are equal whatever their scales.
class Decimal {
public:
    static constexpr int kMaxScale = 28;

    Decimal() = default;
    Decimal(int64_t value);  // implicit, like the whole numbers it holds

    // Culture-invariant text: an optional sign, digits, an optional point with up to 28 digits;
    // white space around it. Nullopt for anything else or a value beyond 96 bits.
    static std::optional<Decimal> Parse(std::string_view text);

    bool IsNegative() const { return m_negative && m_mantissa != 0; }
    int Scale() const { return m_scale; }
    std::string ToString() const;

    friend bool operator==(const Decimal& a, const Decimal& b);

private:
    unsigned __int128 m_mantissa = 0;  // below 2^96
    uint8_t m_scale = 0;
    bool m_negative = false;
};

}  // namespace Pellimorne::Framework
