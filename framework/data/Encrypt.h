#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Pellimorne::Framework {

using Bytes = std::vector<uint8_t>;

// Digests and ciphers over OpenSSL. Texts are UTF-8. Operations that can fail on their input
// return nullopt and, when asked, the reason in *error; they never log the key or the text.
class Encrypt {
public:
    // MD5 as 32 upper-case hexadecimal digits.
    static std::string Md532(std::string_view value);
    // Md532(value + "『" + salt + "』"), or Md532(value) without a salt.
    static std::string Md532(std::string_view value, std::optional<std::string_view> salt);

    // Any digest OpenSSL knows by name ("SHA1", "SHA256", ...), as upper-case hexadecimal.
    static std::string HashAlgorithmBase(std::string_view digestName, std::string_view source);
    static std::string Sha1(std::string_view value);
    static std::string Sha256(std::string_view value);
    static std::string Sha512(std::string_view value);
    static std::string HmacSha1(std::string_view value, std::string_view keyVal);
    static std::string HmacSha256(std::string_view value, std::string_view keyVal);
    static std::string HmacSha384(std::string_view value, std::string_view keyVal);
    static std::string HmacSha512(std::string_view value, std::string_view keyVal);
    static std::string HmacMd5(std::string_view value, std::string_view keyVal);
    static std::string HmacRipeMd160(std::string_view value, std::string_view keyVal);

    // AES-128-CBC with PKCS#7 on texts; key and vector bytes come from FormatByte.
    static std::optional<std::string> AesStr(std::string_view value, std::string_view keyVal,
                                             std::string_view ivVal, std::string* error = nullptr);
    static std::optional<std::string> UnAesStr(std::string_view value, std::string_view keyVal,
                                               std::string_view ivVal,
                                               std::string* error = nullptr);
    // The 16 key bytes of a key text: the first 16 characters of the Base64 of its UTF-8 bytes,
    // upper-cased. A text under 10 bytes is too short and is refused.
    static std::optional<std::string> FormatByte(std::string_view strVal,
                                                 std::string* error = nullptr);

    // AES-256-CBC with PKCS#7 on bytes; key and vector are the texts padded with spaces.
    static std::optional<Bytes> AesByte(std::span<const uint8_t> data, std::string_view keyVal,
                                        std::string_view ivVal);
    static std::optional<Bytes> UnAesByte(std::span<const uint8_t> data, std::string_view keyVal,
                                          std::string_view ivVal);

    // DES-CBC, key and vector from the first 8 characters of their texts, dashed hexadecimal
    // ("0A-1B-FF"). A failure is logged with its fixed text and gives nullopt.
    static std::optional<std::string> Des(std::string_view value, std::string_view keyVal,
                                          std::string_view ivVal);
    static std::optional<std::string> UnDes(std::string_view value, std::string_view keyVal,
                                            std::string_view ivVal);
    // DES-CBC with the 8-character key as vector too; upper-case hexadecimal, then Base64.
    static std::optional<std::string> DESEnCode(std::string_view pToEncrypt, std::string_view sKey,
                                                std::string* error = nullptr);
    static std::optional<std::string> DESDeCode(std::string_view code, std::string_view sKey,
                                                std::string* error = nullptr);
    // Two-key triple DES in ECB mode, upper-case hexadecimal. A failure is logged and gives
    // nullopt.
    static std::optional<std::string> Des3(std::string_view source, std::string_view keyVal);
    static std::optional<std::string> UnDes3(std::string_view source, std::string_view keyVal);

    // RSA with OAEP padding, with the keys of the client settings (Base64 of DER).
    static std::optional<std::string> Rsa(std::string_view source, std::string* error = nullptr);
    static std::optional<std::string> UnRsa(std::string_view source, std::string* error = nullptr);

    // Every byte as two hexadecimal digits, upper-case unless lowerCase.
    static std::string Bytes2Str(std::span<const uint8_t> source, bool lowerCase = false);
    // Two hexadecimal digits per byte, spaces ignored; nullopt for anything else.
    static std::optional<Bytes> Str2Bytes(std::string_view source);

    static std::string Base64(std::string_view value);
    static std::optional<std::string> UnBase64(std::string_view value);
    // The system's text encoding is UTF-8, so these are Base64 and UnBase64.
    static std::string Base64Encrypt(std::string_view value) { return Base64(value); }
    static std::optional<std::string> Base64Decrypt(std::string_view ciphervalue) {
        return UnBase64(ciphervalue);
    }

    static std::string ToBase64(std::span<const uint8_t> data);
    // Strict Base64 (padding required, whitespace skipped); nullopt when malformed.
    static std::optional<Bytes> FromBase64(std::string_view text);
};

}  // namespace Pellimorne::Framework
