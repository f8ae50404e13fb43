#include "engine/render/SceneDrawer.h"

#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/SceneManager.h"
#include "engine/SceneSerializer.h"
#include "engine/assets/ContentReferenceResolver.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponents.h"

namespace Engine {
namespace {

using RenderTest::Near;
using RenderTest::ScreenPixel;

// The sample scene of the content, drawn headless on the phone screen.
class SceneDrawerTest : public RenderTest::OffscreenTest {
protected:
    int Width() const override { return 1080; }
    int Height() const override { return 1920; }
    void SetUp() override {
        RenderTest::OffscreenTest::SetUp();
        // The shipped content, whatever an earlier test pointed the folders at.
        Application::SetContentDirectory(BLOKORA_CONTENT_DIR);
        SceneSerializer::RegisterEngineComponents();
        RegisterUiComponents();
        ContentReferenceResolver::Install();
        SceneManager::RegisterScenePath(kScene);
        SceneManager::LoadScene(kScene);
        Player::Step(1.0f / 30);
        Player::Step(1.0f / 30);
    }
    static constexpr const char* kScene = "Assets/Scenes/RenderSample.scene";
};

TEST_F(SceneDrawerTest, SampleSceneDrawsWorldSpritesThenTheCanvas) {
    // Kept for a look: build-folder/render-sample.png.
    ASSERT_TRUE(
        ScreenCapture::CaptureScreenshot(std::string(BLOKORA_BINARY_DIR) + "/render-sample.png"));
    EXPECT_EQ(ScreenPixel(40, 900), 0x1E2A3AFFu);     // the camera's background
    EXPECT_EQ(ScreenPixel(20, 1900), 0xF5F0E6FFu);    // the header image at the top
    EXPECT_EQ(ScreenPixel(280, 760), 0xE84A5FFFu);    // a tile at world (-2.6, -2) in its colour
    EXPECT_EQ(ScreenPixel(540, 630), 0x3D8BFFFFu);    // a tile of the second row
    EXPECT_EQ(ScreenPixel(221, 821), 0x1E2A3AFFu);    // a tile's rounded corner lets through
    EXPECT_EQ(ScreenPixel(260, 140), 0x2EAA5CFFu);    // the button, beside its label
    EXPECT_EQ(ScreenPixel(975, 1340), 0xFFC93CFFu);   // the stripe inside the masked panel
    EXPECT_EQ(ScreenPixel(1010, 1340), 0x1E2A3AFFu);  // and cut off outside it
    // White at half alpha by its canvas group over the background.
    EXPECT_TRUE(Near(ScreenPixel(290, 340), 0x8E949CFFu, 3)) << std::hex << ScreenPixel(290, 340);

    // The label is drawn in white over the button; the title's tagged colour shows.
    int white = 0, red = 0;
    for (int x = 340; x < 740; ++x) white += ScreenPixel(x, 140) == 0xFFFFFFFFu;
    for (int y = 1700; y < 1880; y += 2)
        for (int x = 40; x < 540; x += 2) red += Near(ScreenPixel(x, y), 0xE84A5FFFu, 2);
    EXPECT_GT(white, 20);
    EXPECT_GT(red, 50);
}

TEST_F(SceneDrawerTest, FillAndFadeFollowTheComponentsFrameByFrame) {
    GameObject* faded = GameObject::Find("Go_Faded");
    ASSERT_NE(faded, nullptr);
    faded->GetComponent<CanvasGroup>()->SetAlpha(0);
    auto* progress = GameObject::Find("Img_Progress")->GetComponent<Image>();
    progress->SetType(ImageType::Filled);
    progress->SetFillMethod(FillMethod::Horizontal);
    progress->SetFillAmount(0.5f);
    Player::Step(1.0f / 30);
    EXPECT_EQ(ScreenPixel(290, 340), 0x1E2A3AFFu);  // faded out
    // The progress image spans x 590..990: half of it is filled from the left.
    EXPECT_EQ(ScreenPixel(650, 340), 0x4CAF50FFu);
    EXPECT_EQ(ScreenPixel(930, 340), 0x1E2A3AFFu);
}

}  // namespace
}  // namespace Engine
