/*
 * Tests the life of view models and the views that show them, from registration and first refresh
 * to disposal. Much of the work waits for the next frame, so tests run frames before they read
 * ProbeCalls, the record of what view models were told, and Take empties it for the next step. A
 * view makes a view model if it is given none, passes state to it, and takes it down when it is
 * removed.
 */
#include "ui/mvvm/View.h"

#include "base/reactive/MessageBroker.h"
#include "engine/motion/Animator.h"
#include "ui/ProbeViewModel.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using ViewModel = ProbeTest;

TEST_F(ViewModel, InitializesOnceAndRefreshesOncePerMark) {
    Event<> change;
    Probe->Subscriber.Enable(change);
    Probe->Enable();
    Probe->Disable();
    // Raised while disabled and before any frame has run. Nothing but Disable is recorded yet,
    // since the rest waits for the frame.
    change.Raise();
    EXPECT_THAT(ProbeCalls::Take(), ElementsAre("Disable"));

    RunFrames();
    // There were two marks, one from Enable and one from the change, and so there are two
    // refreshes after a single start.
    EXPECT_THAT(ProbeCalls::Take(), ElementsAre("Initialize", "Subscribe", "Refresh", "Refresh"));
}

TEST_F(ViewModel, IsRegisteredAsItsOwnClassAfterConstruction) {
    struct Customer : ViewModelBase {
        // A virtual call from the base class's constructor would not reach this override, so
        // registration has to follow once the object is complete.
        void Register(ServiceContainer& services) override { Found = services.Resolve<ILocalizationService>(); }
        ILocalizationService* Found = nullptr;
    };
    EXPECT_EQ(MakeViewModel<Customer>()->Found, &Texts);
}

TEST_F(ViewModel, DisposalEndsItsWorkAndThatOfItsNestedOnesOnce) {
    Event<> change;
    Probe->First = ProbeViewModel::Named("inner");
    Probe->First->Subscriber.Enable(change);
    // The refresh this asks for is still waiting when Dispose comes, and must not run afterwards.
    Probe->MarkAsDirty();

    Probe->Dispose();
    Probe->Dispose();
    RunFrames();
    // The nested view model goes before its owner, and the second Dispose adds nothing.
    EXPECT_THAT(ProbeCalls::Take(), ElementsAre("inner Dispose", "Dispose"));
    EXPECT_EQ(change.ListenerCount(), 0u);
}

TEST_F(ViewModel, TakesAStateByValueOrSharedWithoutRefreshing) {
    Probe->SetRawState(ProbeState{"copied"});
    EXPECT_EQ(Probe->CurrentState().Greeting, "copied");

    const auto shared = std::make_shared<ProbeState>();
    Probe->SetRawState(shared);
    // A value of another type is refused, and the state set before stays in place, as the next
    // check shows.
    EXPECT_THROW(Probe->SetRawState(7), ValueError);
    // The same object and not a copy, so whoever shares the state sees one set of values.
    EXPECT_EQ(&Probe->CurrentState(), shared.get());

    shared->Greeting = "changed";
    // An empty state brings back the defaults instead of keeping the shared object, whose greeting
    // was just changed.
    Probe->SetRawState({});
    EXPECT_EQ(Probe->CurrentState().Greeting, "default");
    RunFrames();
    EXPECT_THAT(ProbeCalls::Take(), IsEmpty());
}

class Views : public ProbeTest {
protected:
    // The reference is good until the view is removed. Tests that close their view hold a Handle,
    // which turns false once its target is gone.
    View<ProbeViewModel>& Open(const std::string& content = "") {
        return *Build("<Canvas view='ProbeView'>" + content + "</Canvas>").GetComponent<View<ProbeViewModel>>();
    }
};

TEST_F(Views, KeepAStateForTheViewModelThatTheyMake) {
    auto& view = Open();
    view.SetRawState(ProbeState{"hello"});
    view.NotifyAboutChanges();
    // The view has handed its state over and keeps none, so an old state cannot be applied a
    // second time.
    EXPECT_FALSE(view.RawState().has_value());

    RunFrames();
    EXPECT_EQ(view.ViewModel()->CurrentState().Greeting, "hello");
    EXPECT_THAT(ProbeCalls::Take(), ElementsAre("Initialize", "Subscribe", "Refresh"));

    view.SetRawState(ProbeState{"again"});
    view.NotifyAboutChanges();
    EXPECT_EQ(view.ViewModel()->CurrentState().Greeting, "again");
    // The view model has already started, so the notice refreshes it at once, without a frame in
    // between.
    EXPECT_THAT(ProbeCalls::Take(), ElementsAre("Refresh"));
    EXPECT_THROW(view.SetDataContext(MakeViewModel<DropdownViewModel>()), ValueError);
}

