#pragma once

#include <functional>
#include <string_view>

#include "ui/mvvm/BindingSet.h"

namespace vallowyn {

class ViewBase;
class ViewBinding;

// One declaration at work: it follows its path from the view's view model, again whenever a step on the way changes.
// Its binding tells it when the view turns to another view model.
class BindingLink final : public Scope {
public:
    // The declaration's path is the whole one, master paths included.
    BindingLink(ViewBinding& binding, ViewBase& view, BindingDeclaration declaration);

    void ListenToComponent();
    // Leaves the view model that it followed for the one that the view has now.
    void FollowViewModel();

private:
    using Kind = BindingDeclaration::Kind;
    // Why the path is being followed afresh.
    enum class Cause { FirstViewModel, OtherViewModel, StepChanged };
    // Is given no member when a step on the way holds nothing.
    using MemberVisitor = std::function<void(Member)>;

    void Connect(Cause cause);
    void ConnectTo(ValueRef source, Cause cause);
    void Walk(ValueRef owner, std::string_view path, const MemberVisitor& visit,
              const ValueVisitor& passThrough = {}) const;
    void Deliver(ValueRef source);
    void Send(ValueRef value) const;
    void ReportFailure() const;

    ViewBinding& _binding;
    ViewBase& _view;
    BindingDeclaration _declaration;
    SubscriptionGroup _watching{*this};
    bool _hasHadViewModel = false;
};

} // namespace vallowyn
