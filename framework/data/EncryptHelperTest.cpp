/*
 * Tests the marker framing, the shared AES pair, the client settings lookup and the bounded copy.
 * The fixtures derive from DataTest, whose m_errors list the tests read to check what was logged.
 * The helper is a singleton, so a pair set in one test can reach the next one unless the instance
 * is reset.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "framework/data/ClientSecrets.h"
#include "framework/data/DataTestSupport.h"
#include "framework/data/EncryptHelper.h"

using namespace Pellimorne::Framework;

namespace {

class EncryptHelperTest : public Testing::DataTest {};

TEST_F(EncryptHelperTest, MarkerFraming) {
    EncryptHelper& h = *EncryptHelper::Instance();
    Bytes framed = h.OffsetByte(Bytes{0x61, 0x62, 0x63}, 0);
    Bytes expected = {'p', 'e', 'l', 'l', 'i', 'm', 'o', 'r', 'n', 'e', '!'};
    // A three-byte payload would fill only indexes 0 to 2 of the header, and the marker covers
    // those, so zeros remain from 11 to 29.
    expected.resize(30, 0);
    expected.insert(expected.end(), {0x61, 0x62, 0x63});
    EXPECT_EQ(framed, expected);
    EXPECT_EQ(h.UnOffsetByte(framed, 0), (Bytes{0x61, 0x62, 0x63}));

    // Longer than the 30-byte header, so the payload's own bytes show behind the marker. The
    // values 100 to 139 are all different, which makes a shifted copy visible.
    Bytes payload(40);
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(100 + i);
    framed = h.OffsetByte(payload, 0);
    ASSERT_EQ(framed.size(), 70u);
    for (size_t i = 11; i < 30; ++i) EXPECT_EQ(framed[i], payload[i]) << i;
    EXPECT_EQ(h.UnOffsetByte(framed, 0), payload);

    // The header is 7 + 30 = 37 bytes, and three payload bytes make 40.
    Bytes named = h.OffsetByte(std::string_view("abc"), 7);  // offset = a table name's length
    EXPECT_EQ(named.size(), 40u);
    EXPECT_EQ(h.UnOffsetByte(named, 7), (Bytes{0x61, 0x62, 0x63}));
}

TEST_F(EncryptHelperTest, ShortInputIsRefusedWithALoggedError) {
    EncryptHelper& h = *EncryptHelper::Instance();
    // 29 bytes are one short of the header, while 30 are just enough and give an empty payload.
    // Only the first call may log, hence the single error below.
    EXPECT_EQ(h.UnOffsetByte(Bytes(29), 0), std::nullopt);
    EXPECT_EQ(h.UnOffsetByte(Bytes(30), 0), Bytes{});
    EXPECT_EQ(m_errors.size(), 1u);
}

TEST_F(EncryptHelperTest, SharedPairSetUseReset) {
    EncryptHelper& h = *EncryptHelper::ResetInstance();
    // The default pair of the client settings.
    auto viaDefault = h.AesStr("红包");
    ASSERT_TRUE(viaDefault);
    // Deciphering with the literal pair shows that the helper really used the default pair, which
    // a round trip through the helper alone would not.
    EXPECT_EQ(Encrypt::UnAesStr(*viaDefault, "MyOwlFliesAtDusk", "RedFoxJump"), "红包");

    h.SetAesKey("ledgerwispo907153", "pondarixel357204");
    auto cipher = h.AesStr("table text");
    EXPECT_EQ(h.UnAesStr(*cipher), "table text");
    EXPECT_EQ(Encrypt::UnAesStr(*cipher, "ledgerwispo907153", "pondarixel357204"), "table text");

    // With the pair cleared, both directions must fail, and the text call must also give the
    // reason.
    h.SetAesKey(std::nullopt, std::nullopt);
    std::string error;
    EXPECT_FALSE(h.UnAesStr(*cipher, &error));
    EXPECT_FALSE(h.AesByte(Bytes{1}));
    EXPECT_NE(error.find("no AES key"), std::string::npos);
}

TEST_F(EncryptHelperTest, SecretsAreNamedFieldsAndNeverLogged) {
    EXPECT_EQ(ClientSecrets::Get(ClientSecrets::kPrefsFileKey), "pondarixel357204");
    EXPECT_EQ(ClientSecrets::Get(ClientSecrets::kPrefsFileVector), "quarrybel730264");
    EXPECT_EQ(ClientSecrets::Get("noSuchField"), std::nullopt);
    EXPECT_EQ(ClientSecrets::Get("noSuchField"), std::nullopt);
    ASSERT_EQ(m_errors.size(), 1u);  // once per field
    EXPECT_NE(m_errors[0].find("noSuchField"), std::string::npos);

    UseContent(m_dir + "/content");
    // The key field holds a number instead of a text, so its lookup must give nullopt, while the
    // valid field beside it is still read.
    Write(m_dir + "/content/Assets/Resources/Config/ClientSecrets.asset",
          R"({"prefsFileKey": 12, "signSecret": "s3cr3t-value"})");
    m_errors.clear();
    EXPECT_EQ(ClientSecrets::Get("signSecret"), "s3cr3t-value");
    EXPECT_EQ(ClientSecrets::Get(ClientSecrets::kPrefsFileKey), std::nullopt);
    // An error may name a field but must not contain its value.
    for (const auto& e : m_errors) EXPECT_EQ(e.find("s3cr3t"), std::string::npos);
}

}  // namespace

namespace {

class EncryptHelperCopyToTest : public Testing::DataTest {};

TEST_F(EncryptHelperCopyToTest, CopiesIntoPlaceOrRefusesWhatDoesNotFit) {
    // The source has three bytes: from index 1 it needs four, so 5 fits and 3 does not. The last
    // case starts past the end, where destSize - at would wrap around.
    struct Case {
        size_t destSize, at;
        bool fits;
    } cases[] = {{5, 1, true}, {3, 0, true}, {3, 1, false}, {2, 0, false}, {3, 4, false}};
    const Bytes source = {7, 8, 9};
    for (const Case& c : cases) {
        m_errors.clear();
        // Filled with 1, a value the source does not contain, so a stray write would show.
        Bytes dest(c.destSize, 1);
        const Bytes before = dest;
        EXPECT_EQ(EncryptHelper::CopyTo(source, dest, c.at), c.fits) << c.destSize << " " << c.at;
        // At least two, because a refusal logs a third error. The assertion stops the test before
        // the indexes below could run past the list.
        ASSERT_GE(m_errors.size(), 2u);
        EXPECT_EQ(m_errors[0], "dest length: " + std::to_string(c.destSize));
        EXPECT_EQ(m_errors[1], "source length: 3");
        if (c.fits) {
            Bytes expected = before;
            std::copy(source.begin(), source.end(), expected.begin() + c.at);
            EXPECT_EQ(dest, expected);
        } else {
            EXPECT_EQ(dest, before) << "nothing written past the end";
        }
    }
}

}  // namespace
