/*
 * Checks what the reward service tells of rewards and boxes without rolling them: order, icons,
 * names, possible contents, card shares, rarity guarantees and pool odds. The fixture writes
 * sheets that refer to each other by id: a box names its items, and an item names a resource, an
 * object, a card, a loot table or a pool. A description follows these references down, through
 * tables and nested boxes, works out the ranges on the way and gathers the results in one model.
 */
#include "contracts/economy/RewardBoxModel.h"
#include "contracts/ui/AnimalCardIcon.h"
#include "core/rewards/RewardType.h"
#include "economy/RewardTest.h"
#include "economy/rewards/RewardService.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::FloatEq;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;

MATCHER_P3(Potential, id, min, max, "") {
    return arg.Id == id && arg.Min == min && arg.Max == max;
}

MATCHER_P2(Share, item, rate, "") {
    return arg.Item == item && testing::Value(arg.DropRate, FloatEq(rate));
}

// The index counts the rows of RarityDefinition from 0: RR_Common is 0 and RR_Epic is 3.
MATCHER_P2(Guarantee, rarityIndex, minCount, "") {
    return arg.RarityIndex == rarityIndex && arg.MinCount == minCount;
}

// What boxes may hold, told without rolling. Rarities are numbered by their row: the lynx's is the fourth.
class RewardDescriptionsTest : public RewardTest {
protected:
    RewardDescriptionsTest() {
        Sheet("RarityDefinition", R"([{"id": "RR_Common", "name": "LOC_COMMON"}, {"id": "RR_Special"},
                                      {"id": "RR_Rare"}, {"id": "RR_Epic", "name": "LOC_EPIC"}])");
        Sheet("AnimalDefinition", R"([
            {"id": "A_Fox", "rarity_id": "RR_Common", "animal_type": "AT_Wild", "presence": "Both", "enabled": true},
            {"id": "A_Hare", "rarity_id": "RR_Common", "animal_type": "AT_Wild", "presence": "Both", "enabled": true},
            {"id": "A_Owl", "rarity_id": "RR_Special", "animal_type": "AT_Wild", "presence": "Both", "enabled": true},
            {"id": "A_Kite", "rarity_id": "RR_Rare", "animal_type": "AT_Wild", "presence": "Both", "enabled": true},
            {"id": "A_Lynx", "rarity_id": "RR_Epic", "animal_type": "AT_Wild", "presence": "Both", "enabled": true}])");
        Sheet("AnimalLevelDefinition", R"({"RR_Common": [{"level": 1, "xp_required": 10}, {"level": 2}],
                                           "RR_Special": [{"level": 1, "xp_required": 10}, {"level": 2}],
                                           "RR_Rare": [{"level": 1, "xp_required": 10}, {"level": 2}],
                                           "RR_Epic": [{"level": 1, "xp_required": 10}, {"level": 2}]})");
        Sheet("ResourceDefinition", R"([{"id": "R_IdleCurrency", "maximum_qty": 1000, "icon": "Coin",
                                         "name": "LOC_COINS"},
                                        {"id": "R_HardCurrency", "maximum_qty": 1000, "icon": "Gem"}])");
        Sheet("MergeObjectDefinition", R"([{"id": "MO_Seed1", "becomes": "MO_Seed2", "icon": "Seed"},
                                           {"id": "MO_Seed2", "icon": "Sprout"}])");
        Sheet("RewardTypeDefinition", R"([{"id": "PlayerXP", "icon": "Star", "name": "LOC_XP"},
                                          {"id": "LootTable", "name": "LOC_TABLE"}])");
        Sheet("RewardBoxThemeDefinition", R"([{"id": "BT_Wood", "closed_icon_small": "WoodenChest"}])");
        // The last two numbers are the range of an item, which for a loot table counts rolls. A
        // pool comes with its weight table and its budget: RP_Cards-RW_Split-100 shares 100 among
        // RP_Cards by the weights of RW_Split.
        Sheet("RewardBoxItemDefinition", BoxItems({{"BI_Coins", "Resource", "R_IdleCurrency", 1, 40, 60},
                                                   {"BI_Seed", "MergeObject", "MO_Seed1", 0.5, 1, 2},
                                                   {"BI_Lynx", "AnimalCard", "A_Lynx", 1, 2, 2},
                                                   {"BI_Garden", "LootTable", "LT_Garden", 1, 2, 3},
                                                   {"BI_Mixed", "LootTable", "LT_Mixed", 1, 1, 1},
                                                   {"BI_Commons", "LootTable", "LT_Commons", 1, 2, 2},
                                                   {"BI_Nested", "LootTable", "LT_Nested", 1, 1, 1},
                                                   {"BI_Pool", "RewardPool", "RP_Cards-RW_Split-100", 1, 1, 1},
                                                   {"BI_Half", "RewardPool", "RP_Cards-RW_Even-100", 1, 1, 1},
                                                   {"BI_Broken", "RewardPool", "RP_Broken-RW_Even-100", 1, 1, 1}}));
        // LT_Garden is a box here and a loot table below, which lets the table take its name from
        // the box. RB_Seeds and RB_Halves hold one item twice, to check sums and combined odds.
        Sheet("RewardBoxDefinition", R"([
            {"id": "RB_Coins", "name": "LOC_COIN_BOX", "theme_id": "BT_Wood", "reward_box_item_ids": "BI_Coins"},
            {"id": "RB_Seeds", "reward_box_item_ids": "BI_Seed,BI_Seed"},
            {"id": "RB_Lynx", "reward_box_item_ids": "BI_Lynx"},
            {"id": "LT_Garden", "reward_box_item_ids": "BI_Garden"},
            {"id": "RB_Cards", "reward_box_item_ids": "BI_Mixed,BI_Commons"},
            {"id": "RB_Nested", "reward_box_item_ids": "BI_Coins,BI_Nested"},
            {"id": "RB_Pools", "reward_box_item_ids": "BI_Pool"},
            {"id": "RB_Halves", "reward_box_item_ids": "BI_Half,BI_Half"},
            {"id": "RB_Broken", "reward_box_item_ids": "BI_Broken"}])");
        Sheet("LootTableDefinition", R"({
            "LT_Garden": [{"reward_type": "MergeObject", "reward_id": "MO_Seed1", "min_count": 1, "max_count": 2,
                           "weight": 1},
                          {"reward_type": "MergeObject", "reward_id": "MO_Seed2", "min_count": 3, "max_count": 5,
                           "weight": 1}],
            "LT_Mixed": [{"reward_type": "AnimalCard", "reward_id": "A_Fox", "min_count": 1, "max_count": 1,
                          "weight": 1},
                         {"reward_type": "AnimalCard", "reward_id": "A_Owl", "min_count": 1, "max_count": 1,
                          "weight": 3}],
            "LT_Commons": [{"reward_type": "AnimalCard", "reward_id": "A_Fox", "min_count": 1, "max_count": 1,
                            "weight": 1},
                           {"reward_type": "AnimalCard", "reward_id": "A_Hare", "min_count": 1, "max_count": 1,
                            "weight": 1}],
            "LT_Nested": [{"reward_type": "RewardBox", "reward_id": "RB_Lynx", "min_count": 1, "max_count": 1,
                           "weight": 1}]})");
        Sheet("RarityWeightTableDefinition", R"({
            "RW_Split": [{"rarity_id": "RR_Common", "weight": 1}, {"rarity_id": "RR_Special", "weight": 3}],
            "RW_Even": [{"rarity_id": "RR_Common", "weight": 1}, {"rarity_id": "RR_Special", "weight": 1}]})");
        // The value is what one card costs out of the budget. RP_Broken has a value of 0 in one
        // row, and in the other a rarity that RW_Even does not list.
        Sheet("RewardPoolDefinition", R"({
            "RP_Cards": [{"reward_type": "AnimalCard", "reward_id": "A_Fox", "rarity_id": "RR_Common", "value": 25},
                         {"reward_type": "AnimalCard", "reward_id": "A_Owl", "rarity_id": "RR_Special", "value": 50},
                         {"reward_type": "Resource", "reward_id": "R_HardCurrency", "rarity_id": "RR_Common",
                          "value": 10}],
            "RP_Broken": [{"reward_type": "AnimalCard", "reward_id": "A_Fox", "rarity_id": "RR_Common", "value": 0},
                          {"reward_type": "AnimalCard", "reward_id": "A_Kite", "rarity_id": "RR_Rare",
                           "value": 10}]})");
        Start();
    }

    // The value must be present, so a test of an unknown box calls GetRewardBoxData itself.
    RewardBoxModel Describe(const std::string& boxId) { return Game().Rewards.GetRewardBoxData(boxId).value(); }
};

