/*
 * Drives GameObjects and Behaviours through Player::Step and checks which callbacks run, in what
 * order, and what becomes of objects, references and transforms. Probe writes its callbacks to the
 * shared g_log, and tests compare that log with an exact sequence, clearing it first where entries
 * from the setup should not count. Some tests define a small Behaviour of their own instead, to
 * watch a reference, receive a message or carry fields through a copy.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/ui/RectTransform.h"

using namespace Engine;

namespace {

// One log for all probes, so the order between different objects is visible too.
std::vector<std::string> g_log;

// Records every callback as "<name>.<callback>".
class Probe : public Behaviour {
    PELLI_COMPONENT(Probe, "Tests.Probe")
public:
    std::string tag = "?";
    // Optional hooks, run after the callback has been logged, so whatever a hook causes appears
    // after the probe's own entry. Calling an empty std::function throws, hence the check before
    // each call.
    std::function<void(Probe&)> onAwake, onUpdate;
    void Awake() override {
        g_log.push_back(tag + ".Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { g_log.push_back(tag + ".OnEnable"); }
    void Start() override { g_log.push_back(tag + ".Start"); }
    void Update() override {
        g_log.push_back(tag + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { g_log.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(tag + ".OnDestroy"); }
};

// The tag and hook are set before AddComponent because, on an active object, Awake runs inside
// that call and would otherwise log "?" and miss the hook. The object takes ownership; the
// returned pointer is only borrowed.
Probe* AddProbe(GameObject* g, const std::string& tag,
                std::function<void(Probe&)> onAwake = nullptr) {
    auto p = std::make_unique<Probe>();
    p->tag = tag;
    p->onAwake = std::move(onAwake);
    return static_cast<Probe*>(g->AddComponent(std::move(p)));
}

class LifecycleTest : public ::testing::Test {
protected:
    // Runs before each test. With console output off, messages still reach the LogMessageReceived
    // handlers that some tests install.
    void SetUp() override {
        g_log.clear();
        Debug::SetConsoleOutput(false);
    }
    // Passes a fixed step of 1/30 s, not measured time.
    void Frame() { Player::Step(1.0f / 30); }
};

using Log = std::vector<std::string>;

TEST_F(LifecycleTest, BehaviourAddedDuringAwakeWakesAtOnceAndStartsInOrderNextFrame) {
    GameObject* g = GameObject::Create("A");
    AddProbe(g, "A", [](Probe& a) { AddProbe(a.GetGameObject(), "B"); });
    // B is added inside A's Awake, so both of its callbacks nest there and come before A.OnEnable.
    EXPECT_EQ(g_log, (Log{"A.Awake", "B.Awake", "B.OnEnable", "A.OnEnable"}));
    g_log.clear();
    Frame();
    // Each phase finishes for both probes before the next phase begins.
    EXPECT_EQ(g_log,
              (Log{"A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(LifecycleTest, BehaviourOnInactiveObjectWakesWhenActivated) {
    GameObject* g = GameObject::Create("Later");
    g->SetActive(false);
    AddProbe(g, "L");
    Frame();
    // On an inactive object even Awake is held back, so a whole frame logs nothing.
    EXPECT_TRUE(g_log.empty());
    g->SetActive(true);
    EXPECT_EQ(g_log, (Log{"L.Awake", "L.OnEnable"}));
    g_log.clear();
    Frame();
    EXPECT_EQ(g_log, (Log{"L.Start", "L.Update", "L.LateUpdate"}));
    g_log.clear();
    g->SetActive(false);
    g->SetActive(true);
    EXPECT_EQ(g_log, (Log{"L.OnDisable", "L.OnEnable"}));  // Awake and Start only once
}

TEST_F(LifecycleTest, ActivatedDuringUpdateStartsNextFrame) {
    GameObject* later = GameObject::Create("Later");
    later->SetActive(false);
    AddProbe(later, "L");
    GameObject* a = GameObject::Create("A");
    Probe* pa = AddProbe(a, "A");
    // Uses up A.Start, so the logs below show only what activating L changes.
    Frame();
    pa->onUpdate = [later](Probe&) { later->SetActive(true); };
    g_log.clear();
    Frame();
    // L wakes in the middle of A.Update, yet gets no Start, Update or LateUpdate in this frame,
    // not even the LateUpdate phase that is still to come.
    EXPECT_EQ(g_log, (Log{"A.Update", "L.Awake", "L.OnEnable", "A.LateUpdate"}));
    g_log.clear();
    pa->onUpdate = nullptr;
    Frame();
    // L starts before any Update of the frame, then follows A in each phase although its probe was
    // added first.
    EXPECT_EQ(g_log, (Log{"L.Start", "A.Update", "L.Update", "A.LateUpdate", "L.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyedInsideUpdateIsGoneAtTheEndOfThatFrame) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    Probe* pa = AddProbe(a, "A");
    AddProbe(b, "B");
    Frame();
    // The Ref turns null when the object goes, so it can be tested afterwards; the raw pointer b
    // could not.
    Ref<GameObject> refB(b);
    bool aliveInLateUpdate = false;
    // A updates before B, so B is already marked when its turn to update comes.
    pa->onUpdate = [&](Probe&) { Destroy(refB.Get()); };
    g_log.clear();
    // Observe from a routine at the end of the frame: still there until the deferred destroys run.
    struct Watch : Behaviour {
        PELLI_COMPONENT(Watch, "Tests.Watch")
    public:
        Ref<GameObject>* target = nullptr;
        bool* seen = nullptr;
        // Samples the reference after A's Update has marked B and before the destroy is carried
        // out.
        void LateUpdate() override { *seen = static_cast<bool>(*target); }
    };
    auto w = std::make_unique<Watch>();
    w->target = &refB;
    w->seen = &aliveInLateUpdate;
    GameObject::Create("W")->AddComponent(std::move(w));
    Frame();  // W starts this frame; its LateUpdate runs
    EXPECT_TRUE(aliveInLateUpdate);
    EXPECT_FALSE(refB);
    // B got no Update after it was marked, then OnDisable and OnDestroy at the end of the frame.
    EXPECT_EQ(g_log, (Log{"A.Update", "A.LateUpdate", "B.OnDisable", "B.OnDestroy"}));
}

TEST_F(LifecycleTest, ExceptionInOneUpdateIsLoggedAndTheNextStillUpdates) {
    std::vector<std::pair<LogType, std::string>> logged;
    Debug::LogMessageReceived() += [&](const std::string& text, const std::string&, LogType type) {
        logged.emplace_back(type, text);
    };
    Probe* pa = AddProbe(GameObject::Create("A"), "A");
    AddProbe(GameObject::Create("B"), "B");
    // Probe logs "A.Update" before it calls the hook, so that entry is present even though the
    // hook throws.
    pa->onUpdate = [](Probe&) { throw std::runtime_error("boom"); };
    g_log.clear();
    Frame();
    // The exception ends only that one call: A still gets its LateUpdate, and B runs as usual.
    EXPECT_EQ(g_log,
              (Log{"A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].first, LogType::Exception);
    EXPECT_EQ(logged[0].second, "boom");
}

TEST_F(LifecycleTest, DestroyImmediateRunsCallbacksForTheWholeSubtreeAndNullsRefs) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent->GetTransform());
    AddProbe(parent, "P");
    Probe* pc = AddProbe(child, "C");
    Ref<Probe> refC(pc);
    g_log.clear();
    DestroyImmediate(parent);
    // No frame is stepped, so all callbacks have run by the time DestroyImmediate returns. The
    // parent finishes both of its callbacks before the child begins.
    EXPECT_EQ(g_log, (Log{"P.OnDisable", "P.OnDestroy", "C.OnDisable", "C.OnDestroy"}));
    EXPECT_FALSE(refC);
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdateButKeepsItsObject) {
    Probe* p = AddProbe(GameObject::Create("A"), "A");
    Frame();
    p->SetEnabled(false);
    // Clearing after SetEnabled(false) drops what disabling itself logged, leaving only what the
    // frame adds.
    g_log.clear();
    Frame();
    EXPECT_TRUE(g_log.empty());
    p->SetEnabled(true);
    Frame();
    // Enabling again brings OnEnable but no second Awake or Start.
    EXPECT_EQ(g_log, (Log{"A.OnEnable", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, InstantiateCopiesTheTreeWithCloneNameAndInnerReferences) {
    struct Linker : Behaviour {
        PELLI_COMPONENT(Linker, "Tests.Linker")
    public:
        Ref<GameObject> target;
        Ref<Transform> outside;
        int value = 0;
        // Passes the base class's fields to the archive first, then its own under fixed names.
        void Serialize(Archive& ar) override {
            Behaviour::Serialize(ar);
            ar.Value("target", target);
            ar.Value("outside", outside);
            ar.Value("value", value);
        }
    };
    GameObject* other = GameObject::Create("Other");
    std::unique_ptr<GameObject> tpl = GameObject::CreateDetached("Window");
    auto child = GameObject::CreateDetached("Btn_Close");
    // AddChild takes over the child, so the raw pointer it returns is kept for setting the
    // reference below.
    GameObject* childRaw = tpl->AddChild(std::move(child));
    auto* link = tpl->AddComponent<Linker>();
    // One reference leads into the template's own tree and the other out of it, because a copy
    // must redirect the first and keep the second.
    link->target = childRaw;
    link->outside = other->GetTransform();
    link->value = 7;

    GameObject* copy = Instantiate(*tpl);
    EXPECT_EQ(copy->Name(), "Window(Clone)");
    ASSERT_EQ(copy->Children().size(), 1u);
    auto* copied = copy->GetComponent<Linker>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->target.Get(), copy->Children()[0].get());  // points into the copy
    EXPECT_EQ(copied->outside.Get(), other->GetTransform());     // outside references are kept
    EXPECT_EQ(copied->value, 7);
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_FALSE(tpl->ActiveInHierarchy());  // templates never run
}

// A base type, a type derived from it and an unrelated one, for the lookup test below.
class Shape : public Behaviour {
    PELLI_COMPONENT(Shape, "Tests.Shape")
};
class Circle : public Shape {};  // no names of its own: it shares Shape's
class Label : public Behaviour {
    PELLI_COMPONENT(Label, "Tests.Label")
};

// Lookups remember per concrete type whether it is a T; the answers must stay those of the
// object at hand, whichever type was asked about first.
TEST_F(LifecycleTest, ComponentLookupsAnswerByTheConcreteType) {
    GameObject* plain = GameObject::Create("Plain");
    GameObject* round = GameObject::Create("Round");
    Shape* shape = plain->AddComponent<Shape>();
    Circle* circle = round->AddComponent<Circle>();
    Label* label = round->AddComponent<Label>();
    // The first pass asks about each type afresh and the second repeats the questions, so a
    // wrongly remembered answer would show.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(plain->GetComponent<Circle>(), nullptr);
        // The miss on the plain Shape just before must not carry over to the Circle, even though
        // both types share the same names.
        EXPECT_EQ(round->GetComponent<Circle>(), circle);
        EXPECT_EQ(plain->GetComponent<Shape>(), shape);
        EXPECT_EQ(round->GetComponent<Shape>(), circle);
        EXPECT_EQ(plain->GetComponent<Label>(), nullptr);
        EXPECT_EQ(round->GetComponent<Label>(), label);
        // Asking for the common base returns both components, in the order they were added.
        EXPECT_EQ(round->GetComponents<Behaviour>(), (std::vector<Behaviour*>{circle, label}));
        EXPECT_EQ(round->GetComponent<Transform>(), round->GetTransform());
        // The object has a plain Transform, and asking for the more derived RectTransform must not
        // return it.
        EXPECT_EQ(round->GetComponent<RectTransform>(), nullptr);
    }
}

TEST_F(LifecycleTest, FindByNamePathAndType) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Panel", canvas->GetTransform());
    GameObject* btn = GameObject::Create("Btn_Ok", panel->GetTransform());
    AddProbe(btn, "X");
    // A bare name matches at any depth; with slashes it is a path from a root object, with or
    // without the leading slash.
    EXPECT_EQ(GameObject::Find("Btn_Ok"), btn);
    EXPECT_EQ(GameObject::Find("/Canvas/Panel/Btn_Ok"), btn);
    EXPECT_EQ(GameObject::Find("Canvas/Panel"), panel);
    EXPECT_EQ(GameObject::Find("Canvas/Nope"), nullptr);
    // This path is relative to the transform it is called on, so it leaves out "Canvas".
    EXPECT_EQ(canvas->GetTransform()->Find("Panel/Btn_Ok"), btn->GetTransform());
    EXPECT_NE(FindObjectOfType<Probe>(), nullptr);
    // Only the parent is switched off, which is enough to hide the button and its probe from the
    // searches below.
    panel->SetActive(false);
    EXPECT_EQ(GameObject::Find("Btn_Ok"), nullptr);  // only active objects are found
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
    EXPECT_NE(FindObjectOfType<Probe>(true), nullptr);
}

TEST_F(LifecycleTest, SendMessageReachesReceiversAndReportsNone) {
    struct Receiver : Behaviour {
        PELLI_COMPONENT(Receiver, "Tests.Receiver")
    public:
        std::string got;
        // The return value says whether the message was handled; when nobody returns true,
        // SendMessage reports an error.
        bool ReceiveMessage(std::string_view method, const std::any& arg) override {
            if (method != "RewardAdFinish") return false;
            // any_cast needs the exact type, so the sender must wrap the text in std::string; a
            // bare literal would be held as const char* and make this throw.
            got = std::any_cast<std::string>(arg);
            return true;
        }
    };
    std::vector<std::string> errors;
    Debug::LogMessageReceived() += [&](const std::string& text, const std::string&, LogType type) {
        if (type == LogType::Error) errors.push_back(text);
    };
    GameObject* g = GameObject::Create("AndroidUtil");
    auto* r = g->AddComponent<Receiver>();
    g->SendMessage("RewardAdFinish", std::string("ok"));
    EXPECT_EQ(r->got, "ok");
    EXPECT_TRUE(errors.empty());
    g->SendMessage("Nobody");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "SendMessage Nobody has no receiver!");
}

TEST_F(LifecycleTest, SetParentKeepsWorldPositionOrLocalValues) {
    GameObject* a = GameObject::Create("A");
    a->GetTransform()->SetLocalPosition({10, 0, 0});
    a->GetTransform()->SetLocalScale({2, 2, 1});
    GameObject* b = GameObject::Create("B");
    b->GetTransform()->SetLocalPosition({14, 4, 0});
    b->GetTransform()->SetParent(a->GetTransform(), true);
    EXPECT_EQ(b->GetTransform()->Position(), (Vector3{14, 4, 0}));
    // Keeping the world position means undoing the parent's offset and scale: x is (14 - 10) / 2 =
    // 2 and y is (4 - 0) / 2 = 2.
    EXPECT_EQ(b->GetTransform()->LocalPosition(), (Vector3{2, 2, 0}));
    GameObject* c = GameObject::Create("C");
    c->GetTransform()->SetLocalPosition({1, 1, 0});
    c->GetTransform()->SetParent(a->GetTransform(), false);
    EXPECT_EQ(c->GetTransform()->LocalPosition(), (Vector3{1, 1, 0}));
    // Here the local values stay and the world position moves: x is 10 + 1 * 2 = 12 and y is 0 + 1
    // * 2 = 2.
    EXPECT_EQ(c->GetTransform()->Position(), (Vector3{12, 2, 0}));
    c->GetTransform()->SetAsFirstSibling();
    // B was parented first, so C is at index 0 only because of SetAsFirstSibling.
    EXPECT_EQ(a->GetTransform()->GetChild(0), c->GetTransform());
}

}  // namespace
