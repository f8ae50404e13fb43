#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vaxo {

// CRC-32 of the published standard (reflected polynomial 0xEDB88320, initial value 0xFFFFFFFF,
// final complement): the checksum the version manifest gives every bundle. Used as a running hash
// object, its 4-byte result is big-endian, so its hexadecimal text is the usual 8-digit form.
class CRC32 {
public:
    static constexpr uint32_t DefaultPolynomial = 0xEDB88320u;
    static constexpr uint32_t DefaultSeed = 0xFFFFFFFFu;

    CRC32();
    CRC32(uint32_t polynomial, uint32_t seed);

    void Initialize();
    void HashCore(std::string_view buffer);
    // The complemented running value as 4 big-endian bytes.
    std::array<uint8_t, 4> HashFinal() const;
    // The complemented running value.
    uint32_t Value() const { return ~m_hash; }
    int HashSize() const { return 32; }

    static uint32_t Compute(std::string_view buffer);
    static uint32_t Compute(uint32_t seed, std::string_view buffer);
    static uint32_t Compute(uint32_t polynomial, uint32_t seed, std::string_view buffer);

private:
    uint32_t m_polynomial;
    uint32_t m_seed;
    uint32_t m_hash;
};

}  // namespace vaxo
