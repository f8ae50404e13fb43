#include "engine/PlayerPrefs.h"

#include <map>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/EngineContextState.h"
#include "engine/Files.h"

namespace Engine {

namespace {
using Value = std::variant<int, float, std::string>;

}  // namespace

struct PrefsState {
    bool loaded = false;
    bool dirty = false;
    std::string path;
    std::map<std::string, Value, std::less<>> values;
};
ENGINE_CONTEXT_STATE(PrefsState);

namespace {
PrefsState& P() {
    return *Context().prefs;
}

// The file: {"int": {key: n}, "float": {key: x}, "string": {key: "text"}}.
bool Parse(const std::string& text, std::map<std::string, Value, std::less<>>& out,
           std::string& why) {
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        why = "the file is empty";
        return false;
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        why = std::string("not valid JSON (") + e.what() + ")";
        return false;
    }
    if (!doc.is_object()) {
        why = "the top level is not an object";
        return false;
    }
    for (const char* section : {"int", "float", "string"}) {
        auto it = doc.find(section);
        if (it == doc.end()) continue;
        if (!it->is_object()) {
            why = std::string("'") + section + "' is not an object";
            return false;
        }
        for (auto& [key, v] : it->items()) {
            if (std::string(section) == "int" && v.is_number_integer())
                out[key] = static_cast<int>(v.get<int64_t>());
            else if (std::string(section) == "float" && v.is_number())
                out[key] = v.get<float>();
            else if (std::string(section) == "string" && v.is_string())
                out[key] = v.get<std::string>();
            else {
                why = "the value of '" + key + "' is not of its kind";
                return false;
            }
        }
    }
    return true;
}

PrefsState& Loaded() {
    PrefsState& p = P();
    if (p.loaded) return p;
    p.loaded = true;
    p.dirty = false;
    p.values.clear();
    p.path = Files::Combine(Application::PersistentDataPath(), "PlayerPrefs.json");
    if (!Files::Exists(p.path)) return p;  // first start
    std::string error;
    std::optional<std::string> text = Files::ReadAll(p.path, &error);
    std::string why;
    if (text && Parse(*text, p.values, why)) return p;
    if (!text) why = "cannot be read: " + error;
    p.values.clear();
    std::string bad = Files::KeepAsBad(p.path);
    Debug::LogError(
        "PlayerPrefs: '" + p.path + "' " + why + "; " +
        (bad.empty() ? std::string("it could not be moved aside") : "kept as '" + bad + "'") +
        ", starting with empty preferences.");
    return p;
}

void Set(std::string_view key, Value v) {
    PrefsState& p = Loaded();
    auto it = p.values.find(key);
    if (it != p.values.end() && it->second == v) return;
    p.values[std::string(key)] = std::move(v);
    p.dirty = true;
}

template <class T>
const T* Get(std::string_view key) {
    PrefsState& p = Loaded();
    auto it = p.values.find(key);
    return it == p.values.end() ? nullptr : std::get_if<T>(&it->second);
}
}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const int* v = Get<int>(key);
    return v ? *v : defaultValue;
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
    Set(key, value);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const float* v = Get<float>(key);
    return v ? *v : defaultValue;
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = Get<std::string>(key);
    return v ? *v : std::string(defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}
bool PlayerPrefs::HasKey(std::string_view key) {
    PrefsState& p = Loaded();
    return p.values.find(key) != p.values.end();
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    PrefsState& p = Loaded();
    auto it = p.values.find(key);
    if (it == p.values.end()) return;
    p.values.erase(it);
    p.dirty = true;
}
void PlayerPrefs::DeleteAll() {
    PrefsState& p = Loaded();
    if (p.values.empty()) return;
    p.values.clear();
    p.dirty = true;
}

bool PlayerPrefs::Save() {
    PrefsState& p = P();
    if (!p.loaded || !p.dirty) return true;
    nlohmann::json doc = {{"int", nlohmann::json::object()},
                          {"float", nlohmann::json::object()},
                          {"string", nlohmann::json::object()}};
    for (const auto& [key, v] : p.values) {
        if (const int* i = std::get_if<int>(&v))
            doc["int"][key] = *i;
        else if (const float* f = std::get_if<float>(&v))
            doc["float"][key] = static_cast<double>(*f);
        else
            doc["string"][key] = std::get<std::string>(v);
    }
    std::string error;
    if (!Files::WriteAllAtomic(p.path, doc.dump(1), &error)) {
        Debug::LogError("PlayerPrefs: saving failed, the previous file is kept: " + error);
        return false;
    }
    p.dirty = false;
    return true;
}

void PlayerPrefs::Reload() {
    P() = PrefsState{};
}

std::string PlayerPrefs::FilePath() {
    return Loaded().path;
}

}  // namespace Engine
