/*
 * Moves text between memory and disk for the JSON templates of the header, enciphering on the way
 * out and deciphering on the way in when asked. Both directions borrow one shared AES helper: the
 * key pair is fetched for the single operation, set, used and cleared again. A failed read comes
 * back as an empty optional with a reason, which Report hands to the caller or logs; a failed
 * write is logged on the spot.
 */
#include "framework/data/SerializeHelper.h"

#include "engine/Files.h"
#include "framework/core/Log.h"
#include "framework/data/ClientSecrets.h"
#include "framework/data/EncryptHelper.h"

namespace Pellimorne::Framework {

namespace {

struct SaveFileKey {
    std::optional<std::string> key = ClientSecrets::Get(ClientSecrets::kPrefsFileKey);
    std::optional<std::string> vector = ClientSecrets::Get(ClientSecrets::kPrefsFileVector);
};

// Runs one operation of the shared AES helper under the save-file pair, then clears the pair.
template <class Op>
auto WithSaveFileKey(Op op) {
    SaveFileKey pair;
    auto& helper = *EncryptHelper::Instance();
    helper.SetAesKey(pair.key, pair.vector);
    // Held in a local so that the pair can be cleared before the result goes back.
    auto result = op(helper);
    helper.SetAesKey(std::nullopt, std::nullopt);
    return result;
}

}  // namespace

bool SerializeHelper::HasSaveFileKey() {
    SaveFileKey pair;
    return pair.key && pair.vector;
}

bool SerializeHelper::WriteJsonText(const std::string& path, std::string_view text, bool encry) {
    if (path.empty()) return false;
    std::string why;
    std::optional<std::string> content;
    if (encry)
        content = WithSaveFileKey([&](EncryptHelper& h) { return h.AesStr(text, &why); });
    else
        content = std::string(text);
    // Without content the write is skipped, so a failed encipherment leaves the old file as it
    // was.
    if (content && Engine::Files::WriteAllAtomic(path, *content, &why)) return true;
    Log::Error("Could not write " + path + ": " + why);
    return false;
}

std::optional<std::string> SerializeHelper::ReadJsonText(const std::string& path, bool encry,
                                                         std::string* error) {
    auto fail = [&](std::string why) -> std::optional<std::string> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (path.empty()) return fail("no file name");
    if (!Engine::Files::Exists(path)) return fail(path + " does not exist");
    std::string why;
    auto bytes = Engine::Files::ReadAll(path, &why, Engine::Files::kMaxSaveBytes);
    if (!bytes) return fail(why);
    // Tested before deciphering, so an empty file gives the same empty reason with and without
    // encryption.
    if (bytes->empty()) return fail("");
    if (!encry) return bytes;
    auto text = WithSaveFileKey([&](EncryptHelper& h) { return h.UnAesStr(*bytes, &why); });
    if (!text) return fail(why);
    return text;
}

void SerializeHelper::Report(const std::string& path, const std::string& why, std::string* error) {
    if (error)
        *error = why;
    else
        Log::Error("Could not read " + path + ": " + why);
}

}  // namespace Pellimorne::Framework
