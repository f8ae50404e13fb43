#include "framework/core/FrameworkBoot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/Time.h"
#include "framework/core/DataNodeManager.h"
#include "framework/core/EventManager.h"
#include "framework/core/FsmManager.h"
#include "framework/core/IntEventArgs.h"
#include "framework/core/Log.h"
#include "framework/core/ProcedureManager.h"
#include "framework/core/ReferencePool.h"
#include "framework/core/RegisterFrameworkCoreTypes.h"
#include "framework/core/TimeManager.h"
#include "framework/core/TimerManager.h"

namespace Pellimorne::Framework {
namespace {

std::vector<std::string> g_journal;

// Stand-ins for the modules other libraries build, with their real names and priorities.
#define STAND_IN(Interface, InterfaceName, Module, ModuleName, Prio, Updates)                 \
    class Interface {                                                                         \
        PELLI_INTERFACE(Interface, InterfaceName)                                             \
    public:                                                                                   \
        virtual ~Interface() = default;                                                       \
    };                                                                                        \
    class Module : public PellimorneFrameworkModule, public Interface {                       \
        PELLI_TYPE(Module, ModuleName)                                                        \
    public:                                                                                   \
        int32_t Priority() const override { return Prio; }                                    \
        bool NeedUpdate() const override { return Updates; }                                  \
        void Update(float, float) override {                                                  \
            g_journal.push_back(std::string(#Module) + ".Update");                            \
        }                                                                                     \
        void Shutdown() override { g_journal.push_back(std::string(#Module) + ".Shutdown"); } \
    };

STAND_IN(IDataRecordManager, "Pellimorne.Framework.IDataRecordManager", DataRecordManager,
         "Pellimorne.Framework.DataRecordManager", 70, false)
STAND_IN(ITableConfigManager, "Pellimorne.Framework.TableConfig.ITableConfigManager",
         TableConfigManager, "Pellimorne.Framework.TableConfig.TableConfigManager", 60, false)
STAND_IN(IGameObjectPoolManager, "Pellimorne.Framework.ObjectPool.IGameObjectPoolManager",
         GameObjectPoolManager, "Pellimorne.Framework.ObjectPool.GameObjectPoolManager", 20, false)
STAND_IN(ILanguageManager, "Pellimorne.Framework.LanguageManager.ILanguageManager", LanguageManager,
         "Pellimorne.Framework.LanguageManager.LanguageManager", 10, false)
STAND_IN(ISceneManager, "Pellimorne.Framework.Scene.ISceneManager", SceneManager,
         "Pellimorne.Framework.Scene.SceneManager", 9, false)
STAND_IN(IReviewManager, "Pellimorne.Framework.Review.IReviewManager", ReviewManager,
         "Pellimorne.Framework.Review.ReviewManager", 9, false)
STAND_IN(IAudioManager, "Pellimorne.Framework.Audio.IAudioManager", AudioManager,
         "Pellimorne.Framework.Audio.AudioManager", 8, true)
#undef STAND_IN

class INotAModule {
    // Has the framework prefix but no registered NotAModule class, so a request passes the prefix
    // check and fails at the lookup with a single error.
    PELLI_INTERFACE(INotAModule, "Pellimorne.Framework.Nowhere.INotAModule")
public:
    virtual ~INotAModule() = default;
};
class IForeign {
    // Outside the framework prefix, so a request logs the prefix error and then the failed lookup.
    PELLI_INTERFACE(IForeign, "Elsewhere.IForeign")
public:
    virtual ~IForeign() = default;
};

// The root object's tick, as the app drives it: every frame, scaled then real seconds.
class FrameworkTick : public Engine::Behaviour {
    PELLI_COMPONENT(FrameworkTick, "Tests.FrameworkTick")
public:
    void Update() override {
        FrameworkBoot::Update(Engine::Time::DeltaTime(), Engine::Time::UnscaledDeltaTime());
    }
};

// Each test starts with no live modules and an empty journal, and sees the errors logged since its
// own SetUp.
class FrameworkBootTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleOutput(false);
        // Subscribed before the registrations, so an error logged by them would show up in errors
        // too.
        Engine::Debug::LogMessageReceived() += m_errors;
        Log::EnableLog(Log::LogFilter::logError);
        RegisterFrameworkCoreTypes();
        auto& registry = Engine::TypeRegistry<PellimorneFrameworkModule>::Instance();
        registry.Register<DataRecordManager>();
        registry.Register<TableConfigManager>();
        registry.Register<GameObjectPoolManager>();
        registry.Register<LanguageManager>();
        registry.Register<SceneManager>();
        registry.Register<ReviewManager>();
        registry.Register<AudioManager>();
        // The previous test's TearDown may have written Shutdown entries after its checks were
        // done.
        g_journal.clear();
    }
    void TearDown() override {
        // Empties the shared registry state, so the next test creates its modules afresh. Done
        // while the handler is still attached.
        FrameworkBoot::Shutdown();
        // The handler captures this, so it has to be detached before the fixture is destroyed.
        Engine::Debug::LogMessageReceived() -= m_errors;
    }

    // The component wrappers' order of creation.
    void CreateAllAsTheWrappersDo() {
        FrameworkBoot::GetModule<Event::IEventManager>();
        FrameworkBoot::GetModule<Fsm::IFsmManager>();
        FrameworkBoot::GetModule<Procedure::IProcedureManager>();
        FrameworkBoot::GetModule<IDataRecordManager>();
        FrameworkBoot::GetModule<ITableConfigManager>();
        FrameworkBoot::GetModule<DataNode::IDataNodeManager>();
        FrameworkBoot::GetModule<Timer::ITimeManager>();
        FrameworkBoot::GetModule<Timer::ITimerManager>();
        FrameworkBoot::GetModule<IGameObjectPoolManager>();
        FrameworkBoot::GetModule<ILanguageManager>();
        FrameworkBoot::GetModule<ISceneManager>();
        // Made before ReviewManager, yet listed after it, because 8 is below 9. Creation order
        // decides between equal priorities only.
        FrameworkBoot::GetModule<IAudioManager>();
        FrameworkBoot::GetModule<IReviewManager>();
    }

    // Turns module pointers into their short type names, so a failed comparison prints readable
    // lists.
    static std::vector<std::string> Names(const std::vector<PellimorneFrameworkModule*>& modules) {
        std::vector<std::string> out;
        for (auto* m : modules) out.emplace_back(m->GetTypeInfo().name);
        return out;
    }

    // Messages of type Error, oldest first; other log types are dropped by the handler below.
    std::vector<std::string> errors;

private:
    // Held as a member so that subscribing and unsubscribing use the same delegate.
    Engine::Delegate<Engine::Debug::LogHandler> m_errors{
        [this](const std::string& text, const std::string&, Engine::LogType type) {
            if (type == Engine::LogType::Error) errors.push_back(text);
        }};
};

// Checks both lists after a full creation round. TableConfigManager (60) follows DataRecordManager
// (70), and SceneManager precedes ReviewManager at 9 because it was made first.
TEST_F(FrameworkBootTest, ModulesAreOrderedByPriorityAndTiesKeepCreationOrder) {
    CreateAllAsTheWrappersDo();
    EXPECT_EQ(Names(FrameworkBoot::Modules()),
              (std::vector<std::string>{"EventManager", "FsmManager", "ProcedureManager",
                                        "DataRecordManager", "TableConfigManager",
                                        "DataNodeManager", "TimeManager", "TimerManager",
                                        "GameObjectPoolManager", "LanguageManager", "SceneManager",
                                        "ReviewManager", "AudioManager"}));
    // The update list holds the modules whose NeedUpdate is true, in the same relative order as
    // the full list.
    EXPECT_EQ(
        Names(FrameworkBoot::UpdateModules()),
        (std::vector<std::string>{"EventManager", "FsmManager", "TimerManager", "AudioManager"}));
    // Every interface above resolved to a registered class, so no lookup error was logged.
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The second request must find the live module by its type instead of calling the creator again.
TEST_F(FrameworkBootTest, AskingTwiceCreatesNothingNew) {
    auto* first = FrameworkBoot::GetModule<Event::IEventManager>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(FrameworkBoot::GetModule<Event::IEventManager>(), first);
    EXPECT_EQ(FrameworkBoot::Modules().size(), 1u);
    // The first request opened a new run, so a pointer cached in an earlier run is looked up again
    // here and gives this module.
    EXPECT_EQ(FrameworkBoot::Event(), first);
}

// A failed lookup gives null plus log messages, and leaves the module list as it was.
TEST_F(FrameworkBootTest, LookupErrorsAreLoggedNotThrown) {
    EXPECT_EQ(FrameworkBoot::GetModule<INotAModule>(), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(
        errors[0],
        "Can not find Pellimorne Framework module type 'Pellimorne.Framework.Nowhere.NotAModule'.");
    EXPECT_TRUE(FrameworkBoot::Modules().empty()) << "no module is added";

    // Each case starts from an empty list, so its messages can be counted from index 0.
    errors.clear();
    EXPECT_EQ(FrameworkBoot::GetModule<IForeign>(), nullptr);
    // The prefix check logs first and does not stop the lookup, which then fails on the derived
    // name.
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  "You must get a Pellimorne Framework module, but 'Elsewhere.IForeign' is not.",
                  "Can not find Pellimorne Framework module type 'Elsewhere.Foreign'."}));

    errors.clear();
    // A module class asked for directly: the lookup goes on with the name rule ("EventManager" ->
    // "ventManager").
    EXPECT_EQ(FrameworkBoot::GetModule<Event::EventManager>(), nullptr);
    // One error for not being an interface and one for the missing
    // "Pellimorne.Framework.Event.ventManager". The prefix is right, so that check stays quiet.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(
        errors[0],
        "You must get module by interface, but 'Pellimorne.Framework.Event.EventManager' is not.");
}

// Covers the whole life of a run: shutdown order, the emptied lists and pool, cached pointers kept
// after shutdown, and their change once a new run begins.
TEST_F(FrameworkBootTest, ShutdownRunsFromTheLowestPriorityUpAndClearsThePool) {
    CreateAllAsTheWrappersDo();
    // Read through the cache before Shutdown, so the later checks have an old pointer to compare
    // with.
    auto* events = FrameworkBoot::Event();
    // Puts references in the pool, so that the zero count after Shutdown proves something.
    ReferencePool::Add<Event::IntEventArgs>(3);
    EXPECT_GT(ReferencePool::Count(), 0);
    FrameworkBoot::Shutdown();
    // The reverse of the list order. ReviewManager comes before SceneManager here because the tie
    // at 9 is reversed as well.
    EXPECT_EQ(g_journal,
              (std::vector<std::string>{
                  "AudioManager.Shutdown", "ReviewManager.Shutdown", "SceneManager.Shutdown",
                  "LanguageManager.Shutdown", "GameObjectPoolManager.Shutdown",
                  "TableConfigManager.Shutdown", "DataRecordManager.Shutdown"}));
    EXPECT_TRUE(FrameworkBoot::Modules().empty());
    EXPECT_TRUE(FrameworkBoot::UpdateModules().empty());
    EXPECT_EQ(ReferencePool::Count(), 0);
    // Shutdown leaves the run number alone, so the cache still matches and no new module is made
    // by this read.
    EXPECT_EQ(FrameworkBoot::Event(), events) << "Shutdown does not reset the cached module";
    auto* fresh = FrameworkBoot::GetModule<Event::IEventManager>();
    // The retired module is still allocated, so the new one cannot happen to get the same address.
    EXPECT_NE(fresh, events) << "a later request makes a fresh module";
    // A new run (a restart) has begun: the cached modules follow it, made when first read.
    EXPECT_EQ(FrameworkBoot::Event(), fresh);
    // Whichever side is evaluated first makes the timer module, and the other finds it.
    EXPECT_EQ(FrameworkBoot::Timer(), FrameworkBoot::GetModule<Timer::ITimerManager>());
    // The event and timer modules; the rest of the earlier run's modules come back only when asked
    // for.
    EXPECT_EQ(FrameworkBoot::Modules().size(), 2u);

    FrameworkBoot::Shutdown();  // nothing left: only the pool is cleared
}

// Ticks the registry directly, without the engine, first empty and then with the full set of
// modules.
TEST_F(FrameworkBootTest, TheFrameTickReachesOnlyUpdatingModules) {
    FrameworkBoot::Update(0.1f, 0.1f);  // no modules yet: nothing happens
    CreateAllAsTheWrappersDo();
    FrameworkBoot::Update(0.1f, 0.1f);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"AudioManager.Update"}));
}

