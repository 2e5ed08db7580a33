#pragma once

#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "base/async/Owned.h"
#include "base/async/Scope.h"
#include "base/reactive/Event.h"

namespace vallowyn {

// One step of a presentation. It asks to move on by raising StateEvent.
template <class T>
class IState {
public:
    virtual ~IState() = default;

    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;
    // Most states have no use for these three.
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void Dispose() {}

    Event<T> StateEvent;
};

// The states of a machine, in the order of adding, each with the state that every event leads to. It owns none of them.
template <class T>
class StateTransitions {
public:
    struct Row {
        IState<T>* State;
        std::map<T, IState<T>*> Next;
    };

    const std::vector<Row>& Rows() const { return _rows; }

    Row* Find(const IState<T>* state) {
        for (Row& row : _rows) {
            if (row.State == state) return &row;
        }
        return nullptr;
    }

    Row& At(const IState<T>* state) {
        if (Row* const row = Find(state)) return *row;
        throw std::out_of_range("The state was never added to the table");
    }

    void AddState(IState<T>& state) {
        if (Find(&state)) throw std::logic_error("The state was already added to the table");
        _rows.push_back({&state, {}});
    }

    void AddTransition(const IState<T>* from, T event, IState<T>& to) {
        if (!At(from).Next.emplace(event, &to).second) {
            throw std::logic_error(fmt::format("A transition event already registered. Transition Event: {}", event));
        }
    }

private:
    std::vector<Row> _rows;
};

// A finite-state machine that its own states drive. Its owner keeps the states alive, and ends it together with them.
template <class T>
class StateTransitionTable final : public Scope {
public:
    StateTransitionTable() = default;

    explicit StateTransitionTable(StateTransitions<T> transitions) : _transitions(std::move(transitions)) {
        for (const auto& row : _transitions.Rows()) Follow(*row.State);
    }

    void AddStateTransition(IState<T>& startState, T event, IState<T>& newState) {
        if (!_transitions.Find(&startState)) {
            _transitions.AddState(startState);
            Follow(startState);
        }
        _transitions.AddTransition(&startState, event, newState);
    }

    void SetInitialState(IState<T>& state) { CurrentState = &state; }
    bool IsStarted() const { return _isStarted; }

    void Start() {
        _isStarted = true;
        Current().OnEnter();
    }

    void Start(IState<T>& initialState) {
        if (_isStarted) throw std::logic_error("StateTransitionTable was already started");
        SetInitialState(initialState);
        Start();
    }

    // An event that leads nowhere from the current state is ignored.
    IState<T>* ProcessTransition(T event) {
        const auto& transitions = _transitions.At(&Current()).Next;
        const auto found = transitions.find(event);
        if (found == transitions.end()) return CurrentState;

        IState<T>* const next = found->second;
        PreviousState = CurrentState;
        PreviousState->OnExit();
        CurrentState = next;
        CurrentState->OnEnter();
        // A state may move on from inside OnEnter. Listeners are then told of the newest step again, never a stale one.
        if (PreviousState != CurrentState) OnStateChanged.Raise(PreviousState, CurrentState);
        return CurrentState;
    }

    void Update() { Current().Update(); }
    void FixedUpdate() { Current().FixedUpdate(); }

    void Dispose() {
        for (const auto& row : _transitions.Rows()) row.State->Dispose();
    }

    // Raised with the previous and the current state, unless they are the same.
    Event<IState<T>*, IState<T>*> OnStateChanged;
    IState<T>* CurrentState = nullptr;
    IState<T>* PreviousState = nullptr;

private:
    IState<T>& Current() const {
        if (!CurrentState) throw std::logic_error("CurrentState is not set");
        return *CurrentState;
    }

    void Follow(IState<T>& state) {
        state.StateEvent.Subscribe(*this, [this](const T& event) { ProcessTransition(event); });
    }

    StateTransitions<T> _transitions;
    bool _isStarted = false;
};

// Lists each state, followed by the transitions that leave it.
template <class T>
class StateTransitionTableBuilder {
public:
    StateTransitionTableBuilder& AddState(IState<T>& state) {
        _transitions.AddState(state);
        _building = &state;
        return *this;
    }

    StateTransitionTableBuilder& AddStateTransition(T event, IState<T>& newState) {
        _transitions.AddTransition(_building, event, newState);
        return *this;
    }

    Owned<StateTransitionTable<T>> Build() { return MakeOwned<StateTransitionTable<T>>(std::move(_transitions)); }

private:
    StateTransitions<T> _transitions;
    IState<T>* _building = nullptr;
};

} // namespace vallowyn
