/*
 * Tests the reader as a whole, from body text to filled record, and ReadRecord by itself. Good
 * answers are checked member by member, while malformed ones need only fail without a crash.
 * Further tests pin down how absent, null and empty data differ between kinds of envelope, and
 * that a failed read changes nothing. The last one replays stored fuzz inputs through the fuzz
 * target's own check.
 */
#include "app/net/AnswerReader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/net/AnswerRecords.h"
#include "fuzz/AnswerCheck.h"
#include "fuzz/Replay.h"

namespace Pellimorne::AppComponent {
namespace {

using namespace NetRecords;

TEST(AnswerReader, ReadsAWellFormedUserInfo) {
    // The nested "extra" and the "Status" with a capital match no declared key, so both are
    // skipped without failing the read.
    auto root = AnswerReader::FromJson<UserInfoRoot>(
        R"({"status":1000,"desc":"","extra":{"deep":[1,2,{"x":null}]},
            "data":{"uid":7,"create_time":1700000000123,"invite_code":"K7","Status":5,
                    "coin_brief":{"gold_balance":120,"money_balance":"0.30"},
                    "check_in":null}})");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->status, 1000);
    ASSERT_TRUE(root->data);
    EXPECT_EQ(root->data->uid, 7);
    // This value is far above the 32-bit range, so it shows that the member is read at full width.
    EXPECT_EQ(root->data->create_time, 1700000000123);
    EXPECT_EQ(root->data->invite_code, "K7");
    ASSERT_TRUE(root->data->coin_brief);
    EXPECT_EQ(root->data->coin_brief->gold_balance, 120);
    EXPECT_EQ(root->data->coin_brief->money_balance, "0.30");
    // A null record and an absent one both end as a null pointer.
    EXPECT_FALSE(root->data->check_in);
    EXPECT_FALSE(root->data->red_packet_coupon_info);  // absent
}

// Each body must fail the whole answer; none may crash.
TEST(AnswerReader, MalformedAnswersFailWhole) {
    // With the brace around it this nests 66 deep, past the limit of 64. The brackets are balanced
    // and the key is unknown, so depth is the sole ground for refusal.
    std::string deep(AnswerReader::kMaxDepth + 1, '[');
    deep += std::string(AnswerReader::kMaxDepth + 1, ']');
    // The two "too big" numbers are one past the largest int32 and int64. "[]" is valid JSON but
    // not an object, so it fails at the root record.
    struct Case {
        const char* name;
        std::string body;
    } cases[] = {
        {"not JSON", "{\"status\":1000,"},
        {"empty", ""},
        {"null", "null"},
        {"an array", "[]"},
        {"status as text", R"({"status":"1000"})"},
        {"status decimal", R"({"status":1000.5})"},
        {"status null", R"({"status":null})"},
        {"int too big", R"({"status":1000,"data":{"uid":2147483648}})"},
        {"long too big", R"({"status":1000,"data":{"create_time":9223372036854775808}})"},
        {"huge exponent", R"({"status":1000,"data":{"uid":1e400}})"},
        {"string given a number", R"({"status":1000,"data":{"invite_code":7}})"},
        {"bool given a number", R"({"status":1000,"data":{"in_black":1}})"},
        {"record given an array", R"({"status":1000,"data":{"coin_brief":[]}})"},
        {"nested bad member", R"({"status":1000,"data":{"coin_brief":{"gold_balance":"5"}}})"},
        {"invalid UTF-8", "{\"status\":1000,\"desc\":\"\xC3\x28\"}"},
        {"nested too deep", "{\"status\":1000,\"x\":" + deep + "}"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(AnswerReader::FromJson<UserInfoRoot>(c.body)) << c.name;
    }
}

TEST(AnswerReader, FlagAndListEnvelopes) {
    EXPECT_FALSE(AnswerReader::FromJson<WithdrawOrderRoot>(R"({"status":1000})")->data);
    EXPECT_TRUE(AnswerReader::FromJson<WithdrawOrderRoot>(R"({"data":true})")->data);
    // Tests the optional itself and not its data, since a null flag fails the whole answer.
    EXPECT_FALSE(AnswerReader::FromJson<WithdrawOrderRoot>(R"({"data":null})"));
    EXPECT_FALSE(AnswerReader::FromJson<WithdrawOrderRoot>(R"({"data":"true"})"));
    EXPECT_EQ(AnswerReader::FromJson<ContributionDegreeWithdrawRoot>(R"({"data":42})")->data, 42);
    // The same null is accepted here, because this data is a record and not a flag.
    EXPECT_TRUE(AnswerReader::FromJson<UserInfoRoot>(R"({"data":null})"));

    auto empty = AnswerReader::FromJson<PromotionAppsListRoot>(R"({"data":[]})");
    // An empty array gives a list that is present with no items; a missing data, below, gives no
    // list.
    ASSERT_TRUE(empty && empty->data);
    EXPECT_TRUE(empty->data->empty());
    EXPECT_FALSE(AnswerReader::FromJson<PromotionAppsListRoot>(R"({})")->data);
    EXPECT_FALSE(AnswerReader::FromJson<PromotionAppsListRoot>(R"({"data":[1]})"));
}

TEST(AnswerReader, FloatsTakeIntegersAndAFailedReadLeavesTheRecord) {
    Daily_confItem item;
    ASSERT_TRUE(
        AnswerReader::ReadRecord(nlohmann::json::parse(R"({"degree":3,"task_key":"k"})"), item));
    EXPECT_FLOAT_EQ(item.degree, 3.0f);
    // The degree of 1.5 fits and is visited before the bad task_key, yet 3.0 stays, because
    // members are read into a fresh record first.
    EXPECT_FALSE(
        AnswerReader::ReadRecord(nlohmann::json::parse(R"({"degree":1.5,"task_key":7})"), item));
    EXPECT_FLOAT_EQ(item.degree, 3.0f);
    EXPECT_EQ(item.task_key, "k");
}

// Runs the fuzz target's check over its seeds and every input that ever crashed it.
TEST(AnswerReader, FuzzSeedsAndCrashesReplay) {
    size_t replayed =
        FuzzChecks::Replay(std::filesystem::path(BLOKORA_CONTENT_DIR).parent_path() / "fuzz",
                           "answer", [](const std::string& file, std::string_view bytes) {
                               SCOPED_TRACE(file);
                               FuzzChecks::Answer(bytes);
                           });
    // Without this, a folder with no inputs would let the test pass having checked nothing.
    EXPECT_GT(replayed, 0u);
}

}  // namespace
}  // namespace Pellimorne::AppComponent
