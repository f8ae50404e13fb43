/*
 * Runs the table compiler over small source folders in a temp directory and checks both outcomes:
 * good sources must come back unchanged through the game's own deframing and deciphering, and bad
 * ones must fail with a message that names the cause. SetUp lays out the lists, settings and
 * secrets, a test adds or overwrites files, Compile writes the asset and parses it, and ReadBack
 * undoes the framing of one table. The reader side is reached through static calls that take no
 * key or folder, so TearDown also drops the state they hold between tests.
 */
#include "tools/contentc/TableWriter.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "engine/Files.h"
#include "framework/content/TablePathConfig.h"
#include "framework/content/TableText.h"
#include "framework/data/ClientSecrets.h"

namespace {

namespace fs = std::filesystem;
using Contentc::TableWriter;
using Pellimorne::Framework::TableConfig::TablePathConfig;
using Pellimorne::Framework::TableConfig::TableText;

// A content folder with the table settings and secrets, and a folder of table sources.
class TableWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel test processes apart; tests within one process share the
        // folder, so it is emptied before use.
        dir = fs::temp_directory_path() / ("tablewriter-test-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        WriteSettings(true);
        // One table is listed, so a build succeeds only once a test adds NameTableConfig.jsonl.
        // The third phase list is left out on purpose of the first test, which expects it as an
        // empty array.
        Write(
            "sources/TableLists.json",
            R"({"PreLoadTableConfig":["Pellimorne.App.NameTableConfig"],"DelayLoadTableConfig":[]})");
    }
    void TearDown() override {
        fs::remove_all(dir);
        // Settings and secrets live in static state that outlasts the fixture, so both are reset
        // or the next test could run on this one's values.
        TablePathConfig::Unload();
        Pellimorne::Framework::ClientSecrets::Reload();
    }

    // A failed ASSERT leaves only this helper, not the calling test, though the test is still
    // marked as failed. ASSERT also needs the function to return void.
    void Write(const std::string& path, const std::string& text) {
        ASSERT_TRUE(Engine::Files::WriteAllAtomic((dir / path).string(), text));
    }
    void WriteSettings(bool encrypt) {
        Write("content/Assets/Resources/Preferences/Preferences_TableConfig.asset",
              std::string(R"({"m_exportTableConfigFile":"tables_test","m_isEncryptConfigJson":)") +
                  (encrypt ? "true" : "false") + "}");
        Write("content/Assets/Resources/Config/ClientSecrets.asset",
              R"({"tableConfigKey":"ledgerwispo907153","tableConfigVector":"pondarixel357204"})");
    }
    std::string Sources() const { return (dir / "sources").string(); }
    std::string Content() const { return (dir / "content").string(); }

    // Compiles and reads the written asset back.
    nlohmann::json Compile(std::string* error) {
        auto path = TableWriter::Write(Sources(), Content(), (dir / "out").string(), error);
        // A failed build becomes a JSON null with the reason in error, so callers check is_null
        // before they index the result.
        if (!path) return nullptr;
        EXPECT_EQ(*path, (dir / "out" / TableWriter::kTableFolder / "tables_test.asset").string());
        return nlohmann::json::parse(*Engine::Files::ReadAll(*path));
    }
    // The table text the game gets back out of the asset: deframed and deciphered.
    std::string ReadBack(const nlohmann::json& asset, const std::string& name) {
        for (const auto& text : asset["ConfigTextAssets"]) {
            if (text["name"] != name) continue;
            auto payload = TableText::Deframe(name, text["text"].get<std::string>());
            // EXPECT does not stop the test, so value_or below keeps a failed deframing from
            // reading an empty optional.
            EXPECT_TRUE(payload);
            return TableText::Decipher(name, payload.value_or(""));
        }
        // Reached when no entry has the name; the failure is recorded here, and the empty string
        // lets the caller carry on.
        ADD_FAILURE() << "no text " << name;
        return {};
    }

    fs::path dir;
};

TEST_F(TableWriterTest, TablesComeBackAsWrittenThroughTheGamesReader) {
    // The text mixes a CRLF, a blank line and a last line without a newline; the whole-string
    // comparison below holds only if all of that survives.
    const std::string names = "{\"Id\":0,\"Name\":\"王*明\"}\r\n\n{\"Id\":1,\"Name\":\"晚风\"}";
    Write("sources/NameTableConfig.jsonl", names);
    // This table is in no phase list, yet it is expected in the asset: a source is compiled
    // whether or not it is listed.
    Write("sources/LanguageTableConfig_english.jsonl", R"({"Id":1,"Key":"Lan_A","Value":"A"})");
    std::string error;
    auto asset = Compile(&error);
    ASSERT_FALSE(asset.is_null()) << error;

    EXPECT_EQ(ReadBack(asset, "NameTableConfig"), names);
    EXPECT_EQ(ReadBack(asset, "LanguageTableConfig_english"),
              R"({"Id":1,"Key":"Lan_A","Value":"A"})");
    // Sorted by name, and the stored text starts with the marker, not with the table.
    EXPECT_EQ(asset["ConfigTextAssets"][0]["name"], "LanguageTableConfig_english");
    std::string stored = asset["ConfigTextAssets"][1]["text"];
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(stored.rfind("pellimorne!", 0), 0u);
    EXPECT_EQ(stored.find("王"), std::string::npos);
    EXPECT_EQ(asset["PreLoadTableConfig"], nlohmann::json({"Pellimorne.App.NameTableConfig"}));
    EXPECT_EQ(asset["LanguageRelatedTableConfig"], nlohmann::json::array());
}

