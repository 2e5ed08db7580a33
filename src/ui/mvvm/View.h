#pragma once

#include <any>
#include <functional>
#include <memory>

#include "engine/scene/GameObject.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

// The root of a screen, a bar or a list row. It holds the view model that the bindings below it show, and is all that
// the shell knows of a screen.
//
// The shell instantiates a template, writes the state and the callbacks, and shows it. The view starts later in the
// same frame.
class ViewBase : public Component {
public:
    static void Describe(Fields<ViewBase>& fields);

    // The class that binding paths are looked up in; null for a view that shows whatever it is given.
    virtual const TypeInfo* ViewModelType() const { return nullptr; }

    const ViewModelPtr& DataContext() const { return _dataContext; }
    // Every binding follows the new view model. It is not enabled, and the old one is not disposed of.
    void SetDataContext(ViewModelPtr viewModel);
    const Event<>& DataContextChanged() const { return _dataContextChanged; }

    // Settles on a view model, binds what lies below and enables the view models. Doing so twice is harmless.
    void Init();
    bool IsInitialized() const { return _isInitialized; }
    // Enables its view model and, before that, those nested in it.
    void EnableViewModels();

    // Empty until there is a view model with a state. A state that is written before then is kept for it.
    std::any RawState() const;
    void SetRawState(std::any state);
    // Refreshes a view model with a state at once, which writing the state does not.
    void NotifyAboutChanges();

    void Show() { Object().SetActive(true); }
    void Hide() { Object().SetActive(false); }
    virtual void Remove() { Object().Destroy(); }

    // Whether the form stack removes the view when it closes, or only hides it.
    bool DoesDestroyOnClose = true;
    std::function<void(ViewBase&)> ClosedCallback;
    std::function<void()> GoBackCallback;
    Event<> RectChanged;

protected:
    // Gives the view a view model if it is to make its own.
    virtual void PrepareViewModel() {}
    // Runs whenever the bindings turn to a view model, at first or later, and before they do.
    virtual void OnViewModelBound() {}

    void ApplyCachedState();
    void DisableViewModels();

private:
    void OnRectChanged() final { RectChanged.Raise(); }
    void OnDetached() final;

    void StartBindingsBelow();
    std::vector<ViewModelPtr> ViewModels() const;

    ViewModelPtr _dataContext;
    Event<> _dataContextChanged;
    std::any _cachedState;
    bool _isInitialized = false;
};

// The view that a list gives to a row whose template names none. It never makes a view model of its own.
class ItemView final : public ViewBase {
private:
    void OnFirstRun() override;
};

// What all screens' views do alike: they follow their visibility, and leave when their view model asks to.
class ScreenView : public ViewBase {
public:
    // With a running animator, the view plays "Exit" and goes a moment later.
    void Remove() override;

protected:
    virtual void OnVisibilityChanged(bool /*isVisible*/) {}
    // Runs once, when the view model is in place and bound.
    virtual void OnEndOfInit() {}

private:
    virtual ViewModelPtr MakeOwnViewModel() const = 0;

    void PrepareViewModel() final;
    void OnViewModelBound() final;
    void OnFirstRun() final;
    void OnEnabled() final;
    void OnDisabled() final;

    void FollowClosing(UiViewModel& viewModel);

    SubscriptionGroup _closing{*this};
};

// The view of one class of view model. Most screens use it as it is:
//
//     registry.Add<View<SettingsViewModel>>("SettingsView");
template <class T>
class View : public ScreenView {
public:
    const TypeInfo* ViewModelType() const final { return &TypeOf<T>(); }

    // Null until the view has started.
    T* ViewModel() const { return dynamic_cast<T*>(DataContext().get()); }

private:
    ViewModelPtr MakeOwnViewModel() const final { return MakeViewModel<T>(); }
};

} // namespace vallowyn