// A procedure chain run by the frame tick: the launch procedure moves on in its first update.
std::vector<std::string> g_chain;

// The state the chain ends in. It does not override OnInit, so its initialisation leaves no entry
// in the chain.
class ProcedurePlay : public Procedure::ProcedureBase {
    PELLI_TYPE(ProcedurePlay, "Tests.ProcedurePlay")
protected:
    void OnEnter(Procedure::ProcedureOwner*) override { g_chain.push_back("Play.Enter"); }
    void OnUpdate(Procedure::ProcedureOwner*, float, float) override {
        g_chain.push_back("Play.Update");
    }
    void OnLeave(Procedure::ProcedureOwner*, bool isShutdown) override {
        // The flag tells a leave caused by shutdown from an ordinary change of state; this test
        // expects the shutdown form.
        g_chain.push_back(isShutdown ? "Play.Leave(shutdown)" : "Play.Leave");
    }
    void OnDestroy(Procedure::ProcedureOwner*) override { g_chain.push_back("Play.Destroy"); }
};

// The launch state, which hands over to ProcedurePlay in its first update.
class ProcedureStart : public Procedure::ProcedureBase {
    PELLI_TYPE(ProcedureStart, "Tests.ProcedureStart")
protected:
    void OnInit(Procedure::ProcedureOwner*) override { g_chain.push_back("Start.Init"); }
    void OnEnter(Procedure::ProcedureOwner*) override { g_chain.push_back("Start.Enter"); }
    void OnUpdate(Procedure::ProcedureOwner* owner, float, float) override {
        // Recorded before the change, because ChangeState runs this state's OnLeave and the next
        // state's OnEnter before it returns.
        g_chain.push_back("Start.Update");
        ChangeState<ProcedurePlay>(owner);
    }
    void OnLeave(Procedure::ProcedureOwner*, bool isShutdown) override {
        g_chain.push_back(isShutdown ? "Start.Leave(shutdown)" : "Start.Leave");
    }
    void OnDestroy(Procedure::ProcedureOwner*) override { g_chain.push_back("Start.Destroy"); }
};

