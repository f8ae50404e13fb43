/*
 * Checks the Encrypt functions against fixed answers, round trips and inputs they must refuse.
 * Fixed answers pin the exact output format, which a round trip cannot do, since both directions
 * could change together. Refusals are expected as nullopt, and where an error text is passed,
 * several tests also check that it was filled. The RSA tests switch the content directory and
 * reload the client settings, which are shared by the process, so each sets up its own directory
 * first.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "framework/data/ClientSecrets.h"
#include "framework/data/Encrypt.h"

using namespace Pellimorne::Framework;

namespace {

const char* kKey = "pondarixel357204";
const char* kVector = "quarrybel730264";

TEST(EncryptTest, Md532KnownAnswersAndSalt) {
    EXPECT_EQ(Encrypt::Md532(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(Encrypt::Md532("The quick brown fox jumps over the lazy dog"),
              "9E107D9D372BB6826BD81D3542A419D6");
    // No salt leaves the text as it is, while a given salt is appended between the brackets 『 and
    // 』 before hashing.
    EXPECT_EQ(Encrypt::Md532("abc", std::nullopt), Encrypt::Md532("abc"));
    EXPECT_EQ(Encrypt::Md532("abc", "x"), Encrypt::Md532("abc『x』"));
    EXPECT_EQ(Encrypt::Md532("abc", "x"), "D7EFC22754A7D4D94D87B572AB41BCFE");
}

TEST(EncryptTest, DigestsAndHmacsAreUpperCaseHex) {
    EXPECT_EQ(Encrypt::Sha1("abc"), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    EXPECT_EQ(Encrypt::Sha256("abc"),
              "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
    // Only the first 16 of the 128 digits are compared.
    EXPECT_EQ(Encrypt::Sha512("").substr(0, 16), "CF83E1357EEFB8BD");
    // RFC 2202 / 4231 test case 2.
    EXPECT_EQ(Encrypt::HmacMd5("what do ya want for nothing?", "Jefe"),
              "750C783E6AB0B503EAA86E310A5DB738");
    EXPECT_EQ(Encrypt::HmacSha256("what do ya want for nothing?", "Jefe"),
              "5BDCC146BF60754E6A042426089575C75A003F089D2739839DEC58B964EC3843");
    EXPECT_EQ(Encrypt::HmacRipeMd160("what do ya want for nothing?", "Jefe"),
              "DDA6C0213A485A9E24F4742064A7F033B43C4069");
    // An empty key and text are accepted: the 20-byte digest still gives 40 digits.
    EXPECT_EQ(Encrypt::HmacSha1("", "").size(), 40u);
}

TEST(EncryptTest, AesTextKnownAnswerAndRoundTripOfChinese) {
    // Five characters of three UTF-8 bytes each make 15 bytes, which padding brings to one 16-byte
    // block, or 24 Base64 characters.
    const std::string text = "你好，世界";
    // Computed independently with another AES implementation from the same key derivation.
    EXPECT_EQ(Encrypt::AesStr(text, kKey, kVector), "pqwBsR0DG4AOwZn8jb0BOQ==");
    // The samples add a four-byte emoji and the empty text, which must still give a cipher and
    // come back as empty rather than as a failure.
    for (std::string sample : {text, std::string("红包券：提现 ¥0.30 🎁"), std::string()}) {
        auto cipher = Encrypt::AesStr(sample, kKey, kVector);
        ASSERT_TRUE(cipher);
        EXPECT_EQ(Encrypt::UnAesStr(*cipher, kKey, kVector), sample);
    }
    // One byte is padded to a whole block as well, hence the same 24 characters.
    EXPECT_EQ(Encrypt::AesStr("a", kKey, kVector)->size(), 24u);
}

TEST(EncryptTest, AesTextRefusesShortKeysBadBase64AndWrongKeys) {
    std::string error;
    EXPECT_FALSE(Encrypt::AesStr("x", "short", kVector, &error));
    EXPECT_NE(error.find("too short"), std::string::npos);
    EXPECT_TRUE(Encrypt::FormatByte("0123456789"));  // ten bytes are enough
    // Nine bytes are one below the limit.
    EXPECT_FALSE(Encrypt::FormatByte("012345678"));

    error.clear();
    EXPECT_FALSE(Encrypt::UnAesStr("not base64!", kKey, kVector, &error));
    EXPECT_FALSE(error.empty());

    auto cipher = Encrypt::AesStr("secret text", kKey, kVector);
    error.clear();
    // Enciphering and deciphering use different pairs here, both long enough, so the length check
    // cannot be what makes this fail.
    auto wrong = Encrypt::UnAesStr(*cipher, "MyOwlFliesAtDusk", "RedFoxJump", &error);
    // A wrong key almost always breaks the padding; when it does not, the text differs.
    if (wrong)
        EXPECT_NE(*wrong, "secret text");
    else
        EXPECT_FALSE(error.empty());
}

TEST(EncryptTest, AesBytesRoundTripAndFailIntoNullopt) {
    Bytes data{0, 1, 2, 250, 251, 252};
    // The byte functions accept a three-byte key and a two-byte vector, unlike AesStr, which
    // refuses the five-byte key above.
    auto cipher = Encrypt::AesByte(data, "key", "iv");
    ASSERT_TRUE(cipher);
    EXPECT_EQ(cipher->size(), 16u);
    EXPECT_EQ(Encrypt::UnAesByte(*cipher, "key", "iv"), data);
    // Three bytes are not a whole 16-byte block, so this cannot be a cipher.
    EXPECT_FALSE(Encrypt::UnAesByte(Bytes{1, 2, 3}, "key", "iv"));
}

// Single DES needs OpenSSL's legacy provider; these answers come from another implementation.
TEST(EncryptTest, DesWithKeyAsVectorKnownAnswers) {
    // The result is Base64 over the upper-case hex text of the cipher, not over its raw bytes: one
    // 8-byte block gives 16 digits, then 24 characters. The next check removes the outer layer to
    // show the digits.
    EXPECT_EQ(Encrypt::DESEnCode("abc", "12345678"), "RjU4NDdBNjRGNzU5QjlGMw==");
    EXPECT_EQ(Encrypt::UnBase64(*Encrypt::DESEnCode("abc", "12345678")), "F5847A64F759B9F3");
    // Nine bytes of Chinese and 18 digits make 27 bytes, padded to 32, so 64 hex digits are
    // expected.
    const std::string id = "身份证110101199003077777";
    EXPECT_EQ(Encrypt::UnBase64(*Encrypt::DESEnCode(id, "Tk8sPx2q")),
              "E27A70FAE9010B478594E90B048A33D6C30C6B55024E05B57F66E315CC3A77AA");
    EXPECT_EQ(Encrypt::DESDeCode(*Encrypt::DESEnCode(id, "Tk8sPx2q"), "Tk8sPx2q"), id);
}

// The server side reads what the client enciphers: answers from the openssl tool.
TEST(EncryptTest, DesDecodeKnownAnswersAndRefusals) {
    EXPECT_EQ(Encrypt::DESDeCode("RjU4NDdBNjRGNzU5QjlGMw==", "12345678"), "abc");
    EXPECT_EQ(Encrypt::DESDeCode("MDlBN0Q0RkMyRTE3ODMzOTNENENDRThFMUI0MUE2QjlDQjE1RDRGNzFFQjk1OTY1",
                                 "Tk8sPx2q"),
              "137.25;-42.5;8.125");
    std::string error;
    // Under another key the padding does not hold.
    EXPECT_FALSE(Encrypt::DESDeCode("RjU4NDdBNjRGNzU5QjlGMw==", "87654321", &error));
    EXPECT_FALSE(error.empty());
    // 14 digits are seven bytes, one short of a DES block. The next input has the right length but
    // ends in G.
    EXPECT_FALSE(Encrypt::DESDeCode(Encrypt::Base64("F5847A64F759B9"), "12345678"))
        << "not a whole block";
    EXPECT_FALSE(Encrypt::DESDeCode(Encrypt::Base64("F5847A64F759B9G3"), "12345678"))
        << "not hexadecimal";
    // Even an empty text enciphers to a padded block, so an empty cipher is refused and not read
    // as empty text.
    EXPECT_FALSE(Encrypt::DESDeCode("", "12345678"));
}

TEST(EncryptTest, DesHexIsUpperCaseWholeBlocks) {
    for (std::string text : {"", "1", "12345678", "0.5;1.25;0", "一二三四五六七八九十"}) {
        auto hex = Encrypt::UnBase64(*Encrypt::DESEnCode(text, "Tk8sPx2q"));
        ASSERT_TRUE(hex);
        // One 8-byte block is 16 hex digits. The empty text must reach 16 too, because padding
        // adds a block to it.
        EXPECT_EQ(hex->size() % 16, 0u) << text;
        EXPECT_GE(hex->size(), 16u);
        EXPECT_EQ(hex->find_first_not_of("0123456789ABCDEF"), std::string::npos);
    }
}

TEST(EncryptTest, DesRefusesKeysOfTheWrongLength) {
    std::string error;
    // Seven bytes are one too few for the key, and the error must name the required length.
    EXPECT_FALSE(Encrypt::DESEnCode("abc", "1234567", &error));
    EXPECT_NE(error.find("8 bytes"), std::string::npos);
    EXPECT_FALSE(Encrypt::DESDeCode("@@@", "12345678", &error));
}

TEST(EncryptTest, DashedDesAndTripleDesFailAsNulloptNotAsText) {
    Engine::Debug::SetConsoleOutput(false);
    auto dashed = Encrypt::Des("hello", "12345678", "87654321");
    ASSERT_TRUE(dashed);
    // Five bytes are padded to one 8-byte block: eight pairs of digits joined by seven dashes, 23
    // characters in all.
    EXPECT_EQ(dashed->size(), 8u * 3 - 1);
    EXPECT_EQ((*dashed)[2], '-');
    EXPECT_EQ(Encrypt::UnDes(*dashed, "12345678", "87654321"), "hello");
    // The letters zz are not hex digits, and the call after this one fails on a four-byte key.
    EXPECT_FALSE(Encrypt::UnDes("zz-11", "12345678", "87654321"));
    EXPECT_FALSE(Encrypt::Des("hello", "1234", "87654321"));

    auto triple = Encrypt::Des3("hello", kKey);
    ASSERT_TRUE(triple);
    // Here the digits carry no dashes, so one block gives 16 characters.
    EXPECT_EQ(triple->size(), 16u);
    EXPECT_EQ(Encrypt::UnDes3(*triple, kKey), "hello");
    // Two bytes are less than one block.
    EXPECT_FALSE(Encrypt::UnDes3("0011", kKey));
}

TEST(EncryptTest, RsaRoundTripWithTheKeysOfTheClientSettings) {
    // The directory must be set before Reload, so that the settings are read from the folder that
    // holds the RSA keys.
    Engine::Application::SetContentDirectory(BLOKORA_TEST_DATA_DIR "/rsa-content");
    ClientSecrets::Reload();
    auto cipher = Encrypt::Rsa("提现账户");
    ASSERT_TRUE(cipher);
    EXPECT_EQ(Encrypt::UnRsa(*cipher), "提现账户");
    EXPECT_NE(Encrypt::Rsa("提现账户"), cipher);  // OAEP is randomised
}

TEST(EncryptTest, RsaWithoutKeysFailsWithAReason) {
    Engine::Debug::SetConsoleOutput(false);
    // Sets the other directory and reloads, or the keys of the preceding test could still be in
    // use. The error must name the missing field.
    Engine::Application::SetContentDirectory(BLOKORA_CONTENT_DIR);
    ClientSecrets::Reload();
    std::string error;
    EXPECT_FALSE(Encrypt::Rsa("x", &error));
    EXPECT_NE(error.find("rsaPublicKey"), std::string::npos);
}

TEST(EncryptTest, Base64AndHexConversions) {
    struct Case {
        std::string text, base64;
    };
    // Lengths of zero to three bytes cover each padding form: none, two signs and one sign.
    for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                          Case{"红", "57qi"}}) {
        EXPECT_EQ(Encrypt::Base64(c.text), c.base64);
        EXPECT_EQ(Encrypt::UnBase64(c.base64), c.text);
    }
    // Line breaks inside the text are skipped.
    EXPECT_EQ(Encrypt::UnBase64("Zm9v\r\nYmFy"), "foobar");
    // Refuses missing, surplus and leading padding as well as a character outside the alphabet.
    for (const char* bad : {"Zg=", "Zg", "Z===", "Zm9v!", "=Zg="})
        EXPECT_FALSE(Encrypt::UnBase64(bad)) << bad;

    EXPECT_EQ(Encrypt::Bytes2Str(Bytes{0x0A, 0x1B, 0xFF}), "0A1BFF");
    // Reading hex accepts both letter cases and skips spaces, but an odd number of digits or a
    // letter past F fails.
    EXPECT_EQ(Encrypt::Str2Bytes("0a 1B ff"), (Bytes{0x0A, 0x1B, 0xFF}));
    EXPECT_FALSE(Encrypt::Str2Bytes("0A1"));
    EXPECT_FALSE(Encrypt::Str2Bytes("0G"));
}

}  // namespace
