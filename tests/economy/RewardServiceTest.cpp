/*
 * Sends reward strings through the reward service and checks the three things that follow: the
 * balances and other state, the response, and the messages that tell the UI what to show. Two
 * recorders listen from before the game starts, one for fly-ins and one for queued box flows, so a
 * test can also see that nothing was shown. The rule behind many of the tests is that an action is
 * checked as a whole before anything is taken or granted, with the unlocking of nodes as the
 * exception.
 */
#include "economy/rewards/RewardService.h"

#include <optional>

#include "contracts/economy/IResourceService.h"
#include "contracts/economy/RewardEvents.h"
#include "contracts/ui/RewardAnimationEvent.h"
#include "contracts/ui/UIQueueEvents.h"
#include "core/rewards/RewardType.h"
#include "economy/RewardTest.h"
#include "economy/vip/VIPService.h"
#include "progression/player/ContextualPlayerService.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using RewardErrors = IRewardService::ErrorCodes;

class RewardServiceTest : public RewardTest {
protected:
    RewardServiceTest() {
        // BI_Rarity gives a rarity's id where an animal's belongs, so that a box can hold a reward
        // that must be refused.
        Sheet("RewardBoxItemDefinition", BoxItems({{"BI_Coins", "Resource", "R_IdleCurrency", 1, 4, 4},
                                                   {"BI_Rarity", "AnimalCard", "RR_Common", 1, 1, 1}}));
        // RB_Small has to stay first: a forced box flow that opens no box is shown with the first
        // box of this sheet.
        Sheet("RewardBoxDefinition", R"([{"id": "RB_Small", "reward_box_item_ids": "BI_Coins"},
                                         {"id": "RB_Other", "reward_box_item_ids": "BI_Coins"},
                                         {"id": "RB_Rarity", "reward_box_item_ids": "BI_Coins,BI_Rarity"}])");
        Sheet("FeatureDefinition", R"([{"id": "F_DayNight", "feature": "DayNight", "enabled": true}])");
        Sheet("BadgeDefinition", R"([{"id": "B_First"}])");
        Sheet("TaskChainDefinition", R"({"TC_Walk": [{"id": "TC_Walk_T1", "task_type": "Intro"}]})");
        Start();
    }

    // The state is a std::any, so a request of another kind throws and fails the test. The
    // reference points into the recorded request; use it before more requests are recorded, since
    // the growing vector may move them.
    static const RewardBoxItemRequestedEvent& BoxFlowOf(const UIQueueRequested& request) {
        return std::any_cast<const RewardBoxItemRequestedEvent&>(request.State);
    }

    // Both are initialised before the constructor's body runs, and so are subscribed before Start.
    // They capture their own address and must not be copied or moved.
    Recorded<RewardAnimationEvent> FlyIns{Owner};
    Recorded<UIQueueRequested> Queued{Owner};
};

TEST_F(RewardServiceTest, EqualGrantsAreMadeOnceSummedAndShownAsTheContextAsks) {
    // The two entries name the same resource, so 25 + 5 is paid and reported as a single grant of
    // 30.
    const auto granted =
        Grant("RR:G:Resource:R_IdleCurrency:25,RR:G:Resource:R_IdleCurrency:5", RewardContext::TaskComplete);
    EXPECT_EQ(Balance("R_IdleCurrency"), 30);
    ASSERT_FALSE(granted.HasError());
    EXPECT_THAT(granted.Response.Grants,
                ElementsAre(Reward(RewardAction::Grant, RewardType::Resource, "R_IdleCurrency", 30)));
    ASSERT_THAT(FlyIns.All, SizeIs(1));
    EXPECT_TRUE(FlyIns.All[0].Is3DSpace);
    // The fly-in carries the same summed rewards as the response, so the screen and the answer
    // agree.
    EXPECT_EQ(FlyIns.All[0].Rewards, granted.Response.Grants);
    EXPECT_THAT(Queued.All, IsEmpty());

    // A tap starts the fly-in on the screen, a purchase is shown in the box flow, and nothing shows when told not to.
    Game().Rewards.ProcessRewardAction(RewardContext::TaskComplete, RewardString("RR:G:Resource:R_IdleCurrency:1"),
                                       {.UseTapLocationAsAnimationStartingPoint = true});
    EXPECT_FALSE(FlyIns.All.back().Is3DSpace);
    Game().Rewards.ProcessRewardAction(RewardContext::TaskComplete, RewardString("RR:G:Resource:R_IdleCurrency:1"),
                                       {.SuppressAnimations = true});
    // Still two: the suppressed grant was paid, as the last balance shows, but sent no fly-in.
    EXPECT_THAT(FlyIns.All, SizeIs(2));

    Grant("RR:G:Resource:R_IdleCurrency:1", RewardContext::StorePurchase);
    EXPECT_THAT(FlyIns.All, SizeIs(2));
    ASSERT_THAT(Queued.All, SizeIs(1));
    // A purchase opens no box, so its request carries a null box that a receiver has to expect.
    EXPECT_EQ(BoxFlowOf(Queued.All[0]).Box, nullptr);
    EXPECT_FALSE(BoxFlowOf(Queued.All[0]).ForceChestOpeningFlow);
    // 30 from the first action and 1 from each of the three after it, whichever way they were
    // shown.
    EXPECT_EQ(Balance("R_IdleCurrency"), 33);
}

