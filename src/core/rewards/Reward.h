#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/collections/OrderedMap.h"
#include "core/rewards/RewardEnums.h"
#include "core/staticdata/StaticDataDefinition.h"
#include "sdk/Billing.h"

namespace vallowyn {

class Random;

// One weighted row of a loot table.
struct LootTableItem : StaticDataItem {
    vallowyn::RewardType RewardType = {}; // NotSupported
    std::string RewardId;
    int MinCount = 0;
    int MaxCount = 0; // included
    int Weight = 0;

    static void Describe(Fields<LootTableItem>& fields);
};

// One candidate of a reward pool.
struct RewardPoolItem : StaticDataItem {
    vallowyn::RewardType RewardType = {}; // NotSupported
    std::string RewardId;
    std::string RarityId;
    std::string PlayerConditions; // it is a candidate only while these hold
    int Value = 0;                // what one of it takes of the pool's budget

    static void Describe(Fields<RewardPoolItem>& fields);
};

// One grant or revoke. The type says what the id and the quantity mean; the default is the reward that does nothing.
struct Reward {
    RewardAction Action = RewardAction::Grant;
    std::string Id;
    double Quantity = 0;
    RewardType Type = {}; // NotSupported

    Reward() = default;
    // The id is trimmed.
    Reward(RewardAction action, RewardType type, std::string_view id, double quantity);

    // Draws the quantity from the row's range.
    static Reward FromLootTableItem(const LootTableItem& item, Random& random);
    static Reward FromRewardPoolItem(const RewardPoolItem& item, double quantity);
    // A row for one of the thing, with the quantity as its weight.
    static LootTableItem ToLootTableItem(const Reward& reward);

    // The quantity as a count: truncated towards zero.
    int WholeQuantity() const;
    // At most 15 significant digits, so that 0.1 + 0.2 is "0.3".
    std::string QuantityText() const;
    // For log lines.
    std::string ToString() const;

    bool operator==(const Reward&) const = default;

    static void Describe(Fields<Reward>& fields);
};

// What one reward action granted and took.
struct Rewards {
    std::vector<Reward> Grants;
    std::vector<Reward> Revokes;
    // By the box's id, the contents of each box that was opened, in the order of opening.
    OrderedMap<std::string, std::vector<std::vector<Reward>>> BoxReward;

    static void Describe(Fields<Rewards>& fields);
};

// How one reward action is carried out and shown.
struct RewardOptions {
    bool ForceRewardBoxFlow = false; // show the rewards in the box flow although no box was opened
    std::string ChestId = {};
    bool SuppressAnimations = false;
    bool UseTapLocationAsAnimationStartingPoint = false;
    bool ForceUnlock = false;
    bool IsSurgeItem = false;
    bool CanInteract = false;
    std::vector<CurrencyType> DisableVipMultiplierForCurrencyTypes = {};
    // Told when the action is refused.
    std::function<void(bool succeeded, const std::optional<BillingProduct>& product)> Callback = {};
};

} // namespace vallowyn
