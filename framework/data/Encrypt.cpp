/*
 * Turns texts and bytes into digests, message authentication codes and ciphertext, and back again
 * where the operation can be undone. Each symmetric method derives its key and vector bytes from
 * texts, passes them through RunCipher and encodes the result, so a decrypting method has to
 * mirror its partner's derivation, cipher name and encoding. Digests and HMACs share one helper
 * each and report failure as an empty string, whereas the ciphers return nullopt. The RSA methods
 * load their key from ClientSecrets on each call. Algorithms and keys are all obtained through the
 * context from CryptoContext::Get().
 */
#include "framework/data/Encrypt.h"

#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <memory>

#include "framework/core/Log.h"
#include "framework/core/UtilityUtf16.h"
#include "framework/data/ClientSecrets.h"
#include "framework/data/CryptoContext.h"

namespace Pellimorne::Framework {

namespace {

// unique_ptr deleter for an OpenSSL free function.
template <auto FreeFn>
struct Free {
    // The free function is a template argument, so the deleter carries no state and each OpenSSL
    // type gets its matching release call on every return path.
    template <class T>
    void operator()(T* p) const {
        FreeFn(p);
    }
};

// Borrows the characters without copying, so the text behind the view must stay alive while the
// span is in use.
std::span<const uint8_t> AsBytes(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Copies the bytes as they are, embedded zeros included; nothing checks that the result is valid
// UTF-8.
std::string AsText(const Bytes& b) {
    return std::string(b.begin(), b.end());
}

// Accepts a null error, which lets callers pass on their own optional pointer unchecked.
void SetError(std::string* error, std::string_view why) {
    if (error) *error = std::string(why);
}

// The text of the oldest queued OpenSSL error, and the queue emptied.
std::string OpenSslReason() {
    // The code is taken out before the rest of the queue is dropped. OpenSSL's queue outlives a
    // call, so leftovers would otherwise show up as the reason for a later, unrelated failure.
    unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return "unknown cipher error";
    char buffer[256];
    ERR_error_string_n(code, buffer, sizeof buffer);
    return buffer;
}

// Runs one complete encryption or decryption for all the symmetric methods. The cipher name fixes
// the key length, vector length and mode, and padding stays at OpenSSL's default, PKCS#7. On
// failure the result is nullopt and no partial output is returned.
std::optional<Bytes> RunCipher(const char* name, bool encrypt, std::span<const uint8_t> key,
                               std::span<const uint8_t> iv, std::span<const uint8_t> data,
                               std::string* error) {
    std::unique_ptr<EVP_CIPHER, Free<EVP_CIPHER_free>> cipher(
        EVP_CIPHER_fetch(CryptoContext::Get(), name, nullptr));
    if (!cipher) {
        SetError(error, std::string(name) + " is not available: " + CryptoContext::LoadError());
        ERR_clear_error();
        return std::nullopt;
    }
    // OpenSSL receives the key as a bare pointer and reads as many bytes as the cipher needs, so a
    // shorter key has to be stopped here. AES-128-CBC wants 16 bytes, AES-256-CBC 32 and DES-CBC
    // 8.
    if (key.size() != static_cast<size_t>(EVP_CIPHER_get_key_length(cipher.get()))) {
        SetError(error, std::string(name) + " needs a key of " +
                            std::to_string(EVP_CIPHER_get_key_length(cipher.get())) + " bytes");
        return std::nullopt;
    }
    // An ECB cipher reports a vector length of 0; the iv argument is then ignored, which is why
    // the triple DES methods can pass an empty one.
    int ivLength = EVP_CIPHER_get_iv_length(cipher.get());
    if (ivLength > 0 && iv.size() != static_cast<size_t>(ivLength)) {
        SetError(error,
                 std::string(name) + " needs a vector of " + std::to_string(ivLength) + " bytes");
        return std::nullopt;
    }
    std::unique_ptr<EVP_CIPHER_CTX, Free<EVP_CIPHER_CTX_free>> ctx(EVP_CIPHER_CTX_new());
    if (!ctx ||
        EVP_CipherInit_ex2(ctx.get(), cipher.get(), key.data(), ivLength > 0 ? iv.data() : nullptr,
                           encrypt ? 1 : 0, nullptr) != 1) {
        SetError(error, OpenSslReason());
        return std::nullopt;
    }
    // Leaves room for the padding block that encryption adds. With AES, 20 bytes of input get a
    // buffer of 52: Update writes 16, Final writes another 16, and the resize below cuts the
    // result to 32.
    Bytes out(data.size() + static_cast<size_t>(EVP_CIPHER_get_block_size(cipher.get())) + 16);
    int n = 0, tail = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &n, data.data(), static_cast<int>(data.size())) !=
        1) {
        SetError(error, OpenSslReason());
        return std::nullopt;
    }
    // Final writes behind the n bytes of Update. When decrypting, this is where the padding is
    // checked, so a wrong key normally shows up here and not in Update. The queued OpenSSL error
    // is dropped in favour of a plainer text.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + n, &tail) != 1) {
        ERR_clear_error();
        SetError(error, encrypt ? "the cipher failed"
                                : "the data does not decipher (wrong key or damaged data)");
        return std::nullopt;
    }
    out.resize(static_cast<size_t>(n + tail));
    return out;
}

