/*
 * Checks the reader against bytes from BinaryWriter and against bytes spelled out by hand. The
 * first two tests compare the written bytes with expected ones before reading them back, so a
 * mistake shared by both sides cannot cancel out. The other two feed raw bytes straight to the
 * reader.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/BinaryReader.h"
#include "engine/assets/BinaryWriter.h"

using namespace Engine;

TEST(BinaryReaderTest, LengthPrefixUsesSevenBitGroups) {
    struct Case {
        size_t length;
        // A std::string, because a prefix may hold a zero byte, where a plain literal would end.
        std::string prefix;
    } cases[] = {
        {0, std::string("\x00", 1)},
        {127, "\x7F"},
        {128, "\x80\x01"},
        {200, "\xC8\x01"},
        {16384, std::string("\x80\x80\x01", 3)},
    };
    // For 200 the low seven bits are 72 (0x48), written with the top bit as 0xC8. The rest, 200 >>
    // 7 = 1, follows as 0x01.
    for (const Case& c : cases) {
        BinaryWriter w;
        w.WriteString(std::string(c.length, 'a'));
        EXPECT_EQ(w.Bytes().substr(0, c.prefix.size()), c.prefix) << c.length;
        EXPECT_EQ(w.Size(), c.prefix.size() + c.length);
        BinaryReader r(w.Bytes());
        EXPECT_EQ(r.ReadString().size(), c.length);
        EXPECT_TRUE(r.AtEnd());
    }
}

TEST(BinaryReaderTest, IntegersAreLittleEndian) {
    BinaryWriter w;
    w.WriteInt32(-2);
    w.WriteInt64(0x0102030405060708);
    EXPECT_EQ(w.Bytes(), std::string("\xFE\xFF\xFF\xFF\x08\x07\x06\x05\x04\x03\x02\x01", 12));
    BinaryReader r(w.Bytes());
    EXPECT_EQ(r.ReadInt32(), -2);
    EXPECT_EQ(r.ReadInt64(), 0x0102030405060708);
}

// The prefix ending in 0x7F overflows in its fifth byte, while the one ending in 0x0F fits 32 bits
// and decodes to -1, so the two reach different checks.
TEST(BinaryReaderTest, MalformedInputFailsWithoutReadingPastTheEnd) {
    struct Case {
        const char* what;
        std::string bytes;
        void (*read)(BinaryReader&);
    } cases[] = {
        {"short int", "\x01\x02", [](BinaryReader& r) { r.ReadInt32(); }},
        {"string longer than the data",
         "\x05"
         "abc",
         [](BinaryReader& r) { r.ReadString(); }},
        {"prefix without end", "\x80\x80", [](BinaryReader& r) { r.ReadString(); }},
        {"prefix over 32 bits", "\xFF\xFF\xFF\xFF\x7F", [](BinaryReader& r) { r.ReadString(); }},
        {"negative length", "\xFF\xFF\xFF\xFF\x0F", [](BinaryReader& r) { r.ReadString(); }},
        {"negative count", "\xFF\xFF\xFF\xFF", [](BinaryReader& r) { r.ReadCount(1, "items"); }},
        {"huge count",
         std::string("\xFF\xFF\xFF\x7F"
                     "abcd",
                     8),
         [](BinaryReader& r) { r.ReadCount(1, "items"); }},
    };
    for (const Case& c : cases) {
        BinaryReader r(c.bytes);
        EXPECT_THROW(c.read(r), BinaryReadError) << c.what;
    }
}

TEST(BinaryReaderTest, CountThatFitsTheRestIsAccepted) {
    std::string bytes(
        "\x02\x00\x00\x00"
        "ab",
        6);
    BinaryReader r(bytes);
    // Two elements of one byte need exactly the two bytes left: the limit itself passes.
    EXPECT_EQ(r.ReadCount(1, "items"), 2);
}