TEST_F(TableWriterTest, PlainTablesKeepTheirTextAndAValidHeader) {
    WriteSettings(false);
    // The first bytes of the table repeat in the header; a cut multi-byte character must not
    // end up there.
    const std::string names = "{\"Id\":0,\"Name\":\"快乐小鱼快乐小鱼快乐小鱼\"}\n";
    // The name starts after 16 ASCII bytes and each character takes three bytes in UTF-8, so a cut
    // at byte 17 or 18 would split the first one.
    Write("sources/NameTableConfig.jsonl", names);
    std::string error;
    auto asset = Compile(&error);
    ASSERT_FALSE(asset.is_null()) << error;
    // Drops settings loaded earlier, so the switch checked next comes from the file this test
    // wrote.
    TablePathConfig::Unload();
    EXPECT_FALSE(TablePathConfig::S_IsEncryptConfigJson());
    EXPECT_EQ(ReadBack(asset, "NameTableConfig"), names);
}

TEST_F(TableWriterTest, BadSourcesFailTheBuildNamingFileAndLine) {
    struct Case {
        const char* file;
        const char* text;
        const char* expected;
    } cases[] = {
        {"NameTableConfig.jsonl", "{\"Id\":0}\n{\"Id\":1,",
         "NameTableConfig.jsonl:2: the line is not a JSON object"},
        {"NameTableConfig.jsonl", "[1,2]",
         "NameTableConfig.jsonl:1: the line is not a JSON object"},
        {"NameTableConfig.jsonl", "{\"Name\":\"x\"}",
         "NameTableConfig.jsonl:1: the row has no integer Id"},
        {"NameTableConfig.jsonl", "{\"Id\":\"1\"}",
         "NameTableConfig.jsonl:1: the row has no integer Id"},
        {"NameTableConfig.jsonl", "{\"Id\":4294967296}",
         "NameTableConfig.jsonl:1: the Id is not a 32-bit integer"},
        {"NameTableConfig.jsonl", "{\"Id\":3}\n\n{\"Id\":3}",
         "NameTableConfig.jsonl:3: duplicate Id 3"},
        {"LanguageTableConfig.jsonl", "{\"Id\":1,\"Key\":\"k\"}\n{\"Id\":2,\"Key\":\"k\"}",
         "LanguageTableConfig.jsonl:2: duplicate Key k"},
        {"LanguageTableConfig.jsonl", "{\"Id\":1}",
         "LanguageTableConfig.jsonl:1: the language row has no text Key"},
    };
    for (const auto& c : cases) {
        // A source left from the case before would be compiled too and could fail first.
        fs::remove_all(dir / "sources");
        // Empty lists name no table, so a missing source cannot be the reason for the failure.
        Write("sources/TableLists.json", "{}");
        Write(std::string("sources/") + c.file, c.text);
        std::string error;
        EXPECT_FALSE(TableWriter::Write(Sources(), Content(), (dir / "out").string(), &error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST_F(TableWriterTest, ListedTablesNeedASourceAndSettingsAreRequired) {
    std::string error;
    // Only the lists file exists here. The expected message shows that a listed type is matched to
    // its file by the part after the last dot.
    EXPECT_FALSE(TableWriter::Write(Sources(), Content(), (dir / "out").string(), &error));
    EXPECT_NE(error.find("names Pellimorne.App.NameTableConfig, which has no source "
                         "NameTableConfig.jsonl"),
              std::string::npos)
        << error;

    // An empty file is enough to count as a source, which leaves the missing keys as the fault.
    Write("sources/NameTableConfig.jsonl", "");
    Write("content/Assets/Resources/Config/ClientSecrets.asset", "{}");
    EXPECT_FALSE(TableWriter::Write(Sources(), Content(), (dir / "out").string(), &error));
    EXPECT_NE(error.find("tableConfigKey and tableConfigVector are required"), std::string::npos)
        << error;
    // The key never shows in an error.
    EXPECT_EQ(error.find("ledgerwispo"), std::string::npos);

    // The secrets are still empty, so this also fixes the order of the checks: a bad export name
    // is reported before the missing keys. The name becomes part of the output path, so one with a
    // parent step must be refused.
    Write("content/Assets/Resources/Preferences/Preferences_TableConfig.asset",
          R"({"m_exportTableConfigFile":"../escape"})");
    EXPECT_FALSE(TableWriter::Write(Sources(), Content(), (dir / "out").string(), &error));
    EXPECT_NE(error.find("not a plain file name"), std::string::npos) << error;
}

}  // namespace