// Hashes the data in one pass and returns upper-case hexadecimal. An unknown digest name leaves md
// null and gives an empty string, as does any other failure, so callers can tell failure by
// emptiness: a real digest is never empty.
std::string Digest(const char* name, std::span<const uint8_t> data) {
    std::unique_ptr<EVP_MD, Free<EVP_MD_free>> md(
        EVP_MD_fetch(CryptoContext::Get(), name, nullptr));
    std::unique_ptr<EVP_MD_CTX, Free<EVP_MD_CTX_free>> ctx(EVP_MD_CTX_new());
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    // The null checks come first and short-circuit, so a failed fetch or allocation never reaches
    // the calls that use it.
    if (!md || !ctx || EVP_DigestInit_ex2(ctx.get(), md.get(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), data.data(), data.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), out, &n) != 1) {
        ERR_clear_error();
        return {};
    }
    return Encrypt::Bytes2Str({out, n});
}

// Computes an HMAC with the named digest and returns upper-case hexadecimal, or an empty string on
// failure. The key is used as its raw UTF-8 bytes and may have any length.
std::string Hmac(const char* digest, std::string_view value, std::string_view key) {
    std::unique_ptr<EVP_MAC, Free<EVP_MAC_free>> mac(
        EVP_MAC_fetch(CryptoContext::Get(), "HMAC", nullptr));
    if (!mac) return {};
    std::unique_ptr<EVP_MAC_CTX, Free<EVP_MAC_CTX_free>> ctx(EVP_MAC_CTX_new(mac.get()));
    // The digest is chosen by parameter, since the fetched algorithm is plain HMAC. A length of 0
    // tells OpenSSL to measure the string itself, and the const_cast only satisfies the signature.
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, const_cast<char*>(digest), 0),
        OSSL_PARAM_construct_end()};
    unsigned char out[EVP_MAX_MD_SIZE];
    size_t n = 0;
    // A zero-length key is valid for HMAC; hand OpenSSL a real pointer for it.
    static const unsigned char kEmpty = 0;
    const auto* keyData =
        key.empty() ? &kEmpty : reinterpret_cast<const unsigned char*>(key.data());
    if (!ctx || EVP_MAC_init(ctx.get(), keyData, key.size(), params) != 1 ||
        EVP_MAC_update(ctx.get(), reinterpret_cast<const unsigned char*>(value.data()),
                       value.size()) != 1 ||
        EVP_MAC_final(ctx.get(), out, &n, sizeof out) != 1) {
        ERR_clear_error();
        return {};
    }
    return Encrypt::Bytes2Str({out, n});
}

