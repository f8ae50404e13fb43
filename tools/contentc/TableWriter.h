#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Contentc {

// Compiles the table sources (content/tables/: one "<TextName>.jsonl" per table and TableLists.json
// with the three phase lists) into the table asset the game reads: a settings asset whose
// ConfigTextAssets hold each table's text, enciphered and framed behind its marker header.
class TableWriter {
public:
    static constexpr const char* kListsFile = "TableLists.json";
    static constexpr const char* kTableFolder = "Assets/Res/AssetBundle/FileBundle/TableConfig";

    struct Settings {
        std::string exportName = "table_json_config";
        bool encrypt = true;
        std::string key;
        std::string vector;
    };

    // The export name and encryption switch from the table path settings, and the table key pair
    // from the client secrets, both under "<contentDir>/Assets/Resources/".
    static std::optional<Settings> ReadSettings(const std::string& contentDir, std::string* error);

    // The asset's JSON text. Every source line is checked first: a JSON object with an integer
    // "Id" unique in its table (and, for language tables, a unique "Key"); every listed type must
    // have a source. Errors name the file and line.
    static std::optional<std::string> Build(const std::string& sourcesDir, const Settings& settings,
                                            std::string* error);

    // Builds and writes "<outDir>/<kTableFolder>/<exportName>.asset"; returns the path written.
    static std::optional<std::string> Write(const std::string& sourcesDir,
                                            const std::string& contentDir,
                                            const std::string& outDir, std::string* error);

    // One table's stored text: the marker header of 30 + name-length bytes, then the payload.
    static std::string Frame(const std::string& name, const std::string& payload);
};

}  // namespace Contentc