// Follows one chain from setup to shutdown. The callbacks come through the update list, driven by
// the FrameworkTick component.
TEST_F(FrameworkBootTest, ProcedureChainThroughTheFrameTick) {
    CreateAllAsTheWrappersDo();
    auto* procedures = FrameworkBoot::GetModule<Procedure::IProcedureManager>();
    std::vector<std::unique_ptr<Procedure::ProcedureBase>> list;
    // The list order matters: states are initialised and destroyed in the order they were added,
    // so Start.Destroy comes before Play.Destroy.
    list.push_back(std::make_unique<ProcedureStart>());
    list.push_back(std::make_unique<ProcedurePlay>());
    procedures->Initialize(FrameworkBoot::GetModule<Fsm::IFsmManager>(), std::move(list));
    // Enters the launch state at once, so Start.Enter is recorded before the first frame.
    procedures->StartProcedure<ProcedureStart>();

    Engine::GameObject::Create("AppBoot")->AddComponent<FrameworkTick>();
    // Frame 1 gives Start.Update, Start.Leave and Play.Enter. Frames 2 and 3 give one Play.Update
    // each, as a state entered during an update waits for the next tick.
    for (int i = 0; i < 3; ++i) Engine::Player::Step(1.0f / 30);
    // Called before the check so that the final leave and both destroy entries are in the chain.
    FrameworkBoot::Shutdown();
    EXPECT_EQ(g_chain,
              (std::vector<std::string>{"Start.Init", "Start.Enter", "Start.Update", "Start.Leave",
                                        "Play.Enter", "Play.Update", "Play.Update",
                                        "Play.Leave(shutdown)", "Start.Destroy", "Play.Destroy"}));
}

}  // namespace
}  // namespace Pellimorne::Framework