// One byte per UTF-16 unit: the unit itself below 128, else '?'.
std::string ToAscii(std::string_view text) {
    std::string out;
    // A character outside the Basic Multilingual Plane is two UTF-16 units and so becomes two
    // question marks. This matters for key lengths, which are counted after the conversion.
    Utility::Utf16::ForEachCodeUnit(
        text, [&](char16_t u) { out += u < 0x80 ? static_cast<char>(u) : '?'; });
    return out;
}

// The first n characters of a text as ASCII bytes, as a key or vector of the DES family.
std::string AsciiPrefix(std::string_view text, size_t n) {
    std::string ascii = ToAscii(text);
    // Longer texts are cut but shorter ones are not padded, so a DES key text of 5 characters
    // stays at 5 bytes and RunCipher refuses it.
    if (ascii.size() > n) ascii.resize(n);
    return ascii;
}

// Key or vector of the byte form of AES: the text right-padded with spaces, cut to n bytes.
Bytes SpacePadded(std::string_view text, size_t n) {
    // Starting from n spaces makes the result exactly n bytes long for any text, the empty one
    // included. With n = 16, "abc" gives three letters and 13 spaces. The cut counts bytes, so it
    // may split a multi-byte character.
    Bytes out(n, ' ');
    for (size_t i = 0; i < n && i < text.size(); ++i) out[i] = static_cast<uint8_t>(text[i]);
    return out;
}

// Puts a dash between bytes but none at the ends, so 8 bytes become 16 digits and 7 dashes, 23
// characters. FromDashedHex reads this form back.
std::string DashedHex(const Bytes& b) {
    std::string out;
    for (size_t i = 0; i < b.size(); ++i) {
        if (i) out += '-';
        out += Encrypt::Bytes2Str({&b[i], 1});
    }
    return out;
}

std::optional<Bytes> FromDashedHex(std::string_view text) {
    Bytes out;
    size_t start = 0;
    // The comparison includes the end position so that a trailing dash yields one more, empty part
    // and is refused: "0A-" fails, and so does an empty text.
    while (start <= text.size()) {
        size_t dash = text.find('-', start);
        std::string_view part = text.substr(
            start, dash == std::string_view::npos ? std::string_view::npos : dash - start);
        if (part.empty() || part.size() > 2) return std::nullopt;
        // A single digit is accepted as a byte below 16: "A" is read as "0A" and gives 10.
        auto one = Encrypt::Str2Bytes(part.size() == 1 ? std::string("0") + std::string(part)
                                                       : std::string(part));
        if (!one) return std::nullopt;
        out.push_back((*one)[0]);
        if (dash == std::string_view::npos) break;
        start = dash + 1;
    }
    return out;
}

// Loads an RSA key from the named client setting: Base64 text, then DER, then an OpenSSL key owned
// by the returned pointer. Each stage sets its own error text, which names the setting but not its
// content. Returns null on failure.
std::unique_ptr<EVP_PKEY, Free<EVP_PKEY_free>> ReadKey(std::string_view field, bool isPrivate,
                                                       std::string* error) {
    auto text = ClientSecrets::Get(field);
    if (!text || text->empty()) {
        SetError(error, "the client settings hold no " + std::string(field));
        return nullptr;
    }
    auto der = Encrypt::FromBase64(*text);
    if (!der) {
        SetError(error, "the client setting " + std::string(field) + " is not Base64");
        return nullptr;
    }
    // The d2i functions advance the pointer they are given, so they get a copy. The DER buffer
    // only has to live until parsing is done.
    const unsigned char* p = der->data();
    EVP_PKEY* key = isPrivate ? d2i_AutoPrivateKey_ex(nullptr, &p, static_cast<long>(der->size()),
                                                      CryptoContext::Get(), nullptr)
                              : d2i_PUBKEY_ex(nullptr, &p, static_cast<long>(der->size()),
                                              CryptoContext::Get(), nullptr);
    if (!key) {
        ERR_clear_error();
        SetError(error, "the client setting " + std::string(field) + " is not a DER key");
    }
    return std::unique_ptr<EVP_PKEY, Free<EVP_PKEY_free>>(key);
}

