/*
 * Loads scenes and templates through the real engine calls and checks the objects, callbacks and
 * errors that come out. The fixture writes two small scenes into a temporary content directory,
 * puts them in the build list and gathers logged errors in a vector. Marker components append to a
 * global event list as they wake and die, so tests can compare the exact order. Loads that are
 * deferred or asynchronous only move on when a test calls Player::Step.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/SceneManager.h"
#include "engine/SceneSerializer.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Global because the registry creates Markers with no arguments, which leaves them no way to reach
// the fixture. SetUp clears it for each test.
std::vector<std::string> g_events;

// A component with a text field and a reference, enough to see that fields are read, paths
// resolved and callbacks run. The keys passed to ar.Value must match those in the scene texts
// below.
class Marker : public Behaviour {
    PELLI_COMPONENT(Marker, "Tests.Marker")
public:
    std::string label;
    Ref<GameObject> buddy;
    void Serialize(Archive& ar) override {
        Behaviour::Serialize(ar);
        ar.Value("label", label);
        ar.Value("buddy", buddy);
    }
    void Awake() override { g_events.push_back("Awake " + label); }
    void OnDestroy() override { g_events.push_back("OnDestroy " + label); }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleOutput(false);
        g_events.clear();
        // The process id keeps test processes that run at the same time out of each other's files.
        // Tests within one process reuse the path, so it is emptied first.
        root = fs::temp_directory_path() / ("scene-test-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "Assets/Scenes");
        Application::SetContentDirectory(root.string());
        SceneSerializer::RegisterEngineComponents();
        // The registry outlives each test. Registering the same type again replaces its factory
        // and adds no second entry, so repeating this in every SetUp does no harm.
        TypeRegistry<Component>::Instance().Register<Marker>();
        Debug::LogMessageReceived() +=
            [this](const std::string& text, const std::string&, LogType type) {
                if (type == LogType::Error) errors.push_back(text);
            };
        Write("Assets/Scenes/Launch.scene", R"({"objects": [
            {"name": "Root", "components": [{"type": "Tests.Marker", "label": "launch", "buddy": "Root/Child"}],
             "children": [{"name": "Child"}]}]})");
        Write("Assets/Scenes/Main.scene", R"({"objects": [
            {"name": "MainRoot", "components": [{"type": "Tests.Marker", "label": "main"}]}]})");
        // The position in this list is the build index, so LoadScene(0) means Launch.
        SceneManager::SetBuildList({"Assets/Scenes/Launch.scene", "Assets/Scenes/Main.scene"});
    }
    void TearDown() override { fs::remove_all(root); }
    void Write(const std::string& rel, const std::string& text) {
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before a load reads it.
        std::ofstream(root / rel, std::ios::binary) << text;
    }
    fs::path root;
    std::vector<std::string> errors;
};

TEST_F(SceneTest, LoadsByIndexAndResolvesReferencesByPath) {
    SceneManager::LoadScene(0);
    Scene* s = SceneManager::GetActiveScene();
    EXPECT_EQ(s->Name(), "Launch");
    EXPECT_EQ(s->BuildIndex(), 0);
    auto* m = FindObjectOfType<Marker>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->label, "launch");
    // The path starts with the top-level object's name, and the reference must lead to the very
    // object that Find returns, not to a copy.
    EXPECT_EQ(m->buddy.Get(), GameObject::Find("Root/Child"));
    EXPECT_EQ(g_events, (std::vector<std::string>{"Awake launch"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(SceneTest, SingleLoadReplacesTheSceneButKeepsPersistentObjects) {
    SceneManager::LoadScene("Launch");
    GameObject* keep = GameObject::Create("Keeper");
    DontDestroyOnLoad(keep);
    Player::Step(0.1f);
    SceneManager::LoadScene("Main");
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Main");
    EXPECT_EQ(GameObject::Find("Root"), nullptr);
    EXPECT_EQ(GameObject::Find("Keeper"), keep);
    // The old scene's objects are destroyed before the new scene's wake. Code in Awake may count
    // on the earlier scene being gone.
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"Awake launch", "OnDestroy launch", "Awake main"}));
}

// The load is requested from inside Update, and a single Step must be enough to carry it out. More
// steps would request Main again, as Loader asks in each Update.
TEST_F(SceneTest, LoadDuringAFrameHappensAtItsEnd) {
    SceneManager::LoadScene("Launch");
    struct Loader : Behaviour {
        PELLI_COMPONENT(Loader, "Tests.Loader")
    public:
        void Update() override { SceneManager::LoadScene("Main", LoadSceneMode::Additive); }
    };
    GameObject::Create("L")->AddComponent<Loader>();
    Player::Step(0.1f);
    // Additive mode keeps Launch, so both scenes count and the roots of both can be found.
    EXPECT_EQ(SceneManager::SceneCount(), 2);
    EXPECT_NE(GameObject::Find("MainRoot"), nullptr);
    EXPECT_NE(GameObject::Find("Root"), nullptr);
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndHoldsActivation) {
    SceneManager::LoadScene("Launch");
    auto op = SceneManager::LoadSceneAsync("Main");
    ASSERT_NE(op, nullptr);
    // Holding activation splits the load in two: the scene may be prepared, but it must not become
    // active until this is set back to true.
    op->SetAllowSceneActivation(false);
    bool completed = false;
    op->OnCompleted([&](AsyncOperation&) { completed = true; });
    EXPECT_FLOAT_EQ(op->Progress(), 0.0f);
    for (int i = 0; i < 5; ++i) Player::Step(0.1f);
    // Progress stops at 0.9 however many steps run, because the rest stands for the activation
    // that is being held.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Launch");
    op->SetAllowSceneActivation(true);
    // One step after the release is enough to activate the scene, finish the operation and run the
    // completion callback.
    Player::Step(0.1f);
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Main");
}

TEST_F(SceneTest, RoutineAwaitsAnAsyncLoad) {
    struct Waiter : Behaviour {
        PELLI_COMPONENT(Waiter, "Tests.Waiter")
    public:
        bool done = false;
        Routine Load() {
            auto op = SceneManager::LoadSceneAsync("Main", LoadSceneMode::Additive);
            co_await *op;
            done = true;
        }
    };
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    // The routine lives on this object, so the object has to survive the load it is waiting for.
    DontDestroyOnLoad(w->GetGameObject());
    w->StartRoutine(w->Load());
    // The step limit turns an await that never resumes into a failed expectation instead of an
    // endless loop.
    for (int i = 0; i < 3 && !w->done; ++i) Player::Step(0.1f);
    EXPECT_TRUE(w->done);
    EXPECT_NE(GameObject::Find("MainRoot"), nullptr);
}

// A chain of `depth` nodes, each the only child of the one above.
std::string NestedNodes(int depth) {
    std::string text;
    // Both loops start at 1 because the leaf is itself a node: depth 3 gives two wrappers, the
    // leaf and two closings.
    for (int i = 1; i < depth; ++i) text += R"({"name": "N", "children": [)";
    text += R"({"name": "Leaf", "components": [{"type": "Tests.Marker", "label": "leaf"}]})";
    for (int i = 1; i < depth; ++i) text += "]}";
    return text;
}

// BadCase stores bare pointers into these strings, so they sit at file scope to outlive the tests.
// Each wrapping node adds two JSON levels, its object and its children array. 129 nodes thus stay
// near 260 levels and meet the node limit, while 30000 nodes pass the 512-level limit of the text
// first.
const std::string kDeepScene = R"({"objects": [)" + NestedNodes(30000) + "]}";
const std::string kTooManyLevelsScene = R"({"objects": [)" + NestedNodes(129) + "]}";

struct BadCase {
    const char* name;
    const char* text;  // nullptr: the file is missing
    const char* expected;
};

class BadSceneTest : public SceneTest, public ::testing::WithParamInterface<BadCase> {};

// A failed load still makes the requested scene active, only without objects, and logs exactly one
// error that holds both the reason and the path.
TEST_P(BadSceneTest, GivesOneClearErrorAndAnEmptyScene) {
    const BadCase& c = GetParam();
    // SetUp wrote a valid Main.scene. Unless it is removed, the case for a missing file would load
    // it.
    fs::remove(root / "Assets/Scenes/Main.scene");
    if (c.text != nullptr) Write("Assets/Scenes/Main.scene", c.text);
    SceneManager::LoadScene("Main");
    Scene* s = SceneManager::GetActiveScene();
    EXPECT_EQ(s->Name(), "Main");
    EXPECT_EQ(s->RootCount(), 0);
    // An assertion rather than an expectation, since errors[0] is read next and an empty vector
    // would make that undefined.
    ASSERT_EQ(errors.size(), 1u) << c.name;
    EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Assets/Scenes/Main.scene"), std::string::npos) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneTest,
    ::testing::Values(
        BadCase{"missing", nullptr, "could not be read"}, BadCase{"empty", "", "empty"},
        BadCase{"truncated", R"({"objects": [{"name": "A")", "not valid JSON"},
        BadCase{"not json", "scene: main", "not valid JSON"},
        BadCase{"wrong shape", R"([1, 2])", "'objects' list"},
        BadCase{"nested 30000 deep", kDeepScene.c_str(), "nested deeper than 512 levels"},
        BadCase{"nodes 129 deep", kTooManyLevelsScene.c_str(), "nodes nested more than 128 deep"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in parameter names, so "nodes
        // 129 deep" becomes "nodes_129_deep".
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(SceneTest, UnknownComponentIsSkippedWithAnErrorAndTheRestLoads) {
    Write("Assets/Scenes/Main.scene",
          R"({"objects": [{"name": "A", "components": [{"type": "No.Such"},
        {"type": "Tests.Marker", "label": 5}]}, {"name": "B"}]})");
    SceneManager::LoadScene("Main");
    EXPECT_EQ(SceneManager::GetActiveScene()->RootCount(), 2);
    // One error for each bad part, in the order of the components: first the unknown type, then
    // the label given as a number. Neither stops objects A and B from loading.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("unknown component type 'No.Such'"), std::string::npos);
    EXPECT_NE(errors[1].find("field 'label' should be a text"), std::string::npos);
}

// Each reader refuses a tree too deep for it with its reason, before the depth can exhaust the
// stack; a tree at the limit loads whole.
TEST_F(SceneTest, TemplatesNestedTooDeepAreRefusedWithTheReason) {
    struct Case {
        int depth;
        const char* expected;  // nullptr: it loads
    };
    for (const Case& c :
         {Case{SceneSerializer::kMaxNodeDepth, nullptr},
          Case{SceneSerializer::kMaxNodeDepth + 1, "nodes nested more than 128 deep"},
          Case{30000, "nested deeper than 512 levels"}}) {
        SCOPED_TRACE(c.depth);
        const std::string text = NestedNodes(c.depth);
        std::string error;
        std::unique_ptr<GameObject> tpl =
            SceneSerializer::ReadTemplate(std::string_view(text), "deep.prefab", &error);
        if (c.expected == nullptr) {
            ASSERT_NE(tpl, nullptr) << error;
            // Counts the top node as 1 and follows first children down, to show that a tree at the
            // limit was not cut short.
            int depth = 1;
            for (GameObject* g = tpl.get(); !g->Children().empty(); g = g->Children()[0].get())
                ++depth;
            EXPECT_EQ(depth, c.depth);
            continue;
        }
        EXPECT_EQ(tpl, nullptr);
        // rfind with position 0 can only match at the start, so this tests that the source name
        // comes first.
        EXPECT_EQ(error.rfind("deep.prefab: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // The tree form is refused as well, without being written out as text first.
        if (c.depth > 1000) {
            // Builds the nest from the leaf outwards. Moving the node into each parent keeps a
            // step cheap; copying would walk the whole depth again every time.
            nlohmann::json node = nlohmann::json::object();
            node["name"] = "Leaf";
            for (int i = 1; i < c.depth; ++i) {
                nlohmann::json parent = nlohmann::json::object();
                parent["name"] = "N";
                parent["children"] = nlohmann::json::array();
                parent["children"].push_back(std::move(node));
                node = std::move(parent);
            }
            EXPECT_EQ(SceneSerializer::ReadTemplate(node, "deep.prefab", &error), nullptr);
            EXPECT_EQ(error, "deep.prefab: nested deeper than 512 levels");
        }
    }
}

// A number beyond what a float holds would read as infinity (and write out as null); it is a
// field of the wrong kind instead, which keeps its value.
TEST_F(SceneTest, ANumberTooLargeForAFloatFieldIsReportedAndTheFieldKept) {
    std::string error;
    auto tpl = SceneSerializer::ReadTemplate(
        std::string_view(R"({"name": "Far", "components": [{"type": "Engine.Transform",
            "localPosition": [1e39, 2, 3], "localScale": [2, 2, 2]}]})"),
        "far.prefab", &error);
    ASSERT_NE(tpl, nullptr) << error;
    // The list is refused as a whole, so x keeps its default of 0. The scale that follows is still
    // read, which shows that one bad field does not end the component.
    EXPECT_EQ(tpl->GetTransform()->LocalPosition().x, 0.0f);
    EXPECT_EQ(tpl->GetTransform()->LocalScale().x, 2.0f);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("field 'localPosition' should be a list of numbers"),
              std::string::npos)
        << errors[0];
}

TEST_F(SceneTest, TemplateRoundTripsThroughJson) {
    std::string error;
    auto tpl = SceneSerializer::ReadTemplate(
        std::string_view(R"({"name": "Win", "layer": 5, "components": [{"type": "Engine.Transform",
            "localPosition": [1, 2, 3]}, {"type": "Tests.Marker", "label": "w", "buddy": "Panel"}],
            "children": [{"name": "Panel", "active": false}]})"),
        "test", &error);
    ASSERT_NE(tpl, nullptr) << error;
    nlohmann::json out = SceneSerializer::WriteTemplate(*tpl);
    EXPECT_EQ(out["layer"], 5);
    // Whole numbers this small are exact in a float, so they can be compared for equality after
    // the trip through the component.
    EXPECT_EQ(out["components"][0]["localPosition"], nlohmann::json::array({1.0, 2.0, 3.0}));
    EXPECT_EQ(out["components"][1]["buddy"], "Panel");
    EXPECT_EQ(out["children"][0]["active"], false);
    // Passes the JSON tree itself, which selects the other overload. Writing the second tree must
    // give the same JSON, so nothing is lost or added on a further trip.
    auto again = SceneSerializer::ReadTemplate(out, "again", &error);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(SceneSerializer::WriteTemplate(*again), out);
}

}  // namespace
