/*
 * Describes the reward data types field by field, pairing each text key with the member that holds
 * its value. Definitions put the fields of StaticDataDefinition first, while the weight row lists
 * only its own. The one rule kept here besides is the level range within which a box item is
 * offered.
 */
#include "contracts/economy/RewardDefinitions.h"

#include "base/reflect/Fields.h"

namespace vallowyn {

// Both bounds are included, and each is dropped on its own when it is 0. With MinLevel 5 and
// MaxLevel 10, levels 5 and 10 pass while 4 and 11 do not; with MaxLevel 0, every level from 5 up
// passes. If both are set and MinLevel is the larger, no level passes.
bool RewardBoxItemDefinition::IsOfferedAt(int playerLevel) const {
    return (MinLevel == 0 || playerLevel >= MinLevel) && (MaxLevel == 0 || playerLevel <= MaxLevel);
}

void RewardBoxItemDefinition::Describe(Fields<RewardBoxItemDefinition>& fields) {
    fields.Base<StaticDataDefinition>()
        .Field("reward_type", &RewardBoxItemDefinition::RewardType)
        .Field("reward_id", &RewardBoxItemDefinition::RewardId)
        .Field("drop_chance", &RewardBoxItemDefinition::DropChance)
        .Field("min_count", &RewardBoxItemDefinition::MinCount)
        .Field("max_count", &RewardBoxItemDefinition::MaxCount)
        .Field("min_level", &RewardBoxItemDefinition::MinLevel)
        .Field("max_level", &RewardBoxItemDefinition::MaxLevel);
}

void RewardBoxThemeDefinition::Describe(Fields<RewardBoxThemeDefinition>& fields) {
    fields.Base<StaticDataDefinition>()
        .Field("closed_icon_small", &RewardBoxThemeDefinition::ClosedIconSmall)
        .Field("closed_icon_large", &RewardBoxThemeDefinition::ClosedIconLarge)
        .Field("closed_icon_reward", &RewardBoxThemeDefinition::ClosedIconReward)
        .Field("open_icon_small", &RewardBoxThemeDefinition::OpenIconSmall)
        .Field("open_icon_large", &RewardBoxThemeDefinition::OpenIconLarge)
        .Field("open_icon_reward", &RewardBoxThemeDefinition::OpenIconReward)
        .Field("card_background", &RewardBoxThemeDefinition::CardBackground)
        .Field("card_border", &RewardBoxThemeDefinition::CardBorder)
        .Field("reward_box_template_path", &RewardBoxThemeDefinition::RewardBoxTemplatePath)
        .Field("reward_details_background", &RewardBoxThemeDefinition::RewardDetailsBackground)
        .Field("reward_details_font_colour", &RewardBoxThemeDefinition::RewardDetailsFontColour)
        .Field("reward_details_banner", &RewardBoxThemeDefinition::RewardDetailsBanner)
        .Field("card_text_container_colour", &RewardBoxThemeDefinition::CardTextContainerColour);
}

void RewardBoxDefinition::Describe(Fields<RewardBoxDefinition>& fields) {
    // RewardBoxItems and Theme are left out because they hold linked objects; the described fields
    // carry only the ids, theme_id and reward_box_item_ids. Until the links are made, the item
    // list is empty and Theme is a blank default.
    fields.Base<StaticDataDefinition>()
        .Field("name", &RewardBoxDefinition::Name)
        .Field("description", &RewardBoxDefinition::Description)
        .Field("theme_id", &RewardBoxDefinition::ThemeId)
        .Field("reward_box_item_ids", &RewardBoxDefinition::RewardBoxItemIds);
}

void RewardTypeDefinition::Describe(Fields<RewardTypeDefinition>& fields) {
    // RewardKind falls back on these two texts, finding the row by the enum name of the reward's
    // type, so a row's id must equal that name.
    fields.Base<StaticDataDefinition>()
        .Field("icon", &RewardTypeDefinition::Icon)
        .Field("name", &RewardTypeDefinition::Name);
}

void RarityDefinition::Describe(Fields<RarityDefinition>& fields) {
    // The keys primary_colour and secondary_color are spelled differently, as are their members.
    // Making them alike would change a key, and the data must change with it.
    fields.Base<StaticDataDefinition>()
        .Field("name", &RarityDefinition::Name)
        .Field("animal_card_usd_value", &RarityDefinition::AnimalCardUSDValue)
        .Field("animal_card_hard_currency_value", &RarityDefinition::AnimalCardHardCurrencyValue)
        .Field("donation_reward", &RarityDefinition::DonationReward)
        .Field("donation_limit", &RarityDefinition::DonationLimit)
        .Field("donation_stack_size", &RarityDefinition::DonationStackSize)
        .Field("clone_spawn_rate_modifier", &RarityDefinition::CloneSpawnRateModifier)
        .Field("clone_price_modifier", &RarityDefinition::ClonePriceModifier)
        .Field("primary_colour", &RarityDefinition::PrimaryColour)
        .Field("secondary_color", &RarityDefinition::SecondaryColor);
}

void RarityWeightTableItem::Describe(Fields<RarityWeightTableItem>& fields) {
    fields.Field("rarity_id", &RarityWeightTableItem::RarityId).Field("weight", &RarityWeightTableItem::Weight);
}

} // namespace vallowyn
