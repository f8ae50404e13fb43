/*
 * Checks how many bytes are left before moving the shared cursor m_pos, so a fixed-size read that
 * fails leaves the cursor where it was. Strings chain a prefix read, a bounds check and a copy.
 * Errors go through Fail, which throws with the cursor's position in the message.
 */
#include "engine/assets/BinaryReader.h"

namespace Engine {

void BinaryReader::Fail(std::string_view why) const {
    throw BinaryReadError(std::string(why) + " (at byte " + std::to_string(m_pos) + " of " +
                          std::to_string(m_bytes.size()) + ")");
}

void BinaryReader::Need(size_t n, std::string_view what) const {
    // Comparing with what is left, instead of adding n to the position, keeps a huge n from
    // wrapping round.
    if (n > Remaining()) Fail("unexpected end of data reading " + std::string(what));
}

uint8_t BinaryReader::ReadByte() {
    Need(1, "a byte");
    return static_cast<uint8_t>(m_bytes[m_pos++]);
}

uint32_t BinaryReader::ReadUInt32() {
    Need(4, "a 32-bit integer");
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(static_cast<uint8_t>(m_bytes[m_pos + i])) << (8 * i);
    m_pos += 4;
    return v;
}

int32_t BinaryReader::ReadInt32() {
    return static_cast<int32_t>(ReadUInt32());
}

int64_t BinaryReader::ReadInt64() {
    Need(8, "a 64-bit integer");
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= uint64_t(static_cast<uint8_t>(m_bytes[m_pos + i])) << (8 * i);
    m_pos += 8;
    return static_cast<int64_t>(v);
}

int32_t BinaryReader::Read7BitEncodedInt() {
    uint32_t value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        uint8_t b = ReadByte();
        // The fifth byte supplies only bits 28 to 31, so a value above 0x0F, which includes one
        // with its continuation bit set, does not fit.
        if (shift == 28 && b > 0x0F) Fail("a length prefix longer than 32 bits");
        value |= uint32_t(b & 0x7F) << shift;
        if ((b & 0x80) == 0) return static_cast<int32_t>(value);
    }
    Fail("a length prefix longer than 32 bits");
}

std::string BinaryReader::ReadString() {
    int32_t length = Read7BitEncodedInt();
    if (length < 0) Fail("a negative string length " + std::to_string(length));
    Need(static_cast<size_t>(length), "a string of " + std::to_string(length) + " bytes");
    std::string s(m_bytes.substr(m_pos, static_cast<size_t>(length)));
    m_pos += static_cast<size_t>(length);
    return s;
}

// The view points into the input, so it is valid only as long as those bytes are.
std::string_view BinaryReader::ReadBytes(size_t count) {
    Need(count, std::to_string(count) + " bytes");
    std::string_view s = m_bytes.substr(m_pos, count);
    m_pos += count;
    return s;
}

int32_t BinaryReader::ReadCount(size_t minElementSize, std::string_view what) {
    size_t at = m_pos;
    int32_t count = ReadInt32();
    if (count < 0) {
        m_pos = at;
        Fail("a negative count " + std::to_string(count) + " of " + std::string(what));
    }
    // A minElementSize of 0 turns this check off.
    if (minElementSize > 0 && static_cast<uint64_t>(count) * minElementSize > Remaining()) {
        // Stepping back makes the error name the start of the count. Remaining() then includes the
        // count's own four bytes, hence the - 4 in the message.
        m_pos = at;
        Fail("a count of " + std::to_string(count) + " " + std::string(what) +
             " that cannot fit in the " + std::to_string(Remaining() - 4) + " bytes left");
    }
    return count;
}

}  // namespace Engine
