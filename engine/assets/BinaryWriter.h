#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// Writes little-endian integers and strings with a 7-bit length prefix into memory; the
// counterpart of BinaryReader.
class BinaryWriter {
public:
    void WriteByte(uint8_t v) { m_out.push_back(static_cast<char>(v)); }
    void WriteInt32(int32_t v) { WriteUInt32(static_cast<uint32_t>(v)); }
    void WriteUInt32(uint32_t v);
    void WriteInt64(int64_t v);
    void Write7BitEncodedInt(int32_t v);
    void WriteString(std::string_view s);
    void WriteBytes(std::string_view bytes) { m_out.append(bytes); }

    const std::string& Bytes() const { return m_out; }
    std::string Take() { return std::move(m_out); }
    size_t Size() const { return m_out.size(); }

private:
    std::string m_out;
};

}  // namespace Engine
