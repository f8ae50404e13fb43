#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "framework/core/Singleton.h"
#include "framework/data/Encrypt.h"

namespace Pellimorne::Framework {

// The shared AES key pair and the marker framing of byte blocks. Users set their own pair, run
// their operation and clear the pair right after; the previous pair is not restored.
class EncryptHelper : public Singleton<EncryptHelper> {
public:
    static constexpr std::string_view kMarker = "pellimorne!";
    static constexpr size_t kHeaderBase = 30;

    // Starts with the default pair of the client settings.
    EncryptHelper();

    // Stores the pair; (nullopt, nullopt) clears it.
    void SetAesKey(std::optional<std::string_view> key, std::optional<std::string_view> vector);

    std::optional<std::string> AesStr(std::string_view value, std::string* error = nullptr) const;
    std::optional<std::string> UnAesStr(std::string_view value, std::string* error = nullptr) const;
    std::optional<Bytes> AesByte(std::span<const uint8_t> value) const;
    std::optional<Bytes> UnAesByte(std::span<const uint8_t> value) const;

    // The bytes behind a header of offset + 30 bytes: the marker, then the payload's own first
    // bytes (zeros past its end).
    Bytes OffsetByte(std::span<const uint8_t> source, uint32_t offset) const;
    Bytes OffsetByte(std::string_view source, uint32_t offset) const;
    // The bytes after the header; nullopt, logged, when the input is shorter than the header.
    std::optional<Bytes> UnOffsetByte(std::span<const uint8_t> source, uint32_t offset) const;
    std::optional<Bytes> UnOffsetByte(std::string_view source, uint32_t offset) const;

    // Logs both lengths as errors, then copies all of source into dest from index o on. A source
    // that does not fit from there is refused (false, logged) and dest is left unchanged.
    static bool CopyTo(std::span<const uint8_t> source, std::span<uint8_t> dest, size_t o);

private:
    bool HasPair(std::string* error) const;

    std::optional<std::string> aesKey;
    std::optional<std::string> aesVector;
};

}  // namespace Pellimorne::Framework
