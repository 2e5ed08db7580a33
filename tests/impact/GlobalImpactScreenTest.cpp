#include "contracts/economy/IVIPService.h"
#include "contracts/impact/ITovrelRewardLadderService.h"
#include "contracts/ui/TransitionOptions.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"
#include "impact/ImpactScreenTest.h"
#include "impact/screens/GlobalImpactViewModel.h"
#include "impact/trees/TovrelService.h"
#include "progression/daily/DailyTaskService.h"
#include "progression/player/PermissionService.h"

namespace vallowyn {
namespace {

// The first rung plants three trees by two rewards; the rest pay a trophy, and the ladder repeats from its fifth rung.
class GlobalImpactScreenTest : public ImpactScreenTest {
protected:
    void SetUp() override {
        Sheet("DailyTaskDefinition", DailyTasks());
        StartWithLadder(5, [](int rung) {
            return rung == 1 ? "RR:G:Tovrel:T_Oak:1,RR:G:Tovrel:T_Oak:2" : "RR:G:Resource:R_Trophy:1";
        });
        MessageBroker::Default().Subscribe<TagsReported>(Owner, [this](const TagsReported& tags) {
            if (tags.Contains(TagEvent::PlayerIsVip)) ++VipReports;
        });
        MessageBroker::Default().Subscribe<ShowSwipeEvent>(
            Owner, [this](const ShowSwipeEvent& swipe) { Swipes.push_back(swipe); });
    }

    std::shared_ptr<GlobalImpactViewModel> OpenForm(GlobalImpactFormState state = {}) {
        auto form = Open<GlobalImpactViewModel>(state);
        RunSeconds(2);
        return form;
    }

    // As the form stack shows a kept form again: with a new state for an opening, with none when a form above it goes.
    void Reopen(GlobalImpactViewModel& form, std::optional<GlobalImpactFormState> state) {
        form.Disable();
        if (state) form.SetRawState(*state);
        form.Enable();
        RunSeconds(2);
    }

    static std::vector<std::string> Ranks(const GlobalImpactViewModel& form) {
        std::vector<std::string> ranks;
        for (const auto& row : form.LadderItemList) ranks.push_back(row->LadderRank.Value());
        return ranks;
    }

    static std::pair<std::string, std::string> FirstAndLast(const GlobalImpactViewModel& form) {
        const auto ranks = Ranks(form);
        return ranks.empty() ? std::pair<std::string, std::string>() : std::pair{ranks.front(), ranks.back()};
    }

    virtual std::string DailyTasks() const {
        return R"([{"id": "D_Merges", "task_category": "Regular", "task_type": "Merged",
                    "target_amount_min": 3, "target_amount_max": 3, "reward": "RR:G:Resource:R_TovrelPoints:5"}])";
    }

    int VipReports = 0;
    std::vector<ShowSwipeEvent> Swipes;
};

// A new player's first task, which is held until it is claimed, before the regular ones.
class FirstDailyTasks : public GlobalImpactScreenTest {
protected:
    std::string DailyTasks() const override {
        return R"([{"id": "D_First", "task_category": "FTUETask", "task_type": "Merged",
                    "target_amount_min": 1, "target_amount_max": 1, "reward": "RR:G:Resource:R_TovrelPoints:5"},
                   {"id": "D_Merges", "task_category": "Regular", "task_type": "Merged",
                    "target_amount_min": 3, "target_amount_max": 3, "reward": "RR:G:Resource:R_TovrelPoints:5"}])";
    }
};

TEST_F(GlobalImpactScreenTest, TheLadderWindowStartsTenLevelsBelowTheNextAndGrowsAtTheBottom) {
    const struct {
        int LevelsCompleted;
        std::pair<std::string, std::string> Shown;
    } cases[] = {{0, {"1", "20"}}, {11, {"1", "20"}}, {12, {"2", "21"}}, {30, {"20", "39"}}};
    for (const auto& [levelsCompleted, shown] : cases) {
        CompleteLevels(levelsCompleted);
        const auto form = OpenForm();
        EXPECT_EQ(FirstAndLast(*form), shown) << levelsCompleted << " levels completed";
        EXPECT_EQ(form->RealTreeTier.Value(), std::to_string(levelsCompleted + 1));
        form->Dispose();
    }

    CompleteLevels(30);
    const auto form = OpenForm();
    form->HandleScrollChanged({0, 0.5f});
    RunSeconds(1);
    EXPECT_EQ(FirstAndLast(*form), (std::pair<std::string, std::string>{"20", "39"}));
    form->HandleScrollChanged({0, 0.05f});
    RunSeconds(1);
    EXPECT_EQ(FirstAndLast(*form), (std::pair<std::string, std::string>{"20", "49"}));
}

