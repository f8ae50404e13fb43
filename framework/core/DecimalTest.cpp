/*
 * Checks decimal parsing and printing as a round trip, including the limits of size and scale, and
 * then equality across different scales.
 */
#include "framework/core/Decimal.h"

#include <gtest/gtest.h>

#include <limits>

namespace Pellimorne::Framework {
namespace {

TEST(Decimal, TextKeepsTheScale) {
    struct Case {
        const char* text;
        const char* shown;  // null: refused
    } cases[] = {
        {"1.50", "1.50"},
        {" -0.001 ", "-0.001"},
        {"+7", "7"},
        {"-0.00", "0.00"},
        {".5", "0.5"},
        {"79228162514264337593543950335", "79228162514264337593543950335"},  // 2^96 - 1
        {"79228162514264337593543950336", nullptr},                          // 2^96
        {"0.0000000000000000000000000001", "0.0000000000000000000000000001"},
        {"0.00000000000000000000000000001", nullptr},  // 29 places
        {"1e5", nullptr},
        {"1.2.3", nullptr},
        {"-", nullptr},
        {"", nullptr},
    };
    // A leading plus and outer spaces are lost, a missing whole part gains a 0, and negative zero
    // prints without its sign.
    for (const Case& c : cases) {
        auto d = Decimal::Parse(c.text);
        if (c.shown == nullptr) {
            EXPECT_FALSE(d) << c.text;
        } else {
            ASSERT_TRUE(d) << c.text;
            EXPECT_EQ(d->ToString(), c.shown) << c.text;
        }
    }
    // The magnitude 2^63 has no positive int64_t, so this catches a plain negation in the
    // constructor.
    EXPECT_EQ(Decimal(std::numeric_limits<int64_t>::min()).ToString(), "-9223372036854775808");
}

TEST(Decimal, EqualityIsByValue) {
    EXPECT_EQ(*Decimal::Parse("1.50"), *Decimal::Parse("1.5"));
    EXPECT_EQ(*Decimal::Parse("-0.0"), Decimal(0));
    EXPECT_EQ(*Decimal::Parse("42.000"), Decimal(42));
    EXPECT_FALSE(*Decimal::Parse("1.5") == *Decimal::Parse("-1.5"));
    // Both have mantissa 15, so the scale alone must tell them apart.
    EXPECT_FALSE(*Decimal::Parse("0.15") == *Decimal::Parse("1.5"));
}

}  // namespace
}  // namespace Pellimorne::Framework
