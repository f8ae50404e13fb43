/*
 * Loads window templates from JSON and checks that values and references survive reading, saving,
 * rereading and instantiating. One large template feeds the first test, and ExpectLoaded runs the
 * same checks on each of the three trees made from it. The second test uses a small template to
 * pin down where a node lands when its position is left out. Both tests build a UiTestScene first
 * and register the component types before the first read, since the templates name their
 * components by type string.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/SceneSerializer.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestScene.h"
#include "engine/views/Animator.h"
#include "engine/views/SkeletonFigure.h"
#include "engine/views/UIView.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "engine/world/SpriteRenderer.h"

using namespace Engine;

namespace {

// A window template that uses every UI, view and world component with values off their defaults.
const char* kTemplate = R"({
  "name": "GetMoneyWatchAdsWindow",
  "components": [
    {"type": "Engine.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "Engine.Canvas", "renderMode": 1, "planeDistance": 50, "overrideSorting": true, "sortingOrder": 7,
     "sortingLayerName": "Guide", "worldCamera": "UICamera"},
    {"type": "Engine.CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1080, 1920], "matchWidthOrHeight": 1},
    {"type": "Engine.GraphicRaycaster"},
    {"type": "Engine.CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": false}
  ],
  "children": [
    {"name": "UICamera", "components": [{"type": "Engine.Camera", "orthographicSize": 9.6, "depth": 2, "cullingMask": 32}]},
    {"name": "Go_Panel", "components": [
      {"type": "Engine.RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 1],
       "anchoredPosition": [10, -20], "sizeDelta": [900, 1200]},
      {"type": "Engine.Image", "color": "#FF384B80", "imageType": 3, "fillMethod": 0, "fillAmount": 0.25, "fillOrigin": 1,
       "raycastTarget": false},
      {"type": "Engine.UIView", "showDuration": 0.4, "startHidden": true, "startScale": [0.5, 0.5, 1]}
    ], "children": [
      {"name": "Txt_Money", "components": [
        {"type": "Engine.Text", "text": "<color=#FF384B>10</color>元", "fontSize": 40, "alignment": 4, "fontStyle": 1,
         "horizontalOverflow": 1}]},
      {"name": "Btn_Close", "components": [
        {"type": "Engine.Image"},
        {"type": "Engine.Button", "interactable": false, "targetGraphic": "Go_Panel"}]},
      {"name": "Tog_Shake", "components": [{"type": "Engine.Toggle", "isOn": false, "graphic": "Go_Panel"}]},
      {"name": "Slider_Music", "components": [
        {"type": "Engine.Slider", "minValue": 1, "maxValue": 11, "wholeNumbers": true, "value": 4.4, "direction": 2,
         "fillRect": "Go_Panel/Txt_Money"}]},
      {"name": "Input_ID", "components": [
        {"type": "Engine.InputField", "text": "11010519491231002X", "characterLimit": 18, "contentType": 4,
         "textComponent": "Go_Panel/Txt_Money"}]},
      {"name": "Go_GridView", "components": [
        {"type": "Engine.ScrollRect", "horizontal": false, "movementType": 2, "content": "Go_Panel/Go_GridView/Content"},
        {"type": "Engine.Mask", "showMaskGraphic": false}
      ], "children": [{"name": "Content", "components": [{"type": "Engine.RectTransform"}]}]},
      {"name": "Img_Raw", "components": [{"type": "Engine.RawImage", "uvRect": [0, 0, 0.5, 0.5]}]},
      {"name": "Go_10Pocket", "components": [
        {"type": "Engine.SkeletonFigure", "animations": [{"name": "baoji", "duration": 0.83}], "startingAnimation": "baoji"},
        {"type": "Engine.Animator", "enabled": false, "controller": "pulse"}]}
    ]},
    {"name": "Tile", "components": [
      {"type": "Engine.SpriteRenderer", "sortingOrder": -3, "color": [1, 0, 0, 1], "flipX": true},
      {"type": "Engine.BoxCollider2D", "size": [0.9, 0.8], "offset": [0, 0.1]}]},
    {"name": "EventSystem", "components": [{"type": "Engine.EventSystem", "pixelDragThreshold": 20},
                                           {"type": "Engine.TouchInput", "swipeThreshold": 80}]}
  ]
})";

// Checks one tree against kTemplate. Expected targets of references are looked up inside the tree
// passed in, so a copy whose references still point into its source fails here. Most values differ
// from the defaults, which tells a value that was read from one that was skipped. A failed ASSERT
// leaves only this helper; the calling test carries on.
void ExpectLoaded(const GameObject& root) {
    auto* canvas = root.GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetRenderMode(), RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->SortingLayerName(), "Guide");
    // The template gives the camera as the path of a node, and the reference resolves to the
    // Camera component on that node.
    EXPECT_EQ(canvas->WorldCamera(), root.GetTransform()->Find("UICamera")->GetComponent<Camera>());
    EXPECT_FLOAT_EQ(root.GetComponent<CanvasScaler>()->MatchWidthOrHeight(), 1);
    EXPECT_FALSE(root.GetComponent<CanvasGroup>()->Interactable());
    Transform* panel = root.GetTransform()->Find("Go_Panel");
    // The cast gives null unless the node carries a RectTransform as its transform.
    auto* rt = dynamic_cast<RectTransform*>(panel);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->Pivot(), (Vector2{0.5f, 1}));
    EXPECT_EQ(rt->AnchoredPosition(), (Vector2{10, -20}));
    auto* image = panel->GetComponent<Image>();
    // The template stores enums as numbers; imageType 3 is Filled.
    EXPECT_EQ(image->Type(), ImageType::Filled);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.25f);
    EXPECT_FALSE(image->RaycastTarget());
    // The last two hex digits of #FF384B80 are the alpha: 0x80 is 128, so about 0.502 after
    // dividing by 255.
    EXPECT_NEAR(image->GetColor().a, 128 / 255.0f, 1e-6);
    EXPECT_TRUE(panel->GetComponent<UIView>()->StartHidden());
    auto* text = root.GetTransform()->Find("Go_Panel/Txt_Money")->GetComponent<Text>();
    EXPECT_EQ(text->FontSize(), 40);
    // Alignment 4 counts from UpperLeft = 0, row by row, to the middle of the second row.
    EXPECT_EQ(text->Alignment(), TextAnchor::MiddleCenter);
    auto* button = root.GetTransform()->Find("Go_Panel/Btn_Close")->GetComponent<Button>();
    EXPECT_FALSE(button->Interactable());
    // The button's node has an Image of its own, so this shows that the path "Go_Panel" decides
    // the target and not the nearest graphic.
    EXPECT_EQ(button->TargetGraphic(), image);
    // A Toggle starts out on, so off can only come from the template.
    EXPECT_FALSE(root.GetTransform()->Find("Go_Panel/Tog_Shake")->GetComponent<Toggle>()->IsOn());
    auto* slider = root.GetTransform()->Find("Go_Panel/Slider_Music")->GetComponent<Slider>();
    // With wholeNumbers on, the stored 4.4 is rounded to 4, which lies inside the range of 1 to
    // 11.
    EXPECT_FLOAT_EQ(slider->Value(), 4);
    EXPECT_EQ(slider->Direction(), SliderDirection::BottomToTop);
    auto* input = root.GetTransform()->Find("Go_Panel/Input_ID")->GetComponent<InputField>();
    // The text has 18 characters, exactly the characterLimit, and ends in a letter, which the
    // alphanumeric content type must let through; it has to arrive uncut.
    EXPECT_EQ(input->GetText(), "11010519491231002X");
    EXPECT_EQ(input->GetContentType(), ContentType::Alphanumeric);
    EXPECT_EQ(input->TextComponent(), text);
    auto* scroll = root.GetTransform()->Find("Go_Panel/Go_GridView")->GetComponent<ScrollRect>();
    EXPECT_EQ(scroll->GetMovementType(), MovementType::Clamped);
    // Reference paths start at the template's root, even for a node below the one that holds the
    // reference.
    EXPECT_EQ(scroll->Content(), root.GetTransform()->Find("Go_Panel/Go_GridView/Content"));
    EXPECT_FALSE(
        root.GetTransform()->Find("Go_Panel/Go_GridView")->GetComponent<Mask>()->ShowMaskGraphic());
    // uvRect lists x, y, width and height, so the width is the third number.
    EXPECT_FLOAT_EQ(
        root.GetTransform()->Find("Go_Panel/Img_Raw")->GetComponent<RawImage>()->UvRect().width,
        0.5f);
    auto* figure =
        root.GetTransform()->Find("Go_Panel/Go_10Pocket")->GetComponent<SkeletonFigure>();
    EXPECT_FLOAT_EQ(figure->AnimationDuration("baoji"), 0.83f);
    EXPECT_FALSE(
        root.GetTransform()->Find("Go_Panel/Go_10Pocket")->GetComponent<Animator>()->Enabled());
    Transform* tile = root.GetTransform()->Find("Tile");
    EXPECT_EQ(tile->GetComponent<SpriteRenderer>()->SortingOrder(), -3);
    EXPECT_TRUE(tile->GetComponent<SpriteRenderer>()->FlipX());
    EXPECT_EQ(tile->GetComponent<BoxCollider2D>()->Size(), (Vector2{0.9f, 0.8f}));
    EXPECT_EQ(
        root.GetTransform()->Find("EventSystem")->GetComponent<EventSystem>()->PixelDragThreshold(),
        20);
    EXPECT_FLOAT_EQ(
        root.GetTransform()->Find("EventSystem")->GetComponent<TouchInput>()->SwipeThreshold(), 80);
    EXPECT_EQ(root.GetTransform()->Find("UICamera")->GetComponent<Camera>()->CullingMask(), 32);
}

TEST(UiTemplateTest, TemplatesCarryEveryComponentThroughLoadCopyAndSave) {
    // Created before anything is read, so that errors logged during loading are collected in
    // ui.errors.
    Testing::UiTestScene ui;
    SceneSerializer::RegisterEngineComponents();
    std::string error;
    // The cast marks the pointer as text to parse; a json value, which is passed further down,
    // could be built from a char pointer as well.
    std::unique_ptr<GameObject> root =
        SceneSerializer::ReadTemplate(std::string_view(kTemplate), "window.prefab", &error);
    ASSERT_NE(root, nullptr) << error;
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(ui.errors.empty()) << ui.errors.front();
    ExpectLoaded(*root);

    // Saving and reading again keeps every value.
    nlohmann::json saved = SceneSerializer::WriteTemplate(*root);
    std::unique_ptr<GameObject> again =
        SceneSerializer::ReadTemplate(saved, "saved.prefab", &error);
    ASSERT_NE(again, nullptr) << error;
    ExpectLoaded(*again);
    // Comparing the whole output also covers values ExpectLoaded does not look at, such as
    // planeDistance, as far as the first save wrote them.
    EXPECT_EQ(SceneSerializer::WriteTemplate(*again), saved);

    // An instance is a full copy, its references pointing into the copy.
    GameObject* copy = Instantiate(*root);
    // The source tree is still alive here, so a reference left pointing into it would be a valid
    // pointer; only the comparison with the copy's own nodes shows the difference.
    ExpectLoaded(*copy);
    EXPECT_TRUE(ui.errors.empty());
}

// A node that names no position sits at its anchors, whatever size its parent had while loading.
TEST(UiTemplateTest, NodeWithoutPositionSitsAtItsAnchors) {
    Testing::UiTestScene ui;
    SceneSerializer::RegisterEngineComponents();
    std::string error;
    const std::string_view json = R"({
      "name": "Window",
      "components": [{"type": "Engine.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
      "children": [
        {"name": "Header", "components": [{"type": "Engine.RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
          "pivot": [0.5, 1], "sizeDelta": [1080, 200]}]},
        {"name": "Moved", "components": [{"type": "Engine.RectTransform", "localPosition": [30, 40, 0]}]}
      ]})";
    std::unique_ptr<GameObject> root = SceneSerializer::ReadTemplate(json, "window.prefab", &error);
    ASSERT_NE(root, nullptr) << error;
    auto* header = dynamic_cast<RectTransform*>(root->GetTransform()->Find("Header"));
    ASSERT_NE(header, nullptr);
    // Anchors and pivot are both at top centre, so a zero offset puts the header's top edge on the
    // window's top edge.
    EXPECT_EQ(header->AnchoredPosition(), (Vector2{0, 0}));
    // Under the canvas the stretched window takes its size from a real parent. The header's offset
    // must stay zero through that change, or the header would drift from the top edge.
    GameObject* window = Instantiate(*root, ui.canvasObject->GetTransform());
    auto* placed = dynamic_cast<RectTransform*>(window->GetTransform()->Find("Header"));
    EXPECT_EQ(placed->AnchoredPosition(), (Vector2{0, 0}));
    auto* moved = dynamic_cast<RectTransform*>(root->GetTransform()->Find("Moved"));
    // The opposite case: a position the template does name is kept as given and not replaced by
    // the anchors.
    EXPECT_EQ(moved->LocalPosition().x, 30);
    EXPECT_EQ(moved->LocalPosition().y, 40);
}

}  // namespace
