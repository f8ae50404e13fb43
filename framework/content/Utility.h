#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

namespace vaxo {

// Digests of texts, bytes and files as lower-case hexadecimal text (two digits per byte).
class Utility {
public:
    static std::string GetMD5Hash(std::string_view input);
    static std::string GetMD5Hash(std::istream& stream);
    static std::string GetCRC32Hash(std::string_view input);
    static std::string GetCRC32Hash(std::istream& stream);
    // The CRC-32 of a whole file; "" when it cannot be read.
    static std::string GetCRC32HashOfFile(const std::string& path);
    // The two texts are equal, letter case aside.
    static bool VerifyMd5Hash(std::string_view input, std::string_view hash);
    static bool VerifyCrc32Hash(std::string_view input, std::string_view hash);
    static uint32_t GetCrc(std::string_view bytes);
    // Eight lower-case hexadecimal digits.
    static std::string CrcText(uint32_t crc);
};

}  // namespace vaxo
