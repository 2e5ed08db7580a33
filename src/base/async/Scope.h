#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace vallowyn {

class Scope;

// A piece of work that ends with a scope: a subscription, a timer, a tween, a coroutine.
class ScopeMember {
public:
    ScopeMember() = default;
    virtual ~ScopeMember() { LeaveScope(); }
    ScopeMember(const ScopeMember&) = delete;
    ScopeMember& operator=(const ScopeMember&) = delete;

    // False when the scope has ended: the work must then not start.
    [[nodiscard]] bool JoinScope(const Scope& scope);
    void LeaveScope();

    // True from the moment the scope begins to end, which is before any member is released.
    bool IsStopped() const { return _stopped; }

protected:
    virtual void Stop() { _stopped = true; }

    // Lets go of whatever the work holds. The member has left its scope by now, and may destroy itself.
    virtual void Release() = 0;

private:
    friend class Scope;
    void LinkBefore(ScopeMember& next);

    ScopeMember* _previous = this;
    ScopeMember* _next = this;
    bool _stopped = false;
};

// Knows whether a scope has ended, even after its owner has been freed.
class Lifetime {
public:
    Lifetime() = default;
    bool IsAlive() const { return _alive && *_alive; }

private:
    friend class Scope;
    explicit Lifetime(std::shared_ptr<const bool> alive) : _alive(std::move(alive)) {}

    std::shared_ptr<const bool> _alive;
};

// The owner of subscriptions, timers, tweens and coroutines, all of which end when it does.
//
// Components, view models, commands and services derive from it. End an owner before freeing it (Owned.h does both):
// by the time this destructor runs, the derived object that its work refers to is already gone.
class Scope {
public:
    Scope() = default;
    explicit Scope(const Scope* parent) { parent->Adopt(*this); }
    virtual ~Scope() { EndScope(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    // Ends all work at once, the newest first, and accepts no more. A coroutine that is running at this moment goes on
    // to its next co_await. Ending twice is harmless.
    void EndScope();
    bool HasScopeEnded() const { return _ended; }

    // Makes `child` end when this scope does, and no longer with any earlier parent. It does not own the child.
    void Adopt(Scope& child) const;

    // Runs `action` when the scope ends, or now if it already has.
    void AtScopeEnd(std::function<void()> action) const;

    Lifetime WatchScope() const;

    // Wraps a callback that touches this owner, so that it is skipped once the owner has ended.
    template <class Callback>
    auto Guard(Callback callback) const {
        return [lifetime = WatchScope(), callback = std::move(callback)](
                   auto&&... arguments) -> decltype(void(callback(std::forward<decltype(arguments)>(arguments)...))) {
            if (lifetime.IsAlive()) callback(std::forward<decltype(arguments)>(arguments)...);
        };
    }

protected:
    // Ends the present work but stays open for more.
    void EndScopeMembers();

private:
    friend class ScopeMember;

    // The head of a ring of members, and this scope's own place in its parent's ring.
    class Link final : public ScopeMember {
    public:
        explicit Link(Scope* scope = nullptr) : _scope(scope) {}

    private:
        friend class Scope;
        void Stop() override { _scope->MarkEnded(); }
        void Release() override { _scope->EndScope(); }

        Scope* _scope;
    };

    void MarkEnded();
    void StopMembers();
    void ReleaseMembers();

    mutable Link _members;
    Link _inParent{this};
    mutable std::shared_ptr<bool> _alive;
    bool _ended = false;
};

// Work that its owner drops and starts afresh, such as the subscriptions to whichever model a view now shows.
class SubscriptionGroup final : public Scope {
public:
    explicit SubscriptionGroup(const Scope& owner) : Scope(&owner) {}

    void Clear() { EndScopeMembers(); }
};

} // namespace vallowyn
