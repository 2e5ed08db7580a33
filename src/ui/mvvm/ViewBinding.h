#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "ui/mvvm/BindingSet.h"

namespace vallowyn {

class BindingLink;
class ViewBase;

// Puts a prefix before the paths of the bindings on its object and below.
class MasterPath final : public Component {
public:
    static void Describe(Fields<MasterPath>& fields);

    std::string Path;
};

// Makes the bindings on its object and below pass over views on their way up, such as a row's to reach its screen.
class SkipPath final : public Component {
public:
    static void Describe(Fields<SkipPath>& fields);

    int SkipCount = 1;
};

// The view that bindings on some object belong to, and what goes before their paths.
struct BindingPlace {
    ViewBase* View = nullptr;
    std::string Prefix; // the master paths, innermost first, each followed by a dot
};

BindingPlace FindView(const GameObject& from);

// A component that ties its object to members of the view model above it. It attaches once, when it first runs, and its
// ties end with it. With an empty Path it does nothing.
class ViewBinding : public Component {
public:
    ViewBinding();
    ~ViewBinding() override;

    static void Describe(Fields<ViewBinding>& fields);

    // Says which members the component is tied to. The lint calls this on a component that has never run, so it only
    // declares: look things up in OnCreated.
    virtual void Bind(BindingSet& set) = 0;

    // Attaches now, unless it has tried before.
    void Start();

    std::string Path;

protected:
    // Runs when the component starts, before any value arrives.
    virtual void OnStarted() {}

    // A component of the same object that the binding cannot work without. Throws, naming it, when there is none.
    template <class T>
    T& Own() const {
        T* component = Object().GetComponent<T>();
        if (!component) ThrowMissingComponent(Object(), typeid(T));
        return *component;
    }

private:
    friend class BindingLink;
    friend class ViewBase;

    void OnFirstRun() final { Start(); }
    // Attaches at the place given, found already by the view that starts it, or at the one it looks for itself.
    void Start(std::optional<BindingPlace> found);
    void FollowViewModel();

    Handle<ViewBase> _view;
    std::vector<std::unique_ptr<BindingLink>> _links;
    int _deliveries = 0;
    bool _hasStarted = false;
};

// A binding that acts on a one-shot signal of the view model.
class TriggerBinding : public ViewBinding {
public:
    void Bind(BindingSet& set) override;

protected:
    virtual void OnTrigger() = 0;
};

} // namespace vallowyn
