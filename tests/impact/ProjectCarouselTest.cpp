/*
 * Opens the Global Impact form over the local platform's sample projects and checks how its cards,
 * page index, arrows and dots move together. It also checks the rounding of the planted percentage
 * and the claim of a filled stage, which goes from the trees requested, through a fresh reading of
 * the projects, to the reward or a dialog.
 */
#include "contracts/ui/FormType.h"
#include "impact/ImpactScreenTest.h"
#include "impact/screens/GlobalImpactViewModel.h"
#include "impact/trees/TovrelService.h"

namespace vallowyn {
namespace {

// The local platform has three sample projects of one stage each; the first has three trees left to plant.
class ProjectCarouselTest : public ImpactScreenTest {
protected:
    void SetUp() override {
        // A ladder of one rung is enough, since no test here climbs it.
        StartWithLadder(1, [](int) { return "RR:G:Resource:R_Trophy:1"; });
    }

    std::shared_ptr<GlobalImpactViewModel> OpenForm() {
        auto form =
            Open<GlobalImpactViewModel>(GlobalImpactFormState{.TabToSetActive = GlobalImpactFormTabs::GlobalImpact});
        // The projects are fetched after the form opens, so the cards are read only once this time
        // has passed.
        RunSeconds(2);
        return form;
    }

    // Compared as a whole, so a step that moves the index but leaves an arrow or a dot behind
    // fails.
    struct Paging {
        int Selected;
        bool Previous, Next;
        std::vector<bool> Dots;
        bool operator==(const Paging&) const = default;
    };

    static Paging PagingOf(const GlobalImpactViewModel& form) {
        std::vector<bool> dots;
        for (const auto& dot : form.Pagination) dots.push_back(dot->IsSelected.Value());
        return {form.SelectedProjectIndex.Value(), form.IsPreviousPageAvailable.Value(),
                form.IsNextPageAvailable.Value(), dots};
    }
};

TEST_F(ProjectCarouselTest, OneCardForEachStageWithPagingThatStaysWithinThem) {
    const auto form = OpenForm();
    ASSERT_EQ(form->ActiveGlobalImpactProjects.size(), 3u);
    // This is the last valid index, not the number of pages: three cards give 2.
    EXPECT_EQ(form->MaxPageIndex.Value(), 2);
    EXPECT_EQ(form->ActiveGlobalImpactProjects[0]->ProjectTitle.Value(), "River Bend (sample)");
    EXPECT_EQ(PagingOf(*form), (Paging{0, false, true, {true, false, false}}));

    form->GoToNextPage();
    EXPECT_EQ(PagingOf(*form), (Paging{1, true, true, {false, true, false}}));
    form->Pagination[2]->OnClicked();
    EXPECT_EQ(PagingOf(*form), (Paging{2, true, false, {false, false, true}}));
    // Already on the last page, so the step changes nothing.
    form->GoToNextPage();
    EXPECT_EQ(PagingOf(*form), (Paging{2, true, false, {false, false, true}}));
    // From page 2 the first two steps reach 0 and the third has to stay there.
    form->GoToPreviousPage();
    form->GoToPreviousPage();
    form->GoToPreviousPage();
    EXPECT_EQ(PagingOf(*form), (Paging{0, false, true, {true, false, false}}));

    // The second card is chosen while the first page is selected, so a card answers for itself
    // whatever the page.
    form->ActiveGlobalImpactProjects[1]->OnProjectSelected();
    ASSERT_EQ(Forms.Stack.size(), 1u);
    EXPECT_EQ(Forms.Stack[0].first, FormType::ProjectImpactDetailForm);
}

TEST_F(ProjectCarouselTest, ThePlantedShareRoundsHalvesToTheEvenPercent) {
    // 5 of 8 is 62.5 and goes down to 62, where rounding halves up would give 63. 7 of 8 is 87.5
    // and 3 of 8 is 37.5; they go up to 88 and 38, where cutting off the fraction would give 87
    // and 37.
    const struct {
        int Contributed, Total, Percent;
    } cases[] = {{5, 8, 62}, {7, 8, 88}, {3, 8, 38}, {1, 2, 50}, {0, 40, 0}, {40, 40, 100}};
    for (const auto& [contributed, total, percent] : cases)
        EXPECT_EQ(GlobalImpactProjectViewModel::PercentPlanted(contributed, total), percent)
            << contributed << " of " << total;
}

// Those who helped to fill a stage may claim its reward once. The button goes at the press; the platform's answer
// rebuilds the card, and a refusal shows the form's dialog.
TEST_F(ProjectCarouselTest, AFilledStageIsClaimedOnceByThoseWhoHelped) {
    EXPECT_FALSE(OpenForm()->ActiveGlobalImpactProjects[0]->ProjectIsClaimable.Value());
    // Three trees are just what the first project lacks, and requesting them makes this player one
    // of those who helped.
    Await(Game().Tovrel.RequestTrees(3, RewardContext::None));
    Loop().SkipWallTime(301); // past the platform's cache of the projects

    const auto form = OpenForm();
    // Holds the card that was pressed, even after the form has put a new one in its place; later
    // checks therefore read the form's list again.
    const auto card = form->ActiveGlobalImpactProjects[0];
    ASSERT_TRUE(card->ProjectIsClaimable.Value());
    EXPECT_EQ(card->ProjectDescription.Value(), "LOC_GI_PROJECT_IS_COMPLETE");
    const double gems = Balance("R_HardCurrency");

    card->OnProjectCompletedClicked();
    // No frame has run since the press, so these values come from the card itself and not from the
    // platform's answer.
    EXPECT_FALSE(card->ProjectIsClaimable.Value());
    EXPECT_EQ(card->ProjectProgressText.Value(), "--");
    EXPECT_EQ(card->ProjectClaimTimeRemaining.Value(), "NA");
    RunSeconds(2);
    EXPECT_EQ(Balance("R_HardCurrency"), gems + 20);
    EXPECT_FALSE(form->ActiveGlobalImpactProjects[0]->ProjectIsClaimable.Value());
    EXPECT_TRUE(Dialogs.Shown.empty());

    Client.Http.Inject({.Kind = HttpFaultKind::Refusal, .Path = "/tovrel/user/claimReward/*"});
    Logged.Allow("ApiError");
    // The balance must stay at the one reward of 20 already paid, and the failed request must
    // bring up exactly one dialog.
    form->ActiveGlobalImpactProjects[0]->OnProjectCompletedClicked();
    RunSeconds(2);
    EXPECT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Balance("R_HardCurrency"), gems + 20);
}

} // namespace
} // namespace vallowyn
