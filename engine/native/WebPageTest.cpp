// What the web view makes of a page and of the messages a page sends.
#include "engine/native/WebPage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/Replay.h"
#include "fuzz/WebPageCheck.h"

namespace Engine {
namespace {

// Each row holds a page with its expected title and paragraphs; the row's name is printed on
// failure, and EXPECT lets the remaining rows run.
TEST(WebPageSummary, TakesTheTitleAndTheReadableTextInParagraphs) {
    struct Case {
        const char* name;
        std::string html;
        std::string title;
        std::vector<std::string> paragraphs;
    };
    // The rows reach both ways a title is read: from a skipped head and from a bare title tag.
    // References that can't be decoded, such as &bogus; and &#xZZ;, must come out exactly as
    // written.
    const Case cases[] = {
        {"plain page",
         "<html><head><title>隐私政策</title></head><body><h1>隐私政策</h1>"
         "<p>第一段</p><p>第二  段\n 跨行</p></body></html>",
         "隐私政策",
         {"隐私政策", "第一段", "第二 段 跨行"}},
        {"scripts, styles and comments are no text",
         "<head><style>p{color:red}</style><script>var a='<p>x</p>';</script></head>"
         "<body><!-- <p>hidden</p> --><p>shown</p><SCRIPT>alert(1)</SCRIPT></body>",
         "",
         {"shown"}},
        {"character references",
         "<title>A &amp; B</title><p>&lt;tag&gt; &quot;q&quot; &#20013;&#x6587; &bogus; &#xZZ;</p>",
         "A & B",
         {"<tag> \"q\" 中文 &bogus; &#xZZ;"}},
        {"line breaks and list items split paragraphs",
         "<p>one<br>two</p><ul><li>three</li><li>four</li></ul>",
         "",
         {"one", "two", "three", "four"}},
        {"an unclosed tag ends the text", "<p>kept</p><p>lost <b", "", {"kept", "lost"}},
        {"an unclosed script hides the rest",
         "<p>kept</p><script>var x = 1; <p>no</p>",
         "",
         {"kept"}},
    };
    for (const Case& c : cases) {
        const WebPageSummary s = WebPage::Summarize(c.html);
        EXPECT_EQ(s.title, c.title) << c.name;
        EXPECT_EQ(s.paragraphs, c.paragraphs) << c.name;
    }
}

TEST(WebPageSummary, KeepsAtMostTheLimitWithoutSplittingACharacter) {
    std::string html;
    for (int i = 0; i < 50; ++i) html += "<p>中文段落</p>";
    // Each paragraph is 12 bytes, four characters of three. The first fits whole, the second has 8
    // bytes left and is cut to 6, and the others find 2 bytes left, too few for a character, so 18
    // bytes are kept.
    const WebPageSummary s = WebPage::Summarize(html, 20);
    size_t bytes = 0;
    for (const std::string& p : s.paragraphs) bytes += p.size();
    EXPECT_LE(bytes, 20u);
    // Asserted, because back() on an empty vector is undefined.
    ASSERT_FALSE(s.paragraphs.empty());
    EXPECT_EQ(s.paragraphs.back().size() % 3, 0u) << "cut between characters";
}

TEST(WebPageMessage, SplitsPathArgumentsAndRawText) {
    const std::string raw = "app://choujiang2?award_id=3&money=1.5&name=a%26b%3Dc&flag";
    const WebPageMessage m = WebPage::ParseMessage(raw);
    EXPECT_EQ(m.path, "choujiang2");
    EXPECT_EQ(m.raw, raw);
    EXPECT_EQ(m.args.at("award_id"), "3");
    EXPECT_EQ(m.args.at("money"), "1.5");
    EXPECT_EQ(m.args.at("name"), "a&b=c");
    // A name without '=' is kept, with an empty value.
    EXPECT_EQ(m.args.at("flag"), "");

    EXPECT_EQ(WebPage::ParseMessage("choujiang_sound1").path, "choujiang_sound1");
    // The fragment is cut first, which leaves "share/" and then its slash to trim.
    EXPECT_EQ(WebPage::ParseMessage("app://share/#top").path, "share");
    // Empty pairs are skipped, and "=v" is dropped for its empty name.
    EXPECT_TRUE(WebPage::ParseMessage("app://x?&&=v&").args.empty());
}

TEST(WebPageEscapes, EncodeEverythingButUnreservedAndDecodeBack) {
    // Mixes address delimiters, a blank, a three-byte character and the four unreserved signs,
    // which must stay as they are.
    const std::string nasty = "a b&c=d#e?f/g%h+中~._-";
    const std::string encoded = WebPage::PercentEncode(nasty);
    EXPECT_EQ(encoded, "a%20b%26c%3Dd%23e%3Ff%2Fg%25h%2B%E4%B8%AD~._-");
    EXPECT_EQ(WebPage::PercentDecode(encoded), nasty);
    EXPECT_EQ(WebPage::PercentDecode("100%"), "100%") << "a broken escape stays";
    // 'G' is no hex digit, and "%4" ends one digit short.
    EXPECT_EQ(WebPage::PercentDecode("%G1%4"), "%G1%4");
}

// Runs the fuzz target's check over its seeds and every input that ever crashed it.
TEST(WebPageTest, FuzzSeedsAndCrashesReplay) {
    size_t replayed =
        FuzzChecks::Replay(std::filesystem::path(BLOKORA_CONTENT_DIR).parent_path() / "fuzz",
                           "webpage", [](const std::string& file, std::string_view bytes) {
                               // Names the input file in the message if the check fails.
                               SCOPED_TRACE(file);
                               FuzzChecks::WebPage(bytes);
                           });
    // Replaying nothing counts as a failure, so an empty set of inputs can't pass unnoticed.
    EXPECT_GT(replayed, 0u);
}

}  // namespace
}  // namespace Engine
