/*
 * Turns loot table and reward pool items into rewards, turns rewards back into loot table items,
 * and prints them. It also describes the fields of these types by name, with a separate key for
 * those of the two item types. Both conversions from items yield a Grant and go through the one
 * constructor, which trims the id.
 */
#include "core/rewards/Reward.h"

#include <fmt/format.h>

#include "base/math/Random.h"
#include "base/math/Rounding.h"
#include "base/reflect/Fields.h"
#include "base/text/Strings.h"
#include "core/rewards/RewardType.h"

namespace vallowyn {

VALLOWYN_ENUM_NAMES(RewardType)

void LootTableItem::Describe(Fields<LootTableItem>& fields) {
    fields.Field("RewardType", &LootTableItem::RewardType).Key("reward_type");
    fields.Field("RewardId", &LootTableItem::RewardId).Key("reward_id");
    fields.Field("MinCount", &LootTableItem::MinCount).Key("min_count");
    fields.Field("MaxCount", &LootTableItem::MaxCount).Key("max_count");
    fields.Field("Weight", &LootTableItem::Weight).Key("weight");
}

void RewardPoolItem::Describe(Fields<RewardPoolItem>& fields) {
    fields.Field("RewardType", &RewardPoolItem::RewardType).Key("reward_type");
    fields.Field("RewardId", &RewardPoolItem::RewardId).Key("reward_id");
    fields.Field("RarityId", &RewardPoolItem::RarityId).Key("rarity_id");
    fields.Field("PlayerConditions", &RewardPoolItem::PlayerConditions).Key("player_conditions");
    fields.Field("Value", &RewardPoolItem::Value).Key("value");
}

Reward::Reward(RewardAction action, RewardType type, std::string_view id, double quantity)
    : Action(action), Id(Trim(id)), Quantity(quantity), Type(type) {}

// The quantity is drawn here, once, so the reward is fixed from then on and calling again may give
// another.
Reward Reward::FromLootTableItem(const LootTableItem& item, Random& random) {
    const int quantity = random.Between(item.MinCount, item.MaxCount);
    return Reward(RewardAction::Grant, item.RewardType, item.RewardId, quantity);
}

Reward Reward::FromRewardPoolItem(const RewardPoolItem& item, double quantity) {
    return Reward(RewardAction::Grant, item.RewardType, item.RewardId, quantity);
}

// The quantity becomes the weight, not the count: a reward of 5 gives an item of weight 5 that
// yields 1. The action is dropped, so converting back always gives a Grant.
LootTableItem Reward::ToLootTableItem(const Reward& reward) {
    LootTableItem item;
    item.RewardType = reward.Type;
    item.RewardId = reward.Id;
    item.MinCount = 1;
    item.MaxCount = 1;
    item.Weight = reward.WholeQuantity();
    return item;
}

int Reward::WholeQuantity() const {
    return ToInt(Quantity);
}

std::string Reward::QuantityText() const {
    // Negative zero also equals 0 and would otherwise print as "-0". Fifteen digits hide binary
    // noise: 0.1 + 0.2 prints as 0.3, while 1e15 prints as 1E+15.
    return Quantity == 0 ? "0" : fmt::format("{:.15G}", Quantity);
}

std::string Reward::ToString() const {
    return fmt::format("Action: {}, Type: {}, Id: {}, Quantity: {}", Action, Type, Id, QuantityText());
}

void Reward::Describe(Fields<Reward>& fields) {
    fields.Field("Action", &Reward::Action)
        .Field("Id", &Reward::Id)
        .Field("Quantity", &Reward::Quantity)
        .Field("Type", &Reward::Type);
}

void Rewards::Describe(Fields<Rewards>& fields) {
    fields.Field("Grants", &Rewards::Grants)
        .Field("Revokes", &Rewards::Revokes)
        .Field("BoxReward", &Rewards::BoxReward);
}

} // namespace vallowyn
