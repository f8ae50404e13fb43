#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Pellimorne::Framework::Utility {

// A format string or a format item that the composite formatter cannot read.
class FormatException : public std::invalid_argument {
public:
    explicit FormatException(const std::string& message) : std::invalid_argument(message) {}
};

// Numbers as the game has always shown and stored them, independent of the machine's locale:
// standard formats "D", "X", "F", "N", "G", "E", "P", "R" with an optional precision, custom
// patterns such as "#000" or "0.00", midpoints rounded away from zero, a float written with seven
// significant digits and a double with fifteen by default.
class Number {
public:
    // Signed integers; sizeBytes is the width of the source type (hexadecimal of a negative value
    // is its two's complement in that width).
    static void AppendInteger(std::string& out, int64_t value, int sizeBytes,
                              std::string_view format);
    static void AppendUnsigned(std::string& out, uint64_t value, std::string_view format);
    static void AppendFloat(std::string& out, float value, std::string_view format);
    static void AppendDouble(std::string& out, double value, std::string_view format);

    static std::string ToString(int32_t value, std::string_view format = {});
    static std::string ToString(int64_t value, std::string_view format = {});
    static std::string ToString(uint32_t value, std::string_view format = {});
    static std::string ToString(uint64_t value, std::string_view format = {});
    static std::string ToString(float value, std::string_view format = {});
    static std::string ToString(double value, std::string_view format = {});

    // Rounding to a number of decimals: midpoints away from zero, or to the even neighbour (the
    // default rounding of the platform's Round).
    static double RoundAwayFromZero(double value, int digits = 0);
    static double RoundToEven(double value, int digits = 0);

    // Culture-invariant parsing: surrounding white space and a leading sign are allowed; integers
    // take digits only and fail on overflow; floating point takes a decimal point, an exponent,
    // thousands separators in the integer part, "Infinity", "-Infinity" and "NaN".
    static bool TryParseInt32(std::string_view text, int32_t& result);
    static bool TryParseInt64(std::string_view text, int64_t& result);
    static bool TryParseUInt32(std::string_view text, uint32_t& result);
    static bool TryParseUInt64(std::string_view text, uint64_t& result);
    static bool TryParseDouble(std::string_view text, double& result);
    static bool TryParseFloat(std::string_view text, float& result);

    // Two's-complement wrap-around arithmetic of 32-bit integers (done in unsigned types).
    static constexpr int32_t WrapAdd(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
    }
    static constexpr int32_t WrapSub(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
    }
    static constexpr int32_t WrapMul(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
    }
};

}  // namespace Pellimorne::Framework::Utility
