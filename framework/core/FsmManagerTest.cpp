/*
 * Tests the state machine manager, and the procedure manager on top of it, by recording hook calls
 * as text and comparing whole sequences. States write to a journal on their owner, while
 * procedures write through a file-level pointer to a journal local to the test. Several tests
 * clear the journal after setup, so that the comparison covers just the step under test. Expected
 * sequences therefore fix the order of hooks as well as their number.
 */
#include "framework/core/FsmManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/ProcedureManager.h"
#include "framework/core/VariableWrappers.h"

namespace Pellimorne::Framework::Fsm {
namespace {

// The journal belongs to the owner, so machines with different owners can be checked apart.
struct Owner {
    PELLI_INTERFACE(Owner, "Tests.Owner")
public:
    std::vector<std::string> journal;
};

// A state that writes its hooks to the owner's journal.
template <class Self>
class JournalState : public FsmState<Owner> {
protected:
    void Note(IFsm<Owner>* fsm, const std::string& what) {
        fsm->Owner()->journal.push_back(Name() + "." + what);
    }
    // Uses the short name from the type info, so an entry reads "StateA.Enter" and not
    // "Tests.StateA.Enter".
    std::string Name() const { return std::string(GetTypeInfo().name); }
    void OnInit(IFsm<Owner>* fsm) override { Note(fsm, "Init"); }
    void OnEnter(IFsm<Owner>* fsm) override { Note(fsm, "Enter"); }
    void OnUpdate(IFsm<Owner>* fsm, float, float) override { Note(fsm, "Update"); }
    void OnLeave(IFsm<Owner>* fsm, bool isShutdown) override {
        // Keeps a leave caused by shutdown distinct from one caused by a change of state.
        Note(fsm, isShutdown ? "Leave(shutdown)" : "Leave");
    }
    void OnDestroy(IFsm<Owner>* fsm) override { Note(fsm, "Destroy"); }
};

class StateA;
class StateB : public JournalState<StateB> {
    PELLI_TYPE(StateB, "Tests.StateB")
public:
    // Public, so a test can trigger the protected ChangeState from outside an update.
    void Go(IFsm<Owner>* fsm);
};
class StateA : public JournalState<StateA> {
    PELLI_TYPE(StateA, "Tests.StateA")
public:
    // Off by default, so a plain update stays in StateA.
    bool moveOnUpdate = false;

protected:
    void OnUpdate(IFsm<Owner>* fsm, float e, float r) override {
        // Logged before the change, which runs the leave and enter hooks at once; the other way
        // round, "Update" would come last in the journal.
        JournalState::OnUpdate(fsm, e, r);
        if (moveOnUpdate) ChangeState<StateB>(fsm);
    }
};
// Defined here, once StateA is complete; where StateB is declared, StateA is only a forward
// declaration.
void StateB::Go(IFsm<Owner>* fsm) {
    ChangeState<StateA>(fsm);
}

// Makes a fresh StateA followed by a fresh StateB; tests rely on that order for the Init and
// Destroy entries. The optional out pointer does not own the state and is good only while the
// machine keeps it.
Fsm<Owner>::States Two(StateA** a = nullptr) {
    Fsm<Owner>::States states;
    auto first = std::make_unique<StateA>();
    // Read before the move below, which leaves the unique_ptr empty.
    if (a) *a = first.get();
    states.push_back(std::move(first));
    states.push_back(std::make_unique<StateB>());
    return states;
}

class FsmManagerTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed. Since owner is declared after fsms it would go first,
    // and the leave and destroy hooks write to its journal.
    void TearDown() override { fsms.Shutdown(); }
    FsmManager fsms;
    Owner owner;
};

// Creation runs Init on the states in list order but enters none of them; entering waits for
// Start, which is accepted once.
TEST_F(FsmManagerTest, CreateInitialisesInOrderAndStartEnters) {
    IFsm<Owner>* fsm = fsms.CreateFsm<Owner>("Main", &owner, Two());
    EXPECT_EQ(owner.journal, (std::vector<std::string>{"StateA.Init", "StateB.Init"}));
    EXPECT_FALSE(fsm->IsRunning());
    EXPECT_EQ(fsm->FullName(), "Tests.Owner.Main");
    EXPECT_EQ(fsm->FsmStateCount(), 2);
    fsm->Start<StateA>();
    EXPECT_EQ(owner.journal.back(), "StateA.Enter");
    EXPECT_EQ(fsms.GetFsm<Owner>(), nullptr) << "the forms without a name look for the empty name";
    EXPECT_EQ(fsms.GetFsm<Owner>("Main"), fsm);
    // CurrentStateName is declared on FsmBase and not on IFsm, so this casts across to the
    // machine's other base.
    EXPECT_EQ(dynamic_cast<FsmBase*>(fsm)->CurrentStateName(), "Tests.StateA");
    try {
        fsm->Start<StateB>();
        FAIL();
    } catch (const PellimorneFrameworkException& e) {
        EXPECT_STREQ(e.what(), "FSM is running, can not start again.");
    }
}

// Follows the state time through updates and changes: updates add their elapsed seconds, and a
// change starts again from 0.
TEST_F(FsmManagerTest, ChangeStateTracksLastStateAndTime) {
    StateA* a = nullptr;
    IFsm<Owner>* fsm = fsms.CreateFsm<Owner>(&owner, Two(&a));
    fsm->Start<StateA>();
    fsms.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(fsm->CurrentStateTime(), 0.5f);
    a->moveOnUpdate = true;
    owner.journal.clear();
    fsms.Update(0.25f, 0.25f);
    // The change is synchronous: B has entered before A's update returns; B updates next frame.
    EXPECT_EQ(owner.journal,
              (std::vector<std::string>{"StateA.Update", "StateA.Leave", "StateB.Enter"}));
    EXPECT_EQ(fsm->LastState(), a);
    EXPECT_EQ(fsm->CurrentState(), fsm->GetState<StateB>());
    // The 0.25 seconds of this pass went to StateA before the change, so StateB starts at 0.
    EXPECT_FLOAT_EQ(fsm->CurrentStateTime(), 0);
    fsms.Update(0.25f, 0.25f);
    fsms.Update(0.5f, 0.5f);
    // The two updates since StateB was entered add up: 0.25 + 0.5 = 0.75.
    EXPECT_FLOAT_EQ(fsm->CurrentStateTime(), 0.75f);

    // Changing to the current state leaves and enters it again.
    owner.journal.clear();
    fsm->ChangeState<StateB>();
    EXPECT_EQ(owner.journal, (std::vector<std::string>{"StateB.Leave", "StateB.Enter"}));
    // Changes from StateB back to StateA through the state's own ChangeState, with no update
    // running.
    fsm->GetState<StateB>()->Go(fsm);
    EXPECT_EQ(fsm->CurrentState(), a);
}

TEST_F(FsmManagerTest, MisuseThrowsTheFixedMessages) {
    // Fails when the call returns normally or the text differs. Another exception type is not
    // caught here and fails the test through the framework.
    auto expectThrow = [](auto call, const std::string& message) {
        try {
            call();
            ADD_FAILURE() << "no throw for: " << message;
        } catch (const PellimorneFrameworkException& e) {
            // One side is a std::string, so this compares the text and not the pointers.
            EXPECT_EQ(e.what(), message);
        }
    };
    expectThrow([&] { fsms.CreateFsm<Owner>(&owner, {}); }, "FSM states is invalid.");
    expectThrow([&] { fsms.CreateFsm<Owner>(static_cast<Owner*>(nullptr), Two()); },
                "FSM owner is invalid.");
    expectThrow(
        [&] {
            // Two instances of one class clash, because a machine holds one state per class.
            Fsm<Owner>::States twice;
            twice.push_back(std::make_unique<StateA>());
            twice.push_back(std::make_unique<StateA>());
            fsms.CreateFsm<Owner>("Twice", &owner, std::move(twice));
        },
        "FSM 'Tests.Owner.Twice' state 'Tests.StateA' is already exist.");
    EXPECT_FALSE(fsms.HasFsm<Owner>("Twice")) << "a failed Create files nothing";

    // Created without a name, so its full name in the messages below is "Tests.Owner", with no
    // trailing dot.
    IFsm<Owner>* fsm = fsms.CreateFsm<Owner>(&owner, Two());
    fsms.CreateFsm<Owner>("Other", &owner, Two());  // the same owner class with another name
    expectThrow([&] { fsms.CreateFsm<Owner>(&owner, Two()); }, "Already exist FSM 'Tests.Owner'.");
    // The machine has not been started, so there is no current state to leave.
    expectThrow([&] { fsm->ChangeState<StateB>(); }, "Current state is invalid.");
    // A type that no state here has. The full name comes first, and that is the one the messages
    // print.
    static const Engine::TypeInfo missing{"Tests.Missing", "Missing"};
    expectThrow([&] { fsm->Start(&missing); },
                "FSM 'Tests.Owner' can not start state 'Tests.Missing' which is not exist.");
    expectThrow([&] { fsm->Start(nullptr); }, "State type is invalid.");
    // Started now so that the next change fails for its unknown target and not for lack of a
    // current state.
    fsm->Start<StateA>();
    expectThrow([&] { fsm->ChangeState(&missing); },
                "FSM 'Tests.Owner' can not change state to 'Tests.Missing' which is not exist.");
    expectThrow([&] { fsm->SetData<VarInt>("", 1); }, "Data name is invalid.");
    expectThrow([&] { fsm->GetAllStates(nullptr); }, "Results is invalid.");
    expectThrow([&] { fsms.HasFsm(static_cast<const Engine::TypeInfo*>(nullptr)); },
                "Owner type is invalid.");
    // The cast picks the overload taking a machine; a bare nullptr would also match the one taking
    // a type.
    expectThrow([&] { fsms.DestroyFsm(static_cast<FsmBase*>(nullptr)); }, "FSM is invalid.");
    expectThrow([&] { fsms.GetAllFsms(nullptr); }, "Results is invalid.");
}

// Setting a name twice keeps the later value, here 4 over 3. Removing reports whether there was
// something to remove, so the second call gives false.
TEST_F(FsmManagerTest, DataStore) {
    IFsm<Owner>* fsm = fsms.CreateFsm<Owner>(&owner, Two());
    EXPECT_FALSE(fsm->HasData("Score"));
    fsm->SetData<VarInt>("Score", 3);
    fsm->SetData<VarInt>("Score", 4);
    ASSERT_NE(fsm->GetData<VarInt>("Score"), nullptr);
    EXPECT_EQ(fsm->GetData<VarInt>("Score")->Value(), 4);
    EXPECT_TRUE(fsm->RemoveData("Score"));
    EXPECT_FALSE(fsm->RemoveData("Score"));
    EXPECT_EQ(fsm->GetData("Score"), nullptr);
}

// Only the current state is left, with the shutdown flag set. After that both states are destroyed
// in list order, StateA first although StateB was running.
TEST_F(FsmManagerTest, DestroyLeavesThenDestroysEveryState) {
    IFsm<Owner>* fsm = fsms.CreateFsm<Owner>(&owner, Two());
    fsm->Start<StateB>();
    owner.journal.clear();
    EXPECT_TRUE(fsms.DestroyFsm<Owner>());
    EXPECT_EQ(owner.journal, (std::vector<std::string>{"StateB.Leave(shutdown)", "StateA.Destroy",
                                                       "StateB.Destroy"}));
    // Destroying a machine that is no longer filed returns false and does not throw.
    EXPECT_FALSE(fsms.DestroyFsm<Owner>());
    EXPECT_EQ(fsms.Count(), 0);
}

// Destroys another machine from its own update, and in the same pass makes a new one.
class Destroyer : public FsmState<Owner> {
    PELLI_TYPE(Destroyer, "Tests.Destroyer")
public:
    FsmManager* fsms = nullptr;
    Owner* other = nullptr;

protected:
    void OnUpdate(IFsm<Owner>*, float, float) override {
        // Makes later passes do nothing; without it the second pass would try to create "Fresh"
        // again and throw for the duplicate.
        if (!fsms->HasFsm<Owner>("Victim")) return;
        fsms->DestroyFsm<Owner>("Victim");
        // The new machine may reuse the destroyed one's pooled object; it still waits a frame.
        IFsm<Owner>* fresh = fsms->CreateFsm<Owner>("Fresh", other, Two());
        fresh->Start<StateA>();
        // Drops the entries from destroying the victim and from creating and starting its
        // successor, so anything found after the pass can only come from an update.
        other->journal.clear();
    }
};

// "First" is made before "Victim", so its update runs while the victim is still waiting in the
// same pass. The destroyer keeps no journal, and the victim has an owner of its own, which leaves
// that journal to the victim and its successor.
TEST_F(FsmManagerTest, MachinesDestroyedOrMadeDuringAPassAreNotUpdatedInIt) {
    Owner victimOwner;
    Fsm<Owner>::States states;
    auto destroyer = std::make_unique<Destroyer>();
    destroyer->fsms = &fsms;
    destroyer->other = &victimOwner;
    states.push_back(std::move(destroyer));
    fsms.CreateFsm<Owner>("First", &owner, std::move(states))->Start<Destroyer>();
    fsms.CreateFsm<Owner>("Victim", &victimOwner, Two())->Start<StateA>();
    victimOwner.journal.clear();
    fsms.Update(0.1f, 0.1f);
    EXPECT_EQ(victimOwner.journal, std::vector<std::string>{})
        << "neither the victim nor its successor updated";
    fsms.Update(0.1f, 0.1f);
    // In the second pass the destroyer returns early and "Fresh" gets its first update, which
    // gives exactly one entry.
    EXPECT_EQ(victimOwner.journal, (std::vector<std::string>{"StateA.Update"}));
    // Needed here because victimOwner is local and gone by TearDown, while the hooks of "Fresh"
    // still write to it. TearDown then finds an empty list.
    fsms.Shutdown();
}

}  // namespace
}  // namespace Pellimorne::Framework::Fsm

