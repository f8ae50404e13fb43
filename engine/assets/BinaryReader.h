#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

// A read past the end or a malformed value in binary input.
class BinaryReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads little-endian integers and strings with a 7-bit length prefix from bytes in memory. Every
// read is checked against what is left, so malformed input fails with BinaryReadError instead of
// reading or allocating past the end.
class BinaryReader {
public:
    explicit BinaryReader(std::string_view bytes) : m_bytes(bytes) {}

    uint8_t ReadByte();
    int32_t ReadInt32();
    uint32_t ReadUInt32();
    int64_t ReadInt64();
    // The length prefix: groups of seven bits, lowest first, top bit set while more follow.
    int32_t Read7BitEncodedInt();
    // UTF-8 bytes after a 7-bit length prefix.
    std::string ReadString();
    // Raw bytes.
    std::string_view ReadBytes(size_t count);

    // A list count: fails unless it is not negative and `count` elements of at least
    // `minElementSize` bytes each can still follow, so a count never asks for more memory than
    // the input could fill.
    int32_t ReadCount(size_t minElementSize, std::string_view what);

    size_t Position() const { return m_pos; }
    size_t Remaining() const { return m_bytes.size() - m_pos; }
    bool AtEnd() const { return m_pos == m_bytes.size(); }

    // Throws BinaryReadError with the position.
    [[noreturn]] void Fail(std::string_view why) const;

private:
    void Need(size_t n, std::string_view what) const;
    std::string_view m_bytes;
    size_t m_pos = 0;
};

}  // namespace Engine
