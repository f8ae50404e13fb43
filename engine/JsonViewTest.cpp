/*
 * Holds JsonView to the behaviour of nlohmann::json: texts in one list must parse to equal trees,
 * texts in the other must be refused by both readers. ToJson rebuilds a json value from a parsed
 * view so that the two results can be compared directly. The remaining tests pin what such a
 * comparison cannot show: the wording and byte offset of errors, the nesting limit, and whether a
 * number counts as an integer or a float.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/JsonView.h"

using namespace Engine;
using nlohmann::json;

namespace {

// The view as a tree of values, to compare with what the strict reader makes of the same text.
json ToJson(JsonView::Ref v) {
    // Recurses into containers. Iterating a view jumps from member to member by each value's end
    // index, so nested values are not visited twice. Strings are copied, so the result does not
    // depend on the document or its source.
    switch (v.kind()) {
        case JsonView::Kind::Null:
            return nullptr;
        case JsonView::Kind::Bool:
            return v.boolean();
        case JsonView::Kind::Integer:
            return v.integer();
        case JsonView::Kind::Float:
            return v.number();
        case JsonView::Kind::String:
            return std::string(v.text());
        case JsonView::Kind::Array: {
            json out = json::array();
            for (JsonView::Ref e : v) out.push_back(ToJson(e));
            return out;
        }
        case JsonView::Kind::Object: {
            json out = json::object();
            // Assignment lets a later member replace an earlier one of the same name: {"k": 1,
            // "k": 2} becomes {"k": 2}, as in the strict reader.
            for (JsonView::Ref e : v) out[std::string(e.key())] = ToJson(e);
            return out;
        }
    }
    return nullptr;
}

}  // namespace

TEST(JsonViewTest, ReadsWhatTheStrictReaderReadsAndTheSame) {
    const std::vector<std::string> documents = {
        R"({"name": "Panel", "active": false, "layer": 5, "children": []})",
        R"([1, -0, 2.5, -1.25e-3, 1E3, 0.1, 123456789012, 9223372036854775807])",
        R"(["plain", "esc\"aped\\ \/ \b\f\n\r\t", "\u00e9\u4e2d", "\ud83d\ude00", "raw é 中 😀"])",
        "\xEF\xBB\xBF {\"bom\": true}",
        " \t\r\n [ [ ] , { } , [ [ null ] ] ] \n",
        R"({"k": 1, "k": 2})",
        R"("a lone text")",
        "-9223372036854775808",
        R"({"": "empty key", "a\u0000b": "nul inside"})",
    };
    for (const std::string& text : documents) {
        SCOPED_TRACE(text);
        // Texts in doc may point into the source string, which stays alive in documents for the
        // whole loop.
        JsonView doc;
        std::string error;
        ASSERT_TRUE(doc.Parse(text, &error)) << error;
        const json expected = json::parse(text);
        // json compares numbers by value across its integer, unsigned and float kinds, so equality
        // here does not prove the kind; NumbersKeepTheirKindAndRange does that.
        EXPECT_EQ(ToJson(doc.Root()), expected);
        // Lookups by name find what the strict reader keeps (the last of a repeated name).
        if (expected.is_object()) {
            for (auto& [key, value] : expected.items())
                EXPECT_EQ(ToJson(doc.Root().find(key)), value) << key;
        }
    }
}

TEST(JsonViewTest, RefusesWhatTheStrictReaderRefuses) {
    const std::vector<std::string> documents = {
        "",
        "   ",
        "[1,]",
        "{\"a\": 1,}",
        "{\"a\" 1}",
        "{a: 1}",
        "01",
        "1.",
        ".5",
        "-",
        "1e",
        "+1",
        "tru",
        "nul",
        "NaN",
        "[1 2]",
        "1 2",
        "\"unclosed",
        "\"tab\tinside\"",
        "\"bad \\x escape\"",
        "\"\\u12\"",
        "\"\\ud800\"",
        "\"\\udc00\"",
        "\"\\ud800\\u0041\"",
        "\"\xC0\x80\"",          // an overlong form
        "\"\xED\xA0\x80\"",      // a surrogate written as UTF-8
        "\"\xFF\"",              // never a UTF-8 byte
        "\"\xE4\xB8\"",          // cut short
        "\"\xF4\x90\x80\x80\"",  // beyond U+10FFFF
        "[\"a\"] /* comment */",
    };
    for (const std::string& text : documents) {
        SCOPED_TRACE(text);
        // Confirms that the reference reader refuses the text too, so an entry that is really
        // valid JSON would fail here.
        EXPECT_FALSE(json::accept(text));
        JsonView doc;
        std::string error;
        EXPECT_FALSE(doc.Parse(text, &error));
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(error.rfind("syntax error at byte ", 0), 0u) << error;
        // A failed parse must leave no root behind, not even a partly read one.
        EXPECT_FALSE(doc.Root());
    }
}

TEST(JsonViewTest, TheErrorNamesWhereTheTextWentWrong) {
    JsonView doc;
    std::string error;
    EXPECT_FALSE(doc.Parse(R"({"a": [1, 2,, 3]})", &error));
    // Offsets count from zero: the bracket is byte 6, the 2 is byte 10, and the second of the two
    // commas is byte 12.
    EXPECT_EQ(error, "syntax error at byte 12: a value should start here");
}

TEST(JsonViewTest, NestingIsBoundedBeforeItCanExhaustTheStack) {
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    JsonView doc;
    std::string error;
    EXPECT_TRUE(doc.Parse(nested(JsonView::kMaxDepth), &error)) << error;
    EXPECT_FALSE(doc.Parse(nested(JsonView::kMaxDepth + 1), &error));
    // The brackets at bytes 0 to 511 open the 512 permitted levels, so the one at byte 512 is the
    // first too many.
    EXPECT_EQ(error, "nested deeper than 512 levels at byte 512");
    // A million levels give the same offset, which shows that reading stops at the limit instead
    // of going deeper first.
    EXPECT_FALSE(doc.Parse(nested(1'000'000), &error));
    EXPECT_EQ(error, "nested deeper than 512 levels at byte 512");
}

TEST(JsonViewTest, NumbersKeepTheirKindAndRange) {
    JsonView doc;
    std::string error;
    ASSERT_TRUE(doc.Parse("[7, 7.0, 1e-400, 18446744073709551615, 1e2]", &error)) << error;
    JsonView::Ref root = doc.Root();
    EXPECT_TRUE(root.at(0).is_number_integer());
    EXPECT_FALSE(root.at(1).is_number_integer());
    EXPECT_TRUE(root.at(1).is_number());
    EXPECT_EQ(root.at(2).number(), 0.0);  // too small to tell from zero
    EXPECT_TRUE(root.at(3).is_number_integer());
    EXPECT_EQ(root.at(3).integer(), -1);  // beyond int64, read with wrap-around
    EXPECT_EQ(root.at(4).number(), 100.0);
    // Underflow reads as zero, but overflow fails the whole text. Byte 1 is where the number
    // starts, just after the bracket.
    EXPECT_FALSE(doc.Parse("[1e400]", &error));
    EXPECT_EQ(error, "syntax error at byte 1: number out of range");
}