TEST_F(RewardDescriptionsTest, RewardsAreSortedLargestFirstAndPicturedByWhatMatters) {
    IRewardService& rewards = Game().Rewards;
    const RewardString mixed("RR:G:Resource:R_IdleCurrency:25,RR:G:Resource:R_HardCurrency:100");
    // Amounts decide by default: the 100 come before the 25, though the text lists them the other
    // way round.
    EXPECT_EQ(rewards.GetSortedRewards(mixed)[0].Id, "R_HardCurrency");
    const auto byId = [](const Reward& first, const Reward& second) { return first.Id > second.Id; };
    EXPECT_EQ(rewards.GetSortedRewards(mixed, byId)[0].Id, "R_IdleCurrency");

    // The badge is passed over although there are more of it, and a box in a list shows the coin
    // inside it, not its own chest. PlayerXP in a list has no icon, though asking by its type
    // gives the star below.
    const std::pair<const char*, const char*> icons[] = {
        {"RR:G:Badge:B_Star:9,RR:G:Resource:R_IdleCurrency:2", "Coin"},
        {"RR:G:MergeObject:MO_Seed2:3,RR:G:Resource:R_IdleCurrency:2", "Sprout"},
        {"RR:G:RewardBox:RB_Coins:5,RR:G:MergeObject:MO_Seed2:1", "Coin"}, // the first thing in the box
        {"RR:G:PlayerXP:PlayerXP:40", ""},
    };
    for (const auto& [text, icon] : icons) EXPECT_EQ(rewards.GetIconForReward(RewardString(text)), icon) << text;

    // Asked by type and id, a box shows the small icon of its theme, and a box that does not exist
    // gives an empty icon. The path for A_Kite takes 3 because it counts rarities from 1, unlike
    // Guarantee, where the same row would be 2.
    const std::tuple<RewardType, const char*, std::string> byType[] = {
        {RewardType::MergeObject, "MO_Seed1", "Seed"},
        {RewardType::MergeObjectAutoMerge, "MO_Seed2", "Sprout"},
        {RewardType::RewardBox, "RB_Coins", "WoodenChest"},
        {RewardType::RewardBox, "RB_None", ""},
        {RewardType::IAP, "P_Any", ""},
        {RewardType::AnimalCard, "A_Kite", AnimalCardIconPath(3)},
        {RewardType::PlayerXP, "", "Star"},
    };
    for (const auto& [type, id, icon] : byType) EXPECT_EQ(rewards.GetIconForReward(type, id), icon) << id;
}

