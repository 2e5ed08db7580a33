/*
 * Checks what listeners hear when handlers cancel, subscribe, raise, throw or destroy things in
 * the middle of a delivery. Handlers add their name and the value to one list, so the order of its
 * entries is the order in which they noted the calls.
 */
#include "base/reactive/Event.h"

#include "base/async/Owned.h"
#include "base/reactive/MessageBroker.h"
#include "support/LoopTest.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;

class EventTest : public LoopTest {
protected:
    auto Note(std::string name) {
        return [this, name](int value) { Heard.push_back(name + std::to_string(value)); };
    }

    std::vector<std::string> Heard;
};

TEST_F(EventTest, MayBeSubscribedToLeftAndRaisedDuringDelivery) {
    Event<int> event;
    Subscription first, second;
    first = event.Subscribe(Owner, [&, note = Note("first")](int value) {
        first.Cancel();
        second.Cancel();
        event.Subscribe(Owner, Note("late"));
        // The nested raise finishes before the outer one goes on, so third and late hear 2 before
        // first notes its 1. The outer delivery then reaches third, but not late, which joined
        // after it had begun.
        event.Raise(value + 1);
        note(value);
    });
    second = event.Subscribe(Owner, Note("second"));
    event.Subscribe(Owner, Note("third"));

    event.Raise(1);
    EXPECT_THAT(Heard, ElementsAre("third2", "late2", "first1", "third1"));
    EXPECT_EQ(event.ListenerCount(), 2u);
}

TEST_F(EventTest, AHandlerMayDestroyItsOwnerOrTheEvent) {
    auto event = std::make_unique<Event<int>>();
    auto owner = MakeOwned<Scope>();
    // Destroying the owner also ends the next subscription, before the delivery gets to it.
    event->Subscribe(*owner, [&] { owner.reset(); });
    event->Subscribe(*owner, Note("destroyed owner"));
    event->Subscribe(Owner, [&, note = Note("destroyer")](int value) {
        event.reset();
        // The capture is read after the event is gone, so the running handler must outlive the
        // event that held it.
        note(value);
    });
    event->Subscribe(Owner, Note("destroyed event"));

    event->Raise(1);
    EXPECT_THAT(Heard, ElementsAre("destroyer1"));
}

TEST_F(EventTest, AnEndedHandlerLetsGoOfWhatItCapturedEvenIfThatIsTheEvent) {
    auto event = std::make_shared<Event<>>();
    const std::weak_ptr<Event<>> watch = event;
    // The handler holds the event that holds the handler, a cycle that lasts until the
    // subscription ends.
    event->Subscribe(Owner, [event] {});
    event.reset();

    Owner.EndScope();
    EXPECT_TRUE(watch.expired());
}

TEST_F(EventTest, TheBrokerDeliversByTypePastAHandlerThatThrows) {
    MessageBroker& broker = MessageBroker::Default();
    broker.Subscribe<int>(Owner, [] { throw std::runtime_error("boom"); });
    broker.Subscribe<int>(Owner, Note("int"));
    // An int would convert to short, yet this handler must stay silent.
    broker.Subscribe<short>(Owner, Note("short"));

    broker.Publish(7);
    EXPECT_THAT(Heard, ElementsAre("int7"));
    EXPECT_TRUE(Logged.Saw("boom"));
}

} // namespace
} // namespace vallowyn