TEST_F(Views, RefreshNestedViewModelsFirstEachTimeTheyAreShown) {
    Probe->First = ProbeViewModel::Named("A");
    Probe->First->First = ProbeViewModel::Named("D");
    Probe->Second = ProbeViewModel::Named("C");
    // A can now be reached from Probe and from C, but is still disabled and refreshed once per
    // round.
    Probe->Second->First = Probe->First;
    // A view model held by a property is shown and not owned. It takes no part in the calls below
    // and outlives the view.
    Probe->Selected.Set(ProbeViewModel::Named("only shown"));
    auto& view = Open();
    view.SetDataContext(Probe);
    RunFrames();
    ProbeCalls::Take();

    view.Hide();
    view.Show();
    RunFrames();
    EXPECT_THAT(ProbeCalls::Take(), ElementsAre("A Disable", "D Disable", "C Disable", "Disable", "A Refresh",
                                                "D Refresh", "C Refresh", "Refresh"));

    view.Remove();
    EXPECT_TRUE(Probe->HasScopeEnded() && Probe->First->First->HasScopeEnded());
    EXPECT_FALSE(Probe->Selected.Value()->HasScopeEnded());
}

TEST_F(Views, TellTheirOpenerAndLeaveWhenTheViewModelAsks) {
    for (const std::string command : {"Close", "GoBack"}) {
        const Handle<ViewBase> view = Open("<Box name='Leave' size='200' command='" + command + "'/>");
        std::vector<std::string> told;
        // Compares addresses, so a callback that was handed a different view would be noted as
        // "another".
        view->ClosedCallback = [&](ViewBase& closed) { told.push_back(view == &closed ? "Close" : "another"); };
        view->GoBackCallback = [&] { told.push_back("GoBack"); };
        RunFrames();
        ProbeCalls::Take();

        Tap("Leave");
        // Just the callback of the command that was given is called, though both ways out take the
        // view down alike.
        EXPECT_THAT(told, ElementsAre(command));
        EXPECT_THAT(ProbeCalls::Take(), ElementsAre("Closing", "Disable", "Dispose"));
        EXPECT_FALSE(view);
    }
}

TEST_F(Views, MayCloseAsTheyInitialize) {
    struct Shy : ProbeViewModel {
        // Closes from inside the start, which must then stop: no Subscribe or Refresh may follow.
        // Initialize is missing from the calls because this override does not record it.
        void Initialize(const UserReadGuard&) override { Close(); }
    };
    const Handle<ViewBase> view = Open();
    view->SetDataContext(MakeViewModel<Shy>());
    RunFrames();
    EXPECT_FALSE(view);
    EXPECT_THAT(ProbeCalls::Take(), ElementsAre("Closing", "Disable", "Dispose"));
}

TEST_F(Views, PlayTheirExitBeforeTheyGoUnlessHidden) {
    const std::string animator = "<Animator><State name='Idle'/><State name='Gone' on='Exit'/></Animator>";
    const Handle<ViewBase> shown = Open(animator);
    const Handle<ViewBase> hidden = Open(animator);
    RunFrames();
    hidden->Hide();
    // A hidden view has no exit to show, so it is gone at once, without a frame.
    hidden->Remove();
    shown->Remove();
    EXPECT_FALSE(hidden);

    // After 0.2 seconds the view is still there and in its exit state, and within another 0.1 it
    // is gone.
    RunSeconds(0.2);
    EXPECT_TRUE(shown->Object().GetComponent<Animator>()->IsIn("Gone"));
    RunSeconds(0.1);
    EXPECT_FALSE(shown);
}

TEST_F(Views, LeaveNothingBehindHoweverOftenTheyAreOpened) {
    const std::size_t listeners = MessageBroker::Default().ListenerCount();
    // Lives outside the views for all rounds, so a binding that failed to let go would still be
    // counted on it at the end.
    const auto shared = ProbeViewModel::Named("shared");
    for (int round = 0; round < 1000; ++round) {
        auto& view = Open("<Label bind='Selected.Name'/>"
                          "<Column><ListBinding path='Rows'><ItemTemplate><Label bind='Name'/></ItemTemplate>"
                          "</ListBinding></Column>");
        RunFrames();
        // A weak pointer, so that the test itself does not keep the view model alive.
        const std::weak_ptr<ViewModelBase> made = view.DataContext();
        // The subscription belongs to the view model and has to end with it, which the listener
        // count after the loop confirms.
        MessageBroker::Default().Subscribe<int>(*view.ViewModel(), [] {});
        view.ViewModel()->Selected.Set(shared);
        view.ViewModel()->Rows.Set(std::vector{"a", "b"});
        view.ViewModel()->Close();
        RunFrames();
        // ASSERT stops at the first round that leaks, where EXPECT could report the same leak a
        // thousand times.
        ASSERT_TRUE(made.expired());
    }
    // The one owner left is this test's own pointer.
    EXPECT_EQ(shared.use_count(), 1);
    EXPECT_EQ(shared->Name.Changed().ListenerCount(), 0u);
    EXPECT_EQ(MessageBroker::Default().ListenerCount(), listeners);
    EXPECT_THAT(TheScene().Roots(), IsEmpty());
}

} // namespace
} // namespace vallowyn
