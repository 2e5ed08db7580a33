/*
 * Drives the ad screens' view models against a running game: the milestone form and its progress
 * button, the ad-hoc offer, the stackable boost, and the roaming bee that leads to an offer. Tests
 * queue ads or generate offers through the ad service, let time run so that the ads finish, and
 * then read the view models' values, the open forms and the balances. Start() has to come first in
 * each test, because the constructor only prepares data.
 */
#include "contracts/economy/AdWatchModel.h"
#include "contracts/progression/ContextualPlayerModel.h"
#include "contracts/progression/SharedPlayerModel.h"
#include "contracts/ui/FormType.h"
#include "core/lookup/LocalizationService.h"
#include "core/threading/AppModel.h"
#include "economy/ads/AdWatchService.h"
#include "economy/screens/AdScreenViewModels.h"
#include "economy/screens/RoamingAdBee.h"
#include "progression/player/SharedPlayerService.h"
#include "progression/screens/LevelUpWatchViewModel.h"
#include "support/game/ScreenTest.h"

namespace vallowyn {
namespace {

using enum UIEventType;

// Milestones of 5 ads, offers of idle currency that need an ad, and a boost of 2 hours a watch up to 4.
class AdScreens : public ScreenTest {
protected:
    AdScreens() {
        // A skip chance of 0 makes the offers need an ad, so the offer test does not depend on
        // luck.
        Sheet("AdWatchConfigurationDefinition", R"({
            "ad_milestone_count": 5, "ad_milestone_reward": "RR:G:LootTable:LT_Milestone:1",
            "stackable_ad_boost_id": "B_Ads", "stackable_ad_time_per_boost_in_hours": 2,
            "stackable_ad_max_time_boosted_in_hours": 4, "ad_hoc_ad_lifetime_in_minutes": 5,
            "ad_hoc_reward": "RR:G:Resource:R_IdleCurrency:10", "ad_hoc_ad_skip_watch_chance": 0})");
        // With one entry and equal minimum and maximum counts, a milestone pays exactly one key.
        Sheet("LootTableDefinition", R"({"LT_Milestone": [
            {"reward_type": "Resource", "reward_id": "R_SocialKey", "min_count": 1, "max_count": 1, "weight": 1}]})");
        Sheet("BoostDefinition", R"([{"id": "B_Ads", "type": "SpeedMultiplier", "base_boost_value": 0.5}])");
        Client.Local.Sheets.SetUnattendedAnswer(true);
    }

    void Start() {
        ScreenTest::Start();
        RunSeconds(1); // the consent flow, and the first ads
    }

    IAdWatchService& Ads() { return Game().AdWatch; }

    // Time runs after each queued ad, so one is finished before the next is queued and the count
    // is settled on return.
    void WatchAds(int count) {
        for (int ad = 0; ad < count; ++ad) {
            Ads().QueueAdWatch(AdWatchType::Default);
            RunSeconds(1);
        }
    }

    void SetAdsAllowed(bool allowed) {
        // The write scope must outlive the assignment, so it is held in a local until the function
        // returns.
        const auto user = AppModel::WriteUser();
        Game().SharedPlayer.GetPlayer()->VovoviWatch = allowed;
    }
};

TEST_F(AdScreens, TheMilestoneFormCountsTheAdsAndClaimsOnlyOnceTheyAreEnough) {
    Start();
    WatchAds(3);
    auto milestone = Open<AdWatchMilestoneViewModel>();
    // Three ads of five give 3 / 5 = 0.6 and leave 2, the number put into the remaining text.
    EXPECT_FLOAT_EQ(milestone->ProgressToReward.Value(), 0.6f);
    EXPECT_FALSE(milestone->CanClaim.Value());
    EXPECT_EQ(milestone->RemainingAdText.Value(),
              Game().Localization.Get("LOC_ADWATCHMILESTONE_NOTREADYDESCRIPTION", "2"));
    EXPECT_FALSE(milestone->RewardBoxIcon.WasWritten()); // only a box has a picture here
    milestone->RewardIconClicked();
    EXPECT_FALSE(Forms.IsFormOpen(FormType::RewardContentsDetail)) << "a currency has no contents to show";
    // The same button serves both states. Below five ads it only goes back and pays nothing; at
    // five it claims the reward and closes the form.
    milestone->CallToActionButtonClicked();
    EXPECT_TRUE(milestone->ShouldGoBack.Value());
    EXPECT_EQ(Balance("R_SocialKey"), 0);
    milestone->Dispose();

    const auto button = Open<AdWatchMilestoneProgressButtonViewModel>();
    EXPECT_EQ(button->MilestoneProgressText.Value(), "3/5");
    button->MilestoneButtonClicked();
    EXPECT_TRUE(Forms.IsFormOpen(FormType::AdWatchMilestoneForm));

    // The form follows the count while it is open.
    milestone = Open<AdWatchMilestoneViewModel>();
    // 3 + 2 reaches the five ads while this form is open, so CanClaim has to change without
    // opening it again.
    WatchAds(2);
    EXPECT_TRUE(milestone->CanClaim.Value());
    milestone->CallToActionButtonClicked();
    EXPECT_TRUE(milestone->ShouldClose.Value());
    EXPECT_EQ(Balance("R_SocialKey"), 1);
}

