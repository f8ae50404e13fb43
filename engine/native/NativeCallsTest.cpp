// The record of native calls: kept in order, appended to its file one line per call, and moved
// aside once too large.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/native/NativeCalls.h"

namespace Engine {
namespace {

class NativeCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array,
        // not a pointer to a literal.
        char pattern[] = "/tmp/blokora-native-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        // The record is shared by the whole process, so calls left by another test would upset the
        // counts.
        NativeCalls::ResetForTests();
    }
    void TearDown() override {
        // Also clears the path, so that no later call writes into the removed folder.
        NativeCalls::ResetForTests();
        std::filesystem::remove_all(m_dir);
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string m_dir;
};

TEST_F(NativeCallsTest, EachCallIsOneLineInOrderAndALaterRunAppends) {
    // The data folder doesn't exist yet; SetRecordFile has to create it.
    const std::string file = m_dir + "/data/" + NativeCalls::kFileName;
    NativeCalls::SetRecordFile(file);
    NativeCalls::Record("rangers", "track", {"ui_MainWindow_open"});
    NativeCalls::Record("umeng", "event", "scalar becomes an array");
    // Setting the same path again plays the part of a later run: the file is kept and appended to,
    // while the calls in memory stay, hence three below.
    NativeCalls::SetRecordFile(file);
    NativeCalls::Record("store", "requestReview");
    EXPECT_EQ(Read(file),
              "{\"sdk\":\"rangers\",\"call\":\"track\",\"args\":[\"ui_MainWindow_open\"]}\n"
              "{\"sdk\":\"umeng\",\"call\":\"event\",\"args\":[\"scalar becomes an array\"]}\n"
              "{\"sdk\":\"store\",\"call\":\"requestReview\",\"args\":[]}\n");
    ASSERT_EQ(NativeCalls::Calls().size(), 3u);
    EXPECT_EQ(NativeCalls::Calls()[1].sdk, "umeng");
}

TEST_F(NativeCallsTest, AnOversizedRecordIsMovedAsideAtTheNextStart) {
    const std::string file = m_dir + "/" + NativeCalls::kFileName;
    {
        // The inner block closes the stream, so all bytes are in the file before its size is read.
        std::ofstream big(file);
        // One byte over, since a file of exactly the limit is not moved.
        big << std::string(NativeCalls::kMaxFileBytes + 1, 'x');
    }
    NativeCalls::SetRecordFile(file);
    NativeCalls::Record("store", "requestReview");
    EXPECT_EQ(Read(file), "{\"sdk\":\"store\",\"call\":\"requestReview\",\"args\":[]}\n");
    EXPECT_EQ(std::filesystem::file_size(file + ".old"), NativeCalls::kMaxFileBytes + 1);
}

TEST_F(NativeCallsTest, WithoutAFileTheCallsStayInMemory) {
    // SetUp left the path empty, so Record returns before it opens a file.
    NativeCalls::Record("rangers", "flush");
    EXPECT_EQ(NativeCalls::Calls().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_empty(m_dir));
}

}  // namespace
}  // namespace Engine