TEST_F(RewardDescriptionsTest, NamesAreTheLocalisedKeysOfWhatIsGiven) {
    IRewardService& rewards = Game().Rewards;
    // Merge objects have no name in their sheet, so they share the one of their type. LT_Garden
    // finds a box with its id and takes the name of what that holds; LT_Mixed has no such box and
    // falls back to the row of its type.
    const std::tuple<RewardType, const char*, const char*> names[] = {
        {RewardType::Resource, "R_IdleCurrency", "LOC_COINS"},
        {RewardType::MergeObject, "MO_Seed1", "LOC_SERVER_REWARD_TYPE_MERGE"},
        {RewardType::RewardBox, "RB_Coins", "LOC_COIN_BOX"},
        {RewardType::RewardBox, "RB_None", ""},
        {RewardType::LootTable, "LT_Garden", "LOC_SERVER_REWARD_TYPE_MERGE"}, // told by the box of its name
        {RewardType::LootTable, "LT_Mixed", "LOC_TABLE"},
        {RewardType::PlayerXP, "", "LOC_XP"},
    };
    for (const auto& [type, id, name] : names) EXPECT_EQ(rewards.GetNameForReward(type, id), name) << id;
}

TEST_F(RewardDescriptionsTest, ABoxListsItsItemsWithTheirRanges) {
    EXPECT_THAT(Describe("RB_Coins").PotentialItems, ElementsAre(Potential("R_IdleCurrency", 40, 60)));
    EXPECT_THAT(Describe("RB_Coins").DropRates, IsEmpty());

    // The box's definitions are not changed by being described.
    for (int twice = 0; twice < 2; ++twice) {
        const RewardBoxModel seeds = Describe("RB_Seeds");
        // The item stands in the box twice, so its range of 1 to 2 becomes one line of 2 to 4. If
        // the sum were written back to the definition, the second pass would show more.
        EXPECT_THAT(seeds.PotentialItems, ElementsAre(Potential("MO_Seed1", 2, 4)));
        EXPECT_EQ(seeds.PotentialItems[0].Icon, "Seed");
        EXPECT_EQ(seeds.PotentialItems[0].Name, "LOC_SERVER_REWARD_TYPE_MERGE");
    }

    const RewardBoxModel lynx = Describe("RB_Lynx");
    // A single kind of card has the whole share, and its two copies guarantee two cards of that
    // rarity.
    EXPECT_THAT(lynx.DropRates, ElementsAre(Share("A_Lynx", 1)));
    EXPECT_EQ(lynx.DropRates[0].RarityString, "LOC_EPIC");
    EXPECT_THAT(lynx.Guarantees, ElementsAre(Guarantee(3, 2)));

    EXPECT_FALSE(Game().Rewards.GetRewardBoxData("RB_None"));
    EXPECT_TRUE(Logged.Saw("RB_None doesn't contain a reward box"));
}