TEST_F(GlobalImpactScreenTest, BeforeTheTreesOpenTheFormHoldsTheDailyTasksAlone) {
    Game().Permissions.RemovePermission(Feature::RealTree);
    const auto form = OpenForm({.TabToSetActive = GlobalImpactFormTabs::GlobalImpact});

    EXPECT_TRUE(form->IsReady.Value());
    EXPECT_FALSE(form->TreesOpen.Value());
    EXPECT_EQ(form->ActiveTabIndex.Value(), 0);
    EXPECT_FALSE(form->DailyTaskList.empty());
    // Nothing is asked of the tree platform for the tabs that are not shown.
    EXPECT_TRUE(form->LadderItemList.empty());
    EXPECT_EQ(form->CountriesInvolvedAmount.Value(), "");
}

TEST_F(GlobalImpactScreenTest, OpeningFillsTheFiguresTheTreePointsAndTheTabOfItsState) {
    Grant("RR:G:Resource:R_TovrelPoints:7");
    const auto form = OpenForm({.TabToSetActive = GlobalImpactFormTabs::GlobalImpact});

    EXPECT_TRUE(form->IsReady.Value());
    EXPECT_EQ(form->ActiveTabIndex.Value(), 2);
    EXPECT_EQ(form->ProgressText.Value(), "7/10");
    EXPECT_EQ(form->RealTreeTierMax.Value(), 10.f);
    // Each figure is taken by its kind, whatever the order in which the platform lists them.
    const auto impact = Await(Game().Tovrel.GetGlobalImpact()).Response;
    const auto figure = [&](ImpactItemType stat) { return impact->FindItem(stat)->CurrentImpact.ToString(); };
    EXPECT_EQ(form->CountriesInvolvedAmount.Value(), figure(ImpactItemType::CountriesInvolved));
    EXPECT_EQ(form->TotalTreesPlantedAmount.Value(), figure(ImpactItemType::InventoryAssigned));
    EXPECT_NE(form->CountriesInvolvedAmount.Value(), form->TotalTreesPlantedAmount.Value());
    EXPECT_EQ(form->Co2SequesteredAmount.Value(), "--");
    EXPECT_EQ(form->TreeSpaceAsFootballFieldsDescription.Value(),
              "LOC_SERVER_TOVREL_GLOBAL_IMPACT_FOREST_AS_FOOTBALL_FIELD_DESC");
    ASSERT_GE(Swipes.size(), 2u);
    EXPECT_TRUE(Swipes.front().ShowLoadingSpinner);
    EXPECT_EQ(Swipes.back().Transition, SwipeTransition::SwipeOut);

    Grant("RR:G:Resource:R_TovrelPoints:5");
    EXPECT_EQ(form->ProgressText.Value(), "12/10");
    // A claim moves the ladder on after it has spent the points; the figures follow it.
    CompleteLevels(1);
    EXPECT_EQ(form->RealTreeTier.Value(), "2");
    EXPECT_EQ(form->ProgressText.Value(), "12/20");
}

// A kept form that is opened again shows what is true now; one that a form above it uncovers stays as the player left
// it; and however often it is shown, it hears each message once.
TEST_F(GlobalImpactScreenTest, EachOpeningLoadsAfreshAndSubscribesOnce) {
    const auto form = OpenForm();
    form->GoToGlobalImpact();
    CompleteLevels(30);

    Reopen(*form, std::nullopt);
    EXPECT_EQ(form->ActiveTabIndex.Value(), 2);
    EXPECT_EQ(FirstAndLast(*form).first, "1");

    Reopen(*form, GlobalImpactFormState{.TabToSetActive = GlobalImpactFormTabs::TreeRewards});
    EXPECT_EQ(form->ActiveTabIndex.Value(), 1);
    EXPECT_EQ(FirstAndLast(*form).first, "20");
    EXPECT_EQ(form->RealTreeTier.Value(), "31");

    Reopen(*form, GlobalImpactFormState{});
    const int before = VipReports;
    MessageBroker::Default().Publish(VIPStateUpdated{});
    EXPECT_EQ(VipReports, before + 1);
}

