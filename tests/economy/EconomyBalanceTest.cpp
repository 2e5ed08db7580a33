/*
 * Plays random reward actions on a running game and compares each result with a small model. A
 * move is picked by weight and draws a reward string; a snapshot is taken, the string is
 * processed, and a second snapshot is taken. A refusal must leave the state untouched, while a
 * success must match the first snapshot with the answered costs and grants applied. Affordability
 * is judged from the request, but amounts come from the answer, because boxes, tables and pools
 * roll inside the service. At intervals the game restarts and must come back with the same
 * snapshot.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "base/math/Random.h"
#include "core/rewards/RewardType.h"
#include "economy/RewardTest.h"
#include "economy/resources/ResourceService.h"
#include "economy/rewards/RewardService.h"
#include "merge/board/MergeService.h"
#include "progression/player/ContextualPlayerService.h"
#include "support/game/GameTest.h"

namespace vallowyn {
namespace {

using RewardErrors = IRewardService::ErrorCodes;

// What must come back after a restart, and what no action may push out of its range.
struct Snapshot {
    std::map<std::string, double> Balances;
    std::map<std::string, int> MergeObjects; // on the board, and waiting beside it
    std::map<std::string, int> OnBoard;      // what a cost can take
    int PlayerXP = 0;

    // Compares the members in full, so a new field joins the checks by itself. It has to be added
    // to PrintTo by hand to show up in a failure message.
    bool operator==(const Snapshot&) const = default;

    friend void PrintTo(const Snapshot& snapshot, std::ostream* out) {
        for (const auto& [id, balance] : snapshot.Balances) *out << id << " " << balance << ", ";
        for (const auto& [id, count] : snapshot.MergeObjects) *out << id << " " << count << ", ";
        *out << "XP " << snapshot.PlayerXP;
    }
};

// The ranges that reward strings are drawn from.
constexpr const char* CappedResources[] = {"R_IdleCurrency", "R_HardCurrency", "R_MergeCurrency"};
constexpr const char* Seeds[] = {"MO_Seed1", "MO_Seed2"};

// Thousands of random actions on the real economy, each checked against a plain model of what it must do. Every draw
// comes from one seed, so that a failure can be replayed. Each kind of action is a move with a weight; add moves for
// other paths that spend or grant, and add what they keep to the snapshot.
class EconomyBalanceTest : public GameTest {
protected:
    struct Move {
        // Relative to the other moves: weights of 6 and 2 mean three plain actions to one rolled.
        int Weight;
        std::function<void()> Play;
    };

    EconomyBalanceTest() {
        Sheet("ResourceDefinition", R"([
            {"id": "R_IdleCurrency", "maximum_qty": 50, "tags": "Idle,Currency,Core,Event"},
            {"id": "R_SocialCurrency", "maximum_qty": 1000000},
            {"id": "R_MergeCurrency", "maximum_qty": 30, "tags": "Merge,Currency,Core,Event"},
            {"id": "R_AnimalCurrency", "maximum_qty": 1000000, "tags": "Animal,Currency,Core,Event"},
            {"id": "R_HardCurrency", "maximum_qty": 20, "tags": "Hard,Currency,Core,Event"},
            {"id": "R_Trophy", "maximum_qty": 1000000}, {"id": "R_SocialKey", "maximum_qty": 1000000},
            {"id": "R_TovrelPoints", "maximum_qty": 1000000, "tags": "Tovrel"}])");
        // Only 16 cells, so granted seeds can overflow to the waiting stack. That is why a
        // snapshot counts both places.
        Sheet("MergeGridDefinition", R"([{"id": "MG_Home", "type": "Personal", "width": 4, "height": 4}])");
        Sheet("MergeObjectDefinition", R"([{"id": "MO_Seed1"}, {"id": "MO_Seed2"}])");
        Sheet("RewardBoxItemDefinition", BoxItems({{"BI_Coins", "Resource", "R_IdleCurrency", 0.5, 1, 10},
                                                   {"BI_Gems", "Resource", "R_HardCurrency", 1, 1, 3},
                                                   {"BI_Luck", "LootTable", "LT_Luck", 0.3, 1, 2}}));
        Sheet("RewardBoxDefinition", R"([{"id": "RB_Purse", "reward_box_item_ids": "BI_Coins,BI_Gems"},
                                         {"id": "RB_Chest", "reward_box_item_ids": "BI_Coins,BI_Luck"}])");
        // The table can pay a purse, and the purse holds only coins and gems, so the nesting ends
        // there. The chest contains this table; paying a chest from here would close a circle.
        Sheet("LootTableDefinition", R"({"LT_Luck": [
            {"reward_type": "Resource", "reward_id": "R_MergeCurrency", "min_count": 1, "max_count": 5, "weight": 2},
            {"reward_type": "RewardBox", "reward_id": "RB_Purse", "min_count": 1, "max_count": 1, "weight": 1},
            {"reward_type": "RewardPool", "reward_id": "RP_Coins-RW_Common-10", "min_count": 1, "max_count": 1,
             "weight": 1}]})");
        Sheet("RarityWeightTableDefinition", R"({"RW_Common": [{"rarity_id": "RR_Common", "weight": 1}]})");
        Sheet("RewardPoolDefinition", R"({"RP_Coins": [
            {"reward_type": "Resource", "reward_id": "R_IdleCurrency", "rarity_id": "RR_Common", "value": 2},
            {"reward_type": "Resource", "reward_id": "R_HardCurrency", "rarity_id": "RR_Common", "value": 5}]})");
        Logged.Allow("Unable to perform required revokes");
        Start();

        Moves = {{6, [this] { PlayPlainAction(); }}, {2, [this] { PlayRolledAction(); }}};
    }

    Snapshot Take() {
        Snapshot snapshot;
        for (const auto& resource : Game().Resources.GetResources())
            snapshot.Balances[resource->Id] = Balance(resource->Id);
        const auto& waiting = Game().Merge.GetMergeModel().Response->GetOverflowStack(MergeType::Personal);
        for (const char* seed : Seeds) {
            // Board and overflow are kept apart as well as summed: the sum must add up after each
            // action, while a cost is measured against the board alone.
            snapshot.OnBoard[seed] = Game().Merge.GetMergeObjectBalance(seed);
            snapshot.MergeObjects[seed] = snapshot.OnBoard[seed] + static_cast<int>(std::ranges::count(waiting, seed));
        }
        snapshot.PlayerXP = Game().ContextualPlayer.GetPlayer()->XP.Value();
        return snapshot;
    }

    void ExpectWithinRanges(const Snapshot& snapshot) {
        for (const auto& [id, balance] : snapshot.Balances) {
            EXPECT_GE(balance, 0) << id;
            EXPECT_LE(balance, Game().Resources.GetResourceDefinition(id)->MaximumQty) << id;
        }
        for (const auto& [id, count] : snapshot.MergeObjects) EXPECT_GE(count, 0) << id;
        EXPECT_GE(snapshot.PlayerXP, 0);
    }

    // Grants, costs that may be unaffordable, and costs of kinds that have nothing to count, in any order.
    RewardString DrawPlainString() {
        std::vector<std::string> entries;
        for (int count = Draw.Between(1, 5); count > 0; --count) {
            const bool isCost = Draw.Below(2) == 0;
            const char action = isCost ? 'R' : 'G';
            switch (Draw.Below(8)) {
            case 0:
                entries.push_back(fmt::format("RR:{}:MergeObject:{}:{}", action, Draw.Pick(Seeds), Draw.Between(1, 3)));
                break;
            case 1: entries.push_back(fmt::format("RR:{}:PlayerXP:PlayerXP:{}", action, Draw.Between(0, 15))); break;
            // Written as a cost whatever action was drawn. The model does not count it, so it must
            // never be the reason for a refusal.
            case 2: entries.push_back("RR:R:ContentDiscovered:MergeObject-MO_Seed1:1"); break;
            default: {
                // Now and then a negative amount, or a half. Costs run higher, so that they are often refused.
                const double amount = Draw.Between(-4, isCost ? 45 : 24) + (Draw.Below(4) == 0 ? 0.5 : 0.0);
                entries.push_back(fmt::format("RR:{}:Resource:{}:{}", action, Draw.Pick(CappedResources), amount));
            }
            }
        }
        return RewardString(Join(entries, ","));
    }

    // The model of a reward action: every cost is checked first, then all are taken, then the grants are made.
    void PlayAndCheck(const RewardString& rewards) {
        // Puts the reward string into each failure message below, so that the action can be played
        // again alone.
        SCOPED_TRACE(rewards.ToString());
        const Snapshot before = Take();
        const RewardDictionary asked = Game().Rewards.GetRewardDictionary(rewards);
        const auto answer = Game().Rewards.ProcessRewardAction(RewardContext::None, rewards);
        const Snapshot after = Take();
        ExpectWithinRanges(after);

        if (answer.HasError()) {
            EXPECT_TRUE(answer.HasError(RewardErrors::UnableToPerformRevokes)) << answer.ErrorCode;
            // All or nothing: when one cost of several cannot be met, the costs before it must not
            // have been taken, nor any grant made.
            EXPECT_EQ(after, before);
            EXPECT_FALSE(IsAffordable(asked, before));
            ++Refusals;
            return;
        }
        // Together with the check in the refusal branch this works both ways: the service must
        // refuse what the model cannot afford, and accept what it can.
        EXPECT_TRUE(IsAffordable(asked, before));
        EXPECT_EQ(after, Expected(before, answer.Response));
    }

    static double Sum(const std::vector<Reward>& rewards, RewardType type, const std::string& id) {
        double sum = 0;
        for (const Reward& reward : rewards) {
            if (reward.Type == type && reward.Id == id) sum += reward.Quantity;
        }
        return sum;
    }

    // Compares the sum for each id and not the single entries: two costs of 12 with a balance of
    // 20 are refused, although each alone would pass. A shortage of player XP is no reason to
    // refuse, since that is cut off at zero later.
    bool IsAffordable(const RewardDictionary& asked, const Snapshot& before) {
        if (!asked.contains(RewardAction::Revoke)) return true;
        const auto& costs = asked.at(RewardAction::Revoke);
        for (const auto& [type, sums] : costs) {
            for (const auto& [id, sum] : sums) {
                if (type == RewardType::Resource && sum > before.Balances.at(id)) return false;
                if (type == RewardType::MergeObject && sum > before.OnBoard.at(id)) return false;
            }
        }
        return true;
    }

    Snapshot Expected(const Snapshot& before, const Rewards& done) {
        Snapshot expected = before;
        for (auto& [id, balance] : expected.Balances) {
            const double maximum = Game().Resources.GetResourceDefinition(id)->MaximumQty;
            // Costs and grants are limited one after the other, as netting them would differ. With
            // a balance of 48, a maximum of 50, costs of -4 and grants of -3, the first step gives
            // 52, cut to 50, and the second gives 47; netted it would be 49.
            const double spent = std::clamp(balance - Sum(done.Revokes, RewardType::Resource, id), 0.0, maximum);
            balance = std::clamp(spent + Sum(done.Grants, RewardType::Resource, id), 0.0, maximum);
        }
        for (auto& [id, count] : expected.MergeObjects) {
            // Grants round up and costs round down. The quantities drawn here are whole and pass
            // unchanged; 1.5 would count as 2 when granted and as 1 when taken.
            const int granted = static_cast<int>(std::ceil(Sum(done.Grants, RewardType::MergeObject, id)));
            count += granted - static_cast<int>(Sum(done.Revokes, RewardType::MergeObject, id));
        }
        // Read from the present state, so Expected must be called after the action. The total in
        // MergeObjects is still checked.
        expected.OnBoard = Take().OnBoard; // where a new object goes is the board's own business
        // The floor applies before the grant: 5 XP with a cost of 12 and a grant of 7 ends at 7,
        // not at 0.
        const int xp =
            std::max(0, before.PlayerXP - static_cast<int>(Sum(done.Revokes, RewardType::PlayerXP, "PlayerXP")));
        expected.PlayerXP = xp + static_cast<int>(Sum(done.Grants, RewardType::PlayerXP, "PlayerXP"));
        return expected;
    }

    void PlayPlainAction() { PlayAndCheck(DrawPlainString()); }

    // Boxes, tables and pools pay what the answer says they rolled, and costs beside them are refused as ever.
    void PlayRolledAction() {
        // The answer has to name what was rolled in the end, since Expected adds up only
        // resources, merge objects and XP. A box merely listed as a box would leave its contents
        // unexplained.
        const char* rolled[] = {"RR:G:RewardBox:RB_Purse:1", "RR:G:RewardBox:RB_Chest:2", "RR:G:LootTable:LT_Luck:1",
                                "RR:G:RewardPool:RP_Coins-RW_Common-10:1"};
        PlayAndCheck(RewardString(std::string(Draw.Pick(rolled)) + "," + DrawPlainString().ToString()));
    }

    void PlayMany(int actions, int actionsBetweenRestarts) {
        std::vector<int> weights;
        for (const Move& move : Moves) weights.push_back(move.Weight);
        const int total = std::accumulate(weights.begin(), weights.end(), 0);

        // EXPECT does not end a test, so the loop stops itself at the first failure, before later
        // actions build on a wrong state and bury the one that matters.
        for (int action = 1; action <= actions && !HasFailure(); ++action) {
            SCOPED_TRACE("action " + std::to_string(action));
            int roll = Draw.Below(total);
            // Subtracts the weights in turn until the roll falls below zero. With 6 and 2 the
            // total is 8: a roll of 5 gives -1 at the first move, while a roll of 6 gives 0 there
            // and -2 at the second. The roll is less than the total, so a move is found each time.
            const auto move =
                std::ranges::find_if(Moves, [&](const Move& candidate) { return (roll -= candidate.Weight) < 0; });
            move->Play();
            if (action % actionsBetweenRestarts == 0) {
                // Taken just before the restart, after the action has been checked, so a
                // difference here comes from saving or loading.
                const Snapshot saved = Take();
                Restart();
                EXPECT_EQ(Take(), saved);
            }
        }
    }

    // One generator serves both the choice of moves and their contents. An added move, weight or
    // draw therefore shifts the whole sequence after it, and the refusal count with it.
    Random Draw{20261228};
    std::vector<Move> Moves;
    int Refusals = 0;
};

TEST_F(EconomyBalanceTest, ThousandsOfRandomGrantsAndCostsKeepEveryBalanceInItsRangeAndSurviveRestarts) {
    PlayMany(3000, 300);
    // Between a tenth and nine tenths of the 3000 actions must be refused. Outside that, one of
    // the two branches in PlayAndCheck would hardly be exercised, and the test could pass while
    // proving little.
    EXPECT_GT(Refusals, 300); // the costs are high enough to be refused often
    EXPECT_LT(Refusals, 2700);
}

} // namespace
} // namespace vallowyn
