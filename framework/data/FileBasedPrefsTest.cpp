/*
 * Exercises the static preferences store through its public calls and then checks the files it
 * leaves on disk. The store's state outlives a single test, so it is reset before each one, and
 * Restart plays the part of a new app run by dropping memory and choosing the file form again. The
 * tests cover both the plain and the enciphered form, and then what happens when reading or
 * writing fails. Logged errors are collected in m_errors, so a test can demand silence, one exact
 * message or the absence of private text.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/FilesTestSupport.h"
#include "framework/data/DataTestSupport.h"
#include "framework/data/Encrypt.h"
#include "framework/data/FileBasedPrefs.h"

using namespace Pellimorne::Framework;

namespace {

// Compared byte for byte with what the store writes, so it must follow the model's compact layout
// and member order.
const char* kEmpty = R"({"StringData":[],"IntData":[],"FloatData":[],"BoolData":[]})";
// The empty store enciphered with the shipped save-file pair, computed with another AES.
const char* kEmptyEnciphered =
    "yyhVJ9lnyWBm0FAkBgooV58oWQ24HRdAyPFX2FeMml3l0HFDuy8EKrtPltj6gKc+2HrnnDpDuxvf/pA1YRSZmw==";

// Tests that do not set the encryption flag expect the enciphered store.
class FileBasedPrefsTest : public Testing::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        FileBasedPrefs::ResetForTests();
    }
    // A new run of the app: nothing in memory, the file read again.
    static void Restart(bool encrypt = true) {
        // The reset has to come first: the flag is meant for the next load, and a store that is
        // already loaded keeps the file form it started with.
        FileBasedPrefs::ResetForTests();
        FileBasedPrefs::SetIsEncrypt(encrypt);
    }
    std::string CacheFile(const std::string& name) const { return m_dir + "/Cache/" + name; }
};

// The enciphered store's file is named by this hash, sign included, so a changed hash would make
// the store look for its data under another name. The plain store uses the readable name directly.
TEST_F(FileBasedPrefsTest, FileNameHash) {
    struct Case {
        const char* text;
        int32_t hash;
    };
    for (const Case& c : {Case{"abc", 1099313834}, Case{"", 371857150},
                          Case{"PELLIMORNE_FileBasedPrefs", -1260489967}})
        EXPECT_EQ(FileBasedPrefs::FileNameHash(c.text), c.hash) << c.text;
    EXPECT_EQ(FileBasedPrefs::DataFilePath(), CacheFile("-1260489967"));
    Restart(false);
    EXPECT_EQ(FileBasedPrefs::DataFilePath(), CacheFile("PELLIMORNE_FileBasedPrefs"));
}

TEST_F(FileBasedPrefsTest, FirstStartCreatesTheEmptyFileInEitherForm) {
    // A missing file is the normal first start: Load succeeds, writes the empty store and logs
    // nothing.
    EXPECT_TRUE(FileBasedPrefs::Load());
    EXPECT_EQ(Read(CacheFile("-1260489967")), kEmptyEnciphered);
    Restart(false);
    EXPECT_EQ(FileBasedPrefs::GetSaveFileAsJson(), kEmpty);
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(FileBasedPrefsTest, PlainFileHoldsTheExactText) {
    FileBasedPrefs::SetIsEncrypt(false);
    FileBasedPrefs::SetString("name", "Zoë 红包");
    FileBasedPrefs::SetInt("level", 12);
    FileBasedPrefs::SetFloat("volume", 0.1f);
    FileBasedPrefs::SetFloat("big", 1e20f);
    FileBasedPrefs::SetBool("music", false);
    ASSERT_TRUE(FileBasedPrefs::ManualySave());
    EXPECT_EQ(Read(CacheFile("PELLIMORNE_FileBasedPrefs")),
              R"({"StringData":[{"Key":"name","Value":"Zo\u00EB \u7EA2\u5305"}],)"
              R"("IntData":[{"Key":"level","Value":12}],)"
              R"("FloatData":[{"Key":"volume","Value":0.100000001490116},)"
              R"({"Key":"big","Value":1.00000002004088E+20}],)"
              R"("BoolData":[{"Key":"music","Value":false}]})");
}

TEST_F(FileBasedPrefsTest, EncipheredStoreSurvivesARestart) {
    FileBasedPrefs::SetString("uid", "u-8812");
    FileBasedPrefs::SetFloat("volume", 0.1f);
    FileBasedPrefs::SetBool("guide", true);
    ASSERT_TRUE(FileBasedPrefs::ManualySave());
    std::string raw = Read(FileBasedPrefs::DataFilePath());
    // Looks for the stored value in the raw bytes, where it must not be readable, and then checks
    // that the whole content still decodes as Base64.
    EXPECT_EQ(raw.find("u-8812"), std::string::npos);
    EXPECT_TRUE(Encrypt::FromBase64(raw));

    Restart();
    EXPECT_EQ(FileBasedPrefs::GetString("uid", ""), "u-8812");
    // An exact comparison is right here, because the digits written for a float bring back the
    // same float.
    EXPECT_EQ(FileBasedPrefs::GetFloat("volume", 0), 0.1f);
    EXPECT_TRUE(FileBasedPrefs::GetBool("guide", false));
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(FileBasedPrefsTest, KindsAndDeletion) {
    FileBasedPrefs::SetInt("k", 1);
    FileBasedPrefs::SetString("k", "x");
    // HasKey answers for any kind, while the typed calls look at one: k is an int and a string
    // here but not a float.
    EXPECT_TRUE(FileBasedPrefs::HasKey("k"));
    EXPECT_EQ(FileBasedPrefs::GetInt("k", 0), 1);
    EXPECT_EQ(FileBasedPrefs::GetString("k", ""), "x");
    EXPECT_FALSE(FileBasedPrefs::HasKeyForFloat("k"));

    FileBasedPrefs::DeleteInt("k");
    EXPECT_FALSE(FileBasedPrefs::HasKeyForInt("k"));
    EXPECT_EQ(FileBasedPrefs::GetString("k", ""), "x");

    // Together with the string still stored, this gives DeleteKey two kinds to clear under one
    // key.
    FileBasedPrefs::SetBool("k", true);
    FileBasedPrefs::DeleteKey("k");
    EXPECT_FALSE(FileBasedPrefs::HasKey("k"));
}

TEST_F(FileBasedPrefsTest, NoTextChangesNothingAndNoDefaultGivesNone) {
    EXPECT_EQ(FileBasedPrefs::GetString("absent", std::nullopt), std::nullopt);
    // Setting nullopt is a no-op: it neither creates a key nor clears an existing one. The empty
    // string, in contrast, is a real value and replaces "kept" below.
    FileBasedPrefs::SetString("absent", std::nullopt);
    EXPECT_FALSE(FileBasedPrefs::HasKey("absent"));
    FileBasedPrefs::SetString("k", "kept");
    FileBasedPrefs::SetString("k", std::nullopt);
    EXPECT_EQ(FileBasedPrefs::GetString("k", std::nullopt), "kept");
    FileBasedPrefs::SetString("k", "");
    EXPECT_EQ(FileBasedPrefs::GetString("k", std::nullopt), "");
}

TEST_F(FileBasedPrefsTest, DeleteAllWritesTheEmptyFileAtOnce) {
    FileBasedPrefs::SetIsEncrypt(false);
    FileBasedPrefs::SetInt("a", 1);
    ASSERT_TRUE(FileBasedPrefs::ManualySave());
    EXPECT_TRUE(FileBasedPrefs::DeleteAll());
    // The file is read directly with no save call in between, so DeleteAll itself must have
    // written it.
    EXPECT_EQ(Read(FileBasedPrefs::DataFilePath()), kEmpty);
    EXPECT_FALSE(FileBasedPrefs::HasKey("a"));
}

TEST_F(FileBasedPrefsTest, SaveReplacesTheFileWithoutLeavingATemporary) {
    FileBasedPrefs::SetInt("a", 1);
    ASSERT_TRUE(FileBasedPrefs::ManualySave());
    FileBasedPrefs::SetInt("a", 2);
    ASSERT_TRUE(FileBasedPrefs::ManualySave());
    // Checked after a second save, when there is already a file to replace.
    EXPECT_TRUE(Engine::Testing::TemporariesOf(FileBasedPrefs::DataFilePath()).empty());
    Restart();
    EXPECT_EQ(FileBasedPrefs::GetInt("a", 0), 2);
}

TEST_F(FileBasedPrefsTest, AFailedSaveIsReportedAndTheOldFileStaysWhole) {
    FileBasedPrefs::SetInt("a", 1);
    ASSERT_TRUE(FileBasedPrefs::ManualySave());
    // The bytes are taken before the failing save, so that the comparison below shows the old file
    // was neither cut short nor partly overwritten.
    std::string before = Read(FileBasedPrefs::DataFilePath());
    FileBasedPrefs::SetInt("a", 2);
    {
        // Lives only inside this block, so that just the one save runs while it exists.
        Engine::Testing::FailingWrites full;
        EXPECT_FALSE(FileBasedPrefs::ManualySave());
    }
    EXPECT_TRUE(Engine::Testing::TemporariesOf(FileBasedPrefs::DataFilePath()).empty());
    EXPECT_EQ(Read(FileBasedPrefs::DataFilePath()), before);
    // One failed save gives exactly one error, and it names the file concerned.
    ASSERT_EQ(m_errors.size(), 1u);
    EXPECT_NE(m_errors[0].find(FileBasedPrefs::DataFilePath()), std::string::npos);
    EXPECT_EQ(FileBasedPrefs::GetInt("a", 0), 2);  // memory keeps the change for a later save
}

// Files the store cannot read: each is set aside as .bad with one logged error, and the store
// starts afresh with a new empty file.
TEST_F(FileBasedPrefsTest, UnreadableFilesAreKeptAsBad) {
    struct Case {
        const char* name;
        bool encrypt;
        std::string content;
        const char* reasonPart;
    };
    // Enciphered with a different pair, so the content is sound Base64 and the failure comes only
    // at the deciphering step.
    const std::string wrongKey = *Encrypt::AesStr(kEmpty, "MyOwlFliesAtDusk", "RedFoxJump");
    const Case cases[] = {
        {"bad Base64", true, "this is not Base64!", "Base64"},
        {"wrong key", true, wrongKey, "decipher"},
        {"not the model", true, *Encrypt::AesStr("[1,2]", "pondarixel357204", "quarrybel730264"),
         "object"},
        {"plain garbage", false, "{\"IntData\":[{\"Key\":\"a\",", "not valid JSON"},
        {"broken after a secret", true,
         *Encrypt::AesStr("{\"StringData\":[{\"Key\":\"token\",\"Value\":\"s3cret\"}] oops",
                          "pondarixel357204", "quarrybel730264"),
         "not valid JSON"},
        {"int out of range", false, "{\"IntData\":[{\"Key\":\"a\",\"Value\":2147483648}]}",
         "wrong type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The restart must come before the path is taken, because the flag decides the file name.
        Restart(c.encrypt);
        // Cleared for each case, so the count of one below belongs to this file alone.
        m_errors.clear();
        const std::string path = FileBasedPrefs::DataFilePath();
        std::filesystem::create_directories(m_dir + "/Cache");
        Write(path, c.content);

        // The first query loads the file, so this call is what meets the bad content and sets it
        // aside.
        EXPECT_FALSE(FileBasedPrefs::HasKey("a"));
        ASSERT_EQ(m_errors.size(), 1u);
        // Finding the text at position 0 means that the message begins with it; the reason and the
        // path follow.
        EXPECT_EQ(m_errors[0].rfind(FileBasedPrefs::kWrongFormat, 0), 0u);
        EXPECT_NE(m_errors[0].find(c.reasonPart), std::string::npos) << m_errors[0];
        EXPECT_EQ(m_errors[0].find("s3cret"), std::string::npos) << "deciphered text is not quoted";
        EXPECT_NE(m_errors[0].find(path + ".bad"), std::string::npos);
        // Cases of the same form share one path, so a later case also shows that an older .bad
        // file is replaced.
        EXPECT_EQ(Read(path + ".bad"), c.content);
        // The fresh file is written in the form of the current run, enciphered or plain.
        EXPECT_EQ(Read(path), c.encrypt ? kEmptyEnciphered : kEmpty);
    }
}

TEST_F(FileBasedPrefsTest, AnOversizedFileIsRefusedBeforeItIsRead) {
    std::filesystem::create_directories(m_dir + "/Cache");
    const std::string path = FileBasedPrefs::DataFilePath();
    Write(path, "x");
    // Sparse: the size a hostile or broken file could have, without writing it.
    std::filesystem::resize_file(path, 1ull << 30);
    EXPECT_FALSE(FileBasedPrefs::HasKey("a"));
    // The refusal is reported once, with the size as the reason and not a failed decoding.
    ASSERT_EQ(m_errors.size(), 1u);
    EXPECT_NE(m_errors[0].find("larger than"), std::string::npos) << m_errors[0];
    EXPECT_EQ(std::filesystem::file_size(path + ".bad"), 1ull << 30) << "kept whole, not read";
    EXPECT_EQ(Read(path), kEmptyEnciphered);
}

TEST_F(FileBasedPrefsTest, AnEmptyFileGivesTheBareMessageAndIsRewritten) {
    std::filesystem::create_directories(m_dir + "/Cache");
    Write(FileBasedPrefs::DataFilePath(), "");
    // An empty file differs from an unreadable one: Load still succeeds, and the message is the
    // bare text with no reason or path added.
    EXPECT_TRUE(FileBasedPrefs::Load());
    ASSERT_EQ(m_errors.size(), 1u);
    EXPECT_EQ(m_errors[0], FileBasedPrefs::kWrongFormat);
    EXPECT_EQ(Read(FileBasedPrefs::DataFilePath()), kEmptyEnciphered);
}

TEST_F(FileBasedPrefsTest, ChangingTheFlagLaterDoesNotMisreadTheFile) {
    FileBasedPrefs::SetInt("a", 7);
    ASSERT_TRUE(FileBasedPrefs::ManualySave());
    // Replaces the whole model in the store with an empty one, which is why a is gone at the end
    // although it was saved above.
    FileBasedPrefs::OverwriteLocalSaveFile(FileBasedPrefsSaveFileModel());
    FileBasedPrefs::SetIsEncrypt(false);  // the file is already named and enciphered
    FileBasedPrefs::SetInt("b", 8);
    ASSERT_TRUE(FileBasedPrefs::ManualySave());
    EXPECT_TRUE(m_errors.empty());
    // Reading with encryption on finds b as 8, which shows that the second save went to the
    // enciphered file although the flag had been switched off by then.
    Restart(true);
    EXPECT_EQ(FileBasedPrefs::GetInt("b", 0), 8);
    EXPECT_FALSE(FileBasedPrefs::HasKey("a"));  // the overwrite replaced the stored model
}

TEST_F(FileBasedPrefsTest, WithoutTheFileKeyTheStoreLeavesTheFileAlone) {
    FileBasedPrefs::SetInt("a", 1);
    ASSERT_TRUE(FileBasedPrefs::ManualySave());
    const std::string before = Read(FileBasedPrefs::DataFilePath());

    // Points the content at a folder that does not provide the file key, so the restarted store
    // can neither decipher the existing file nor write a new one in the same form.
    UseContent(m_dir + "/no-content");
    Restart();
    EXPECT_FALSE(FileBasedPrefs::Load());
    FileBasedPrefs::SetInt("a", 2);
    // Saving and DeleteAll must both refuse. Writing from a store that could not load would
    // replace the player's data with a nearly empty model.
    EXPECT_FALSE(FileBasedPrefs::ManualySave());
    EXPECT_FALSE(FileBasedPrefs::DeleteAll());
    EXPECT_EQ(Read(FileBasedPrefs::DataFilePath()), before);
    EXPECT_FALSE(m_errors.empty());
    // Errors are expected here, but none may quote the key text.
    for (const auto& e : m_errors) EXPECT_EQ(e.find("pondarixel"), std::string::npos) << e;
}

}  // namespace