// The daily tab shows the day's tasks, and a new day's set replaces them while the form stays open.
TEST_F(GlobalImpactScreenTest, TheDailyTabFollowsTheDaysTasks) {
    const auto form = OpenForm();
    const auto today = Game().DailyTasks.GetActiveDailyTasks().Response;
    ASSERT_FALSE(today.empty());
    ASSERT_EQ(form->DailyTaskList.size(), today.size());
    const auto firstRow = form->DailyTaskList[0];

    Loop().SkipWallTime(86400);
    RunSeconds(61);
    const auto tomorrow = Game().DailyTasks.GetActiveDailyTasks().Response;
    ASSERT_NE(tomorrow.front(), today.front());
    EXPECT_EQ(form->DailyTaskList.size(), tomorrow.size());
    EXPECT_NE(form->DailyTaskList[0], firstRow);
    // The minute's tick renews the set before it tells the time, so the time is the new set's whole day.
    EXPECT_EQ(form->DailyTaskRefreshTimeRemaining.Value(), "24h");
}

// Held tasks never run out, so the form tells no time until the next set while one is there.
TEST_F(FirstDailyTasks, TheRenewalShowsOnlyOnceTheFirstTasksAreClaimed) {
    const auto form = OpenForm();
    const auto first = Game().DailyTasks.GetActiveDailyTasks().Response;
    ASSERT_EQ(first.size(), 1u);
    EXPECT_FALSE(form->ShowDailyTaskRefreshTime.Value());
    Loop().SkipWallTime(86400);
    RunSeconds(61);
    EXPECT_FALSE(form->ShowDailyTaskRefreshTime.Value());
    EXPECT_EQ(form->DailyTaskList.size(), 1u);

    first[0]->TaskProgress = first[0]->CompletionRequirement;
    ASSERT_TRUE(Game().DailyTasks.ClaimDailyTask("D_First").Response);
    RunSeconds(61);
    ASSERT_FALSE(form->DailyTaskList.empty());
    EXPECT_EQ(form->DailyTaskList[0]->DailyTaskSourceModel.Value()->Id, "D_Merges");
    EXPECT_TRUE(form->ShowDailyTaskRefreshTime.Value());
    EXPECT_NE(form->DailyTaskRefreshTimeRemaining.Value(), "0s");
}

TEST_F(GlobalImpactScreenTest, AFailedLoadShowsOneDialogWhoseAnswerClosesTheForm) {
    Client.Http.Inject({.Kind = HttpFaultKind::Refusal, .Path = "/tovrel/impact/*", .Times = HttpFault::Always});
    Logged.Allow("Error with global impact data");
    Logged.Allow("ApiError");
    const auto form = OpenForm();

    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    // The test's texts have none for the dialog's keys, so it falls back to its own.
    EXPECT_EQ(Dialogs.Shown[0].Title, "Oops!");
    EXPECT_EQ(Dialogs.Shown[0].Content, "D Orur is having issues fetching the data. Please try again.");
    EXPECT_FALSE(form->Errors().empty());
    EXPECT_EQ(Swipes.back().Transition, SwipeTransition::SwipeOut);

    Dialogs.Shown[0].Answer(DialogButtons::Ok);
    EXPECT_TRUE(form->ShouldClose.Value());
}

// The form may go at any wait of its opening; what is left must touch nothing of it, and the cover must go with it.
TEST_F(GlobalImpactScreenTest, ClosingWhileLoadingEndsTheLoadAndTakesTheCoverAway) {
    for (const double closeAfterSeconds : {0.1, 0.6, 0.7}) {
        Client.Http.Inject(
            {.Kind = HttpFaultKind::SlowReply, .Path = "/tovrel/*", .Times = HttpFault::Always, .Seconds = 0.5});
        Swipes.clear();
        auto form = Open<GlobalImpactViewModel>();
        RunSeconds(closeAfterSeconds);
        form->Dispose();
        form.reset();
        RunSeconds(3);
        ASSERT_FALSE(Swipes.empty());
        EXPECT_EQ(Swipes.back().Transition, SwipeTransition::SwipeOut) << closeAfterSeconds;
        EXPECT_TRUE(Dialogs.Shown.empty());
        Client.Http.ClearFaults();
    }
}

} // namespace
} // namespace vallowyn