TEST_F(AdScreens, OnlyAMilestoneFormOpenedForATurnEndsThatTurnAndItEndsItExactlyOnce) {
    Start();
    // Opened without a state, the form belongs to no turn, so neither going back nor disposing it
    // may report one as finished.
    const auto opened = Open<AdWatchMilestoneViewModel>();
    opened->GoBack();
    opened->Dispose();
    EXPECT_EQ(FinishedOf(AdWatchMilestone), 0);

    const auto forTurn = Open<AdWatchMilestoneViewModel>(AdWatchMilestoneFormState{.IsQueueTurn = true});
    // Close() and both Dispose() calls could each end the turn, but together they must add only
    // one. Ending it twice could finish a turn that belongs to something else.
    forTurn->Close();
    forTurn->Dispose();
    forTurn->Dispose();
    EXPECT_EQ(FinishedOf(AdWatchMilestone), 1);

    // A closing of every form takes it away without its buttons.
    const auto closedAll = Open<AdWatchMilestoneViewModel>(AdWatchMilestoneFormState{.IsQueueTurn = true});
    closedAll->Dispose();
    EXPECT_EQ(FinishedOf(AdWatchMilestone), 2);

    // Every ad asks for the form's turn; a form that the player has open already ends it at once.
    const auto watcher = Open<LevelUpWatchViewModel>();
    WatchAds(1);
    StartTurn(AdWatchMilestone);
    // This must stop the test on failure, since the next line reads the top of the form stack. The
    // finished count stays at 2 there, because the turn lasts as long as the form it opened.
    ASSERT_TRUE(Forms.IsFormOpen(FormType::AdWatchMilestoneForm));
    EXPECT_TRUE(std::any_cast<AdWatchMilestoneFormState>(Forms.Stack.back().second).IsQueueTurn);
    EXPECT_EQ(FinishedOf(AdWatchMilestone), 2);
    WatchAds(1);
    // The form from the first turn is still open, so this turn opens nothing and is finished
    // immediately, taking the count to 3.
    StartTurn(AdWatchMilestone);
    EXPECT_EQ(FinishedOf(AdWatchMilestone), 3);
}

TEST_F(AdScreens, TheOfferShowsItsRewardAndIsClaimedWithAnAdOrDeclined) {
    Start();
    Ads().GenerateAdHocAd();
    const std::string id = Ads().GetAdWatches()->AdHocAds.Items().back()->Id;
    auto offer = Open<AdHocAdViewModel>(AdHocAdState{.Guid = id});
    EXPECT_TRUE(offer->RequiresAdWatch.Value());
    ASSERT_EQ(offer->RewardItems.size(), 1u);
    EXPECT_FALSE(offer->IsResourceWithVipMultiplier.Value());
    // The reward is paid through an ad, so a second has to run before the closing and the balance
    // are checked.
    offer->ClaimClicked();
    RunSeconds(1);
    EXPECT_TRUE(offer->ShouldClose.Value());
    EXPECT_EQ(Balance("R_IdleCurrency"), 10);
    offer->Dispose();

    Ads().GenerateAdHocAd();
    // The id is copied because declining removes the offer from the list, and the id is used once
    // more after that.
    const std::string second = Ads().GetAdWatches()->AdHocAds.Items().back()->Id;
    offer = Open<AdHocAdViewModel>(AdHocAdState{.Guid = second});
    offer->CancelClicked();
    // The empty list also shows that the offer claimed earlier was removed. Declining runs no ad
    // and leaves the balance at 10.
    EXPECT_TRUE(Ads().GetAdWatches()->AdHocAds.empty());
    EXPECT_EQ(Balance("R_IdleCurrency"), 10);
    offer->Dispose();

    // An offer that has gone shows nothing.
    offer = Open<AdHocAdViewModel>(AdHocAdState{.Guid = second});
    EXPECT_TRUE(offer->RewardItems.empty());
}

