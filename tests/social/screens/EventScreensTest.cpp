/*
 * Tests the screens of a timed event, of the community's weekly gathering and of inbox pop-ups by
 * opening their view models over a running game and moving its clock. The fixture writes the
 * event, leaderboard and tier sheets and starts the game; a test then scores or gathers, opens a
 * screen, lets time pass and reads the fields shown. Claims are judged by the balances they leave,
 * and often by a second opening, so that a reward paid twice or lost shows up. Faults put into the
 * client's HTTP layer play a slow or refusing server. The sheets of events and weeks must be
 * written before Start.
 */
#include <fmt/format.h>

#include "app/CommandMakers.h"
#include "contracts/social/InboxModel.h"
#include "core/lookup/LocalizationService.h"
#include "core/time/TimeHelper.h"
#include "economy/rewards/RewardService.h"
#include "economy/rewards/TieredRewardService.h"
#include "social/events/LeaderboardService.h"
#include "social/group/GroupService.h"
#include "social/inbox/InboxService.h"
#include "social/screens/EventHeadStartRewardViewModel.h"
#include "social/screens/InterstitialMessageViewModel.h"
#include "social/screens/LeaderboardViewModel.h"
#include "social/screens/TieredRewardRows.h"
#include "social/screens/WeeklyContentDetailsViewModel.h"
#include "support/game/ScreenTest.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;

// An event that runs for a thousand seconds from now, with a leaderboard, milestones and a head start.
class EventScreensTest : public ScreenTest {
protected:
    EventScreensTest() {
        RegisterCommandMakers();
        // This sheet goes through fmt for its two times, so its braces are doubled to come out
        // single; the three below are plain JSON. The event begins in the very second that the
        // game starts, and the head-start tests lean on that.
        Sheet("LTEDefinition", fmt::format(R"([
            {{"id": "Event", "starts_at": {0}, "ends_at": {1}, "context": "Core", "leaderboard_resource_id": "R_Trophy",
              "leaderboard_milestone_tiered_reward_id": "Milestones", "head_start_tiered_reward": "HeadStart",
              "leaderboard_cohort_size": 10, "leaderboard_page_size": 10}}])",
                                           Now, Now + 1000));
        // The one band pays 5 of the hard currency, and the scores of 25 and 15 used below both
        // earn it.
        Sheet("LeaderboardDefinition", R"({"Event": [{"band_percentage_required": 1,
                                                      "reward": "RR:G:Resource:R_HardCurrency:5"}]})");
        Sheet("TieredRewardDefinition", R"([{"id": "Milestones", "grant_type": "AllAchieved"},
                                            {"id": "HeadStart", "grant_type": "AllAchieved"}])");
        // AllAchieved adds up the tiers reached instead of paying the highest alone. A score of 25
        // passes 10 and 20 and pays 1 + 2 = 3 keys; a head start of 250 passes 50 and 200 and pays
        // 1 + 10 = 11. The balances expected below come from these numbers, so a change here
        // changes them too.
        Sheet("TieredRewardTableDefinition", R"({
            "Milestones": [{"count_required": 10, "reward": "RR:G:Resource:R_SocialKey:1"},
                           {"count_required": 20, "reward": "RR:G:Resource:R_SocialKey:2"},
                           {"count_required": 30, "reward": "RR:G:Resource:R_SocialKey:3"},
                           {"count_required": 40, "reward": "RR:G:Resource:R_SocialKey:4"}],
            "HeadStart": [{"count_required": 50, "reward": "RR:G:Resource:R_HardCurrency:1"},
                          {"count_required": 200, "reward": "RR:G:Resource:R_HardCurrency:10"},
                          {"count_required": 500, "reward": "RR:G:Resource:R_HardCurrency:100"}]})");
        Start();
    }

    // Whole seconds of game time, with frames, so that the screens' timers tick.
    void Pass(double seconds) { RunSeconds(seconds, 0.25); }

    // The trophies are the score: they are granted like any resource, and the frames afterwards
    // let the grant take effect before a screen is opened.
    void Score(int trophies) {
        Grant(fmt::format("RR:G:Resource:R_Trophy:{}", trophies));
        RunFrames(10);
    }

    // The community's one week, which leads to the head-start gift, ended ten seconds ago with 60 keys gathered.
    void StartAfterAnEndedWeek() {
        Sheet("SocialEventDefinition", fmt::format(R"([{{"id": "First", "starts_at": {0}, "ends_at": {1},
            "tiered_reward_id": "HeadStart"}}])",
                                                   Now - 2000, Now - 10));
        // The constructor has already started the game without this week, so it is started again
        // to take the new sheet in.
        Start();
        RunFrames(40);
        // A failed ASSERT returns from this function but not from the test that called it, so
        // callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_FALSE(Await(Game().Groups.AddWeeklyData(WeeklyContent::Keys, 60)).HasError());
    }

    // Keeps the order of the rows, so comparing the result checks the ranking as well as the
    // names. The auto parameter lets it take any list whose rows have a PlayerName.
    static std::vector<std::string> Names(const auto& rows) {
        std::vector<std::string> names;
        for (const auto& row : rows.Items()) names.push_back(row->PlayerName.Value());
        return names;
    }

    // The game's starting time in whole seconds, as the sheets write their times. It is a constant
    // and does not move on with the clock, so later moments are reckoned as offsets from it.
    static constexpr std::int64_t Now = StartTimeMs / 1000;
};

