#include "ui/mvvm/BindingLink.h"

#include <fmt/format.h>

#include "base/Log.h"
#include "ui/mvvm/View.h"
#include "ui/mvvm/ViewBinding.h"

namespace vallowyn {
namespace {

bool IsTextYetToBeWritten(ValueRef source) {
    const auto* text = source.As<StringProperty>();
    return text && !text->WasWritten() && text->Value().empty();
}

} // namespace

BindingLink::BindingLink(ViewBinding& binding, ViewBase& view, BindingDeclaration declaration)
    : Scope(&binding), _binding(binding), _view(view), _declaration(std::move(declaration)) {}

void BindingLink::ListenToComponent() {
    if (_declaration.Listen) _declaration.Listen(*this, [this](ValueRef value) { Send(value); });
}

void BindingLink::FollowViewModel() {
    _watching.Clear();
    if (HasScopeEnded() || _declaration.Listen || !_view.IsInitialized() || !_view.DataContext()) return;
    Connect(std::exchange(_hasHadViewModel, true) ? Cause::OtherViewModel : Cause::FirstViewModel);
}

void BindingLink::Connect(Cause cause) {
    const auto watchStep = [this](ValueRef step) {
        if (const Event<>* changed = step.Changed())
            changed->Subscribe(_watching, [this] { Connect(Cause::StepChanged); });
    };
    const auto connectMember = [&](Member member) {
        if (!member) return ConnectTo({}, cause);
        member.Read([&](ValueRef source) { ConnectTo(source, cause); });
    };

    _watching.Clear();
    try {
        Walk(_view.DataContext()->Self(), _declaration.Path, connectMember, watchStep);
    } catch (...) {
        ReportFailure();
    }
}

// A handler may keep `source`, since it listens to an event inside the source and so cannot outlive it.
void BindingLink::ConnectTo(ValueRef source, Cause cause) {
    const Event<>* changed = source.Changed();

    if (_declaration.What == Kind::List) {
        if (changed) changed->Subscribe(_watching, [this] { Connect(Cause::StepChanged); });
        // The list may itself be held by a property or a pointer.
        while (source && !source.ListChanged() && source.Type().Content)
            source = {source.Type().Content(source.Address()), *source.Type().Element};
        if (const auto* listChanged = source.ListChanged())
            listChanged->Subscribe(_watching,
                                   [this, source](ListChange change) { _declaration.ReceiveChange(source, change); });
        return _declaration.ReceiveChange(source, {ListChange::Kind::Reset});
    }

    if (changed) changed->Subscribe(_watching, [this, source] { Deliver(source); });
    if (_declaration.What == Kind::Trigger) return;
    if (_declaration.Options.SuppressFirstUpdate && cause != Cause::StepChanged) return;

    // A text that nobody has written leaves the template's alone. It does wipe that of an earlier view model.
    Deliver(cause == Cause::FirstViewModel && IsTextYetToBeWritten(source) ? ValueRef() : source);
}

// Takes the path's first step, up to its first dot, and walks the rest from the member that it names.
void BindingLink::Walk(ValueRef owner, std::string_view path, const MemberVisitor& visit,
                       const ValueVisitor& passThrough) const {
    const ValueRef record = owner.Resolve();
    if (!record) return visit({});

    const std::size_t dot = path.find('.');
    const std::string_view step = path.substr(0, dot);
    const Member member = record.Find(step);
    if (!member) throw ValueError(fmt::format("{} has no member '{}'.", record.Type().Name(), step));
    if (dot == path.npos) return visit(member);

    member.Read([&](ValueRef next) {
        if (passThrough) passThrough(next);
        Walk(next, path.substr(dot + 1), visit, passThrough);
    });
}

void BindingLink::Deliver(ValueRef source) {
    if (_declaration.What == Kind::Value && !_declaration.Options.CanBeNull && !source.Resolve()) return;

    ++_binding._deliveries;
    try {
        if (!_declaration.Receive(source))
            throw ValueError(fmt::format("A {} is not a {}.", source.Type().Name(), _declaration.Type->Name()));
    } catch (...) {
        ReportFailure();
    }
    --_binding._deliveries;
}

// The path is walked at each use, so nothing is kept that could go stale.
void BindingLink::Send(ValueRef value) const {
    const bool isEcho = _declaration.What == Kind::WriteBack && _binding._deliveries > 0;
    if (isEcho || !_binding._view || !_view.IsInitialized()) return;
    const ViewModelPtr viewModel = _view.DataContext();
    if (!viewModel) return;

    try {
        Walk(viewModel->Self(), _declaration.Path, [&](Member member) {
            if (!member) return;
            if (_declaration.What == Kind::Command) return member.Invoke(value);
            member.Write([&](ValueRef target) { _declaration.Store(target, value); });
        });
    } catch (...) {
        ReportFailure();
    }
}

void BindingLink::ReportFailure() const {
    LogException(fmt::format("The binding of {} to '{}' failed", _binding.Object().Path(), _declaration.Path));
}

} // namespace vallowyn
