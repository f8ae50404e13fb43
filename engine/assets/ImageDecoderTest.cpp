/*
 * Runs the image decoder on seed files from the fuzz corpus, whole, patched or cut short, and on a
 * few inline byte strings. The refusal tests also check the error text, which shows that the
 * header check turned the picture down and not the library behind it. The last test replays the
 * corpus through the check the fuzz target uses.
 */
#include "engine/assets/ImageDecoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Asset.h"
#include "fuzz/ImageCheck.h"
#include "fuzz/Replay.h"

namespace Engine {
namespace {

// The fuzz folder lies beside the content folder, not inside it.
std::filesystem::path FuzzFolder() {
    return std::filesystem::path(BLOKORA_CONTENT_DIR).parent_path() / "fuzz";
}

// A file that cannot be opened gives an empty string, which Decode refuses with "no image data".
std::string Seed(const char* name) {
    std::ifstream in(FuzzFolder() / "corpus/image" / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// PNG stores its integers highest byte first: 30000 (0x7530) becomes 00 00 75 30. The four bytes
// must already exist, as the string is not grown.
void PutBe32(std::string& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = char(v >> (24 - 8 * i));
}

TEST(ImageDecoderTest, ReadsTheSeedsOfEachFormat) {
    struct Case {
        const char* file;
        int width, height;
    } cases[] = {{"rgb-2x2.png", 2, 2}, {"one.bmp", 1, 1}};
    for (const Case& c : cases) {
        std::string error;
        auto texture = ImageDecoder::Decode(Seed(c.file), &error);
        ASSERT_NE(texture, nullptr) << c.file << ": " << error;
        EXPECT_EQ(texture->Width(), c.width) << c.file;
        EXPECT_EQ(texture->Height(), c.height) << c.file;
    }
}

TEST(ImageDecoderTest, AHugeDeclaredSizeIsRefusedBeforeDecoding) {
    // A PNG header that claims 30000 x 30000 pixels (3.6 GB unpacked) in a few bytes.
    std::string png = Seed("rgb-2x2.png");
    // Width and height sit at 16 and 20, after the 8-byte signature and the chunk's length and
    // type. The chunk's checksum is left stale, which does not matter because the size is refused
    // before SDL2_image sees the bytes.
    PutBe32(png, 16, 30000);
    PutBe32(png, 20, 30000);
    std::string error;
    EXPECT_EQ(ImageDecoder::Decode(png, &error), nullptr);
    EXPECT_NE(error.find("too large (30000x30000"), std::string::npos) << error;
}

TEST(ImageDecoderTest, APngCutShortIsRefusedNotWaitedOn) {
    const std::string png = Seed("RoundRect.png");
    // Losing one byte already breaks the closing IEND chunk. At 40 bytes only the signature and
    // IHDR (8 + 25 = 33) are whole, and the next chunk would need at least 12 more.
    for (size_t keep : {png.size() - 1, png.size() / 2, size_t(40)}) {
        std::string error;
        EXPECT_EQ(ImageDecoder::Decode(png.substr(0, keep), &error), nullptr) << keep;
        EXPECT_NE(error.find("not a whole PNG"), std::string::npos) << error;
    }
}

// None of these starts with a signature the header check knows, so no decoder is chosen for them.
TEST(ImageDecoderTest, FormatsOutsideTheListAreNotGuessedAt) {
    for (const char* bytes :
         {"GIF89a\x01\x00\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00;",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\"/>",
          "/* XPM */\nstatic char * x[] = {\"1 1 1 1\", \"a c #000\", \"a\"};",
          "P6 1 1 255\n\xff\x00\x00"}) {
        std::string error;
        EXPECT_EQ(ImageDecoder::Decode(bytes, &error), nullptr) << bytes;
        EXPECT_NE(error.find("not a readable image"), std::string::npos) << error;
    }
}

// Runs the fuzz target's check over its seeds and every input that ever crashed it.
TEST(ImageDecoderTest, FuzzSeedsAndCrashesReplay) {
    size_t replayed =
        FuzzChecks::Replay(FuzzFolder(), "image", [](const std::string& file, std::string_view b) {
            // Names the input file in the message of a check that fails inside the callback.
            SCOPED_TRACE(file);
            FuzzChecks::Image(b);
        });
    // Without this, a missing or empty corpus would let the test pass having checked nothing.
    EXPECT_GT(replayed, 0u);
}

}  // namespace
}  // namespace Engine