// Current is the index of the highest tier reached, from 0, or -1 for none. The tuple starts with
// Current + 1 while the claim is shut and with Current once it is open. When that number t is
// above 0, the fill is (t + 0.5) / Rows, so 2 of 4 gives 5/8. One short of the top a whole step
// more is added: 3 of 4 gives 4.5 / 4 = 9/8, which is past full.
TEST(TierProgressTest, TheBarStandsOneStepFurtherUntilTheClaimOpensAndIsFullOneShortOfTheTop) {
    struct Case {
        int Current, Rows;
        bool Claimable;
        std::pair<int, int> Tuple;
        float Fill;
    };
    // The last case has no rows, where a division by their number must be avoided: the tuple is 0
    // of 0 and the bar stays empty.
    for (const Case& c :
         {Case{-1, 4, false, {0, 4}, 0.0f}, Case{-1, 4, true, {-1, 4}, 0.0f}, Case{0, 4, false, {1, 4}, 3.0f / 8},
          Case{2, 4, false, {3, 4}, 9.0f / 8}, Case{2, 4, true, {2, 4}, 5.0f / 8}, Case{1, 3, false, {2, 3}, 7.0f / 6},
          Case{-1, 0, false, {0, 0}, 0.0f}}) {
        const TierProgress progress = ProgressOfTiers(c.Current, c.Rows, c.Claimable);
        EXPECT_EQ(progress.Tuple, c.Tuple) << c.Current << " of " << c.Rows;
        EXPECT_FLOAT_EQ(progress.Fill, c.Fill) << c.Current << " of " << c.Rows;
    }
}

// A count of 250 has reached the tier of 200. The rows run from the highest tier down: 500 comes
// next and counts 250/500, 200 reads as earned, and 50, though passed, has neither text nor mark.
// Once the claim is open no row is next, so 500 loses its text as well.
TEST_F(EventScreensTest, TierRowsTellTheTierReachedAndCountTowardsTheNextOnly) {
    const auto table = Game().TieredRewards.GetTieredRewardTableDefinition("HeadStart");
    const auto describe = [&](bool isClaimable) {
        const CommunityTiers tiers =
            BuildCommunityTiers(table.get(), 250, isClaimable, Game().Rewards, Game().Localization);
        std::vector<std::string> texts;
        for (const auto& data : tiers.Rows) {
            const auto row = MakeViewModelFrom<TieredRewardListItemViewModel>(data);
            texts.push_back(fmt::format("{}|{}|{}|{}", row->Description.Value(), row->IsEarned.Value(),
                                        row->IsNextReward.Value(), row->ShowDescription.Value()));
        }
        return texts;
    };
    EXPECT_THAT(describe(false), ElementsAre("250/500 Keys Collected By Group|false|true|true",
                                             "Earned By Group|true|false|true", "|false|false|true"));
    EXPECT_THAT(describe(true),
                ElementsAre("|false|false|true", "Earned By Group|true|false|true", "|false|false|true"));
    // A null table is accepted and gives no rows.
    EXPECT_TRUE(BuildCommunityTiers(nullptr, 250, false, Game().Rewards, Game().Localization).Rows.empty());
}

// Each tier wears the icon of the box that it pays, as the leaderboard's milestones do, not one gift for all.
TEST_F(EventScreensTest, EachTierWearsTheIconOfItsOwnBox) {
    // The icon is found in steps: the tier's reward names a box, the box names a theme, and the
    // theme holds the small closed icon. The two themes have different icons, so a mix-up between
    // the tiers would show.
    Sheet("RewardBoxThemeDefinition", R"([{"id": "T_Basket", "closed_icon_small": "🧺"},
                                          {"id": "T_Chest", "closed_icon_small": "🧰"}])");
    Sheet("RewardBoxDefinition", R"([{"id": "RB_Basket", "theme_id": "T_Basket"},
                                     {"id": "RB_Chest", "theme_id": "T_Chest"}])");
    Sheet("TieredRewardDefinition", R"([{"id": "Week", "grant_type": "AllAchieved"}])");
    Sheet("TieredRewardTableDefinition", R"({"Week": [{"count_required": 10, "reward": "RR:G:RewardBox:RB_Basket:1"},
                                                      {"count_required": 20, "reward": "RR:G:RewardBox:RB_Chest:1"}]})");
    Start();
    const auto table = Game().TieredRewards.GetTieredRewardTableDefinition("Week");
    std::vector<std::string> icons;
    for (const auto& data : BuildCommunityTiers(table.get(), 0, false, Game().Rewards, Game().Localization).Rows)
        icons.push_back(MakeViewModelFrom<TieredRewardListItemViewModel>(data)->IconPath.Value());
    // The chest belongs to the tier of 20 and comes first, because the rows run from the highest
    // tier down.
    EXPECT_THAT(icons, ElementsAre("🧰", "🧺"));
}

