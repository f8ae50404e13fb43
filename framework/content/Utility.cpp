/*
 * Computes MD5 and CRC-32 digests and turns them into lower-case hexadecimal text. Texts are
 * hashed in one go, while streams go through ReadChunks, which feeds the same digest piece by
 * piece, so large files need not fit in memory. Both kinds of digest end in Hex, and the Verify
 * methods compare finished texts without regard to case.
 */
#include "framework/content/Utility.h"

#include <cctype>
#include <fstream>
#include <memory>
#include <vector>

#include <openssl/evp.h>

#include "framework/content/CRC32.h"

namespace vaxo {

namespace {

// The high half of each byte comes first and zeros are kept, so 0x0F gives "0f" and the length is
// always 2 * n.
std::string Hex(const unsigned char* bytes, size_t n) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 15];
    }
    return out;
}

// One object serves one digest: any number of Add calls, then Text once, since finalizing ends the
// OpenSSL context's run. The unique_ptr frees the context.
class Md5 {
public:
    Md5() : m_ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free) {
        EVP_DigestInit_ex(m_ctx.get(), EVP_md5(), nullptr);
    }
    void Add(std::string_view s) { EVP_DigestUpdate(m_ctx.get(), s.data(), s.size()); }
    std::string Text() {
        unsigned char out[EVP_MAX_MD_SIZE];
        unsigned int n = 0;
        EVP_DigestFinal_ex(m_ctx.get(), out, &n);
        return Hex(out, n);
    }

private:
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> m_ctx;
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts are needed because std::tolower is undefined for negative char values.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

template <class Add>
void ReadChunks(std::istream& stream, Add add) {
    std::vector<char> buffer(1 << 16);
    while (stream) {
        stream.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // The last read is usually short and sets the fail bit, yet its bytes count. A stream of
        // 70000 bytes gives 65536, then 4464, and only then does the loop stop.
        const std::streamsize n = stream.gcount();
        if (n <= 0) break;
        add(std::string_view(buffer.data(), static_cast<size_t>(n)));
    }
}

}  // namespace

std::string Utility::GetMD5Hash(std::string_view input) {
    Md5 md5;
    md5.Add(input);
    return md5.Text();
}

// Hashes from the stream's current position to its end; it does not rewind.
std::string Utility::GetMD5Hash(std::istream& stream) {
    Md5 md5;
    ReadChunks(stream, [&](std::string_view s) { md5.Add(s); });
    return md5.Text();
}

std::string Utility::CrcText(uint32_t crc) {
    // Shifting puts the highest byte first whatever the machine's byte order: 0xABCD becomes
    // "0000abcd".
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(crc >> 24), static_cast<unsigned char>(crc >> 16),
        static_cast<unsigned char>(crc >> 8), static_cast<unsigned char>(crc)};
    return Hex(bytes, 4);
}

std::string Utility::GetCRC32Hash(std::string_view input) {
    return CrcText(CRC32::Compute(input));
}

std::string Utility::GetCRC32Hash(std::istream& stream) {
    CRC32 crc;
    ReadChunks(stream, [&](std::string_view s) { crc.HashCore(s); });
    return CrcText(crc.Value());
}

std::string Utility::GetCRC32HashOfFile(const std::string& path) {
    // Binary mode keeps line endings untranslated, which would otherwise change the digest on
    // Windows.
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return GetCRC32Hash(in);
}

// No digest is computed here; a caller with raw data passes the result of GetMD5Hash as input.
bool Utility::VerifyMd5Hash(std::string_view input, std::string_view hash) {
    return SameIgnoringCase(input, hash);
}

bool Utility::VerifyCrc32Hash(std::string_view input, std::string_view hash) {
    return SameIgnoringCase(input, hash);
}

uint32_t Utility::GetCrc(std::string_view bytes) {
    return CRC32::Compute(bytes);
}

}  // namespace vaxo
