/*
 * Checks properties, observable lists, streams built on events, and an object pool by the exact
 * sequence of values that subscribers receive. Most tests write or raise values and then compare
 * the list that the handlers filled. Time passes only through RunSeconds, which the debounce tests
 * rely on.
 */
#include "base/async/Owned.h"
#include "base/collections/ObjectPool.h"
#include "base/reactive/ObservableList.h"
#include "base/reactive/Property.h"
#include "base/reactive/Stream.h"
#include "support/LoopTest.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;

class ObservableTest : public LoopTest {
protected:
    std::function<void(int)> Note() {
        return [this](int value) { Heard.push_back(value); };
    }

    std::vector<int> Heard;
};

TEST_F(ObservableTest, AModelPropertyReplaysAndThenReportsOnlyChanges) {
    ModelProperty<int> level(3);
    level.Subscribe(Owner, Note());
    // This subscriber must get the replay alone. If the replay went to everybody, the first one
    // would hear 3 twice.
    level.Subscribe(Owner, [] {});
    level.Set(3);
    level.Set(4);
    EXPECT_THAT(Heard, ElementsAre(3, 4));
}

TEST_F(ObservableTest, AViewPropertyReportsItsFirstWriteChangesAndForcedWrites) {
    ViewProperty<int> page(3);
    page.Subscribe(Owner, Note());
    EXPECT_TRUE(Heard.empty());

    // The first write is reported although it equals the initial 3, and the second equal write is
    // not.
    page.Set(3);
    page.Set(3);
    page.Set(4);
    page.Set(4, /*updateAnyway=*/true);
    EXPECT_THAT(Heard, ElementsAre(3, 4, 4));
}

TEST_F(ObservableTest, ASubscriberNeverEndsOnAValueThatANestedWriteReplaced) {
    ModelProperty<int> balance;
    // This handler writes 10 while 99 is still being delivered. Whether the next subscriber hears
    // 99 at all is left open, and only its last value counts.
    balance.Subscribe(Owner, [&](int value) { balance.Set(std::min(value, 10)); });
    balance.Subscribe(Owner, Note());
    balance.Set(99);
    EXPECT_EQ(Heard.back(), 10);
}

TEST_F(ObservableTest, AListCanBeMirroredFromItsChanges) {
    ObservableList<int> list;
    std::vector<int> mirror;
    list.Changed().Subscribe(Owner, [&](const ListChange& change) {
        using enum ListChange::Kind;
        if (change.What == Reset) mirror = list.Items();
        // A move is an erase at the old index followed by the insert below, so the new index
        // counts positions after the removal.
        if (change.What == Move) mirror.erase(mirror.begin() + change.OldIndex);
        if (change.What == Remove || change.What == Replace) mirror.erase(mirror.begin() + change.Index);
        // The new element is read from the list itself, so the list must already be changed when
        // it reports.
        if (change.What != Remove && change.What != Reset)
            mirror.insert(mirror.begin() + change.Index, list[change.Index]);
    });

    list.Reset({1, 2, 3});
    list.Add(4);
    list.Insert(0, 5);
    list.Remove(2);
    list.Replace(1, 6);
    // Before this the list is 5, 6, 3, 4. Taking out the 5 and putting it in at 3 gives 6, 3, 4,
    // 5.
    list.Move(0, 3);
    // Four items have the indexes 0 to 3, so 4 is just past the end. The refusal must leave both
    // list and mirror as they were.
    EXPECT_THROW(list.RemoveAt(4), std::out_of_range);
    EXPECT_THAT(list.Items(), ElementsAre(6, 3, 4, 5));
    EXPECT_EQ(mirror, list.Items());
}

TEST_F(ObservableTest, FirstTakesOneMatchingValueAndThenStopsListening) {
    ModelProperty<int> level(2);
    // The replayed 2 already satisfies First while Subscribe is still running, and the
    // subscription must end all the same.
    Observe(level).First().Subscribe(Owner, Note());
    Observe(level).Where([](int value) { return value > 3; }).First().Subscribe(Owner, [&](int value) {
        Heard.push_back(value);
        // The nested write of 5 passes the filter too, so First has to stop listening before it
        // calls the handler.
        level.Set(value + 1);
    });

    level.Set(3);
    level.Set(4);
    EXPECT_THAT(Heard, ElementsAre(2, 4));
    EXPECT_EQ(level.Changed().ListenerCount(), 0u);
}

TEST_F(ObservableTest, AStreamHandlerMayCloseItsOwnOwner) {
    Event<int> event;
    auto owner = MakeOwned<Scope>();
    const auto closes = [&](int value) {
        Heard.push_back(value);
        owner.reset();
    };
    Observe(event).Where([](int value) { return value > 1; }).First().Subscribe(*owner, closes);
    // This stream is waiting to pass on a value when the owner is destroyed by the raise of 2, and
    // that value must never arrive.
    Observe(event).Debounce(1).Subscribe(*owner, Note());
    Observe(event).Subscribe(Owner, Note());

    event.Raise(1);
    event.Raise(2);
    RunSeconds(2);
    event.Raise(3);
    EXPECT_THAT(Heard, ElementsAre(1, 2, 2, 3));
    EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST_F(ObservableTest, DebouncePassesTheLastOfABurstUnlessCancelled) {
    Event<int> event;
    const Subscription subscription = Observe(event).Debounce(1).Subscribe(Owner, Note());
    // Raises 0.6 seconds apart keep restarting the one-second wait. Only after the 3 does the
    // quiet last long enough, 1.2 seconds in all.
    for (const int value : {1, 2, 3}) {
        event.Raise(value);
        RunSeconds(0.6);
    }
    RunSeconds(0.6);

    event.Raise(4);
    subscription.Cancel();
    RunSeconds(2);
    EXPECT_THAT(Heard, ElementsAre(3));
}

TEST_F(ObservableTest, CombineLatestWaitsForBothSides) {
    Event<int> tens;
    ModelProperty<int> ones(1);
    Observe(tens).CombineLatest(Observe(ones)).Subscribe(Owner, [&](const std::pair<int, int>& digits) {
        Heard.push_back(digits.first * 10 + digits.second);
    });

    // Nothing is passed on yet because tens has no value. The 2 replaces the replayed 1, so the
    // first pair gives 52.
    ones.Set(2);
    tens.Raise(5);
    ones.Set(3);
    EXPECT_THAT(Heard, ElementsAre(52, 53));
}

TEST_F(ObservableTest, APoolReusesWhatWasReturnedUnlessItIsGone) {
    int made = 0;
    ObjectPool<std::optional<int>> pool(
        {.Create = [&] { return ++made; }, .BeforeRent = [&](auto& object) { Heard.push_back(*object); }});
    const auto first = pool.Rent();
    // An empty object must not be kept, or a later Rent would hand it out and BeforeRent would
    // dereference it.
    pool.Return(std::nullopt);
    pool.Return(first);
    pool.Rent();
    pool.Rent();
    EXPECT_THAT(Heard, ElementsAre(1, 1, 2));
}

} // namespace
} // namespace vallowyn