TEST_F(EventScreensTest, TheLeaderboardCountsDownAndClaimsOnceTheEventHasEnded) {
    Score(25);
    const auto board = Open<LeaderboardViewModel>();
    RunFrames(5);
    ASSERT_FALSE(board->LeaderboardObservableList.Items().empty());
    const auto mine = std::ranges::find_if(board->LeaderboardObservableList.Items(),
                                           [](const auto& row) { return row->IsCurrentPlayer.Value(); });
    ASSERT_NE(mine, board->LeaderboardObservableList.Items().end());
    EXPECT_EQ((*mine)->Count.Value(), "25");

    Pass(1);
    // The expected text is worked out from the clock at this moment, since the frames run so far
    // have used up part of the 1000 seconds.
    EXPECT_EQ(board->TimeRemaining.Value(),
              "Event Ends: " +
                  TimeHelper::GetTimeRemainingStringHours(1000 - (TimeHelper::CurrentUTCTimeInSeconds() - Now), true));
    board->MilestoneButtonClicked();
    EXPECT_TRUE(board->MilestonesView.Value());
    EXPECT_FALSE(board->LeaderboardView.Value());
    ASSERT_EQ(board->MilestoneList.size(), 4u);
    // The highest milestone is listed first. With 25 trophies, 10 and 20 are reached, so the tuple
    // is 2 of 4 and the fill (2 + 0.5) / 4 = 5/8.
    EXPECT_EQ(board->MilestoneList.Items().front()->Description.Value(), "40");
    EXPECT_EQ(board->MilestoneListProgressTuple.Value(), std::make_pair(2, 4));
    EXPECT_FLOAT_EQ(board->MilestoneListProgress.Value(), 5.0f / 8);

    // In the second of the end the text has changed, and the claim opens a second later.
    Loop().SkipWallTime(998);
    Pass(1);
    EXPECT_EQ(board->TimeRemaining.Value(), "Event Ended");
    EXPECT_FALSE(board->IsRewardClaimable.Value());
    Pass(1);
    EXPECT_TRUE(board->IsRewardClaimable.Value());

    // Two claims in a row must pay as one, and the payment must outlive the screen that asked for
    // it. The 5 comes from the leaderboard's band, the 3 from the milestones of 10 and 20.
    board->ClaimAllRewards();
    board->ClaimAllRewards();
    board->Dispose(); // closed while the claim is under way
    RunSeconds(5);
    EXPECT_EQ(Balance("R_HardCurrency"), 5);
    EXPECT_EQ(Balance("R_SocialKey"), 3);
    EXPECT_TRUE(Game().Leaderboard.GetModel()->RewardClaimed);

    const auto again = Open<LeaderboardViewModel>();
    // This wait is long enough for an unclaimed board to open its claim, as the next test shows,
    // so a claim still shut afterwards means that the earlier one was remembered.
    Pass(1.5);
    EXPECT_EQ(again->TimeRemaining.Value(), "Event Ended");
    EXPECT_FALSE(again->IsRewardClaimable.Value());
}

TEST_F(EventScreensTest, AFailedLeaderboardClaimKeepsTheScreenOpenToTryAgain) {
    Score(15);
    // This passes the event's end at Now + 1000, so the claim opens shortly after the screen does.
    Loop().SkipWallTime(1001);
    const auto board = Open<LeaderboardViewModel>();
    Pass(1.5);
    ASSERT_TRUE(board->IsRewardClaimable.Value());
    Logged.Allow("");
    // The refusal is put in place after the claim has opened, so that it meets the claim itself
    // and not the reads that the screen needs before it.
    Client.Http.Inject({.Kind = HttpFaultKind::CannedReply,
                        .Path = "/game/leaderboards/*",
                        .Times = 3,
                        .Reply = {.Status = 403, .Body = "Refused", .Error = "403"}});
    board->ClaimAllRewards();
    Pass(3);
    // Going back is the sign of a claim that went through. After a refusal the screen must stay
    // and keep its claim open, because the second try below is made on this same screen.
    EXPECT_FALSE(board->ShouldGoBack.Value());
    EXPECT_TRUE(board->IsRewardClaimable.Value());
    EXPECT_EQ(Balance("R_HardCurrency"), 0);

    Client.Http.ClearFaults();
    board->ClaimAllRewards();
    Pass(3);
    EXPECT_TRUE(board->ShouldGoBack.Value());
    EXPECT_EQ(Balance("R_HardCurrency"), 5);
}

