/*
 * Tests JsonHelper with a small record that is written through ordered JSON and read through plain
 * JSON. They cover the round trip, cloning, and input that is empty, null, malformed, of the wrong
 * type or incomplete.
 */
#include "framework/core/JsonHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Pellimorne::Framework {
namespace {

struct Record {
    int32_t zeta = 0;
    std::string alpha;
    std::vector<float> values;
    bool ended = false;
    // Leaves a visible mark, since the flag is not part of the JSON and can only become true
    // through this call.
    void EndInit() { ended = true; }
};
// Mapped for ordered JSON, so the members keep their declared order.
void to_json(nlohmann::ordered_json& j, const Record& r) {
    j = nlohmann::ordered_json{{"zeta", r.zeta}, {"alpha", r.alpha}, {"values", r.values}};
}
// value() gives the fallback for an absent key but throws when the key is present with an
// unconvertible type, as with "zeta":"x" below.
void from_json(const nlohmann::json& j, Record& r) {
    r.zeta = j.value("zeta", 0);
    r.alpha = j.value("alpha", std::string());
    r.values = j.value("values", std::vector<float>());
}

TEST(JsonHelper, RoundTripInDeclaredOrder) {
    // 0.5 is exact in binary, so it prints as 0.5 and compares equal after the round trip.
    Record r{3, "红包", {0.5f}};
    EXPECT_EQ(JsonHelper::ToJson(r), R"({"zeta":3,"alpha":"红包","values":[0.5]})");
    auto back = JsonHelper::FromJson<Record>(JsonHelper::ToJson(r));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->alpha, "红包");
    EXPECT_TRUE(back->ended) << "EndInit runs before the record is returned";
    Record copy = JsonHelper::Clone(r);
    EXPECT_EQ(copy.zeta, 3);
    EXPECT_EQ(copy.values, r.values);
}

TEST(JsonHelper, EmptyNullAndBadText) {
    EXPECT_FALSE(JsonHelper::FromJson<Record>("").has_value());
    EXPECT_FALSE(JsonHelper::FromJson<Record>("null").has_value());
    EXPECT_THROW(JsonHelper::FromJson<Record>("{not json"), nlohmann::json::exception);
    EXPECT_THROW(JsonHelper::FromJson<Record>(R"({"zeta":"x"})"), nlohmann::json::exception);
    auto partial = JsonHelper::FromJson<Record>(R"({"alpha":"a","extra":1})");
    ASSERT_TRUE(partial.has_value());
    EXPECT_EQ(partial->zeta, 0)
        << "absent members keep their zero values; unknown keys are skipped";
}

}  // namespace
}  // namespace Pellimorne::Framework
