/*
 * Turns a folder of table sources, one JSON object per line, into the single table asset that
 * holds their framed texts and the lists of table names. Write runs the steps in order:
 * ReadSettings takes the file name, the encryption switch and the keys from the built-in settings,
 * Build checks and packs the sources, and the result is saved last. The first problem ends the run
 * with a message in the caller's error string, so nothing is written unless every table and list
 * passed. ReadSettings also points the engine's content directory at the given folder and leaves
 * it there.
 */
#include "tools/contentc/TableWriter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "engine/Application.h"
#include "engine/Files.h"
#include "framework/core/UtilityUtf16.h"
#include "framework/data/BuiltinAsset.h"
#include "framework/data/ClientSecrets.h"
#include "framework/data/Encrypt.h"
#include "framework/data/EncryptHelper.h"

namespace Contentc {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;
using Pellimorne::Framework::BuiltinAsset;
using Pellimorne::Framework::ClientSecrets;
using Pellimorne::Framework::Encrypt;
using Pellimorne::Framework::EncryptHelper;

namespace {

constexpr const char* kTablePathSettings = "Preferences/Preferences_TableConfig";
// Compared as a prefix: a table whose name begins with this counts as a language table and needs a
// Key in each row.
constexpr const char* kLanguageTable = "LanguageTableConfig";
const char* const kListNames[] = {"PreLoadTableConfig", "DelayLoadTableConfig",
                                  "LanguageRelatedTableConfig"};

// The fixed false lets a bool function fail with a single return. Functions that return an
// optional call this for the message and then return nullopt themselves. A null error drops the
// message.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// Also strips the "\r" of Windows line ends: " a b\r" has its first kept character at 1 and its
// last at 3, which gives "a b". Text of white space alone becomes empty.
std::string Trim(std::string_view s) {
    const char* ws = " \t\r\n\v\f";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(ws);
    return std::string(s.substr(b, e - b + 1));
}

// Checks every line of one table the way the game will read it, so that a bad source fails the
// build instead of a phase at start-up.
bool CheckTable(const std::string& file, const std::string& name, const std::string& text,
                std::string* error) {
    const bool language = name.rfind(kLanguageTable, 0) == 0;
    // Both sets live for one call, so an Id or Key must be unique within its table but may appear
    // again in another.
    std::set<int64_t> ids;
    std::set<std::string> keys;
    size_t start = 0, lineNo = 0;
    // With "ab\n" the second round starts at 3, equal to the size, sees an empty line and moves
    // start to 4, which ends the loop. A last line without a line end is still read, and an empty
    // table passes.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // Counted before blank lines are skipped, so that the number in a message matches the one
        // in an editor.
        ++lineNo;
        std::string line = Trim(std::string_view(text).substr(start, end - start));
        start = end + 1;
        if (line.empty()) continue;
        std::string where = file + ":" + std::to_string(lineNo) + ": ";
        // The false turns exceptions off: bad JSON comes back as a discarded value, which the next
        // check catches.
        json row = json::parse(line, nullptr, false);
        if (row.is_discarded() || !row.is_object())
            return Fail(error, where + "the line is not a JSON object");
        auto id = row.find("Id");
        // Rejects "5" in quotes and 5.0 as well as a missing Id.
        if (id == row.end() || !id->is_number_integer())
            return Fail(error, where + "the row has no integer Id");
        int64_t value = id->get<int64_t>();
        if (value < INT32_MIN || value > INT32_MAX)
            return Fail(error, where + "the Id is not a 32-bit integer");
        if (!ids.insert(value).second)
            return Fail(error, where + "duplicate Id " + std::to_string(value));
        if (language) {
            auto key = row.find("Key");
            if (key == row.end() || !key->is_string())
                return Fail(error, where + "the language row has no text Key");
            if (!keys.insert(key->get<std::string>()).second)
                return Fail(error, where + "duplicate Key " + key->get<std::string>());
        }
    }
    return true;
}

// The part after the last dot: "Game.Data.Item" gives "Item", and a name without a dot stays
// whole.
std::string SimpleName(const std::string& fullName) {
    size_t dot = fullName.rfind('.');
    return dot == std::string::npos ? fullName : fullName.substr(dot + 1);
}

}  // namespace

std::optional<TableWriter::Settings> TableWriter::ReadSettings(const std::string& contentDir,
                                                               std::string* error) {
    // Neither Load nor Get below is told a folder, so the directory is set first and the secrets
    // are reloaded after that.
    Engine::Application::SetContentDirectory(contentDir);
    ClientSecrets::Reload();
    Settings settings;
    std::string why;
    auto paths = BuiltinAsset::Load(kTablePathSettings, &why);
    if (!paths) {
        Fail(error, "table path settings: " + why);
        return std::nullopt;
    }
    // A field missing from the settings leaves the default that Settings starts with.
    settings.exportName = paths->value("m_exportTableConfigFile", settings.exportName);
    settings.encrypt = paths->value("m_isEncryptConfigJson", settings.encrypt);
    // The name is joined into the output path, so separators of either kind and ".." are refused
    // to keep the asset inside the table folder. A harmless "a..b" is refused too.
    if (settings.exportName.empty() ||
        settings.exportName.find_first_of("/\\") != std::string::npos ||
        settings.exportName.find("..") != std::string::npos) {
        Fail(error, "table path settings: the export file name is not a plain file name");
        return std::nullopt;
    }
    auto key = ClientSecrets::Get(ClientSecrets::kTableConfigKey);
    auto vector = ClientSecrets::Get(ClientSecrets::kTableConfigVector);
    // Both are required even when encryption is switched off.
    if (!key || !vector) {
        Fail(error, "client secrets: " + std::string(ClientSecrets::kTableConfigKey) + " and " +
                        std::string(ClientSecrets::kTableConfigVector) + " are required");
        return std::nullopt;
    }
    settings.key = *key;
    settings.vector = *vector;
    return settings;
}