namespace Pellimorne::Framework::Procedure {
namespace {

// Must point at a live journal before a procedure hook runs, since Note uses it unchecked.
std::vector<std::string>* g_journal = nullptr;

// Runs the ProcedureBase hook first and logs afterwards. Updates are not logged here, so a
// procedure that wants them in the journal has to note them itself.
template <class Self>
class Step : public ProcedureBase {
protected:
    void Note(const char* what) {
        g_journal->push_back(std::string(GetTypeInfo().name) + "." + what);
    }
    void OnInit(ProcedureOwner* o) override {
        ProcedureBase::OnInit(o);
        Note("Init");
    }
    void OnEnter(ProcedureOwner* o) override {
        ProcedureBase::OnEnter(o);
        Note("Enter");
    }
    void OnLeave(ProcedureOwner* o, bool isShutdown) override {
        ProcedureBase::OnLeave(o, isShutdown);
        Note(isShutdown ? "Leave(shutdown)" : "Leave");
    }
    void OnDestroy(ProcedureOwner* o) override {
        ProcedureBase::OnDestroy(o);
        Note("Destroy");
    }
};

class ProcedureSplash : public Step<ProcedureSplash> {
    PELLI_TYPE(ProcedureSplash, "Tests.ProcedureSplash")
};
class ProcedureLaunch : public Step<ProcedureLaunch> {
    PELLI_TYPE(ProcedureLaunch, "Tests.ProcedureLaunch")
protected:
    void OnUpdate(ProcedureOwner* o, float e, float r) override {
        ProcedureBase::OnUpdate(o, e, r);
        Note("Update");
        // Comes last, because this procedure has already been left when the call returns.
        ChangeState<ProcedureSplash>(o);
    }
};

// Takes two procedures from setup to shutdown. Calls made before Initialize must throw, and one
// update is enough to move from the entrance procedure to the next.
TEST(ProcedureManager, ChainEntersUpdatesAndLeavesInOrder) {
    std::vector<std::string> journal;
    g_journal = &journal;
    Fsm::FsmManager fsms;
    ProcedureManager procedures;
    try {
        procedures.CurrentProcedure();
        FAIL();
    } catch (const PellimorneFrameworkException& e) {
        EXPECT_STREQ(e.what(), "You must initialize procedure first.");
    }
    EXPECT_THROW(procedures.StartProcedure<ProcedureLaunch>(), PellimorneFrameworkException);
    // A null state machine manager is refused, and the proper Initialize below still works after
    // it.
    EXPECT_THROW(procedures.Initialize(nullptr, {}), PellimorneFrameworkException);

    std::vector<std::unique_ptr<ProcedureBase>> list;
    list.push_back(std::make_unique<ProcedureLaunch>());
    list.push_back(std::make_unique<ProcedureSplash>());
    procedures.Initialize(&fsms, std::move(list));
    procedures.StartProcedure<ProcedureLaunch>();
    // Compares addresses, which relies on each class having a single type info object.
    EXPECT_EQ(procedures.EntranceProcedureType(), &ProcedureLaunch::StaticType());
    EXPECT_TRUE(procedures.HasProcedure<ProcedureSplash>());
    fsms.Update(0.1f, 0.1f);
    EXPECT_EQ(procedures.CurrentProcedure(), procedures.GetProcedure<ProcedureSplash>());
    // Shutdown order of the modules: procedures (80) before state machines (90).
    procedures.Shutdown();
    fsms.Shutdown();
    // ProcedureSplash is current at shutdown, so it alone gets the shutdown leave; both are then
    // destroyed in list order.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "ProcedureLaunch.Init", "ProcedureSplash.Init", "ProcedureLaunch.Enter",
                           "ProcedureLaunch.Update", "ProcedureLaunch.Leave",
                           "ProcedureSplash.Enter", "ProcedureSplash.Leave(shutdown)",
                           "ProcedureLaunch.Destroy", "ProcedureSplash.Destroy"}));
    EXPECT_EQ(fsms.Count(), 0);
}

}  // namespace
}  // namespace Pellimorne::Framework::Procedure
