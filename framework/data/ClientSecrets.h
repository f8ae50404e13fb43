#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Pellimorne::Framework {

// The secrets built into the client (cipher keys and vectors, signing texts), kept in one
// settings asset, "Config/ClientSecrets" among the built-in resources, as named text fields.
// Values are never logged; errors name only the field.
class ClientSecrets {
public:
    static constexpr std::string_view kResourcePath = "Config/ClientSecrets";

    // Field names of the asset.
    static constexpr std::string_view kEncryptHelperKey = "encryptHelperDefaultKey";
    static constexpr std::string_view kEncryptHelperVector = "encryptHelperDefaultVector";
    static constexpr std::string_view kPrefsFileKey = "prefsFileKey";
    static constexpr std::string_view kPrefsFileVector = "prefsFileVector";
    static constexpr std::string_view kTableConfigKey = "tableConfigKey";
    static constexpr std::string_view kTableConfigVector = "tableConfigVector";
    static constexpr std::string_view kRsaPublicKey = "rsaPublicKey";
    static constexpr std::string_view kRsaPrivateKey = "rsaPrivateKey";

    // The text of a field; nullopt, with one logged error per field, when the asset or the field
    // is missing or the field is not a text.
    static std::optional<std::string> Get(std::string_view field);
    // Forgets the loaded asset; the next Get reads it again.
    static void Reload();
};

}  // namespace Pellimorne::Framework
