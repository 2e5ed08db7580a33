#include "base/async/Scope.h"

#include "base/Log.h"

namespace vallowyn {
namespace {

// An action that owns itself until its scope ends.
class FinalAction final : public ScopeMember {
public:
    explicit FinalAction(std::function<void()> action) : _action(std::move(action)) {}

    void Release() override {
        const std::unique_ptr<FinalAction> self(this);
        try {
            _action();
        } catch (...) {
            LogException("An action failed at the end of its scope");
        }
    }

private:
    std::function<void()> _action;
};

} // namespace

bool ScopeMember::JoinScope(const Scope& scope) {
    LeaveScope();
    _stopped = scope._ended;
    if (!_stopped) LinkBefore(scope._members);
    return !_stopped;
}

void ScopeMember::LeaveScope() {
    _previous->_next = _next;
    _next->_previous = _previous;
    _previous = _next = this;
}

void ScopeMember::LinkBefore(ScopeMember& next) {
    _previous = next._previous;
    _next = &next;
    _previous->_next = this;
    next._previous = this;
}

// Releasing a member runs foreign code (the destructors of a coroutine's locals, say), which may raise events. So the
// whole tree is silenced first, and only then taken apart.
void Scope::EndScope() {
    MarkEnded();
    _inParent.LeaveScope();
    ReleaseMembers();
}

void Scope::EndScopeMembers() {
    StopMembers();
    ReleaseMembers();
}

void Scope::Adopt(Scope& child) const {
    if (!child._ended && !child._inParent.JoinScope(*this)) child.EndScope();
}

void Scope::AtScopeEnd(std::function<void()> action) const {
    auto* const member = new FinalAction(std::move(action));
    if (!member->JoinScope(*this)) member->Release();
}

Lifetime Scope::WatchScope() const {
    if (!_alive) _alive = std::make_shared<bool>(!_ended);
    return Lifetime(_alive);
}

void Scope::MarkEnded() {
    if (std::exchange(_ended, true)) return;
    if (_alive) *_alive = false;
    StopMembers();
}

void Scope::StopMembers() {
    for (ScopeMember* member = _members._next; member != &_members; member = member->_next) member->Stop();
}

void Scope::ReleaseMembers() {
    // The ring moves to the stack, so that a member may add new work to this scope, or free it.
    Link leaving;
    leaving.LinkBefore(_members);
    _members.LeaveScope();

    while (leaving._previous != &leaving) {
        ScopeMember* const newest = leaving._previous;
        newest->LeaveScope();
        newest->Release();
    }
}

} // namespace vallowyn