TEST_F(RewardServiceTest, GrantsReachTheirOwnersAndComeBackSortedByType) {
    // The string is out of order on purpose of the check below: the response puts the badge first
    // and the VIP days last, and keeps the two seeds as separate entries.
    const auto granted = Grant("RR:G:VIP:Pass:3,RR:G:MergeObject:MO_Seed1:2.5,RR:G:MergeObject:MO_Seed2:0,"
                               "RR:G:Badge:B_First:1,RR:G:AnimalCard:A_Fox:4");
    ASSERT_FALSE(granted.HasError());

    std::vector<RewardType> types;
    for (const Reward& reward : granted.Response.Grants) types.push_back(reward.Type);
    EXPECT_THAT(types, ElementsAre(RewardType::Badge, RewardType::MergeObject, RewardType::MergeObject,
                                   RewardType::AnimalCard, RewardType::VIP));
    EXPECT_TRUE(Game().Vip.GetVIP()->IsVIPActive());
    // The amount of 2.5 arrives as 3 whole seeds. An amount of 0 gives none, though it is still
    // listed among the grants.
    EXPECT_EQ(Seeds("MO_Seed1"), 3);
    EXPECT_EQ(Seeds("MO_Seed2"), 0);
    EXPECT_EQ(FoxXP(), 4);

    // Skipping time runs the island's clock, which is on once its feature is granted.
    Recorded<TimeSkipped> skips(Owner);
    // The feature and the skip share one string, so the clock has to be on by the time the skip is
    // handled. A cycle of 600 seconds less 30 leaves the 570 checked below.
    Grant("RR:G:Feature:F_DayNight:1,RR:G:TimeSkip:TimeSkip:30");
    ASSERT_THAT(skips.All, SizeIs(1));
    EXPECT_FLOAT_EQ(skips.All[0].SkippedTimeInSeconds, 30);
    EXPECT_FLOAT_EQ(Game().ContextualPlayer.GetPlayer()->RemainingTimeToNextCycleInSeconds.Value(), 570);
}

TEST_F(RewardServiceTest, ARefusedCostTakesAndGrantsNothingButOpensNodes) {
    Grant("RR:G:Resource:R_HardCurrency:9");
    // Stays empty if the callback is never called, which a plain bool could not tell apart from a
    // refusal.
    std::optional<bool> told;
    // Each cost of 5 could be paid from the 9 alone, but the two add up to 10. The check has to
    // sum the entries of one resource, or the first would be taken before the second failed.
    const auto refused = Game().Rewards.ProcessRewardAction(
        RewardContext::None,
        RewardString("RR:G:Resource:R_IdleCurrency:5,RR:R:Resource:R_HardCurrency:5,RR:G:NodeUnlock:N_Glade:1,"
                     "RR:R:Resource:R_HardCurrency:5"),
        {.Callback = [&](bool succeeded, const auto&) { told = succeeded; }});

    EXPECT_TRUE(refused.HasError(RewardErrors::UnableToPerformRevokes));
    EXPECT_EQ(told, false);
    EXPECT_EQ(Balance("R_HardCurrency"), 9);
    EXPECT_EQ(Balance("R_IdleCurrency"), 0);
    EXPECT_THAT(FlyIns.All, SizeIs(1)); // that of the first grant
    // Nodes are opened even though the action was refused, so a caller cannot take the error to
    // mean that nothing changed.
    EXPECT_TRUE(IsGladeOpen());
    EXPECT_TRUE(Logged.Saw("Unable to perform required revokes"));

    // A node is locked again by a cost, which needs nothing to be paid.
    const auto paid = Grant("RR:R:Resource:R_HardCurrency:9,RR:R:NodeUnlock:N_Glade:1");
    EXPECT_THAT(paid.Response.Revokes, SizeIs(2));
    EXPECT_EQ(Balance("R_HardCurrency"), 0);
    EXPECT_FALSE(IsGladeOpen());
}

