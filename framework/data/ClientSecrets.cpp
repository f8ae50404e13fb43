/*
 * Serves named text fields from one settings asset that is read on the first Get and then kept in
 * memory. One lock covers the loading, the lookup and the record of reported fields, and values
 * are returned as copies, so callers hold nothing that Reload() could change.
 */
#include "framework/data/ClientSecrets.h"

#include <nlohmann/json.hpp>

#include <mutex>
#include <set>

#include "framework/core/Log.h"
#include "framework/data/BuiltinAsset.h"

namespace Pellimorne::Framework {

namespace {

struct State {
    std::mutex lock;
    bool loaded = false;
    nlohmann::json fields;
    std::set<std::string, std::less<>> reported;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

std::optional<std::string> ClientSecrets::Get(std::string_view field) {
    State& s = S();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!s.loaded) {
        // Set before the load, so a failed load is not tried again until Reload().
        s.loaded = true;
        std::string why;
        auto json = BuiltinAsset::Load(kResourcePath, &why);
        if (json) {
            s.fields = std::move(*json);
        } else {
            s.fields = nlohmann::json::object();
            Log::Error("Client secrets are unavailable: " + why);
        }
    }
    auto it = s.fields.find(field);
    if (it != s.fields.end() && it->is_string()) return it->get<std::string>();
    // insert reports true only for a new name, which limits the error to one per field until
    // Reload() clears the set.
    if (s.reported.insert(std::string(field)).second)
        Log::Error("Client secret '" + std::string(field) + "' is missing from " +
                   BuiltinAsset::FilePath(kResourcePath));
    return std::nullopt;
}

void ClientSecrets::Reload() {
    State& s = S();
    std::lock_guard<std::mutex> guard(s.lock);
    s.loaded = false;
    s.fields = nlohmann::json::object();
    s.reported.clear();
}

}  // namespace Pellimorne::Framework
