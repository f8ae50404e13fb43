/*
 * Checks the formatter, full names and byte counts against exact strings. The table tests call
 * Text::Format while the table is being built, so the loop after it only compares finished
 * results. Failures are told apart by exception class: a null format pointer or null type gives
 * PellimorneFrameworkException, while bad placeholder syntax or an index past the arguments gives
 * FormatException.
 */
#include "framework/core/UtilityText.h"

#include <gtest/gtest.h>

#include <thread>

#include "framework/core/PellimorneFrameworkException.h"
#include "framework/core/UtilityNumber.h"

namespace Pellimorne::Framework::Utility {
namespace {

// Has no conversion to text or number, so FormatArg can take it only through the constructor that
// requires ToString().
struct Named {
    std::string ToString() const { return "named object"; }
};

TEST(UtilityText, CompositeFormattingTable) {
    struct Case {
        std::string result;
        const char* expected;
    };
    // The double nearest 1.005 lies just below it, so rounding its exact binary value would give
    // 1.00; the expected 1.01 pins rounding on the short decimal form. Width counts UTF-16 units,
    // not bytes: "红包" is two units but six bytes, so width 3 adds one space.
    const Case cases[] = {
        {Text::Format("{0}.{1}", "Pellimorne.App", "CoreData"), "Pellimorne.App.CoreData"},
        {Text::Format("{1}{0}{1}", 1, "-"), "-1-"},
        {Text::Format("{0:F2}", 1.005), "1.01"},
        {Text::Format("{0:f2}", 0.125f), "0.13"},
        {Text::Format("{0:d2}:{1:d2}:{2:d2}", 5, 7, 59), "05:07:59"},
        {Text::Format("{0:X2}{1:X2}", 255, uint8_t(10)), "FF0A"},
        {Text::Format("{0:F0}%", 99.5f), "100%"},
        {Text::Format("{0}", true), "True"},
        {Text::Format("{0}", nullptr), ""},
        {Text::Format("{0}", 0.1f), "0.1"},
        {Text::Format("{0}", 1e20), "1E+20"},
        {Text::Format("{0}", Named{}), "named object"},
        {Text::Format("{{{0}}}", 7), "{7}"},
        {Text::Format("[{0,4}]", 42), "[  42]"},
        {Text::Format("[{0,-4}]", 42), "[42  ]"},
        {Text::Format("[{0,3}]", "红包"), "[ 红包]"},
        {Text::Format("no items"), "no items"},
        {Text::Format("<color=#{0}{1}{2}{3}><b>{4}</b></color>", "ff", "ff", "ff", "ff",
                      Text::Format("{0:F2}", 29.996f)),
         "<color=#ffffffff><b>30.00</b></color>"},
        {Text::Format(std::string_view("{0}/{1}"), std::string("a"), std::string_view("b")), "a/b"},
        {Text::Format("{0} {1} {2}", std::vector<std::any>{std::string("x"), 3, 2.5}), "x 3 2.5"},
        {Text::Format("{0}", std::vector<std::any>{std::any()}), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result, c.expected);
}

TEST(UtilityText, BadFormatsThrow) {
    EXPECT_THROW(Text::Format(static_cast<const char*>(nullptr), 1), PellimorneFrameworkException);
    try {
        Text::Format(static_cast<const char*>(nullptr), std::vector<std::any>{});
        // Reached only when nothing was thrown; the try block stands in for EXPECT_THROW so that
        // the message can be compared too.
        FAIL();
    } catch (const PellimorneFrameworkException& e) {
        EXPECT_STREQ(e.what(), "Format is invalid.");
    }
    // One argument is passed, so index 0 is valid and each string fails on syntax alone.
    const char* bad[] = {"{", "}", "{0", "{a}", "{0:F2", "{-1}", "{0,}", "x}y"};
    for (const char* f : bad) EXPECT_THROW(Text::Format(f, 1), FormatException) << f;
    try {
        Text::Format("{1}", 1);
        FAIL();
    } catch (const FormatException& e) {
        EXPECT_STREQ(e.what(),
                     "Index (zero based) must be greater than or equal to zero and less than the "
                     "size of the "
                     "argument list.");
    }
}

TEST(UtilityText, EachThreadFormatsIntoItsOwnBuffer) {
    std::string other;
    std::thread t([&] {
        for (int i = 0; i < 1000; ++i) other = Text::Format("{0}-{1}", "thread", i);
    });
    std::string mine;
    for (int i = 0; i < 1000; ++i) mine = Text::Format("{0}+{1}", "main", i);
    // The join must come before `other` is read, since the worker writes it without a lock.
    t.join();
    EXPECT_EQ(mine, "main+999");
    EXPECT_EQ(other, "thread-999");
}

TEST(UtilityText, GetFullName) {
    static const Engine::TypeInfo type{"Pellimorne.App.CoreData", "CoreData"};
    EXPECT_EQ(Text::GetFullName(&type, ""), "Pellimorne.App.CoreData");
    EXPECT_EQ(Text::GetFullName(&type, "Alias"), "Pellimorne.App.CoreData.Alias");
    EXPECT_THROW(Text::GetFullName(nullptr, "x"), PellimorneFrameworkException);
}

TEST(UtilityText, GetByteLengthString) {
    struct Case {
        int64_t bytes;
        const char* expected;
    };
    // The unit is chosen before rounding: 1048575 is one byte short of a megabyte, so it stays in
    // KB and 1023.999 rounds up to 1024.00.
    const Case cases[] = {
        {0, "0 B"},
        {1023, "1023 B"},
        {1024, "1.00 KB"},
        {1536, "1.50 KB"},
        {1048575, "1024.00 KB"},
        {1048576, "1.00 MB"},
        {int64_t(1) << 30, "1.00 GB"},
        {(int64_t(1) << 40) * 3 / 2, "1.50 TB"},
        {int64_t(1) << 50, "1.00 PB"},
        {int64_t(1) << 62, "4.00 EB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text::GetByteLengthString(c.bytes), c.expected) << c.bytes;
}

}  // namespace
}  // namespace Pellimorne::Framework::Utility
