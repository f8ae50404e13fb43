/*
 * Guards the Encrypt functions with a stored key and vector, and frames byte blocks behind a
 * header that starts with a marker. The four AES methods ask HasPair first, so with either half
 * unset they return nullopt without reaching Encrypt. The framing methods use no key: OffsetByte
 * and UnOffsetByte both compute the header length as offset + kHeaderBase, so a block must be
 * unpacked with the same offset it was packed with.
 */
#include "framework/data/EncryptHelper.h"

#include <algorithm>

#include "framework/core/Log.h"
#include "framework/data/ClientSecrets.h"

namespace Pellimorne::Framework {

namespace {

// Gives a view and no copy, so the text must outlive the span.
std::span<const uint8_t> AsBytes(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

}  // namespace

EncryptHelper::EncryptHelper()
    : aesKey(ClientSecrets::Get(ClientSecrets::kEncryptHelperKey)),
      aesVector(ClientSecrets::Get(ClientSecrets::kEncryptHelperVector)) {}

// Copies both texts, so the caller's views may end after the call. Each half is stored by itself,
// and setting only one leaves a pair that HasPair refuses.
void EncryptHelper::SetAesKey(std::optional<std::string_view> key,
                              std::optional<std::string_view> vector) {
    aesKey = key ? std::optional<std::string>(*key) : std::nullopt;
    aesVector = vector ? std::optional<std::string>(*vector) : std::nullopt;
}

bool EncryptHelper::HasPair(std::string* error) const {
    if (aesKey && aesVector) return true;
    if (error) *error = "no AES key pair is set";
    return false;
}

std::optional<std::string> EncryptHelper::AesStr(std::string_view value, std::string* error) const {
    if (!HasPair(error)) return std::nullopt;
    return Encrypt::AesStr(value, *aesKey, *aesVector, error);
}

std::optional<std::string> EncryptHelper::UnAesStr(std::string_view value,
                                                   std::string* error) const {
    if (!HasPair(error)) return std::nullopt;
    return Encrypt::UnAesStr(value, *aesKey, *aesVector, error);
}

std::optional<Bytes> EncryptHelper::AesByte(std::span<const uint8_t> value) const {
    if (!HasPair(nullptr)) return std::nullopt;
    return Encrypt::AesByte(value, *aesKey, *aesVector);
}

std::optional<Bytes> EncryptHelper::UnAesByte(std::span<const uint8_t> value) const {
    if (!HasPair(nullptr)) return std::nullopt;
    return Encrypt::UnAesByte(value, *aesKey, *aesVector);
}

bool EncryptHelper::CopyTo(std::span<const uint8_t> source, std::span<uint8_t> dest, size_t o) {
    Log::Error("dest length: " + std::to_string(dest.size()));
    Log::Error("source length: " + std::to_string(source.size()));
    // Compares without adding o to the source length, which could overflow. With dest 3 and o 4
    // the first test already refuses, before 3 - 4 could wrap to a huge size.
    if (o > dest.size() || source.size() > dest.size() - o) {
        Log::Error("The source does not fit into the destination from index " + std::to_string(o));
        return false;
    }
    std::copy(source.begin(), source.end(), dest.begin() + static_cast<std::ptrdiff_t>(o));
    return true;
}

Bytes EncryptHelper::OffsetByte(std::span<const uint8_t> source, uint32_t offset) const {
    size_t header = size_t(offset) + kHeaderBase;
    Bytes out(header + source.size(), 0);
    // The order matters: the payload's first bytes fill the header, then the marker overwrites the
    // first 11. With offset 0 and 40 payload bytes, indexes 11 to 29 repeat the payload, which
    // then follows whole from index 30.
    std::copy_n(source.begin(), std::min(source.size(), header), out.begin());
    std::copy(kMarker.begin(), kMarker.end(), out.begin());
    std::copy(source.begin(), source.end(), out.begin() + static_cast<std::ptrdiff_t>(header));
    return out;
}

Bytes EncryptHelper::OffsetByte(std::string_view source, uint32_t offset) const {
    return OffsetByte(AsBytes(source), offset);
}

std::optional<Bytes> EncryptHelper::UnOffsetByte(std::span<const uint8_t> source,
                                                 uint32_t offset) const {
    size_t header = size_t(offset) + kHeaderBase;
    // An input of exactly the header length passes and yields an empty payload.
    if (source.size() < header) {
        Log::Error("The data is shorter (" + std::to_string(source.size()) +
                   " bytes) than its marker header (" + std::to_string(header) + " bytes)");
        return std::nullopt;
    }
    return Bytes(source.begin() + static_cast<std::ptrdiff_t>(header), source.end());
}

std::optional<Bytes> EncryptHelper::UnOffsetByte(std::string_view source, uint32_t offset) const {
    return UnOffsetByte(AsBytes(source), offset);
}

}  // namespace Pellimorne::Framework
