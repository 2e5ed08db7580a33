// Everything that a view model is written with. docs/adding-a-screen.md walks through a whole screen.
#pragma once

#include <any>
#include <concepts>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/async/Owned.h"
#include "base/reactive/ObservableList.h"
#include "base/reflect/Fields.h"
#include "core/helpers/SubscribeUtil.h"
#include "core/services/ServiceContainer.h"
#include "core/threading/AppModel.h"
#include "ui/mvvm/Properties.h"

namespace vallowyn {

class ViewModelBase;
using ViewModelPtr = std::shared_ptr<ViewModelBase>;

// The only way to make a view model. It is disposed of when its last holder lets go, if its view has not done so.
template <std::derived_from<ViewModelBase> T, class... Arguments>
std::shared_ptr<T> MakeViewModel(Arguments&&... arguments);

// What a screen, a bar or a list row shows and can do, with no knowledge of how it looks.
//
// A change never refreshes it at once: it marks itself dirty, and is refreshed after the frame's updates. The first
// refresh runs Initialize, Subscribe and Refresh, and every later one Refresh alone.
class ViewModelBase : public Scope {
public:
    static void Describe(Fields<ViewModelBase>& fields);

    // A view calls these when it is shown and hidden. Disabling ends no subscription and cancels no refresh.
    void Enable();
    void Disable() { OnDisable(); }

    // Ends its subscriptions, timers, coroutines and queued refreshes, and those of the view models nested in it.
    void Dispose() { EndScope(); }

    // Chooses the row template in a list that mixes kinds of rows.
    const std::string& Key() const { return _key; }
    void SetKey(std::string key) { _key = std::move(key); }

    // The view models that its field table holds by plain pointer, and theirs in turn, depth first and each once.
    std::vector<ViewModelPtr> NestedViewModels() const;

    // The whole object, where binding paths start.
    ValueRef Self() const { return _self; }

protected:
    // Queues one refresh. Call it when something has changed, and never unconditionally from a refresh.
    void MarkAsDirty();

    // Runs once, straight after construction.
    virtual void Register(ServiceContainer& /*services*/) {}
    virtual void Initialize(const UserReadGuard& /*user*/) {}
    virtual void Subscribe(const UserReadGuard& /*user*/) {}
    virtual void Refresh() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Runs once, after the subscriptions have ended.
    virtual void OnDispose() {}

    // What the view model cannot be shown without and its record lacks or no longer finds, such as the community of
    // the community's form; empty when it has all it needs. Then it is never initialised: it is refused instead.
    virtual std::string MissingFromRecord() const { return {}; }
    // Logs why, and ends the view model; a screen closes.
    virtual void Refuse(const std::string& missing);

    // `Subscriber.Enable(source)` marks the view model dirty whenever an event or a property has a value.
    SubscribeUtil Subscriber{*this, [this] { MarkAsDirty(); }};

private:
    template <std::derived_from<ViewModelBase> T, class... Arguments>
    friend std::shared_ptr<T> MakeViewModel(Arguments&&... arguments);

    void CompleteConstruction(ValueRef self);
    void CollectNested(const ViewModelBase& root, std::vector<ViewModelPtr>& found) const;

    ValueRef _self;
    std::string _key;
    bool _isInitialized = false;
};

template <std::derived_from<ViewModelBase> T, class... Arguments>
std::shared_ptr<T> MakeViewModel(Arguments&&... arguments) {
    auto viewModel = MakeSharedOwned<T>(std::forward<Arguments>(arguments)...);
    static_cast<ViewModelBase&>(*viewModel).CompleteConstruction(ValueRef::Of(*viewModel));
    return viewModel;
}

// The view model of a screen that can be closed. Its view then tells whoever opened it, and removes itself.
class UiViewModel : public ViewModelBase {
public:
    static void Describe(Fields<UiViewModel>& fields);

    void Close();
    void GoBack();

    StringProperty Title;
    BoolProperty ShouldClose;
    BoolProperty ShouldGoBack;

protected:
    // Runs before either way of leaving, which is when a screen commits its edits.
    virtual void IsClosing() {}

    void Refuse(const std::string& missing) override;
};

// How a view hands a state record to its view model without knowing the record's type.
class IViewModelWithState {
public:
    virtual ~IViewModelWithState() = default;

    // Holds a shared_ptr to the record.
    virtual std::any RawState() const = 0;
    // Takes a record, a shared_ptr to one, or nothing for a default one, and throws ValueError for any other type.
    // It does not refresh.
    virtual void SetRawState(const std::any& state) = 0;
    // Refreshes at once, even before Initialize has run.
    virtual void NotifyOnStateChange() = 0;
};

[[noreturn]] void ThrowWrongState(ValueRef viewModel, const std::type_info& given);

// Gives a view model the record that it is opened with. Derive from one of the two names below.
template <class Base, class State>
class WithState : public Base, public IViewModelWithState {
public:
    // There is a record from the moment that the view has started, which is before Initialize.
    State& CurrentState() const {
        if (!_state) _state = MakeState();
        return *_state;
    }

    std::any RawState() const final { return _state ? std::any(_state) : std::any(); }

    void SetRawState(const std::any& state) final {
        if (const auto* shared = std::any_cast<std::shared_ptr<State>>(&state)) {
            _state = *shared ? *shared : MakeState();
        } else if (!state.has_value()) {
            _state = MakeState();
        } else if (std::shared_ptr<State> copy = CopyOf(state)) {
            _state = std::move(copy);
        } else {
            ThrowWrongState(this->Self(), state.type());
        }
    }

    void NotifyOnStateChange() final { this->Refresh(); }

protected:
    // A record may say what it lacks through `std::string Missing() const`.
    std::string MissingFromRecord() const override {
        if constexpr (requires(const State& state) { state.Missing(); }) {
            return std::string(CurrentState().Missing());
        } else {
            return {};
        }
    }

private:
    static std::shared_ptr<State> MakeState() {
        if constexpr (std::derived_from<State, ViewModelBase>) {
            return MakeViewModel<State>();
        } else {
            return std::make_shared<State>();
        }
    }

    static std::shared_ptr<State> CopyOf(const std::any& state) {
        if constexpr (std::copy_constructible<State>) {
            if (const auto* record = std::any_cast<State>(&state)) return std::make_shared<State>(*record);
        }
        return nullptr;
    }

    mutable std::shared_ptr<State> _state;
};

template <class State>
using ViewModelWith = WithState<ViewModelBase, State>;
template <class State>
using UiViewModelWith = WithState<UiViewModel, State>;

// Makes a view model and hands it its datum.
template <class T, class Datum>
std::shared_ptr<T> MakeViewModelFrom(const Datum& datum) {
    auto viewModel = MakeViewModel<T>();
    viewModel->Set(datum);
    return viewModel;
}

// The rows of a list. Where T takes its datum through `Set`, the list can be filled from plain data.
template <class T>
class ViewModelList : public ObservableList<std::shared_ptr<T>> {
public:
    // Replaces the content by one new view model for each datum.
    template <class Data>
    void Set(const Data& data) {
        std::vector<std::shared_ptr<T>> rows;
        for (const auto& datum : data) rows.push_back(MakeViewModelFrom<T>(datum));
        this->Reset(std::move(rows));
    }

    template <class Data>
    void Append(const Data& data) {
        for (const auto& datum : data) this->Add(MakeViewModelFrom<T>(datum));
    }
};

} // namespace vallowyn