// Encrypts or decrypts one block with OAEP, borrowing the key from the caller. The input is not
// split, so its size is bounded by the key: with OpenSSL's default SHA-1 for OAEP, a 2048-bit key
// takes at most 256 - 42 = 214 bytes of plain text.
std::optional<Bytes> RsaOaep(EVP_PKEY* key, bool encrypt, std::span<const uint8_t> in,
                             std::string* error) {
    std::unique_ptr<EVP_PKEY_CTX, Free<EVP_PKEY_CTX_free>> ctx(
        EVP_PKEY_CTX_new_from_pkey(CryptoContext::Get(), key, nullptr));
    if (!ctx ||
        (encrypt ? EVP_PKEY_encrypt_init(ctx.get()) : EVP_PKEY_decrypt_init(ctx.get())) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_OAEP_PADDING) <= 0) {
        SetError(error, OpenSslReason());
        return std::nullopt;
    }
    // Both functions have the same signature, which lets one code path serve both directions.
    auto run = encrypt ? EVP_PKEY_encrypt : EVP_PKEY_decrypt;
    size_t n = 0;
    // With a null output OpenSSL only reports the largest size it may need; the second call does
    // the work.
    if (run(ctx.get(), nullptr, &n, in.data(), in.size()) != 1) {
        SetError(error, OpenSslReason());
        return std::nullopt;
    }
    Bytes out(n);
    if (run(ctx.get(), out.data(), &n, in.data(), in.size()) != 1) {
        SetError(error, OpenSslReason());
        return std::nullopt;
    }
    // The second call sets n to the real length. Decryption usually yields less than the first
    // call announced, and without this the text would carry trailing zero bytes.
    out.resize(n);
    return out;
}

}  // namespace

std::string Encrypt::Md532(std::string_view value) {
    return Digest("MD5", AsBytes(value));
}

// No salt and an empty salt are different cases: nullopt hashes the bare value, while an empty
// salt still appends the two brackets and so gives another digest. The brackets are part of the
// hashed bytes, so changing them changes every salted result.
std::string Encrypt::Md532(std::string_view value, std::optional<std::string_view> salt) {
    if (!salt) return Md532(value);
    std::string salted(value);
    salted += "『";
    salted += *salt;
    salted += "』";
    return Md532(salted);
}

std::string Encrypt::HashAlgorithmBase(std::string_view digestName, std::string_view source) {
    // The name is copied because Digest needs a zero-terminated string, which a string_view does
    // not guarantee.
    return Digest(std::string(digestName).c_str(), AsBytes(source));
}

std::string Encrypt::Sha1(std::string_view value) {
    return Digest("SHA1", AsBytes(value));
}
std::string Encrypt::Sha256(std::string_view value) {
    return Digest("SHA256", AsBytes(value));
}
std::string Encrypt::Sha512(std::string_view value) {
    return Digest("SHA512", AsBytes(value));
}

std::string Encrypt::HmacSha1(std::string_view value, std::string_view keyVal) {
    return Hmac("SHA1", value, keyVal);
}
std::string Encrypt::HmacSha256(std::string_view value, std::string_view keyVal) {
    return Hmac("SHA256", value, keyVal);
}
std::string Encrypt::HmacSha384(std::string_view value, std::string_view keyVal) {
    return Hmac("SHA384", value, keyVal);
}
std::string Encrypt::HmacSha512(std::string_view value, std::string_view keyVal) {
    return Hmac("SHA512", value, keyVal);
}
std::string Encrypt::HmacMd5(std::string_view value, std::string_view keyVal) {
    return Hmac("MD5", value, keyVal);
}
std::string Encrypt::HmacRipeMd160(std::string_view value, std::string_view keyVal) {
    return Hmac("RIPEMD160", value, keyVal);
}

