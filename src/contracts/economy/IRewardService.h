#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/collections/OrderedMap.h"
#include "base/reflect/Enum.h"
#include "contracts/economy/RewardDefinitions.h"
#include "core/ServiceResponse.h"
#include "core/rewards/Reward.h"
#include "core/rewards/RewardString.h"
#include "core/services/ServiceInterfaces.h"

namespace vallowyn {

struct RewardBoxModel;

// Summed quantities by action, type and id, each in the order of first appearance.
using RewardDictionary = OrderedMap<RewardAction, OrderedMap<RewardType, OrderedMap<std::string, double>>>;

// The one path by which anything is granted or paid, and the source of what screens say about rewards.
class IRewardService : public virtual IStaticDataService {
public:
    VALLOWYN_NESTED_ENUM(ErrorCodes, RewardsInvalidOrMissing, UnableToPerformRevokes, NothingToReward);

    // Whether the first reward sorts before the second.
    using RewardOrder = std::function<bool(const Reward&, const Reward&)>;

    // Rolls boxes, tables and pools, takes the costs, makes the grants and has them shown, all before it returns. When
    // the costs cannot be paid nothing is taken, and nothing but node unlocks is granted.
    //
    // A grant can call back into any service, the caller included: walk a snapshot around this.
    virtual ServiceResponse<Rewards> ProcessRewardAction(RewardContext context, const RewardString& rewardString,
                                                         const RewardOptions& options = {}) = 0;

    // Treats every entry as a cost, whatever its action.
    virtual bool CanPerformRevokes(const RewardString& rewardString) const = 0;

    virtual RewardDictionary GetRewardDictionary(const RewardString& rewardString) const = 0;

    // The first entry of that type.
    virtual std::optional<Reward> TryGetReward(const RewardString& rewardString, RewardType rewardType) const = 0;

    // Sums rewards of one type and id, in the order of first appearance.
    virtual std::vector<Reward> CoalesceRewards(const std::vector<Reward>& uncoalescedRewards) const = 0;

    // The largest quantity first, unless another order is given.
    virtual std::vector<Reward> GetSortedRewards(const RewardString& rewardString,
                                                 const RewardOrder& order = {}) const = 0;

    // Picks a row by weight, leaving out cards that the player has no use for. A roll of 0 or more fixes the outcome.
    virtual std::optional<LootTableItem> GetRandomFromLootTable(const std::string& lootTableId, int roll = -1) = 0;
    virtual std::optional<LootTableItem> GetRandomFromLootTableItems(const std::vector<LootTableItem>& items,
                                                                     int roll = -1) = 0;

    // The rows by their RewardId; none for an unknown table.
    virtual OrderedMap<std::string, LootTableItem>
    GetLootTableItemsByLootTableId(const std::string& lootTableId) const = 0;

    // Rolls the table that the string's one entry names, and grants nothing. NothingToReward when no row is left.
    virtual ServiceResponse<Reward> RollRewardFromLootTable(const RewardString& rewardString) = 0;

    // Rolls the contents of one box, and grants nothing.
    virtual std::vector<Reward> GetRewardsFromRewardBox(const std::string& rewardBoxId) = 0;

    // For an unknown box these two log an error and answer nothing.
    virtual std::shared_ptr<RewardBoxDefinition> GetRewardBoxDefinition(const std::string& rewardBoxId) const = 0;
    virtual std::optional<RewardBoxModel> GetRewardBoxData(const std::string& rewardBoxId) const = 0;

    // By rarity id, the chance that the box's pools give at least one card of that rarity.
    virtual OrderedMap<std::string, float> GetRewardPoolOdds(const std::string& rewardBoxId) const = 0;

    // Icons and localised names are empty where there is none.
    virtual std::string GetIconForReward(RewardType type, const std::string& id) const = 0;
    virtual std::string GetNameForReward(RewardType type, const std::string& id) const = 0;

    // That of the string's largest resource, merge object or box.
    virtual std::string GetIconForReward(const RewardString& rewardString) const = 0;
};

} // namespace vallowyn
