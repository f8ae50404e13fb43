/*
 * Exercises the number formatter, rounding, parsing and 32-bit wrap-around helpers through literal
 * cases with their exact expected results. The formatting, rounding and most parsing tests loop
 * over tables, so a new case is usually one more row, and the streamed value or text identifies
 * the row that failed. Formatting rows pass a value and a format to an Append method and compare
 * the whole string, which pins down padding, sign, exponent width and rounding together. The tests
 * share no state and can run in any order.
 */
#include "framework/core/UtilityNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Pellimorne::Framework::Utility {
namespace {

// One integer row; size is the byte width handed to AppendInteger, which matters for hexadecimal
// output of negative values.
struct IntCase {
    int64_t value;
    int size;
    const char* format;
    const char* expected;
};

// Precision is a minimum digit count, never a truncation: "d2" leaves 123 whole, and "X2" of a
// four-byte -1 still gives eight F digits. The sign is not counted, so -7 with "D3" is "-007".
// Semicolons split a custom pattern into positive, negative and zero sections, and the negative
// section supplies its own sign marks, which is why -5 with "0;(0)" gives "(5)" without a minus.
TEST(UtilityNumber, IntegersFollowTheStandardAndCustomFormats) {
    const IntCase cases[] = {
        {5, 4, "", "5"},
        {-5, 4, "", "-5"},
        {7, 4, "d2", "07"},
        {-7, 4, "D3", "-007"},
        {123, 4, "d2", "123"},
        {255, 4, "X2", "FF"},
        {10, 4, "x", "a"},
        {10, 4, "X4", "000A"},
        {-1, 4, "X2", "FFFFFFFF"},
        {-1, 8, "X", "FFFFFFFFFFFFFFFF"},
        {-1, 1, "X", "FF"},
        {1234567, 4, "N0", "1,234,567"},
        {1234, 4, "N", "1,234.00"},
        {-1234, 4, "F1", "-1234.0"},
        {5, 4, "F", "5.00"},
        {1, 4, "#000", "001"},
        {12, 4, "#000", "012"},
        {1234, 4, "#000", "1234"},
        {0, 4, "#", ""},
        {0, 4, "0", "0"},
        {1234567, 4, "#,##0", "1,234,567"},
        {-42, 4, "000", "-042"},
        {5, 4, "0;(0)", "5"},
        {-5, 4, "0;(0)", "(5)"},
        {0, 4, "0;(0);zero", "zero"},
        {5, 4, "'#'0", "#5"},
        {12345, 4, "E2", "1.23E+004"},
        {12345, 4, "G3", "1.23E+04"},
        {12345, 4, "G", "12345"},
        {1, 4, "P0", "100 %"},
    };
    for (const auto& c : cases) {
        // A fresh string for each row, because the Append methods add to what is already there.
        std::string out;
        Number::AppendInteger(out, c.value, c.size, c.format);
        EXPECT_EQ(out, c.expected) << c.value << " with \"" << c.format << "\"";
    }
}

// One floating-point row. The value is held as a double even for float rows; widening a float is
// exact, so narrowing it again before the call restores the same float.
struct FloatCase {
    double value;
    bool isFloat;
    const char* format;
    const char* expected;
};

// The row 1.005 with "F2" expects "1.01" although the nearest double lies slightly below 1.005, so
// rounding has to start from the decimal digits and not from the binary value. A result that
// rounds to zero loses its sign: -0.001 with "F2" is "0.00". The same 0.1f prints as "0.1" as a
// float but as "0.100000001490116" when passed as a double.
TEST(UtilityNumber, FloatingPointUsesTheTypesPrecisionAndRoundsMidpointsAwayFromZero) {
    const FloatCase cases[] = {
        // Default text: seven significant digits for a float, fifteen for a double.
        {0.1f, true, "", "0.1"},
        {1.0f / 3.0f, true, "", "0.3333333"},
        {1.0 / 3.0, false, "", "0.333333333333333"},
        {0.1f, false, "", "0.100000001490116"},
        {1e20f, false, "", "1.00000002004088E+20"},
        {1e20, false, "", "1E+20"},
        {0.0001, false, "", "0.0001"},
        {0.00001, false, "", "1E-05"},
        {123456789.0f, true, "", "1.234568E+08"},
        {1234567.0f, true, "", "1234567"},
        {100.0, false, "", "100"},
        {-0.0, false, "", "0"},
        {-2.5, false, "", "-2.5"},
        // Fixed decimals: midpoints away from zero.
        {2.5, false, "F0", "3"},
        {-2.5, false, "F0", "-3"},
        {0.125, false, "F2", "0.13"},
        {0.125f, true, "f2", "0.13"},
        {1.005, false, "F2", "1.01"},
        {0.12345, false, "F2", "0.12"},
        {12.5, false, "F0", "13"},
        {1.5f, true, "F2", "1.50"},
        {-0.001, false, "F2", "0.00"},
        {1234.5678, false, "N2", "1,234.57"},
        {0.5, false, "P0", "50 %"},
        {0.1234, false, "P1", "12.3 %"},
        {1234.5678, false, "E2", "1.23E+003"},
        {1234.5678, false, "e3", "1.235e+003"},
        {1234.5678, false, "G3", "1.23E+03"},
        {0.1, false, "R", "0.1"},
        {0.1 + 0.2, false, "R", "0.30000000000000004"},
        {16777216.0f, true, "R", "16777216"},
        // Custom patterns.
        {3.14159, false, "0.00", "3.14"},
        {3.0, false, "0.##", "3"},
        {0.5, false, "#.##", ".5"},
        {1234.5, false, "#,##0.0", "1,234.5"},
        {0.256, false, "0%", "26%"},
        // Non-finite values.
        {std::numeric_limits<double>::infinity(), false, "F2", "Infinity"},
        {-std::numeric_limits<double>::infinity(), false, "", "-Infinity"},
        {std::nan(""), false, "", "NaN"},
    };
    for (const auto& c : cases) {
        std::string out;
        if (c.isFloat) {
            Number::AppendFloat(out, static_cast<float>(c.value), c.format);
        } else {
            Number::AppendDouble(out, c.value, c.format);
        }
        EXPECT_EQ(out, c.expected)
            << c.value << (c.isFloat ? "f" : "") << " with \"" << c.format << "\"";
    }
}

// Covers the largest unsigned values, which a signed path would print as -1, and specifiers that
// must throw: hexadecimal for a double and an unknown letter.
TEST(UtilityNumber, UnsignedAndBadSpecifiers) {
    EXPECT_EQ(Number::ToString(uint64_t(18446744073709551615ull)), "18446744073709551615");
    EXPECT_EQ(Number::ToString(uint32_t(4294967295u), "X"), "FFFFFFFF");
    EXPECT_THROW(Number::ToString(1.5, "X2"), FormatException);
    EXPECT_THROW(Number::ToString(int32_t(1), "Q"), FormatException);
}

// The two modes differ only at midpoints whose even neighbour is the one nearer zero: 2.5 gives 3
// and 2, while 3.5 gives 4 in both. The row 2.4 is no midpoint, so both modes agree on it.
TEST(UtilityNumber, RoundingModes) {
    struct Case {
        double value;
        int digits;
        double away;
        double even;
    };
    const Case cases[] = {
        {2.5, 0, 3, 2}, {3.5, 0, 4, 4},      {-2.5, 0, -3, -2},
        {2.4, 0, 2, 2}, {1.25, 1, 1.3, 1.2}, {13519.5, 0, 13520, 13520},
        {0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(Number::RoundAwayFromZero(c.value, c.digits), c.away) << c.value;
        EXPECT_DOUBLE_EQ(Number::RoundToEven(c.value, c.digits), c.even) << c.value;
    }
}

// Integer rows sit on both sides of the 32-bit limit: 2147483647 parses and 2147483648 fails
// instead of wrapping.
TEST(UtilityNumber, ParsingIsCultureInvariantAndStrict) {
    struct IntParse {
        const char* text;
        bool ok;
        int32_t value;
    };
    const IntParse ints[] = {
        {"42", true, 42},
        {"  -17 ", true, -17},
        {"+8", true, 8},
        {"2147483647", true, INT32_MAX},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"1.5", false, 0},
        {"", false, 0},
        {"12a", false, 0},
        {"-", false, 0},
        {"1 2", false, 0},
    };
    for (const auto& c : ints) {
        int32_t v = 0;
        EXPECT_EQ(Number::TryParseInt32(c.text, v), c.ok) << c.text;
        // The output is compared only after success, so these rows promise nothing about its value
        // after a failure.
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    uint32_t u = 0;
    // A minus sign makes an unsigned parse fail; it must not wrap round to 4294967295.
    EXPECT_FALSE(Number::TryParseUInt32("-1", u));
    EXPECT_TRUE(Number::TryParseUInt32("4294967295", u));
    EXPECT_EQ(u, 4294967295u);
    uint64_t u64 = 0;
    EXPECT_TRUE(Number::TryParseUInt64("1700000000123", u64));
    EXPECT_EQ(u64, 1700000000123ull);

    struct DoubleParse {
        const char* text;
        bool ok;
        double value;
    };
    // Overflow and underflow differ: "1e999" fails, while "1e-999" succeeds with zero. Commas need
    // not mark groups of three, so "3,5" reads as 35.
    const DoubleParse doubles[] = {
        {"1.5", true, 1.5},
        {" -0.25 ", true, -0.25},
        {"1e3", true, 1000},
        {"1,234.5", true, 1234.5},
        {".5", true, 0.5},
        {"5.", true, 5},
        {"1E-2", true, 0.01},
        {"abc", false, 0},
        {"1.2.3", false, 0},
        {"", false, 0},
        {"1e", false, 0},
        {"1e999", false, 0},
        {"1e-999", true, 0},
        {"3,5", true, 35},
        // Exponents past what a long holds: out of range, without overflowing on the way.
        {"9999e99999999999999999999", false, 0},
        {"0.0001e-99999999999999999999", true, 0},
    };
    for (const auto& c : doubles) {
        // Starts at -1, which no row expects, so a parse that reports success without writing a
        // result is caught even where zero is expected.
        double v = -1;
        EXPECT_EQ(Number::TryParseDouble(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
    double inf = 0;
    EXPECT_TRUE(Number::TryParseDouble("-Infinity", inf));
    EXPECT_TRUE(std::isinf(inf) && inf < 0);
    float f = 0;
    EXPECT_TRUE(Number::TryParseFloat("0.1", f));
    // Exact comparison is intended: the parse must land on the same float as the literal.
    EXPECT_EQ(f, 0.1f);
    // 1e40 fits in a double but exceeds the largest float, about 3.4e38, so the narrower parse
    // must fail and not return infinity.
    EXPECT_FALSE(Number::TryParseFloat("1e40", f));
}

// Each wrapping case would be undefined behaviour in plain signed arithmetic. 65536 times 65536 is
// 2 to the power 32, whose low 32 bits are zero.
TEST(UtilityNumber, WrapAroundArithmetic) {
    EXPECT_EQ(Number::WrapMul(1, 214013) + 0, 214013);
    EXPECT_EQ(Number::WrapAdd(INT32_MAX, 1), INT32_MIN);
    EXPECT_EQ(Number::WrapMul(65536, 65536), 0);
    EXPECT_EQ(Number::WrapSub(INT32_MIN, 1), INT32_MAX);
}

}  // namespace
}  // namespace Pellimorne::Framework::Utility