// The head start runs until the event begins, which is now: the claim opens a second later.
class HeadStartTest : public EventScreensTest {};

TEST_F(HeadStartTest, TheClaimOpensWhenTheEventStartsAndPaysTheTiersOnce) {
    ASSERT_FALSE(Await(Game().Groups.AddLTEHeadstartContribution("Core", 250)).HasError());
    const auto early = Open<EventHeadStartRewardViewModel>();
    RunFrames(5);
    EXPECT_FALSE(early->IsRewardClaimable.Value());
    early->Dispose();

    // The head start ends when the event begins, and the claim opens a second after that. Two
    // seconds pass both moments, while the screen opened earlier was still too soon.
    Loop().SkipWallTime(2);
    const auto form = Open<EventHeadStartRewardViewModel>();
    Pass(1.5);
    EXPECT_EQ(form->TimeRemaining.Value(), "");
    EXPECT_TRUE(form->IsRewardClaimable.Value());
    ASSERT_EQ(form->MembersObservableList.size(), 1u);
    EXPECT_EQ(form->MembersObservableList.Items()[0]->Count.Value(), "250 Keys");
    EXPECT_EQ(form->RewardList.size(), 3u);

    // The slow answer keeps the first claim under way for two seconds, so the second click and the
    // closing both fall within it. The four seconds waited below leave room for a second payment
    // to show itself in the balance.
    Client.Http.Inject({.Kind = HttpFaultKind::SlowReply, .Path = "/game/lte/claimHeadStartReward", .Seconds = 2});
    form->ClaimRewardsClicked();
    form->ClaimRewardsClicked();
    form->Dispose(); // closed before the server answers
    RunSeconds(4);
    EXPECT_EQ(Balance("R_HardCurrency"), 11);

    const auto reopened = Open<EventHeadStartRewardViewModel>();
    Pass(1.5);
    EXPECT_FALSE(reopened->IsRewardClaimable.Value());
    // A click on a shut claim must have no effect, even if the button can still be pressed, so the
    // balance stays at 11.
    reopened->ClaimRewardsClicked();
    RunSeconds(2);
    EXPECT_EQ(Balance("R_HardCurrency"), 11);
}

TEST_F(HeadStartTest, AFailedReadOfTheContributionsKeepsTheClaimShut) {
    ASSERT_FALSE(Await(Game().Groups.AddLTEHeadstartContribution("Core", 250)).HasError());
    Loop().SkipWallTime(2);
    Logged.Allow("");
    Client.Http.Inject({.Kind = HttpFaultKind::CannedReply,
                        .Path = "/game/lte/contribution/*",
                        .Reply = {.Status = 403, .Body = "Refused", .Error = "403"}});
    const auto form = Open<EventHeadStartRewardViewModel>();
    Pass(2.5);
    // By the clock the claim would be open by now, as in the test above. Only the failed read
    // differs, and without the contributions the screen has no count to measure the tiers against.
    EXPECT_FALSE(form->IsRewardClaimable.Value());
    EXPECT_EQ(form->MembersObservableList.size(), 0u);
    form->ClaimRewardsClicked();
    RunSeconds(2);
    // Counting the requests shows that the click was stopped before it reached the server, which
    // an unchanged balance alone could not tell from a refusal.
    EXPECT_EQ(Client.Http.Count("/game/lte/claimHeadStartReward"), 0);

    // The next opening reads again, and the claim is still there to be made.
    form->Dispose();
    const auto reopened = Open<EventHeadStartRewardViewModel>();
    Pass(1.5);
    EXPECT_TRUE(reopened->IsRewardClaimable.Value());
}

TEST_F(EventScreensTest, WeeklyDetailsRankTheMembersByKeysAndShowTheTimeOnce) {
    auto group = std::make_shared<GroupModel>();
    GroupMembers members;
    for (const auto& [id, keys] : {std::pair{"ann", 5}, {"bo", 12}, {"cy", 0}}) {
        auto member = std::make_shared<GroupMemberModel>();
        member->UserId = id;
        member->Name = id;
        // A member without keys gets no entry at all, not an entry of 0, to check that such a
        // member is still listed, last and with 0 Keys.
        if (keys) member->WeeklyContent[WeeklyContent::Keys] = keys;
        members[id] = member;
    }
    group->Members.Set(members);
    // The state gives the group, the seconds left, the tier's id and the count. The 59.9 seconds
    // are cut to 59, not rounded to 60. The count of 120 is used as given for the tiers and is not
    // added up from the members, who have 5 + 12 = 17 here.
    const auto form = Open<WeeklyContentDetailsViewModel>(WeeklyContentDetailsState{group, 59.9f, "HeadStart", 120});
    EXPECT_EQ(Names(form->MembersObservableList), (std::vector<std::string>{"bo", "ann", "cy"}));
    EXPECT_EQ(form->MembersObservableList.Items()[1]->Rank.Value(), "2");
    EXPECT_EQ(form->MembersObservableList.Items()[2]->Count.Value(), "0 Keys");
    EXPECT_EQ(form->TimeRemaining.Value(), "Claim Reward in " + TimeHelper::GetTimeRemainingStringHours(59, true));
    EXPECT_FALSE(form->IsRewardClaimable.Value());
    // With 120 keys the tier of 50 alone is reached, hence 1 of 3. The middle row is the tier of
    // 200, which is next and so carries the count.
    EXPECT_EQ(form->RewardListProgressTuple.Value(), std::make_pair(1, 3));
    EXPECT_EQ(form->RewardList.Items()[1]->Description.Value(), "120/200 Keys Collected By Group");

    // With no seconds left there is no countdown text, and an id that no table has gives an empty
    // list and an empty bar instead of an error.
    const auto later = Open<WeeklyContentDetailsViewModel>(WeeklyContentDetailsState{group, 0, "Unknown", 120});
    EXPECT_EQ(later->TimeRemaining.Value(), "");
    EXPECT_EQ(later->RewardList.size(), 0u);
    EXPECT_FLOAT_EQ(later->RewardListProgress.Value(), 0);
}

