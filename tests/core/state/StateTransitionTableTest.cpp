/*
 * Drives a transition table with two recording pages and checks the exact run of callbacks it
 * makes, then the errors it throws on wrong use. The pages push their callbacks into one shared
 * list, and the subscriber to the table's change event writes to the same list, so a single
 * comparison proves the order across pages and subscriber. The pages move the table by raising
 * their own StateEvent.
 */
#include "core/state/StateTransitionTable.h"

#include "base/reflect/Enum.h"
#include "support/LoopTest.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::ThrowsMessage;

VALLOWYN_ENUM(Cue, Next, Again, Unused);

struct Page final : IState<Cue> {
    Page(std::string name, std::vector<std::string>& calls) : Name(std::move(name)), Calls(calls) {}

    void OnEnter() override { Calls.push_back("enter " + Name); }
    void OnExit() override { Calls.push_back("exit " + Name); }
    void Update() override { Calls.push_back("update " + Name); }
    void Dispose() override { Calls.push_back("dispose " + Name); }

    std::string Name;
    std::vector<std::string>& Calls;
};

class StateMachine : public LoopTest {
protected:
    // Declared before the pages, which hold a reference to it, so that it is destroyed after them.
    std::vector<std::string> Calls;
    Page A{"A", Calls};
    Page B{"B", Calls};
    StateTransitionTableBuilder<Cue> Builder;
};

TEST_F(StateMachine, IsMovedByItsOwnStates) {
    Builder.AddState(A).AddStateTransition(Cue::Next, B).AddState(B).AddStateTransition(Cue::Again, B);
    auto table = Builder.Build();
    // Neither Start nor B's transition to itself adds "another change" to the expected list, so
    // subscribers hear of neither, although B is left and entered again.
    table->OnStateChanged.Subscribe(Owner, [this](IState<Cue>* previous, IState<Cue>* current) {
        Calls.push_back(previous == &A && current == &B ? "A to B" : "another change");
    });

    table->Start(A);
    // A has no transition for this event, and raising it leaves no trace in the list.
    A.StateEvent.Raise(Cue::Unused);
    A.StateEvent.Raise(Cue::Next);
    B.StateEvent.Raise(Cue::Again);
    table->Update();
    table->Dispose();
    table.reset();
    // The table is gone by now; a subscription left behind on B would call into a destroyed
    // object.
    B.StateEvent.Raise(Cue::Again);
    EXPECT_THAT(Calls, ElementsAre("enter A", "exit A", "enter B", "A to B", "exit B", "enter B", "update B",
                                   "dispose A", "dispose B"));
}

TEST_F(StateMachine, RefusesMisuse) {
    EXPECT_THROW(Builder.AddState(A).AddState(A), std::logic_error);

    StateTransitionTable<Cue> table;
    table.AddStateTransition(A, Cue::Next, B);
    // The source state and the event together form the key, so a second target for the same pair
    // is refused.
    EXPECT_THAT([&] { table.AddStateTransition(A, Cue::Next, A); },
                ThrowsMessage<std::logic_error>("A transition event already registered. Transition Event: Next"));
    EXPECT_THAT([&] { table.ProcessTransition(Cue::Next); },
                ThrowsMessage<std::logic_error>("CurrentState is not set"));
    table.Start(A);
    EXPECT_THAT([&] { table.Start(B); }, ThrowsMessage<std::logic_error>("StateTransitionTable was already started"));

    // B is only ever named as a target.
    A.StateEvent.Raise(Cue::Next);
    EXPECT_THROW(table.ProcessTransition(Cue::Next), std::out_of_range);
}

} // namespace
} // namespace vallowyn
