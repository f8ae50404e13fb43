// The invite QR code: what it encodes reads back, module for module as the encoder made it, the
// right way round, at exactly the asked size; no link or a link too long gives no code.
#include "app/cash/QRCode.h"

#include <gtest/gtest.h>

#include <qrencode.h>

#include <memory>
#include <string>

#include "app/cash/QRDecodeTestSupport.h"
#include "app/net/NetData.h"
#include "engine/Asset.h"

namespace Pellimorne::App::Testing {
namespace {

// Looks only at the red byte of the RGBA pixel, which is enough because Draw gives red, green and
// blue the same value. In a 240 wide texture, pixel (2, 1) starts at byte (1 * 240 + 2) * 4 = 968.
bool Dark(const Engine::Texture2D& t, int x, int y) {
    return t.Pixels()[(static_cast<size_t>(y) * t.Width() + x) * 4] == 0;
}

// 394 bytes in all, which at level M needs a symbol of 77 modules. At 240 pixels that leaves 240 /
// 77 = 3 pixels a module; at 40 pixels the division gives 0, so the same link also serves as the
// case that does not fit.
const std::string kLongLink =
    "https://invite.blokora.example/share/landing?inviter=BLK-7731&channel=official&campaign="
    "winter-festival-2026&utm_source=poster&utm_medium=qr&utm_content=" +
    std::string(220, 'x') + "&sig=9f2c4b1a77e0d3c8";

TEST(QRCodeTest, TheCodeReadsBackAsTheLink) {
    const std::string links[] = {
        "https://blkr.example/i/A1B2C3",
        "https://blkr.example/邀请?好友=小明&code=红包88",
        kLongLink,
    };
    for (const std::string& link : links) {
        SCOPED_TRACE(link);
        std::shared_ptr<Engine::Texture2D> code = QRCode::Draw(link, 240, 240);
        ASSERT_NE(code, nullptr);
        EXPECT_EQ(code->Width(), 240);
        EXPECT_EQ(code->Height(), 240);
        // Equality with a one-element list asks for exactly one symbol with the same bytes, so a
        // changed UTF-8 byte in the second link fails here.
        EXPECT_EQ(DecodeQr(*code), std::vector<std::string>{link});
    }
}

TEST(QRCodeTest, ModulesAreTheEncodersMatrixUnmirroredCentredOnWhite) {
    const std::string link = "https://blkr.example/i/A1B2C3";
    // The arguments must stay the same as in Draw: 0 lets the library pick the smallest version,
    // and another level could give a different matrix to compare with.
    QRcode* expected = QRcode_encodeString8bit(link.c_str(), 0, QR_ECLEVEL_M);
    ASSERT_NE(expected, nullptr);
    const int n = expected->width;
    std::shared_ptr<Engine::Texture2D> code = QRCode::Draw(link, 240, 240);
    ASSERT_NE(code, nullptr);
    // This link takes 29 modules, so scale is 240 / 29 = 8 and left is (240 - 232) / 2 = 4. The
    // picture is square, so left serves as the top margin too.
    const int scale = 240 / n, left = (240 - n * scale) / 2;
    // Every module's centre pixel; texture row 0 is the top of the picture.
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            ASSERT_EQ(Dark(*code, left + c * scale + scale / 2, left + r * scale + scale / 2),
                      (expected->data[r * n + c] & 1) != 0)
                << "module " << r << "," << c;
    QRcode_free(expected);
    // Only black and white; the leftover border is white.
    for (size_t i = 0; i < code->Pixels().size(); i += 4) {
        const uint8_t v = code->Pixels()[i];
        ASSERT_TRUE(v == 0 || v == 255);
        ASSERT_EQ(code->Pixels()[i + 3], 255);
    }
    // Samples the side margins on the middle row only: with left = 4 these are columns 0 to 3 and
    // 236 to 239.
    for (int i = 0; i < left; ++i) {
        EXPECT_FALSE(Dark(*code, i, 120));
        EXPECT_FALSE(Dark(*code, 239 - i, 120));
    }
}

TEST(QRCodeTest, NoCodeForNoLinkOrALinkBeyondTheSymbolOrASizeTooSmall) {
    EXPECT_EQ(QRCode::Draw("", 240, 240), nullptr);
    EXPECT_EQ(QRCode::Draw(std::string(3000, 'a'), 240, 240), nullptr);  // beyond version 40 at M
    EXPECT_EQ(QRCode::Draw(kLongLink, 40, 40), nullptr);
    EXPECT_EQ(QRCode::Draw("https://blkr.example", 0, 240), nullptr);
}

TEST(QRCodeTest, TheSpriteIsTheWholeTextureWithItsPivotAtTheLowerLeft) {
    // The order matters: the first sprite is asked for before the user info is filled in by hand,
    // so it shows the null result for a missing link.
    NetData* net = NetData::ResetForTests();
    EXPECT_EQ(QRCode::Instance()->GenerateQrSprite(240, 240), nullptr) << "no user info yet";
    net->MsgReceive_UserInfo = std::make_shared<AppComponent::NetRecords::UserInfoRoot>();
    net->MsgReceive_UserInfo->data = std::make_shared<AppComponent::NetRecords::UserInfoData>();
    net->MsgReceive_UserInfo->data->invite_link = "https://blkr.example/i/ZZ9";
    std::shared_ptr<Engine::Sprite> sprite = QRCode::Instance()->GenerateQrSprite(240, 240);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->pivot.x, 0);
    EXPECT_EQ(sprite->pivot.y, 0);
    EXPECT_EQ(sprite->rect.width, 240);
    EXPECT_EQ(sprite->rect.height, 240);
    EXPECT_EQ(DecodeQr(*sprite->texture), std::vector<std::string>{"https://blkr.example/i/ZZ9"});
    std::shared_ptr<Engine::Sprite> big = QRCode::Instance()->GetQRCodeSpr();
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->texture->Width(), 256);
}

}  // namespace
}  // namespace Pellimorne::App::Testing