TEST_F(EventScreensTest, TheWeeksClaimPaysTheTierLeftToThePlayerEvenWhenTheScreenClosesAtOnce) {
    RunFrames(40);
    const auto own = Game().Groups.GetLocalPlayerFromGroup();
    ASSERT_TRUE(own);
    // The tier is written straight into the player's member model, as if a week had been closed
    // with 250 keys, so this test needs no ended week in the sheets.
    own->UnclaimedWeeklyTierId = "HeadStart";
    own->UnclaimedWeeklyTierCount = 250;
    const auto form =
        Open<WeeklyContentDetailsViewModel>(WeeklyContentDetailsState{Game().Groups.GetGroup(), 0, "HeadStart", 250});
    ASSERT_TRUE(form->IsRewardClaimable.Value());
    // The second click falls while the first claim is under way, and the screen is gone before
    // either could finish. The result must be 1 + 10 = 11, neither doubled nor lost.
    form->ClaimRewardsClicked();
    form->ClaimRewardsClicked();
    form->Dispose();
    RunSeconds(2);
    EXPECT_EQ(Balance("R_HardCurrency"), 11);
    // The emptied record is what keeps the next opening from offering the same tier again.
    EXPECT_TRUE(Game().Groups.GetLocalPlayerFromGroup()->UnclaimedWeeklyTierId.empty());

    const auto again =
        Open<WeeklyContentDetailsViewModel>(WeeklyContentDetailsState{Game().Groups.GetGroup(), 0, "HeadStart", 250});
    EXPECT_FALSE(again->IsRewardClaimable.Value());
}

// Paid before its record was cleared, a tier that the server still held was offered, and paid, again.
TEST_F(EventScreensTest, AWeeksTierThatCouldNotBeClearedIsNotPaidAndStaysToBeClaimed) {
    RunFrames(40);
    const auto own = Game().Groups.GetLocalPlayerFromGroup();
    ASSERT_TRUE(own);
    own->UnclaimedWeeklyTierId = "HeadStart";
    own->UnclaimedWeeklyTierCount = 250;
    Logged.Allow("");
    // Clearing the tier's record is a write to the database, so a refused write makes that step
    // fail, and the payment must then not follow.
    Client.Http.Inject({.Kind = HttpFaultKind::CannedReply,
                        .Path = "/db/write",
                        .Reply = {.Status = 503, .Body = "Unavailable", .Error = "503"}});
    const auto form =
        Open<WeeklyContentDetailsViewModel>(WeeklyContentDetailsState{Game().Groups.GetGroup(), 0, "HeadStart", 250});
    form->ClaimRewardsClicked();
    RunSeconds(2);
    // This screen goes back even when the claim has failed, unlike the leaderboard, which stays
    // open. The tier must therefore remain in the player's record, where a later opening finds it.
    EXPECT_TRUE(form->ShouldGoBack.Value());
    EXPECT_EQ(Balance("R_HardCurrency"), 0);
    EXPECT_EQ(Game().Groups.GetLocalPlayerFromGroup()->UnclaimedWeeklyTierId, "HeadStart");

    Client.Http.ClearFaults();
    const auto again =
        Open<WeeklyContentDetailsViewModel>(WeeklyContentDetailsState{Game().Groups.GetGroup(), 0, "HeadStart", 250});
    ASSERT_TRUE(again->IsRewardClaimable.Value());
    // Once writes work again the same tier is paid in full and once, so the balance is 11 and the
    // record is empty.
    again->ClaimRewardsClicked();
    RunSeconds(2);
    EXPECT_EQ(Balance("R_HardCurrency"), 11);
    EXPECT_TRUE(Game().Groups.GetLocalPlayerFromGroup()->UnclaimedWeeklyTierId.empty());
}