TEST_F(AdScreens, TheBoostScreenShowsItsStrengthTimeAndWhetherAnotherAdFits) {
    Start();
    SetAdsAllowed(false);
    auto boost = Open<StackableAdViewModel>();
    // The base value of 0.5 is shown as a multiplier on top of one, hence x1.5.
    EXPECT_EQ(boost->BoostValue.Value(), "x1.5");
    EXPECT_FLOAT_EQ(boost->RemainingTime.Value(), 0);
    EXPECT_EQ(boost->RemainingTimeHeaderText.Value(), "LOC_STACKABLEAD_BOOSTINACTIVE");
    EXPECT_EQ(boost->RemainingTimeText.Value(), "");
    EXPECT_FALSE(boost->CanWatchAd.Value());
    EXPECT_EQ(boost->ButtonText.Value(), "LOC_STACKABLEAD_DISABLED");
    boost->Dispose();

    SetAdsAllowed(true);
    boost = Open<StackableAdViewModel>();
    EXPECT_EQ(boost->ButtonText.Value(), Game().Localization.Get("LOC_STACKABLEAD_ADDHOURS", "2"));
    boost->ClaimClicked();
    RunSeconds(1);
    // RemainingTime is a share of the maximum, not hours: one ad gives 2 of 4 hours, so 0.5.
    EXPECT_FLOAT_EQ(boost->RemainingTime.Value(), 0.5f);
    EXPECT_EQ(boost->RemainingTimeHeaderText.Value(), "LOC_STACKABLEAD_BOOSTACTIVE");
    boost->Dispose();

    // A second ad fills the boost, so a third does not fit.
    Ads().QueueAdWatch(AdWatchType::Stackable);
    RunSeconds(1);
    bool closed = false;
    boost = Open<StackableAdViewModel>(StackableAdState{.ClosingCallback = [&] { closed = true; }});
    EXPECT_FALSE(boost->CanWatchAd.Value());
    EXPECT_EQ(boost->ButtonText.Value(), "LOC_STACKABLEAD_MAXBOOST");
    // The callback must run within the click itself, as no time passes before the check.
    boost->CancelClicked();
    EXPECT_TRUE(closed);
}

TEST_F(AdScreens, TheRoamingViewFollowsTheOfferAndATapOnTheBeeOpensItAndSendsTheBeeAway) {
    Start();
    const auto roaming = Open<RoamingEntityAdViewModel>();
    EXPECT_EQ(roaming->AdHocGuid.Value(), "");
    // With no offer the id is empty, so a tap logs this message and opens no form.
    Logged.Allow("null adhoc guid");
    roaming->OnSelected();
    EXPECT_FALSE(Forms.IsFormOpen(FormType::AdHocAdForm));

    Ads().GenerateAdHocAd();
    const std::string id = Ads().GetAdWatches()->AdHocAds.Items().back()->Id;
    // The view was opened before the offer existed, so it must pick up the new id by itself.
    EXPECT_EQ(roaming->AdHocGuid.Value(), id);

    int removed = 0;
    // The despawn time of 30 seconds is far longer than this test runs, so this bee's callback can
    // only come from the tap and cannot disturb the later count.
    const auto bee =
        Open<AdBeeViewModel>(AdBeeState{.DespawnTime = 30, .AdHocGuid = id, .ClickCallback = [&] { ++removed; }});
    bee->OnSelected();
    EXPECT_EQ(removed, 1);
    ASSERT_TRUE(Forms.IsFormOpen(FormType::AdHocAdForm));
    EXPECT_EQ(std::any_cast<AdHocAdState>(Forms.Stack.back().second).Guid, id);

    // Left alone, a bee flies off by itself, and the offer stays.
    const auto idle =
        Open<AdBeeViewModel>(AdBeeState{.DespawnTime = 2, .AdHocGuid = id, .ClickCallback = [&] { ++removed; }});
    RunSeconds(2.5);
    EXPECT_EQ(removed, 2);
    EXPECT_EQ(roaming->AdHocGuid.Value(), id);
}

} // namespace
} // namespace vallowyn