TEST_F(RewardDescriptionsTest, ATableIsListedByKindTimesItsRolls) {
    // Two or three rolls of rows that give 1 to 2 and 3 to 5: the least is 2 * 1 = 2 and the most
    // 3 * 5 = 15. Both rows are merge objects, so they become one line under the id of the first.
    EXPECT_THAT(Describe("LT_Garden").PotentialItems, ElementsAre(Potential("MO_Seed1", 2, 15)));

    // Cards of several rarities have their shares; cards of one rarity guarantee it.
    const RewardBoxModel cards = Describe("RB_Cards");
    // One roll with weights 1 and 3 gives 1/4 and 3/4. The third share comes from LT_Commons: its
    // rows have the same rarity, so they are told together, with the name of the rarity and no
    // card.
    EXPECT_THAT(cards.DropRates, ElementsAre(Share("A_Fox", 0.25f), Share("A_Owl", 0.75f), Share("", 1)));
    EXPECT_EQ(cards.DropRates[2].RarityString, "LOC_COMMON");
    // LT_Commons is rolled twice, and either roll brings a common card. LT_Mixed guarantees
    // nothing, as its roll may bring the fox or the owl.
    EXPECT_THAT(cards.Guarantees, ElementsAre(Guarantee(0, 2)));
    // Cards are one kind across both tables: one roll and two rolls of a single card make 3.
    EXPECT_THAT(cards.PotentialItems, ElementsAre(Potential("A_Fox", 3, 3)));

    // What a nested box holds comes first.
    const RewardBoxModel nested = Describe("RB_Nested");
    // The way down leads through LT_Nested to RB_Lynx, and the lynx keeps its two cards and their
    // guarantee.
    EXPECT_THAT(nested.PotentialItems, ElementsAre(Potential("A_Lynx", 2, 2), Potential("R_IdleCurrency", 40, 60)));
    EXPECT_THAT(nested.Guarantees, ElementsAre(Guarantee(3, 2)));
}

TEST_F(RewardDescriptionsTest, APoolListsItsCardsAndItsOddsCountOnlyRaritiesThePlayerCanComplete) {
    // The whole budget is counted for each card by itself: 100 / 25 = 4 foxes or 100 / 50 = 2
    // owls. The R_HardCurrency row of the pool is left out.
    EXPECT_THAT(Describe("RB_Pools").PotentialItems, ElementsAre(Potential("A_Fox", 4, 4), Potential("A_Owl", 2, 2)));
    // A rarity counts once the player owns a card of it; until then its odds are 0 and the log
    // says why.
    EXPECT_THAT(Game().Rewards.GetRewardPoolOdds("RB_Pools"), ElementsAre(Pair("RR_Common", 0), Pair("RR_Special", 0)));
    EXPECT_TRUE(Logged.Saw("Player has no animals of RR_Common rarity"));
    EXPECT_TRUE(Logged.Saw("Player has no animals of RR_Special rarity"));

    Grant("RR:G:AnimalCard:A_Owl:1");
    // With RR_Common out, RR_Special holds all the weight that is left: 3 / 3 = 1.
    EXPECT_THAT(Game().Rewards.GetRewardPoolOdds("RB_Pools"),
                ElementsAre(Pair("RR_Common", 0), Pair("RR_Special", FloatEq(1))));
    EXPECT_TRUE(Logged.Saw("Player has no animals of RR_Common rarity"));

    Grant("RR:G:AnimalCard:A_Fox:1");
    EXPECT_THAT(Game().Rewards.GetRewardPoolOdds("RB_Pools"),
                ElementsAre(Pair("RR_Common", FloatEq(0.25f)), Pair("RR_Special", FloatEq(0.75f))));
    // Two pools at 1/2 each: the odds are those of getting the rarity at least once, 1 - 1/2 * 1/2
    // = 3/4, not the sum of 1.
    EXPECT_THAT(Game().Rewards.GetRewardPoolOdds("RB_Halves"),
                ElementsAre(Pair("RR_Common", FloatEq(0.75f)), Pair("RR_Special", FloatEq(0.75f))));
    EXPECT_TRUE(Game().Rewards.GetRewardPoolOdds("RB_None").empty());
    Logged.Saw("RB_None doesn't contain a reward box");
}

TEST_F(RewardDescriptionsTest, APoolThatCannotShareItsBudgetListsOneCardOfEach) {
    // A_Fox would need a division by 0, and A_Kite, though 100 / 10 would give 10, has a rarity
    // without a weight. Each is then told as one card, and both causes are logged.
    EXPECT_THAT(Describe("RB_Broken").PotentialItems, ElementsAre(Potential("A_Fox", 1, 1), Potential("A_Kite", 1, 1)));
    EXPECT_TRUE(Logged.Saw("Reward pool RP_Broken contains an item with a value of 0."));
    EXPECT_TRUE(Logged.Saw("Reward pool RP_Broken contains an item (A_Kite) with a rarity not contained in the "
                           "rarity weight table (RW_Even)."));
}

} // namespace
} // namespace vallowyn
