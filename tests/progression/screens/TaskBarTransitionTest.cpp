/*
 * Plays the task bar's page turn on a bound Box and samples its position, its alpha and the count
 * of rebuilds at chosen moments. Turn sets the direction and then fires the trigger; the binding
 * answers by moving the page and calling RefreshActiveTasksUI on the probe half-way. Home, read
 * before a turn begins, is the place the page has to come back to.
 */
#include "base/reactive/MessageBroker.h"
#include "contracts/ui/NavigationEvents.h"
#include "progression/screens/TaskBarTransitionAnimationBinding.h"
#include "support/UiTest.h"

namespace vallowyn {
namespace {

// What the page turn reads and calls of the task bar.
class PagingProbe final : public ViewModelBase {
public:
    // These names are what the paths in PageTurn's markup look up, so the two must change
    // together.
    static void Describe(Fields<PagingProbe>& fields) {
        fields.Base<ViewModelBase>()
            .Property("PaginationEvent", &PagingProbe::PaginationEvent)
            .Trigger("PaginationEventTrigger", &PagingProbe::PaginationEventTrigger)
            .Command("RefreshActiveTasksUI", &PagingProbe::RefreshActiveTasksUI);
    }

    void RefreshActiveTasksUI() { ++Refreshes; }

    ViewProperty<ListPaginationEvent> PaginationEvent;
    Trigger PaginationEventTrigger;
    int Refreshes = 0;
};

class PageTurn : public UiTest {
protected:
    PageTurn() {
        Tags().Add<TaskBarTransitionAnimationBinding>("TaskBarTransitionAnimationBinding");
        ShowBound(Probe, R"(<Box name="Page" size="400 200" alpha="1">
            <TaskBarTransitionAnimationBinding path="PaginationEventTrigger" refreshTasksPath="RefreshActiveTasksUI"
                                               paginationEventPath="PaginationEvent"/></Box>)");
        Home = Named("Page").LocalPosition();
    }

    float Alpha() { return Get<CanvasGroup>("Page").Alpha(); }
    void Turn(ListPaginationEvent direction) {
        // The direction has to be in place before the trigger starts the turn.
        Probe->PaginationEvent.Set(direction, true);
        Probe->PaginationEventTrigger.Set();
    }

    std::shared_ptr<PagingProbe> Probe = MakeViewModel<PagingProbe>();
    glm::vec3 Home{0};
};

TEST_F(PageTurn, ThePageLeavesRebuildsHalfWayAndComesBackFromTheOtherSide) {
    Turn(ListPaginationEvent::Next);
    RunSeconds(0.1);
    EXPECT_LT(Named("Page").LocalPosition().x, Home.x);
    EXPECT_LT(Alpha(), 1);
    EXPECT_EQ(Probe->Refreshes, 0);
    // 0.25 seconds in, the page has been rebuilt once and has jumped from the left of Home to the
    // right.
    RunSeconds(0.15);
    EXPECT_EQ(Probe->Refreshes, 1);
    EXPECT_GT(Named("Page").LocalPosition().x, Home.x);
    RunSeconds(0.3);
    EXPECT_EQ(Named("Page").LocalPosition(), Home);
    EXPECT_EQ(Alpha(), 1);
}

TEST_F(PageTurn, ALayerChangeInTheMiddleOfATurnPutsThePageBackWholeAndRebuildsIt) {
    Turn(ListPaginationEvent::Previous);
    RunSeconds(0.1);
    ASSERT_LT(Alpha(), 1);
    MessageBroker::Default().Publish(NavigationContextChange{.Target = FocusTarget::MergeLayer});
    EXPECT_EQ(Named("Page").LocalPosition(), Home);
    EXPECT_EQ(Alpha(), 1);
    EXPECT_EQ(Probe->Refreshes, 1);
    // Makes 0.6 seconds in all, longer than the 0.55 in which a whole turn is over.
    RunSeconds(0.5);
    EXPECT_EQ(Probe->Refreshes, 1); // the turn that was cut off does not come back
    EXPECT_EQ(Alpha(), 1);
}

} // namespace
} // namespace vallowyn