std::optional<std::string> Encrypt::FormatByte(std::string_view strVal, std::string* error) {
    std::string b64 = Base64(strVal);
    // Base64 turns each started group of 3 bytes into 4 characters: 9 bytes give 12 characters and
    // are refused, 10 bytes give 16 and pass.
    if (b64.size() < 16) {
        SetError(error, "the AES key text is too short (it needs at least 10 bytes)");
        return std::nullopt;
    }
    // Sixteen Base64 characters stand for 12 bytes, so anything after the 12th byte of the text
    // has no effect on the result.
    b64.resize(16);
    // Only ASCII letters are raised; digits and signs stay. The upper-casing is part of the key
    // derivation, so leaving it out would make existing ciphertext undecipherable.
    for (char& c : b64)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return b64;
}

// Key and vector texts both go through FormatByte, so each needs at least 10 bytes and supplies
// exactly the 16 that AES-128-CBC asks for. The ciphertext is returned as Base64.
std::optional<std::string> Encrypt::AesStr(std::string_view value, std::string_view keyVal,
                                           std::string_view ivVal, std::string* error) {
    auto key = FormatByte(keyVal, error);
    if (!key) return std::nullopt;
    auto iv = FormatByte(ivVal, error);
    if (!iv) return std::nullopt;
    auto out = RunCipher("AES-128-CBC", true, AsBytes(*key), AsBytes(*iv), AsBytes(value), error);
    if (!out) return std::nullopt;
    return ToBase64(*out);
}

std::optional<std::string> Encrypt::UnAesStr(std::string_view value, std::string_view keyVal,
                                             std::string_view ivVal, std::string* error) {
    auto key = FormatByte(keyVal, error);
    if (!key) return std::nullopt;
    auto iv = FormatByte(ivVal, error);
    if (!iv) return std::nullopt;
    // FromBase64 gives no reason of its own, so the error text is set here; failures in FormatByte
    // and RunCipher have already filled it.
    auto data = FromBase64(value);
    if (!data) {
        SetError(error, "the text is not valid Base64");
        return std::nullopt;
    }
    auto out = RunCipher("AES-128-CBC", false, AsBytes(*key), AsBytes(*iv), *data, error);
    if (!out) return std::nullopt;
    return AsText(*out);
}

std::optional<Bytes> Encrypt::AesByte(std::span<const uint8_t> data, std::string_view keyVal,
                                      std::string_view ivVal) {
    // SpacePadded delivers exactly 32 and 16 bytes, so key and vector texts of any length pass the
    // checks in RunCipher. No error text is collected; a caller sees a failure as nullopt.
    return RunCipher("AES-256-CBC", true, SpacePadded(keyVal, 32), SpacePadded(ivVal, 16), data,
                     nullptr);
}

std::optional<Bytes> Encrypt::UnAesByte(std::span<const uint8_t> data, std::string_view keyVal,
                                        std::string_view ivVal) {
    return RunCipher("AES-256-CBC", false, SpacePadded(keyVal, 32), SpacePadded(ivVal, 16), data,
                     nullptr);
}

std::optional<std::string> Encrypt::Des(std::string_view value, std::string_view keyVal,
                                        std::string_view ivVal) {
    // Both texts are reduced to at most 8 ASCII bytes; each must have at least 8 characters or
    // RunCipher refuses it.
    std::string key = AsciiPrefix(keyVal, 8), iv = AsciiPrefix(ivVal, 8);
    std::string why;
    auto out = RunCipher("DES-CBC", true, AsBytes(key), AsBytes(iv), AsBytes(value), &why);
    if (!out) {
        Log::Error(std::string("转换出错！") + " " + why);
        return std::nullopt;
    }
    return DashedHex(*out);
}

