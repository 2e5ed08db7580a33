/*
 * Finds the view that a binding belongs to and ties the binding to members of that view's model.
 * Start takes effect once: it climbs the parents with FindView, lets the derived Bind declare
 * members, and turns each declaration into a link. Afterwards the view's DataContextChanged moves
 * the links to the new view model through FollowViewModel.
 */
#include "ui/mvvm/ViewBinding.h"

#include <fmt/format.h>

#include "base/Log.h"
#include "engine/scene/Guarded.h"
#include "ui/mvvm/BindingLink.h"
#include "ui/mvvm/View.h"

namespace vallowyn {

void MasterPath::Describe(Fields<MasterPath>& fields) {
    fields.Field("path", &MasterPath::Path);
}

void SkipPath::Describe(Fields<SkipPath>& fields) {
    fields.Field("skipCount", &SkipPath::SkipCount);
}

BindingPlace FindView(const GameObject& from) {
    std::string prefix;
    int viewsToSkip = 0;
    for (const GameObject* object = &from; object; object = object->Parent()) {
        if (const auto* master = object->GetComponent<MasterPath>(); master && !master->Path.empty())
            prefix += master->Path + '.';
        if (const auto* skip = object->GetComponent<SkipPath>()) viewsToSkip += skip->SkipCount;
        // Only objects with a view use up the count: with a SkipCount of 1 the first view lowers
        // it to 0 and is passed, and the second is returned.
        if (auto* view = object->GetComponent<ViewBase>(); view && viewsToSkip-- <= 0) return {view, std::move(prefix)};
    }
    return {};
}

ViewBinding::ViewBinding() = default;
ViewBinding::~ViewBinding() = default;

void ViewBinding::Describe(Fields<ViewBinding>& fields) {
    fields.Field("path", &ViewBinding::Path);
}

void ViewBinding::Start() {
    Start(std::nullopt);
}

void ViewBinding::Start(std::optional<BindingPlace> found) {
    // Set before any work, so a nested call returns at once and a failed search is not repeated.
    if (std::exchange(_hasStarted, true)) return;
    Guarded([this] { OnStarted(); });
    if (Path.empty()) return;

    const BindingPlace place = found ? std::move(*found) : FindView(Object());
    if (!place.View) return LogError(fmt::format("Cannot find a view to attach to. Path = '{}'", Path));
    _view = place.View;

    BindingSet set;
    Bind(set);
    std::vector<BindingDeclaration> declarations = std::move(set).TakeDeclarations();
    _links.reserve(declarations.size());
    for (BindingDeclaration& declaration : declarations) {
        if (!declaration.Options.IgnoresMasterPaths) declaration.Path.insert(0, place.Prefix);
        _links.push_back(std::make_unique<BindingLink>(*this, *place.View, std::move(declaration)));
    }

    // The component's events are heard before the first value arrives, since that value may raise one. One
    // subscription serves every link: a link that the one before it ended, with the binding, follows nothing.
    for (const auto& link : _links) link->ListenToComponent();
    place.View->DataContextChanged().Subscribe(*this, [this] { FollowViewModel(); });
    // ViewBase::Init raises the event before it starts its bindings, so waiting for the next one
    // would miss the current view model.
    FollowViewModel();
}

void ViewBinding::FollowViewModel() {
    for (const auto& link : _links) link->FollowViewModel();
}

void TriggerBinding::Bind(BindingSet& set) {
    set.Trigger(Path, [this] { OnTrigger(); });
}

} // namespace vallowyn
