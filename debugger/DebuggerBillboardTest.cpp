/*
 * Tests both pages through the GUI calls they make. The billboard tests draw a page of their own
 * over a fake platform with fixed figures, except for one that reads the real scene through the
 * Linux platform info. The window-size test runs a whole debugger, holds its buttons over many
 * steps and checks the rectangle and scale it ends with.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debugger/DebuggerTestSupport.h"

namespace Pellimorne::Debugger {
namespace {

// The figures are fixed, while the object list is public so that a test can change it between
// samples.
class FakePlatformInfo : public DebuggerPlatformInfo {
public:
    Device GetDevice() override {
        return {"tester-box", "Desktop", "Linux 6.1", 1080, 1920, 60, 480.0f};
    }
    Memory GetMemory() override {
        // Fields not set here keep their defaults, which the page must show as "False" and "0.000
        // MB".
        Memory m;
        m.BinaryLogFile = "/tmp/profile.raw";
        m.UsedHeapSize = 1572864;  // 1.5 MiB
        m.TotalReservedMemory = 3 * MBSize;
        return m;
    }
    // Returns a copy, so the page can move the strings out without emptying the test's list.
    std::vector<SceneObject> GetSceneObjects() override { return objects; }
    std::string SceneObjectTypeName() override { return "GameObject"; }
    static constexpr int64_t MBSize = 1048576;
    std::vector<SceneObject> objects;
};

TEST(DebuggerBillboardSizeTest, SizesReadInTheLargestUnitNotAboveThem) {
    // Values on both sides of a unit's limit, where a wrong comparison would show. 1048575 is
    // still below 1 MB, and its 1023.999 KB rounds up to "1024.00 KB".
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0 Bytes"},
        {1023, "1023 Bytes"},
        {1024, "1.00 KB"},
        {1536, "1.50 KB"},
        {1048575, "1024.00 KB"},
        {1048576, "1.00 MB"},
        {int64_t(1) << 30, "1.00 GB"},
        {int64_t(1) << 40, "1.00 TB"},
        {int64_t(5) << 40, "5.00 TB"},
    };
    for (const auto& [size, text] : cases)
        EXPECT_EQ(Debugger::Billboard::GetSizeString(size), text);
    EXPECT_EQ(Debugger::Billboard::MegaBytes(1572864), "1.500 MB");
    EXPECT_EQ(Debugger::Billboard::MegaBytes(0), "0.000 MB");
}

class DebuggerBillboardTest : public Testing::DebuggerFixture {
protected:
    void SetUp() override {
        DebuggerFixture::SetUp();
        info = std::make_shared<FakePlatformInfo>();
        // The test keeps its own pointer to the same fake, so a later change to info->objects
        // reaches the page's next sample.
        page.SetPlatformInfo(info);
    }
    void Draw() {
        gui->BeginPass();
        page.OnWindowDraw();
        gui->EndPass();
    }
    // The label after a row title.
    std::string Value(const std::string& title) const {
        // Relies on Row drawing the value right after its title, and takes the first label that
        // matches. Writing i + 1 < size keeps the lookahead in range and also handles an empty
        // list. The text returned for a missing row names it in the failure message.
        const std::vector<GuiCall>& calls = gui->Calls();
        for (size_t i = 0; i + 1 < calls.size(); ++i)
            if (calls[i].kind == "Label" && calls[i].text == title) return calls[i + 1].text;
        return "<no row " + title + ">";
    }

    std::shared_ptr<FakePlatformInfo> info;
    Debugger::Billboard page;
};

TEST_F(DebuggerBillboardTest, ShowsTheDeviceAndTheMemoryFigures) {
    Draw();
    const std::pair<const char*, const char*> rows[] = {
        {"Name:", "tester-box"},
        {"Type:", "Desktop"},
        {"System:", "Linux 6.1"},
        {"Resolution", "1080 x 1920 @ 60Hz"},
        {"DPI", "480.00"},
        {"Supported:", "False"},
        {"Enable Binary Log:", "True, /tmp/profile.raw"},
        {"Used Heap Size:", "1.500 MB"},
        {"Total Reserved Memory:", "3.000 MB"},
        {"Temp Allocator Size:", "0.000 MB"},
    };
    for (const auto& [title, value] : rows) EXPECT_EQ(Value(title), value) << title;
    EXPECT_EQ(gui->Find("Label", "Name:")->options.width, 240);
}

TEST_F(DebuggerBillboardTest, ASampleSortsObjectsAndMarksDuplicates) {
    // The sizes add up to 4 x 200 + 2 x 4096 = 8992 bytes, or 8.78 KB. Board and Root tie on size,
    // so their order shows that type is compared before name: "GameObject" comes before
    // "Transform".
    info->objects = {
        {"Tile", "GameObject", 200}, {"Board", "GameObject", 4096}, {"Tile", "GameObject", 200},
        {"Tile", "GameObject", 200}, {"Alpha", "GameObject", 200},  {"Root", "Transform", 4096},
    };
    Draw();
    EXPECT_FALSE(gui->Has("Label", "<b>GameObject Name</b>")) << "no sample yet";
    // The press is answered in the next Draw, and its text must match the button's label exactly,
    // down to the trailing space.
    gui->Press("Current GameObjects in Hierarchy ");
    Draw();
    // Checked first: had no button taken the press, there would be no sample and the later
    // failures would mislead.
    ASSERT_TRUE(gui->MissedPresses().empty());
    const std::vector<Debugger::Billboard::Sample>& s = page.Samples();
    std::vector<std::string> order;
    for (const auto& x : s) order.push_back(x.Name + (x.Highlight ? "*" : ""));
    // Size first, then type, then name; the second and later of a run are marked.
    EXPECT_EQ(order,
              (std::vector<std::string>{"Board", "Root", "Alpha", "Tile", "Tile*", "Tile*"}));
    EXPECT_EQ(page.SampleHeader(),
              "<b>6 GameObjects (8.78 KB) obtained at 2026-03-02 10:00:00, while 2 GameObjects "
              "(400 Bytes) might be duplicated.</b>");
    Draw();
    EXPECT_TRUE(gui->Has("Label", "<color=yellow>Tile</color>"));
    EXPECT_TRUE(gui->Has("Label", "<color=yellow>200 Bytes</color>"));
    EXPECT_EQ(gui->Find("Label", "<b>Size</b>")->options.width, 80);

    // A second sample must drop the first one's rows and duplicate figures, so the "might be
    // duplicated" part disappears.
    info->objects = {{"Only", "GameObject", 10}};
    page.TakeSample();
    EXPECT_EQ(page.SampleHeader(),
              "<b>1 GameObjects (10 Bytes) obtained at 2026-03-02 10:00:00.</b>");
}

TEST_F(DebuggerBillboardTest, AtMostThreeHundredRowsAreShown) {
    for (int i = 0; i < 320; ++i) {
        std::string name(1, 'o');
        info->objects.push_back({name.append(std::to_string(i)), "GameObject", i});
    }
    page.TakeSample();
    Draw();
    int rows = 0;
    // Only the size column is 80 wide, so counting such labels counts one per table row, plus the
    // heading.
    for (const GuiCall& c : gui->Calls()) rows += c.kind == "Label" && c.options.width == 80;
    EXPECT_EQ(rows, 1 + 300) << "the header and 300 rows";
}

TEST_F(DebuggerBillboardTest, TheMachineSceneListsChildrenBeforeTheirParent) {
    // Root holds A and B, and A holds A1. The order expected below lists each object after all its
    // children, and siblings in the order they were made.
    Engine::GameObject* root = Engine::GameObject::Create("Root");
    Engine::GameObject* a = Engine::GameObject::Create("A", root->GetTransform());
    Engine::GameObject::Create("A1", a->GetTransform());
    Engine::GameObject::Create("B", root->GetTransform());
    std::vector<std::string> names;
    for (const auto& o : DebuggerPlatformInfo::Linux()->GetSceneObjects()) {
        names.push_back(o.Name);
        EXPECT_EQ(o.Type, "GameObject");
        // The exact size depends on the platform, so only a positive one is required.
        EXPECT_GT(o.Size, 0);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"A1", "A", "B", "Root"}));
}

class DebuggerWindowSizeTest : public Testing::DebuggerFixture {};

TEST_F(DebuggerWindowSizeTest, HeldButtonsResizeWithinTheScreenAndPresetsSetTheScale) {
    // The start scale of 1.5 and a screen 1080 wide make GuiScale() 1.6875, which the limits below
    // are based on.
    Debugger* d = Make();
    Open(d, {"Window"});
    // Width's buttons come first, then height's, then the scale's.
    gui->Hold("-", 0);
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_FLOAT_EQ(d->WindowRect().width, 635) << "one unit a pass";
    EXPECT_FLOAT_EQ(d->WindowRect().height, 380);
    gui->Release("-", 0);
    // Held long, "+" stops at the screen's width in GUI units: 1080 / 1.6875 = 640.
    gui->Hold("+", 0);
    // Five steps bring 635 back to 640; the other fifteen must change nothing.
    for (int i = 0; i < 20; ++i) Step();
    EXPECT_FLOAT_EQ(d->WindowRect().width, 640);
    gui->Release("+", 0);
    gui->Hold("-", 1);
    // From 380 to 100 takes 280 steps, so the last 120 press against the lower limit.
    for (int i = 0; i < 400; ++i) Step();
    EXPECT_FLOAT_EQ(d->WindowRect().height, 100) << "never below 100";
    EXPECT_FLOAT_EQ(d->WindowRect().y, 200) << "the position is kept";
    gui->Release("-", 1);
    gui->Hold("+", 1);
    // The way from 100 up to about 1137.8 takes 1038 steps.
    for (int i = 0; i < 1200; ++i) Step();
    EXPECT_FLOAT_EQ(d->WindowRect().height, 1920 / 1.6875f);
    gui->Release("+", 1);

    const std::pair<const char*, float> presets[] = {
        {"1.0x", 1.0f}, {"1.5x", 1.5f}, {"0.5x", 0.5f}, {"2.0x", 2.0f}};
    // Each preset is checked after a different one, so a press that did nothing would fail.
    for (const auto& [label, scale] : presets) {
        Press(label);
        EXPECT_FLOAT_EQ(d->WindowScale(), scale) << label;
    }
    gui->Hold("+", 2);
    // Starts from the last preset, 2.0, and adds 0.01 ten times; the tolerance allows for the
    // rounding of repeated float sums.
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_NEAR(d->WindowScale(), 2.1f, 1e-4);
    gui->Release("+", 2);
    gui->Hold("-", 2);
    // About 160 steps reach 0.5. The clamp then returns the limit itself, so no wider tolerance is
    // needed here.
    for (int i = 0; i < 300; ++i) Step();
    EXPECT_FLOAT_EQ(d->WindowScale(), 0.5f);
}

}  // namespace
}  // namespace Pellimorne::Debugger