std::optional<std::string> Encrypt::UnDes(std::string_view value, std::string_view keyVal,
                                          std::string_view ivVal) {
    std::string key = AsciiPrefix(keyVal, 8), iv = AsciiPrefix(ivVal, 8);
    // Holds the reason for malformed input in advance, because RunCipher is then skipped. If it
    // does run and fails, it replaces this text with its own.
    std::string why = "the text is not dashed hexadecimal";
    auto data = FromDashedHex(value);
    std::optional<Bytes> out;
    if (data) out = RunCipher("DES-CBC", false, AsBytes(key), AsBytes(iv), *data, &why);
    if (!out) {
        Log::Error(std::string("解密出错！") + " " + why);
        return std::nullopt;
    }
    return AsText(*out);
}

std::optional<std::string> Encrypt::DESEnCode(std::string_view pToEncrypt, std::string_view sKey,
                                              std::string* error) {
    // Unlike Des, this does not cut the key: sKey must come to exactly 8 ASCII bytes, since a
    // longer one is refused as well. The same bytes serve as the vector.
    std::string key = ToAscii(sKey);
    auto out = RunCipher("DES-CBC", true, AsBytes(key), AsBytes(key), AsBytes(pToEncrypt), error);
    if (!out) return std::nullopt;
    // The result is encoded twice. One 8-byte block becomes 16 hexadecimal digits and then 24
    // Base64 characters; DESDeCode undoes the two layers in reverse order.
    return Base64(Bytes2Str(*out));
}

std::optional<std::string> Encrypt::DESDeCode(std::string_view code, std::string_view sKey,
                                              std::string* error) {
    auto hex = UnBase64(code);
    if (!hex) {
        SetError(error, "the text is not valid Base64");
        return std::nullopt;
    }
    auto data = Str2Bytes(*hex);
    if (!data) {
        SetError(error, "the decoded text is not hexadecimal");
        return std::nullopt;
    }
    std::string key = ToAscii(sKey);
    auto out = RunCipher("DES-CBC", false, AsBytes(key), AsBytes(key), *data, error);
    if (!out) return std::nullopt;
    return AsText(*out);
}

std::optional<std::string> Encrypt::Des3(std::string_view source, std::string_view keyVal) {
    std::string why;
    std::optional<Bytes> out;
    // FormatByte gives 16 bytes, the key size of two-key triple DES: the first 8 serve the first
    // and third pass, the last 8 the middle one. If it fails, it has already put the reason in
    // why.
    if (auto key = FormatByte(keyVal, &why))
        out = RunCipher("DES-EDE-ECB", true, AsBytes(*key), {}, AsBytes(source), &why);
    if (!out) {
        Log::Error(std::string("TripleDES加密出现错误") + " " + why);
        return std::nullopt;
    }
    return Bytes2Str(*out);
}

std::optional<std::string> Encrypt::UnDes3(std::string_view source, std::string_view keyVal) {
    std::string why = "the text is not hexadecimal";
    std::optional<Bytes> out;
    // The preset reason covers a bad source text, but a failing FormatByte overwrites it, so when
    // both are wrong the log names the key.
    auto key = FormatByte(keyVal, &why);
    auto data = Str2Bytes(source);
    if (key && data) out = RunCipher("DES-EDE-ECB", false, AsBytes(*key), {}, *data, &why);
    if (!out) {
        Log::Error(std::string("TripleDES解密出现错误") + " " + why);
        return std::nullopt;
    }
    return AsText(*out);
}

// Encrypts with the public key, so this works with client settings that hold no private key. OAEP
// is randomised: the same source gives a different text on each call.
std::optional<std::string> Encrypt::Rsa(std::string_view source, std::string* error) {
    auto key = ReadKey(ClientSecrets::kRsaPublicKey, false, error);
    if (!key) return std::nullopt;
    auto out = RsaOaep(key.get(), true, AsBytes(source), error);
    if (!out) return std::nullopt;
    return ToBase64(*out);
}