// Costs of a kind that has nothing to count, or a count of its own, do not hide those that come after them.
TEST_F(RewardServiceTest, EveryCostIsCheckedBeforeAnyIsTaken) {
    // Gives the fox and the player something to lose, so that a cost wrongly taken below would
    // show.
    Grant("RR:G:AnimalCard:A_Fox:3,RR:G:PlayerXP:PlayerXP:5");
    Logged.Allow("Unable to perform required revokes");

    // The player has no diamonds, so the second cost can never be paid. A check that stopped after
    // the first entry would let the action through.
    for (const char* first : {"RR:R:AnimalCard:A_Fox:1", "RR:R:TaskChain:TC_Walk:1", "RR:R:PlayerXP:PlayerXP:1",
                              "RR:R:ContentDiscovered:Animal-A_Fox:1"}) {
        const RewardString costs(std::string(first) + ",RR:R:Resource:R_HardCurrency:10,RR:G:Resource:R_Trophy:1");
        // Asks the question by itself first; the action after it has to come to the same answer.
        EXPECT_FALSE(Game().Rewards.CanPerformRevokes(costs)) << first;
        EXPECT_TRUE(Game()
                        .Rewards.ProcessRewardAction(RewardContext::None, costs)
                        .HasError(RewardErrors::UnableToPerformRevokes))
            << first;
    }
    EXPECT_EQ(FoxXP(), 3);
    EXPECT_EQ(Game().ContextualPlayer.GetPlayer()->XP.Value(), 5);
    EXPECT_EQ(Balance("R_Trophy"), 0);

    // An animal keeps at least one card.
    EXPECT_FALSE(Game().Rewards.CanPerformRevokes(RewardString("RR:R:AnimalCard:A_Fox:3")));
    Grant("RR:G:Resource:R_HardCurrency:10");
    // Three kinds of cost in one action: 3 - 2 leaves 1 card, 5 - 2 leaves 3 XP, and 10 - 10
    // leaves no diamonds.
    EXPECT_FALSE(Grant("RR:R:AnimalCard:A_Fox:2,RR:R:PlayerXP:PlayerXP:2,RR:R:Resource:R_HardCurrency:10").HasError());
    EXPECT_EQ(FoxXP(), 1);
    EXPECT_EQ(Game().ContextualPlayer.GetPlayer()->XP.Value(), 3);
    EXPECT_EQ(Balance("R_HardCurrency"), 0);
}

TEST_F(RewardServiceTest, AnActionOfNothingIsAnErrorUnlessItIsEmptyOrOpensNodes) {
    // An empty string asks for nothing and succeeds. The malformed one below has text but yields
    // no reward, and that is an error.
    const auto empty = Grant("");
    EXPECT_FALSE(empty.HasError());
    EXPECT_THAT(empty.Response.Grants, IsEmpty());

    Logged.Allow("Incorrectly formatted reward string");
    EXPECT_TRUE(Grant("RR:G:Resource").HasError(RewardErrors::NothingToReward));
    EXPECT_TRUE(Logged.Saw("No items were rewarded"));

    // Opening nodes alone is a success with an empty list of grants, so an empty list does not
    // mean that nothing happened.
    const auto nodes = Grant("RR:G:NodeUnlock:N_Glade:1");
    EXPECT_FALSE(nodes.HasError());
    EXPECT_THAT(nodes.Response.Grants, IsEmpty());
    EXPECT_TRUE(IsGladeOpen());
    EXPECT_THAT(FlyIns.All, IsEmpty());
}

