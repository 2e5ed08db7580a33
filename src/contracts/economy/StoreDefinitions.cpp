/*
 * Ties the store's content fields to the members of its definitions, and answers two questions
 * about loaded content: which item of a category has a given id, and which image a theme gives for
 * a key. The image mapping stays plain text after loading and is taken apart only when it is asked
 * for. Both lookups leave the definitions unchanged.
 */
#include "contracts/economy/StoreDefinitions.h"

#include <algorithm>
#include <vector>

#include "base/reflect/Fields.h"
#include "base/text/Strings.h"

namespace vallowyn {

// The strings are the names that the content uses. They stand apart from the member names, so a
// member can be renamed freely, while a changed string no longer matches content written with the
// old one.
void StoreCategoryDefinition::Describe(Fields<StoreCategoryDefinition>& fields) {
    fields.Base<StaticDataDefinition>()
        .Field("name", &StoreCategoryDefinition::Name)
        .Field("starts_at", &StoreCategoryDefinition::StartsAt)
        .Field("ends_at", &StoreCategoryDefinition::EndsAt)
        .Field("player_conditions", &StoreCategoryDefinition::PlayerConditions)
        .Field("interval_in_minutes", &StoreCategoryDefinition::IntervalInMinutes)
        .Field("content_style", &StoreCategoryDefinition::ContentStyle)
        .Field("content_type", &StoreCategoryDefinition::ContentType)
        .Field("vip_discount_percentage", &StoreCategoryDefinition::VIPDiscountPercentage);
}

// Unlike a category, an item names no base here and lists its id itself. "cost" fills BaseCost,
// the one name here that differs from its member by more than spelling style.
void StoreItemDefinition::Describe(Fields<StoreItemDefinition>& fields) {
    fields.Field("id", &StoreItemDefinition::Id)
        .Field("name", &StoreItemDefinition::Name)
        .Field("description", &StoreItemDefinition::Description)
        .Field("starts_at", &StoreItemDefinition::StartsAt)
        .Field("ends_at", &StoreItemDefinition::EndsAt)
        .Field("active_time_in_minutes", &StoreItemDefinition::ActiveTimeInMinutes)
        .Field("player_conditions", &StoreItemDefinition::PlayerConditions)
        .Field("cost", &StoreItemDefinition::BaseCost)
        .Field("reward", &StoreItemDefinition::Reward)
        .Field("reset_on_day_night_cycle_change", &StoreItemDefinition::ResetOnDayNightCycleChange)
        .Field("max_purchase_count", &StoreItemDefinition::MaxPurchaseCount)
        .Field("min_purchase_interval_in_hours", &StoreItemDefinition::MinPurchaseIntervalInHours)
        .Field("content_filter", &StoreItemDefinition::ContentFilter)
        .Field("loot_table_id", &StoreItemDefinition::LootTableId)
        .Field("store_item_theme_id", &StoreItemDefinition::StoreItemThemeId);
}

// Searches in order and returns the first match, sharing ownership with the list. The projection
// reads Id through each pointer, so Items must hold no null.
std::shared_ptr<StoreItemDefinition> StoreItemsDefinition::FindItem(std::string_view itemId) const {
    const auto found = std::ranges::find(Items, itemId, &StoreItemDefinition::Id);
    return found == Items.end() ? nullptr : *found;
}

// Parses the text anew on each call. "a:x, b:y, a:z, c" gives a to x and b to y: the second "a" is
// turned down by try_emplace, and "c" has one part instead of two. A value that itself contains a
// colon makes three parts and is skipped as well.
OrderedMap<std::string, std::string> StoreItemThemeDefinition::GetRewardStoreImageMapping() const {
    OrderedMap<std::string, std::string> images;
    for (const std::string& pair : Split(RewardStoreImageMapping, ',')) {
        const std::vector<std::string> parts = SplitTrimmed(pair, ':');
        if (parts.size() == 2) images.try_emplace(parts[0], parts[1]);
    }
    return images;
}

void StoreItemThemeDefinition::Describe(Fields<StoreItemThemeDefinition>& fields) {
    fields.Base<StaticDataDefinition>()
        .Field("background_art_path", &StoreItemThemeDefinition::BackgroundArtPath)
        .Field("font_color", &StoreItemThemeDefinition::FontColor)
        .Field("banner_image_path", &StoreItemThemeDefinition::BannerImagePath)
        .Field("store_card_image_override", &StoreItemThemeDefinition::StoreCardImageOverride)
        .Field("reward_store_image_mapping", &StoreItemThemeDefinition::RewardStoreImageMapping);
}

} // namespace vallowyn
