/*
 * Pins the JSON form of the preferences model from both sides. Writer tests compare exact text, so
 * a change in spacing, member order, escapes or float digits fails here. Round trips then check
 * that values survive, and reader tests separate input that is tolerated from input that is
 * refused. The last test feeds stored fuzz inputs to the shared check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "framework/data/FileBasedPrefsSaveFileModel.h"
#include "fuzz/PrefsCheck.h"
#include "fuzz/Replay.h"

using namespace Pellimorne::Framework;
using Model = FileBasedPrefsSaveFileModel;

namespace {

TEST(FileBasedPrefsSaveFileModelTest, EmptyModelText) {
    EXPECT_EQ(Model().ToJson(), R"({"StringData":[],"IntData":[],"FloatData":[],"BoolData":[]})");
}

TEST(FileBasedPrefsSaveFileModelTest, FloatTextForms) {
    struct Case {
        float value;
        const char* text;
    };
    // The cases sit around the points where the notation changes. 1e15f is really 999999986991104,
    // still fifteen digits, so it stays plain; 0.0001f is slightly below 0.0001 once widened, so
    // its exponent is -5 and it switches to E notation, while 0.001f stays plain.
    const Case cases[] = {
        {1.0f, "1.0"},
        {0.5f, "0.5"},
        {0.1f, "0.100000001490116"},
        {1e20f, "1.00000002004088E+20"},
        {0.0f, "0.0"},
        {-2.0f, "-2.0"},
        {123456.0f, "123456.0"},
        {1e14f, "100000000376832.0"},
        {1e15f, "999999986991104.0"},
        {0.0001f, "9.99999974737875E-05"},
        {0.001f, "0.00100000004749745"},
        {3.4028235e38f, "3.40282346638529E+38"},
        {1e-30f, "1.00000000317108E-30"},
    };
    for (const Case& c : cases) EXPECT_EQ(Model::FloatToText(c.value), c.text) << c.text;
}

TEST(FileBasedPrefsSaveFileModelTest, WriterLayoutAndEscapes) {
    Model m;
    m.UpdateOrAddData<Model::StringItem>("name", "é\"\\\b\f\n\r\t/\x7f中🎁");
    m.UpdateOrAddData<Model::IntItem>("n", -7);
    m.UpdateOrAddData<Model::FloatItem>("f", 1.0f);
    m.UpdateOrAddData<Model::BoolItem>("b", true);
    // The expected text is a raw string: \b there is a backslash and a letter, while in the input
    // above it is the control character. The slash stays as it is.
    EXPECT_EQ(
        m.ToJson(),
        R"({"StringData":[{"Key":"name","Value":"\u00E9\"\\\b\f\n\r\t/\u007F\u4E2D\uD83C\uDF81"}],)"
        R"("IntData":[{"Key":"n","Value":-7}],"FloatData":[{"Key":"f","Value":1.0}],)"
        R"("BoolData":[{"Key":"b","Value":true}]})");
}

TEST(FileBasedPrefsSaveFileModelTest, RoundTripKeepsEveryValueExactly) {
    Model m;
    m.UpdateOrAddData<Model::StringItem>("k", "红包券 \u0001 ok");
    m.UpdateOrAddData<Model::StringItem>("é", "");
    m.UpdateOrAddData<Model::IntItem>("k", std::numeric_limits<int32_t>::min());
    // The range ends are included: the largest float, the smallest normal one and the smallest
    // subnormal one. Each value's own text serves as its key, so the six entries stay apart.
    for (float f : {0.1f, 1e20f, -0.0f, 3.4028235e38f, 1.17549435e-38f, 1.4e-45f})
        m.UpdateOrAddData<Model::FloatItem>(Model::FloatToText(f), f);
    m.UpdateOrAddData<Model::BoolItem>("k", false);
    auto back = Model::FromJson(m.ToJson(), nullptr);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, m);
}

TEST(FileBasedPrefsSaveFileModelTest, NonFiniteFloatsDoNotSpoilTheFile) {
    Model m;
    m.UpdateOrAddData<Model::FloatItem>("nan", std::numeric_limits<float>::quiet_NaN());
    m.UpdateOrAddData<Model::FloatItem>("inf", -std::numeric_limits<float>::infinity());
    m.UpdateOrAddData<Model::IntItem>("kept", 5);
    auto back = Model::FromJson(m.ToJson(), nullptr);
    ASSERT_TRUE(back);
    // Checked value by value, because NaN differs from itself and comparing whole models would
    // fail even after a correct round trip.
    EXPECT_TRUE(std::isnan(*back->GetValueFromKey<Model::FloatItem>("nan")));
    EXPECT_EQ(*back->GetValueFromKey<Model::FloatItem>("inf"),
              -std::numeric_limits<float>::infinity());
    EXPECT_EQ(*back->GetValueFromKey<Model::IntItem>("kept"), 5);
}

TEST(FileBasedPrefsSaveFileModelTest, ReaderIsTolerantOfOrderAndMissingParts) {
    // Value comes before Key in one entry, a float is given as the integer 3, and one array is
    // null.
    auto m = Model::FromJson(
        R"({"BoolData":[{"Value":true,"Key":"b"}],"FloatData":[{"Key":"i","Value":3},)"
        R"({"Key":"x","Value":2.5}],"StringData":null,)"
        R"("IntData":[null,{"Value":4},{"Key":"n","Value":9}]})",
        nullptr);
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->StringData.empty());
    EXPECT_EQ(*m->GetValueFromKey<Model::BoolItem>("b"), true);
    EXPECT_EQ(*m->GetValueFromKey<Model::FloatItem>("i"), 3.0f);
    EXPECT_EQ(*m->GetValueFromKey<Model::FloatItem>("x"), 2.5f);
    ASSERT_EQ(m->IntData.size(), 1u);  // the null entry and the one without a key are dropped
    EXPECT_EQ(m->IntData[0].Key, "n");
    EXPECT_TRUE(Model::FromJson("{}", nullptr));
}

TEST(FileBasedPrefsSaveFileModelTest, ReaderRefusesWhatIsNotTheModel) {
    // The inputs fail at different stages: broken JSON in the parser, "[]" at the object check,
    // and the others at an array, key or value type. The last one is refused for the byte 0xFF,
    // which is not valid UTF-8.
    for (const char* bad :
         {"", "[]", "{", "nul", R"({"IntData":{}})", R"({"IntData":[{"Key":"a","Value":"1"}]})",
          R"({"IntData":[{"Key":"a","Value":2147483648}]})",
          R"({"IntData":[{"Key":"a","Value":1.5}]})", R"({"StringData":[{"Key":1,"Value":"x"}]})",
          R"({"BoolData":[{"Key":"a","Value":1}]})", "{\"StringData\":[{\"Key\":\"\xff\"}]}"}) {
        std::string error;
        EXPECT_FALSE(Model::FromJson(bad, &error)) << bad;
        // A refusal must also give a reason, which is why error starts empty for each input.
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(FileBasedPrefsSaveFileModelTest, KindsAreSeparateKeySpaces) {
    Model m;
    m.UpdateOrAddData<Model::IntItem>("k", 1);
    m.UpdateOrAddData<Model::StringItem>("k", "x");
    // The second set of the int replaces 1 with 2 in place, so the array still holds one entry and
    // the string under the same key is untouched.
    m.UpdateOrAddData<Model::IntItem>("k", 2);
    EXPECT_EQ(m.IntData.size(), 1u);
    EXPECT_EQ(*m.GetValueFromKey<Model::IntItem>("k"), 2);
    EXPECT_EQ(m.GetValueFromKey<Model::IntItem>("K"), nullptr);  // ordinal, case-sensitive
    m.Delete<Model::IntItem>("k");
    EXPECT_TRUE(m.HasKey<Model::StringItem>("k"));
    // Only the string is left at this point, so removing the key everywhere must leave a model
    // equal to a fresh one.
    m.DeleteKey("k");
    EXPECT_EQ(m, Model());
}

}  // namespace

// Runs the fuzz target's check over its seeds and every input that ever crashed it.
TEST(FileBasedPrefsSaveFileModelTest, FuzzSeedsAndCrashesReplay) {
    size_t replayed =
        FuzzChecks::Replay(std::filesystem::path(BLOKORA_CONTENT_DIR).parent_path() / "fuzz",
                           "prefs", [](const std::string& file, std::string_view bytes) {
                               // Names the input file in the failure message, since all inputs run
                               // inside one test.
                               SCOPED_TRACE(file);
                               FuzzChecks::Prefs(bytes);
                           });
    // Guards against a wrong or empty folder, where the test would otherwise pass without checking
    // anything.
    EXPECT_GT(replayed, 0u);
}