std::optional<std::string> Encrypt::UnRsa(std::string_view source, std::string* error) {
    // The text is decoded before the private key is loaded, so malformed input is reported without
    // reading the setting.
    auto data = FromBase64(source);
    if (!data) {
        SetError(error, "the text is not valid Base64");
        return std::nullopt;
    }
    auto key = ReadKey(ClientSecrets::kRsaPrivateKey, true, error);
    if (!key) return std::nullopt;
    auto out = RsaOaep(key.get(), false, *data, error);
    if (!out) return std::nullopt;
    return AsText(*out);
}

std::string Encrypt::Bytes2Str(std::span<const uint8_t> source, bool lowerCase) {
    const char* digits = lowerCase ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string out;
    out.reserve(source.size() * 2);
    for (uint8_t b : source) {
        // The high half comes first: 0x1B gives digit 1 and then digit 11, "1B".
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::optional<Bytes> Encrypt::Str2Bytes(std::string_view source) {
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Spaces go before the length is checked, so "0A 1b" counts as four digits and gives 10 and
    // 27. An odd number of digits is refused, while an empty text gives an empty result, not
    // nullopt.
    std::string digits;
    for (char c : source)
        if (c != ' ') digits += c;
    if (digits.size() % 2 != 0) return std::nullopt;
    Bytes out;
    out.reserve(digits.size() / 2);
    for (size_t i = 0; i < digits.size(); i += 2) {
        int hi = nibble(digits[i]), lo = nibble(digits[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<uint8_t>(hi * 16 + lo));
    }
    return out;
}

std::string Encrypt::Base64(std::string_view value) {
    return ToBase64(AsBytes(value));
}

std::optional<std::string> Encrypt::UnBase64(std::string_view value) {
    auto data = FromBase64(value);
    if (!data) return std::nullopt;
    return AsText(*data);
}

std::string Encrypt::ToBase64(std::span<const uint8_t> data) {
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // The division rounds up to whole groups, so 4 bytes reserve 8 characters.
    out.reserve((data.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        // Three bytes form a 24-bit number that is read as four 6-bit indexes, highest first.
        // "Man" is 0x4D616E, which splits into 19, 22, 5 and 46 and gives "TWFu".
        uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8) | data[i + 2];
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    size_t rest = data.size() - i;
    // One or two bytes left over are filled up with zero bits, and the unused places become '='. A
    // single "M" gives indexes 19 and 16, so "TQ==".
    if (rest) {
        uint32_t v = uint32_t(data[i]) << 16;
        if (rest == 2) v |= uint32_t(data[i + 1]) << 8;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<Bytes> Encrypt::FromBase64(std::string_view text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') s += c;
    if (s.size() % 4 != 0) return std::nullopt;
    size_t pad = 0;
    // Looks at no more than the last two characters. An '=' anywhere else has no value in the
    // table and makes the decoding fail.
    if (!s.empty() && s.back() == '=') pad = (s.size() >= 2 && s[s.size() - 2] == '=') ? 2 : 1;
    Bytes out;
    out.reserve(s.size() / 4 * 3);
    for (size_t i = 0; i < s.size(); i += 4) {
        bool last = i + 4 == s.size();
        int v[4];
        for (int k = 0; k < 4; ++k) {
            // Padding counts as 0 and is recognised only in the final group, at its last one or
            // two places.
            bool padded = last && k >= 4 - static_cast<int>(pad);
            v[k] = padded ? 0 : value(s[i + k]);
            if (v[k] < 0) return std::nullopt;
        }
        uint32_t n = (uint32_t(v[0]) << 18) | (uint32_t(v[1]) << 12) | (uint32_t(v[2]) << 6) |
                     uint32_t(v[3]);
        out.push_back(static_cast<uint8_t>(n >> 16));
        // The final group yields fewer bytes when padded. "TWE=" has values 19, 22, 4 and 0,
        // making 0x4D6100; with pad at 1 the bytes 0x4D and 0x61 are kept and the zero is dropped.
        if (!(last && pad == 2)) out.push_back(static_cast<uint8_t>(n >> 8));
        if (!(last && pad >= 1)) out.push_back(static_cast<uint8_t>(n));
    }
    return out;
}

}  // namespace Pellimorne::Framework