TEST_F(EventScreensTest, WeeklyDetailsOpenedWithoutAWeekShowThePlayersCommunityInTheRunningOne) {
    // The first week ends in the very second that the next begins, as both use {1}. Past names no
    // tiered reward, so it has no gift to leave and the 60 keys added below are counted for the
    // running week.
    Sheet("SocialEventDefinition", fmt::format(R"([{{"id": "Past", "starts_at": {0}, "ends_at": {1}}},
        {{"id": "Week", "starts_at": {1}, "ends_at": {2}, "tiered_reward_id": "HeadStart"}}])",
                                               Now - 2000, Now - 10, Now + 100));
    Start();
    RunFrames(40);
    ASSERT_FALSE(Await(Game().Groups.AddWeeklyData(WeeklyContent::Keys, 60)).HasError());
    // Without a state the screen looks up the player's group and the running week by itself. The
    // 100 seconds expected below are the distance from Now to the end of that week.
    const auto form = Open<WeeklyContentDetailsViewModel>();
    ASSERT_EQ(form->MembersObservableList.size(), 1u);
    EXPECT_EQ(form->MembersObservableList.Items()[0]->Count.Value(), "60 Keys");
    EXPECT_EQ(form->RewardList.size(), 3u);
    EXPECT_EQ(form->RewardList.Items()[1]->Description.Value(), "60/200 Keys Collected By Group");
    EXPECT_EQ(form->TimeRemaining.Value(), "Claim Reward in " + TimeHelper::GetTimeRemainingStringHours(100, true));
}

// Each week's gift is offered once the week has ended, the last week's too, while the season still runs.
TEST_F(EventScreensTest, EachEndedWeekLeavesItsGiftToClaimOnce) {
    Sheet("SocialEventDefinition", fmt::format(R"([{{"id": "First", "starts_at": {0}, "ends_at": {1},
        "tiered_reward_id": "HeadStart"}}, {{"id": "Last", "starts_at": {1}, "ends_at": {2},
        "tiered_reward_id": "HeadStart"}}])",
                                               Now - 2000, Now - 10, Now + 100));
    Start();
    RunFrames(40);
    const auto gatherKeys = [&](int keys) {
        // ASSERT needs a function that returns nothing, and a failure here leaves the lambda, not
        // the test.
        ASSERT_FALSE(Await(Game().Groups.AddWeeklyData(WeeklyContent::Keys, keys)).HasError());
    };
    const auto claimFromTheWeeklyDetails = [&] {
        // Opening the details is what closes an ended week, and this takes some time, so the claim
        // is looked at after two seconds. A false result means that no gift was on offer.
        const auto form = Open<WeeklyContentDetailsViewModel>();
        RunSeconds(2);
        if (!form->IsRewardClaimable.Value()) return false;
        form->ClaimRewardsClicked();
        RunSeconds(2);
        return true;
    };

    // The first week has ended: its keys are the gift, and the week that runs starts from none.
    gatherKeys(60);
    EXPECT_TRUE(claimFromTheWeeklyDetails());
    // The 60 keys reach the tier of 50 alone, which pays 1.
    EXPECT_EQ(Balance("R_HardCurrency"), 1);
    // Closing a week moves its keys into the gift and sets the count back, or they would be
    // counted again for the week that follows.
    EXPECT_EQ(Game().Groups.GetLocalPlayerFromGroup()->WeeklyContent.ValueOr(WeeklyContent::Keys), 0);
    gatherKeys(60);
    EXPECT_FALSE(claimFromTheWeeklyDetails()) << "a week is closed once, and the last one still runs";

    // This goes past the last week's end at Now + 100. The 60 keys gathered since the first
    // closing reach the tier of 50 again, so one more is paid and the balance becomes 2.
    Loop().SkipWallTime(200);
    RunSeconds(1);
    EXPECT_TRUE(claimFromTheWeeklyDetails());
    EXPECT_EQ(Balance("R_HardCurrency"), 2);
}

// Details opened again while the week is being closed wait for that closing, and offer its gift too; the details that
// began it may close meanwhile.
TEST_F(EventScreensTest, AWeekIsClosedOnceHoweverOftenItsDetailsOpenMeanwhile) {
    ASSERT_NO_FATAL_FAILURE(StartAfterAnEndedWeek());
    int closings = 0;
    const Scope watching;
    // The id changes when a week is closed, so counting its changes counts the closings.
    Game().Groups.GetGroup()->LastPlayerStatResetEventId.SubscribeToChanges(watching,
                                                                            [&](const std::string&) { ++closings; });

    const auto first = Open<WeeklyContentDetailsViewModel>();
    const auto again = Open<WeeklyContentDetailsViewModel>();
    // The first screen goes before the wait below, so the closing it began must not depend on it,
    // and the second screen must still hear of the result.
    first->Dispose();
    RunSeconds(2);
    EXPECT_EQ(closings, 1);
    EXPECT_TRUE(again->IsRewardClaimable.Value());
    EXPECT_EQ(Game().Groups.GetLocalPlayerFromGroup()->UnclaimedWeeklyTierCount, 60);
}

