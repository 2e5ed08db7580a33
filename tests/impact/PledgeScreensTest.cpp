/*
 * Drives the pledge form, and the results form that leads on to it, through their view models. A
 * test loads its definitions, starts the game, opens a view model with a state and calls its
 * handlers, then reads the bound values, the form stack or the balance. The share sheet is
 * replaced by one that gives a chosen outcome, so both answers can be played. Frames are run after
 * a share or a close, because what follows arrives later than the call itself.
 */
#include <gmock/gmock.h>

#include "contracts/progression/TaskChainModel.h"
#include "contracts/ui/FormType.h"
#include "impact/screens/PledgeViewModels.h"
#include "progression/tasks/TaskChainService.h"
#include "sdk/ShareSheet.h"
#include "support/game/ScreenTest.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;

// Answers every share as the test says, and notes what was shared.
class NotedShareSheet final : public Scope, public IShareSheet {
public:
    Task<ShareResult> Share(ShareRequest request) override {
        // The text is noted before the outcome is returned, so a share that ends as NotShared is
        // counted too.
        Texts.push_back(request.Text);
        co_return {Outcome, "Test"};
    }

    // Read while a share runs, so a test sets it before it calls Share on the view model.
    ShareOutcome Outcome = ShareOutcome::Shared;
    std::vector<std::string> Texts;
};

class PledgeScreensTest : public ScreenTest {
protected:
    void StartWithPledge() {
        // The two rewards differ, 3 and 5, so the trophy balance tells which pledge has paid.
        Sheet("TaskChainDefinition", R"({"Pledge": [
            {"id": "P1", "task_type": "Pledge", "name": "LOC_P1", "intro_description": "LOC_P1_INTRO",
             "description": "LOC_P1_BODY", "task_detail_header_image_path": "UI/Pledge/Water",
             "rewards": "RR:G:Resource:R_Trophy:3"},
            {"id": "P2", "task_type": "Pledge", "name": "LOC_P2", "rewards": "RR:G:Resource:R_Trophy:5"}]})");
        // This starts the game, so the pledge sheet has to be given before it.
        StartWithTexts();
    }

    void StartWithTexts() {
        // Only the results have texts here; the pledge's own keys have none and are expected on
        // screen as the bare keys.
        Sheet("LocalizationDefinition", R"({"Pledges": [{"Id": "LOC_RESULTS", "Content": "{0} kept it"},
            {"Id": "LOC_RESULTS_SHARE", "Content": "{0} of us kept it!"}]})",
              "Shared");
        Start();
        ServiceContainer::Application().Replace<IShareSheet>(Sheets);
    }

    std::shared_ptr<TaskChainModel> Pledge() { return Game().TaskChains.GetTaskChain("Pledge"); }
    // With no task active this gives "none", which differs from both pledge ids.
    std::string ActiveTask() {
        const auto task = Pledge()->ActiveTask.Value();
        return task ? task->Id : "none";
    }

    static ShareResultsState Results(std::int64_t participants) {
        return {.PledgeParticipants = participants,
                .PledgeTitle = "LOC_RESULTS",
                .PledgeSubTitle = "LOC_SUB",
                .PledgeDescription = "LOC_MESSAGE",
                .PledgeShareText = "LOC_RESULTS_SHARE",
                .PledgeImage = "UI/Pledge/Results"};
    }

    NotedShareSheet Sheets;
};

TEST_F(PledgeScreensTest, ASuccessfulShareClosesTheResultsAndLeadsOnToTheOpenPledge) {
    StartWithPledge();
    auto results = Open<ShareResultsViewModel>(Results(12345));
    EXPECT_EQ(results->Title.Value(), "12345 kept it");
    EXPECT_EQ(results->ImagePath.Value(), "UI/Pledge/Results");

    Sheets.Outcome = ShareOutcome::NotShared;
    results->Share();
    RunFrames(2);
    EXPECT_FALSE(results->ShouldGoBack.Value());
    EXPECT_TRUE(Forms.Stack.empty());

    Sheets.Outcome = ShareOutcome::Shared;
    results->Share();
    // A single frame is enough for the results to ask to close; the next form is looked for only
    // after they are freed.
    RunFrames(1);
    EXPECT_TRUE(results->ShouldGoBack.Value());
    EXPECT_THAT(Sheets.Texts, ElementsAre("12345 of us kept it!", "12345 of us kept it!"));

    // The pledge opens after the results have gone, and so it does even once they are freed.
    results->Dispose();
    // The last reference held here goes before any further frame runs, so opening the pledge must
    // not depend on the view model.
    results.reset();
    RunFrames(2);
    ASSERT_EQ(Forms.Stack.size(), 1u);
    EXPECT_EQ(Forms.Stack[0].first, FormType::RealTaskPledgeForm);
    EXPECT_EQ(std::any_cast<RealTaskPledgeState>(Forms.Stack[0].second).PledgeTaskModel, Pledge());
}

TEST_F(PledgeScreensTest, ResultsWithNoPledgeOpenOrNoStateLeadNowhere) {
    // No task chain sheet is loaded, so closing the results finds no pledge to go on to.
    StartWithTexts();
    const auto results = Open<ShareResultsViewModel>(Results(3));
    results->Close();
    RunFrames(2);
    EXPECT_TRUE(Forms.Stack.empty());

    const auto empty = Open<ShareResultsViewModel>();
    EXPECT_TRUE(empty->ShouldGoBack.Value());
}

TEST_F(PledgeScreensTest, AnAcceptedPledgeIsRewardedADeclinedOneIsNotAndEitherCompletesItOnce) {
    StartWithPledge();
    const auto pledge = Open<RealTaskPledgeViewModel>(RealTaskPledgeState{.PledgeTaskModel = Pledge()});
    EXPECT_EQ(pledge->PledgeTitle.Value(), "LOC_P1");
    EXPECT_EQ(pledge->PledgeSubTitle.Value(), "LOC_P1_INTRO");
    EXPECT_EQ(pledge->PledgeBody.Value(), "LOC_P1_BODY");
    EXPECT_EQ(pledge->PledgeIconPath.Value(), "UI/Pledge/Water");
    ASSERT_EQ(pledge->TaskRewards.size(), 1u);

    pledge->OnPledgeAccepted();
    // A second press must neither pay again nor complete the pledge that has just become active:
    // the balance stays 3 and P2 is still open.
    pledge->OnPledgeAccepted();
    EXPECT_TRUE(pledge->ShouldGoBack.Value());
    EXPECT_EQ(Balance("R_Trophy"), 3);
    EXPECT_EQ(ActiveTask(), "P2");

    // The same chain is opened again, and its active task is now P2.
    const auto next = Open<RealTaskPledgeViewModel>(RealTaskPledgeState{.PledgeTaskModel = Pledge()});
    next->OnPledgeDeclined();
    // Accepting P2 would have made this 3 + 5 = 8.
    EXPECT_EQ(Balance("R_Trophy"), 3);
    EXPECT_NE(ActiveTask(), "P2");
}

} // namespace
} // namespace vallowyn
