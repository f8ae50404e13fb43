/*
 * Appends values to one growing buffer, integers lowest byte first. A string goes out as its
 * length prefix and then its raw bytes.
 */
#include "engine/assets/BinaryWriter.h"

#include <limits>
#include <stdexcept>

namespace Engine {

void BinaryWriter::WriteUInt32(uint32_t v) {
    for (int i = 0; i < 4; ++i) m_out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void BinaryWriter::WriteInt64(int64_t v) {
    uint64_t u = static_cast<uint64_t>(v);
    for (int i = 0; i < 8; ++i) m_out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

void BinaryWriter::Write7BitEncodedInt(int32_t v) {
    // Unsigned, so the shift brings in zeros and the loop ends for negative values too: -1 becomes
    // FF FF FF FF 0F.
    uint32_t u = static_cast<uint32_t>(v);
    while (u >= 0x80) {
        m_out.push_back(static_cast<char>((u & 0x7F) | 0x80));
        u >>= 7;
    }
    m_out.push_back(static_cast<char>(u));
}

void BinaryWriter::WriteString(std::string_view s) {
    // Checked before anything is written, so a throw leaves the buffer unchanged.
    if (s.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw std::length_error("a string too long for a 7-bit length prefix");
    Write7BitEncodedInt(static_cast<int32_t>(s.size()));
    m_out.append(s);
}

}  // namespace Engine