// A reward that names nothing, written or drawn from a box, is refused whole and logged, never granted as nothing.
TEST_F(RewardServiceTest, ARewardThatNamesNothingIsRefusedAndLogged) {
    // Pays for the cost of 1 that stands in each case, so that a refusal can only come from the
    // bad entry and not from a missing balance.
    Grant("RR:G:Resource:R_HardCurrency:9");
    Logged.Allow("which does not exist");

    // Named is the text expected after "names " in the log. RB_Rarity itself exists and its first
    // item is good; the log names the animal inside it.
    const struct {
        const char* Reward;
        const char* Named;
    } cases[] = {
        {"RR:G:AnimalCard:RR_Common:2", "the animal \"RR_Common\" (which is a rarity, and no animal"},
        {"RR:G:AnimalCard:A_Wolf:1", "the animal \"A_Wolf\""},
        {"RR:G:Resource:R_Moonbeams:5", "the resource \"R_Moonbeams\""},
        {"RR:R:Resource:R_Moonbeams:5", "the resource \"R_Moonbeams\""},
        {"RR:G:MergeObject:MO_Pebble1:1", "the merge object \"MO_Pebble1\""},
        {"RR:G:RewardBox:RB_Unknown:1", "the reward box \"RB_Unknown\""},
        {"RR:G:LootTable:LT_Unknown:1", "the loot table \"LT_Unknown\""},
        {"RR:G:RewardPool:RPL_Unknown-RWT_Unknown-1:1", "the reward pool \"RPL_Unknown\""},
        {"RR:G:Badge:B_Unknown:1", "the badge \"B_Unknown\""},
        {"RR:G:TaskChain:TC_Unknown:1", "the task chain \"TC_Unknown\""},
        {"RR:G:NodeUnlock:N_Unknown:1", "the node \"N_Unknown\""},
        {"RR:G:StoryMessage:NoHash:1", "the story message \"NoHash\" (a story key in a reward is \"chain#message\")"},
        {"RR:G:RewardBox:RB_Rarity:1", "the animal \"RR_Common\" (which is a rarity, and no animal"},
        {"RR:G:ContentDiscovered:MO_Seed1:1", "the discovery \"MO_Seed1\""},
        {"RR:G:ContentDiscovered:Chest-MO_Seed1:1", "the discovery \"Chest-MO_Seed1\""},
    };
    // A good grant and a payable cost stand before the bad entry. If the action were carried out
    // entry by entry, both would have gone through by the time the bad one was met.
    for (const auto& [reward, named] : cases) {
        std::optional<bool> told;
        const auto refused = Game().Rewards.ProcessRewardAction(
            RewardContext::None,
            RewardString(std::string("RR:G:Resource:R_IdleCurrency:5,RR:R:Resource:R_HardCurrency:1,") + reward),
            {.Callback = [&](bool succeeded, const auto&) { told = succeeded; }});
        EXPECT_TRUE(refused.HasError(RewardErrors::RewardsInvalidOrMissing)) << reward;
        EXPECT_EQ(told, false) << reward;
        EXPECT_TRUE(Logged.Saw(std::string("names ") + named)) << reward;
    }
    EXPECT_EQ(Balance("R_IdleCurrency"), 0);
    EXPECT_EQ(Balance("R_HardCurrency"), 9);
    EXPECT_THAT(Queued.All, IsEmpty());
}

TEST_F(RewardServiceTest, EachOpenedBoxIsSavedThenShownByItself) {
    // Two boxes of one kind and one of another make 3 × 4 = 12 coins. The trophy beside them gets
    // no fly-in either.
    Grant("RR:G:RewardBox:RB_Small:2,RR:G:RewardBox:RB_Other:1,RR:G:Resource:R_Trophy:1");
    EXPECT_EQ(Balance("R_IdleCurrency"), 12);
    EXPECT_THAT(FlyIns.All, IsEmpty());
    ASSERT_THAT(Queued.All, SizeIs(3));
    // The requests follow the order of the string, and two boxes of the same id are queued as two
    // openings rather than one with 8 coins.
    for (int index = 0; index < 3; ++index) {
        const RewardBoxItemRequestedEvent& flow = BoxFlowOf(Queued.All[index]);
        EXPECT_EQ(flow.Box->Id, index < 2 ? "RB_Small" : "RB_Other");
        EXPECT_THAT(flow.Rewards, ElementsAre(Reward(RewardAction::Grant, RewardType::Resource, "R_IdleCurrency", 4)));
        EXPECT_FALSE(flow.ForceChestOpeningFlow);
    }
    EXPECT_THAT(Client.TelemetryEvents("ReceivedRewardBox"), SizeIs(3));

    // The forced save has gone to the server without being asked for.
    RunSeconds(2);
    // A missing section becomes an empty text, so it fails the match with a readable message.
    EXPECT_THAT(SavedSection("Shared/resources").value_or(""),
                testing::HasSubstr(R"({"Id":"R_IdleCurrency","balance":12.0})"));
}