// Until the community's members have been read, there is nobody to leave the week's gift to, so it stays open.
TEST_F(EventScreensTest, AWeekStaysOpenUntilTheMembersAreKnown) {
    ASSERT_NO_FATAL_FAILURE(StartAfterAnEndedWeek());
    const auto group = Game().Groups.GetGroup();
    // This is a copy, so emptying the group's members on the next line leaves it whole to be put
    // back later.
    const auto members = group->Members.Value();
    group->Members.Set({});

    Open<WeeklyContentDetailsViewModel>();
    RunSeconds(2);
    // No closing may be recorded at this point: the week would then count as done, and the later
    // opening could not turn its 60 keys into a gift.
    EXPECT_EQ(group->LastPlayerStatResetEventId.Value(), "");

    group->Members.Set(members);
    const auto form = Open<WeeklyContentDetailsViewModel>();
    RunSeconds(2);
    EXPECT_TRUE(form->IsRewardClaimable.Value());
    EXPECT_EQ(Game().Groups.GetLocalPlayerFromGroup()->UnclaimedWeeklyTierCount, 60);
}

// A gift left from an earlier week does not change how the running week's tiers read once the last week is closed.
TEST_F(EventScreensTest, TiersReadAsTheWeekRunsWhileAnEarlierGiftWaits) {
    Sheet("SocialEventDefinition", fmt::format(R"([
        {{"id": "First", "starts_at": {0}, "ends_at": {1}, "tiered_reward_id": "HeadStart"}},
        {{"id": "Second", "starts_at": {1}, "ends_at": {2}, "tiered_reward_id": "HeadStart"}},
        {{"id": "Third", "starts_at": {2}, "ends_at": {3}, "tiered_reward_id": "HeadStart"}}])",
                                               Now - 2000, Now - 10, Now + 100, Now + 1000));
    Start();
    RunFrames(40);
    ASSERT_FALSE(Await(Game().Groups.AddWeeklyData(WeeklyContent::Keys, 60)).HasError());
    // This opening closes the first week, and its gift is left unclaimed on purpose so that it
    // still waits when the second week ends.
    Open<WeeklyContentDetailsViewModel>();
    RunSeconds(2);
    ASSERT_FALSE(Game().Groups.GetLocalPlayerFromGroup()->UnclaimedWeeklyTierId.empty());

    // The skip passes the second week's end at Now + 100 but not the third's at Now + 1000, so the
    // third is now the running one.
    Loop().SkipWallTime(200);
    RunSeconds(1);
    const auto form = Open<WeeklyContentDetailsViewModel>();
    RunSeconds(2);
    ASSERT_EQ(Game().Groups.GetGroup()->LastPlayerStatResetEventId.Value(), "Second");
    EXPECT_TRUE(form->IsRewardClaimable.Value());
    EXPECT_EQ(form->RewardList.Items().back()->Description.Value(), "0/50 Keys Collected By Group");
    // The claim is open for the first week's gift, yet the tiers are read as in a week that still
    // runs. No keys have been gathered in the third week, so the tier index is -1 and shows as 0
    // of 3, where the reading for an open claim would give -1.
    EXPECT_EQ(form->RewardListProgressTuple.Value(), std::make_pair(0, 3));
}

// Sends pop-up messages through the real inbox service and hands out the models that the inbox
// itself holds, so what a pop-up does to an item can be read back from the same pointer.
class InterstitialTest : public EventScreensTest {
protected:
    std::shared_ptr<InboxItemModel> Send(const std::string& title, RewardString reward,
                                         InboxAction action = InboxAction::None) {
        // The player is listed with debug access, under the id of this test's user, before an item
        // of the admin's category is created.
        Sheet("DebugAccessDefinition", R"([{"id": "Me", "player_id": ")" + UserId() + R"(", "has_access": true}])");
        EXPECT_FALSE(Await(Game().Inbox.CreateInboxItem(InboxItemCategory::AdminGrant,
                                                        InboxItemVisibility::Interstitial, title, "For you", reward))
                         .HasError());
        RunFrames(40);
        // The new item is found by its title among the unread ones, so the titles within a test
        // must differ. The action is set on the model after its arrival, because the call that
        // creates the item is given none.
        for (const auto& item : Game().Inbox.GetUnreadInterstitialInBoxItems()) {
            if (item->Title != title) continue;
            item->ActionType = action;
            if (action == InboxAction::ExternalLink) item->Action = "https://example.test/news";
            return item;
        }
        // ASSERT cannot be used in a function that returns a value, so the failure is noted and a
        // null item returned.
        ADD_FAILURE() << "No item " << title;
        return nullptr;
    }

