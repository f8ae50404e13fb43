/*
 * Computes CRC-32 values, in one call through Compute or in pieces through HashCore. Both run on
 * Update, which works on the raw running value; the final complement is applied outside it, so
 * pieces can follow one another. The default polynomial goes to zlib and others to a table built
 * on first use.
 */
#include "framework/content/CRC32.h"

#include <bit>
#include <map>
#include <mutex>
#include <stdexcept>

#include <zlib.h>

namespace vaxo {

namespace {

using Table = std::array<uint32_t, 256>;

Table MakeTable(uint32_t polynomial) {
    Table table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t entry = i;
        // One step per bit, lowest first. Entry 128 is shifted seven times down to 1, and the
        // eighth step turns that into the polynomial itself.
        for (int j = 0; j < 8; ++j) entry = (entry & 1) ? (entry >> 1) ^ polynomial : entry >> 1;
        table[i] = entry;
    }
    return table;
}

// One table per polynomial other than the standard one, which zlib computes (faster than a
// byte-wise table).
const Table& TableFor(uint32_t polynomial) {
    static std::mutex lock;
    static std::map<uint32_t, Table> tables;
    std::lock_guard guard(lock);
    auto it = tables.find(polynomial);
    if (it == tables.end()) it = tables.emplace(polynomial, MakeTable(polynomial)).first;
    // The reference stays valid after the lock is released: std::map does not move its entries,
    // and none is erased or changed.
    return it->second;
}

// The raw (not complemented) running value after `buffer`.
uint32_t Update(uint32_t polynomial, uint32_t running, std::string_view buffer) {
    if (polynomial == CRC32::DefaultPolynomial) {
        // zlib works on complemented values.
        uint32_t value = ~running;
        const auto* data = reinterpret_cast<const Bytef*>(buffer.data());
        size_t left = buffer.size();
        // zlib takes its length as a uInt, so larger buffers go in pieces of at most 1 GiB; an
        // empty one leaves the value as it was.
        while (left > 0) {
            const uInt n = left > (1u << 30) ? (1u << 30) : static_cast<uInt>(left);
            value = static_cast<uint32_t>(crc32(value, data, n));
            data += n;
            left -= n;
        }
        return ~value;
    }
    const Table& table = TableFor(polynomial);
    for (unsigned char c : buffer) running = (running >> 8) ^ table[(running ^ c) & 0xFF];
    return running;
}

void RequireLittleEndian() {
    if constexpr (std::endian::native != std::endian::little)
        throw std::runtime_error("Not supported on Big Endian processors");
}

}  // namespace

CRC32::CRC32() : CRC32(DefaultPolynomial, DefaultSeed) {}

CRC32::CRC32(uint32_t polynomial, uint32_t seed)
    : m_polynomial(polynomial), m_seed(seed), m_hash(seed) {
    RequireLittleEndian();
}

void CRC32::Initialize() {
    m_hash = m_seed;
}

void CRC32::HashCore(std::string_view buffer) {
    m_hash = Update(m_polynomial, m_hash, buffer);
}

std::array<uint8_t, 4> CRC32::HashFinal() const {
    const uint32_t v = ~m_hash;
    return {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
            static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
}

uint32_t CRC32::Compute(std::string_view buffer) {
    return Compute(DefaultPolynomial, DefaultSeed, buffer);
}

uint32_t CRC32::Compute(uint32_t seed, std::string_view buffer) {
    // seed is a raw running value: to go on from an earlier result, pass the complement of that
    // result.
    return Compute(DefaultPolynomial, seed, buffer);
}

uint32_t CRC32::Compute(uint32_t polynomial, uint32_t seed, std::string_view buffer) {
    return ~Update(polynomial, seed, buffer);
}

}  // namespace vaxo