std::string TableWriter::Frame(const std::string& name, const std::string& payload) {
    // The offset follows the table's name, so the same payload under a name of another length gets
    // another frame.
    auto offset = static_cast<uint32_t>(Pellimorne::Framework::Utility::Utf16::Length(name));
    auto bytes = EncryptHelper::Instance()->OffsetByte(payload, offset);
    // The header repeats the payload's first bytes; the reader never looks at them, but a plain
    // payload could leave half a UTF-8 sequence there, which a JSON text cannot hold.
    size_t header = std::min(bytes.size(), size_t(offset) + EncryptHelper::kHeaderBase);
    // Starts after the marker, which has to stay intact, and stops where the header ends, so the
    // payload itself is not altered. In the header 0x41 stays and 0xC3 becomes 0.
    for (size_t i = EncryptHelper::kMarker.size(); i < header; ++i)
        if (bytes[i] >= 0x80) bytes[i] = 0;
    return std::string(bytes.begin(), bytes.end());
}

std::optional<std::string> TableWriter::Build(const std::string& sourcesDir,
                                              const Settings& settings, std::string* error) {
    std::error_code ec;
    if (!fs::is_directory(sourcesDir, ec)) {
        Fail(error, sourcesDir + ": not a folder");
        return std::nullopt;
    }
    // Sorted by name so that the asset is the same on every build.
    std::map<std::string, fs::path> sources;
    // Looks only at files directly in the folder. "Item.jsonl" is stored under "Item", the name
    // that the checks, the frame and the lists all go by.
    for (const auto& entry : fs::directory_iterator(sourcesDir, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".jsonl") continue;
        sources.emplace(entry.path().stem().string(), entry.path());
    }

    // The ordered JSON type keeps members as inserted: the tables first, then the lists in the
    // order of kListNames.
    json asset = json::object();
    asset["ConfigTextAssets"] = json::array();
    for (const auto& [name, path] : sources) {
        std::string why;
        auto text = Engine::Files::ReadAll(path.string(), &why);
        if (!text) {
            Fail(error, path.string() + ": " + why);
            return std::nullopt;
        }
        // Has to run on the plain text, before encryption hides the lines. It changes nothing:
        // blank lines and spacing stay in the payload.
        if (!CheckTable(path.string(), name, *text, error)) return std::nullopt;
        std::string payload = *text;
        if (settings.encrypt) {
            auto cipher = Encrypt::AesStr(*text, settings.key, settings.vector, &why);
            if (!cipher) {
                Fail(error, path.string() + ": cannot encipher: " + why);
                return std::nullopt;
            }
            payload = std::move(*cipher);
        }
        // Frame must get the same name that is stored beside the text, because the offset is
        // derived from it.
        asset["ConfigTextAssets"].push_back({{"name", name}, {"text", Frame(name, payload)}});
    }

    std::string listsPath = (fs::path(sourcesDir) / kListsFile).string();
    std::string why;
    // The lists file is required, but "{}" is enough and gives three empty lists.
    auto listsText = Engine::Files::ReadAll(listsPath, &why);
    if (!listsText) {
        Fail(error, listsPath + ": " + why);
        return std::nullopt;
    }
    json lists = json::parse(*listsText, nullptr, false);
    if (lists.is_discarded() || !lists.is_object()) {
        Fail(error, listsPath + ": not a JSON object");
        return std::nullopt;
    }
    // Other members of the lists file are ignored. A table that no list names is still packed
    // above.
    for (const char* listName : kListNames) {
        json names = json::array();
        auto it = lists.find(listName);
        if (it != lists.end()) {
            if (!it->is_array()) {
                Fail(error, listsPath + ": " + listName + " is not a list");
                return std::nullopt;
            }
            for (const auto& n : *it) {
                if (!n.is_string()) {
                    Fail(error, listsPath + ": " + listName + " holds a value that is no text");
                    return std::nullopt;
                }
                std::string fullName = n.get<std::string>();
                // The lookup uses the short name, but the full one is stored: "Game.Item" needs
                // Item.jsonl and goes into the asset as "Game.Item".
                if (!sources.count(SimpleName(fullName))) {
                    Fail(error, listsPath + ": " + listName + " names " + fullName +
                                    ", which has no source " + SimpleName(fullName) + ".jsonl");
                    return std::nullopt;
                }
                names.push_back(fullName);
            }
        }
        asset[listName] = std::move(names);
    }
    return asset.dump(2);
}

// Returns the path of the written asset, or nullopt with the reason in error.
std::optional<std::string> TableWriter::Write(const std::string& sourcesDir,
                                              const std::string& contentDir,
                                              const std::string& outDir, std::string* error) {
    auto settings = ReadSettings(contentDir, error);
    if (!settings) return std::nullopt;
    auto text = Build(sourcesDir, *settings, error);
    if (!text) return std::nullopt;
    std::string path =
        (fs::path(outDir) / kTableFolder / (settings->exportName + ".asset")).string();
    std::string why;
    if (!Engine::Files::WriteAllAtomic(path, *text, &why)) {
        Fail(error, path + ": " + why);
        return std::nullopt;
    }
    return path;
}

}  // namespace Contentc