    InboxItemState StateOf(const std::shared_ptr<InboxItemModel>& item) {
        // The frames let a change of state under way come through before it is read.
        RunFrames(40);
        return item->State;
    }
};

TEST_F(InterstitialTest, EitherWayOutOfARewardPaysItOnceAndMovesOn) {
    const auto gift = Send("Gift", RewardString("RR:G:Resource:R_Trophy:3,RR:G:Resource:R_SocialKey:1"));
    const auto linked = Send("Linked", RewardString("RR:G:Resource:R_Trophy:4"), InboxAction::ExternalLink);
    const auto plain = Send("Plain", RewardString());
    // The three items cover the three texts of the button: a plain reward, a reward with a link,
    // and neither of the two.
    const auto popUp = Open<InterstitialMessageViewModel>(InterstitialMessageState{{gift, linked, plain}});

    EXPECT_EQ(popUp->Title.Value(), "Gift");
    EXPECT_EQ(popUp->ButtonText.Value(), "Claim Reward");
    EXPECT_EQ(popUp->Rewards.size(), 2u);
    popUp->HandleClose(); // the close control, which once marked it claimed and paid nothing
    EXPECT_EQ(popUp->Title.Value(), "Linked");
    EXPECT_EQ(popUp->ButtonText.Value(), "Open External Link");
    popUp->HandleAction(); // pays, and does not follow the link
    EXPECT_EQ(popUp->Title.Value(), "Plain");
    EXPECT_EQ(popUp->ButtonText.Value(), "Close");
    EXPECT_FALSE(popUp->HasReward.Value());
    EXPECT_EQ(FinishedOf(UIEventType::InterstitialMessage), 0);

    // This leaves the last page and ends the pop-up. The close after it, and the Dispose further
    // down, must not end it again, so the count of finished events stays at 1.
    popUp->HandleAction();
    popUp->HandleClose();
    EXPECT_TRUE(popUp->ShouldGoBack.Value());
    EXPECT_EQ(FinishedOf(UIEventType::InterstitialMessage), 1);
    popUp->Dispose();
    RunSeconds(3);
    // The two trophy rewards make 3 + 4 = 7, one left by the close control and the other by the
    // action button.
    EXPECT_EQ(Balance("R_Trophy"), 7);
    // The grants are told apart from the inbox's own claims.
    std::vector<JsonValue> reasons;
    // Only the trophies are looked at, which leaves out the key that came with the first gift, so
    // two entries mean one grant for each of the two items.
    for (const JsonValue& added : Client.TelemetryEvents("ResourceAdded")) {
        if (added["resourceId"] == JsonValue("R_Trophy")) reasons.push_back(added["context"]);
    }
    EXPECT_THAT(reasons, ElementsAre(JsonValue("InterstitialMessage"), JsonValue("InterstitialMessage")));
    EXPECT_EQ(StateOf(gift), InboxItemState::Claimed);
    EXPECT_EQ(StateOf(linked), InboxItemState::Claimed);
    // An item without a reward has nothing to claim and ends as Read.
    EXPECT_EQ(StateOf(plain), InboxItemState::Read);
    EXPECT_EQ(FinishedOf(UIEventType::InterstitialMessage), 1);

    // A restart shows that payment and claims were saved and not just held in memory: the 7
    // trophies are still there and are not paid again.
    Restart();
    RunSeconds(3);
    EXPECT_EQ(Balance("R_Trophy"), 7);
}

TEST_F(InterstitialTest, ALinkWithoutARewardIsFollowedAndEndsThePopUp) {
    const auto news = Send("News", RewardString(), InboxAction::ExternalLink);
    const auto after = Send("After", RewardString("RR:G:Resource:R_Trophy:1"));
    const auto popUp = Open<InterstitialMessageViewModel>(InterstitialMessageState{{news, after}});
    // With no reward to pay, the action follows the link and ends the whole pop-up, so the second
    // item is not reached and stays Unseen. With a reward, as in the test above, the same kind of
    // item pays and moves on instead.
    popUp->HandleAction();
    EXPECT_TRUE(popUp->ShouldGoBack.Value());
    EXPECT_EQ(FinishedOf(UIEventType::InterstitialMessage), 1);
    EXPECT_EQ(StateOf(news), InboxItemState::Read);
    EXPECT_EQ(StateOf(after), InboxItemState::Unseen);

    // Taken away in the middle, a pop-up still ends its turn, and what it had not shown waits for the next.
    const auto interrupted = Open<InterstitialMessageViewModel>(InterstitialMessageState{{after}});
    // Closing without any button pressed still counts as a finished turn, which makes 2. The item
    // keeps its state and its reward is not paid, so it can be shown again.
    interrupted->Dispose();
    EXPECT_EQ(FinishedOf(UIEventType::InterstitialMessage), 2);
    EXPECT_EQ(StateOf(after), InboxItemState::Unseen);
    EXPECT_EQ(Balance("R_Trophy"), 0);
}

} // namespace
} // namespace vallowyn