TEST_F(RewardServiceTest, AForcedBoxFlowShowsEverythingAtOnce) {
    const RewardOptions forced{.ForceRewardBoxFlow = true};
    Game().Rewards.ProcessRewardAction(RewardContext::None, RewardString("RR:G:Resource:R_Trophy:2"), forced);
    // The trophy and the coins of the box share one request here, where an unforced grant queues
    // the box with its own contents alone.
    Game().Rewards.ProcessRewardAction(RewardContext::None,
                                       RewardString("RR:G:Resource:R_Trophy:1,RR:G:RewardBox:RB_Other:1"), forced);

    // Without a box, the rewards fly in as well.
    ASSERT_THAT(Queued.All, SizeIs(2));
    EXPECT_THAT(FlyIns.All, SizeIs(1));
    EXPECT_EQ(BoxFlowOf(Queued.All[0]).Box->Id, "RB_Small"); // the first of the sheet, when none was opened
    EXPECT_EQ(BoxFlowOf(Queued.All[1]).Box->Id, "RB_Other");
    EXPECT_THAT(BoxFlowOf(Queued.All[1]).Rewards, SizeIs(2));
    EXPECT_TRUE(BoxFlowOf(Queued.All[1]).ForceChestOpeningFlow);
    // RB_Other was opened by the second call, but a forced flow sends no telemetry for it.
    EXPECT_THAT(Client.TelemetryEvents("ReceivedRewardBox"), IsEmpty());
}

// A grant can call back into the engine, as a chain's start reward does, while the outer action is still granting.
TEST_F(RewardServiceTest, AGrantMayGrantAndSpendAgainBeforeItReturns) {
    // Answers a grant of coins with another action. The test of the id ends the chain, because the
    // trophy granted in here does not match it.
    MessageBroker::Default().Subscribe<ResourceGrantedEvent>(Owner, [this](const ResourceGrantedEvent& granted) {
        if (granted.ResourceId == "R_IdleCurrency") Grant("RR:R:Resource:R_HardCurrency:1,RR:G:Resource:R_Trophy:1");
    });
    Grant("RR:G:Resource:R_HardCurrency:5");
    // The coins are summed to 5 before they are granted, so the listener runs once: 5 - 1 leaves 4
    // diamonds. One trophy comes from the inner action and one from the outer, whose response
    // lists only its own two grants.
    const auto outer = Grant("RR:G:Resource:R_IdleCurrency:2,RR:G:Resource:R_IdleCurrency:3,RR:G:Resource:R_Trophy:1");

    EXPECT_THAT(outer.Response.Grants, SizeIs(2));
    EXPECT_EQ(Balance("R_IdleCurrency"), 5);
    EXPECT_EQ(Balance("R_HardCurrency"), 4);
    EXPECT_EQ(Balance("R_Trophy"), 2);
}

TEST_F(RewardServiceTest, ReadsStringsWithoutGranting) {
    // B_Star is not in the badge sheet, so reading a string does not check that its ids exist.
    const RewardString rewards("RR:G:Resource:R_Trophy:2,RR:R:MergeObject:MO_Seed1:1,RR:G:Resource:R_Trophy:3,"
                               "RR:G:Badge:B_Star:1");
    // Grants and costs are kept apart, then sorted by type and id, with equal entries added up: 2
    // + 3 = 5 trophies.
    const RewardDictionary sums = Game().Rewards.GetRewardDictionary(rewards);
    EXPECT_EQ(sums.at(RewardAction::Grant).at(RewardType::Resource).at("R_Trophy"), 5);
    EXPECT_EQ(sums.at(RewardAction::Revoke).at(RewardType::MergeObject).at("MO_Seed1"), 1);
    EXPECT_EQ(Game().Rewards.TryGetReward(rewards, RewardType::Badge)->Id, "B_Star");
    // A type that the string lacks gives an empty result, as does an empty string.
    EXPECT_FALSE(Game().Rewards.TryGetReward(rewards, RewardType::VIP));
    EXPECT_FALSE(Game().Rewards.TryGetReward(RewardString(), RewardType::VIP));
    EXPECT_EQ(Balance("R_Trophy"), 0);
}

} // namespace
} // namespace vallowyn
