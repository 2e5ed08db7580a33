/*
 * Checks what the end of a Scope does to subscriptions, guarded callbacks, child scopes and
 * memory. Ending comes first and silences, while releasing memory may come later.
 */
#include "base/async/Scope.h"

#include "base/async/Owned.h"
#include "support/LoopTest.h"

namespace vallowyn {
namespace {

using ScopeTest = LoopTest;

TEST_F(ScopeTest, SilencesItsWholeTreeBeforeAnythingIsReleased) {
    Event<> event;
    int heard = 0;
    Scope parent, child(&parent);
    event.Subscribe(child, [&] { ++heard; });
    const auto guarded = child.Guard([&] { ++heard; });
    // Runs during the end of the parent and tries both ways into the child, which must already be
    // deaf although nothing ended it directly.
    parent.AtScopeEnd([&] {
        event.Raise();
        guarded();
    });

    parent.EndScope();
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(event.ListenerCount(), 0u);
}

TEST_F(ScopeTest, AcceptsNoWorkOnceEnded) {
    Event<> event;
    Scope scope;
    scope.EndScope();

    EXPECT_FALSE(event.Subscribe(scope, [] {}).IsActive());
    EXPECT_FALSE(After(scope, 1, [] {}).IsActive());
    // A scope made under an ended parent is born ended.
    EXPECT_TRUE(Scope(&scope).HasScopeEnded());
}

TEST_F(ScopeTest, OfARetiredOwnerEndsAtOnceWhileItsMemoryLastsTheFrame) {
    struct Owner : Scope {
        std::shared_ptr<int> Resource = std::make_shared<int>();
    };
    auto owner = MakeSharedOwned<Owner>();
    const Lifetime lifetime = owner->WatchScope();
    const std::weak_ptr<int> resource = owner->Resource;

    owner.reset();
    EXPECT_FALSE(lifetime.IsAlive());
    // The owner's code may still be on the stack when it is let go, so its members stay valid
    // until the frame has run.
    EXPECT_FALSE(resource.expired());
    RunFrames();
    EXPECT_TRUE(resource.expired());
}

TEST_F(ScopeTest, AClearedGroupTakesNewWorkUntilItsOwnerEnds) {
    Event<int> event;
    std::vector<int> heard;
    SubscriptionGroup group(Owner);
    event.Subscribe(group, [&](int value) { heard.push_back(-value); });
    // Drops the first handler but leaves the group usable. Had that handler survived, the list
    // would also hold -1.
    group.Clear();
    event.Subscribe(group, [&](int value) { heard.push_back(value); });

    event.Raise(1);
    Owner.EndScope();
    event.Raise(2);
    EXPECT_THAT(heard, testing::ElementsAre(1));
}

} // namespace
} // namespace vallowyn
