#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/collections/OrderedMap.h"
#include "base/reflect/Enum.h"
#include "core/rewards/RewardString.h"
#include "core/staticdata/StaticDataDefinition.h"

namespace vallowyn {

// The rows of a PlayerNeeds category are slots, which the store fills with offers made for this player.
VALLOWYN_ENUM(StoreContentStyle, Bundle, PlayerNeeds, Fixed, VIP);

// What such a slot is filled from.
VALLOWYN_ENUM(StoreContentFilter, None, ActiveAndDiscovered, ActiveOrDiscovered, Unlocked, RequiredForTask);

// The names are the ids of the categories that screens refer to.
VALLOWYN_ENUM(StoreCategoryID, SC_Default, SC_Bundles, SC_Merge, SC_Animals, SC_Gacha, SC_AnimalCurrency,
              SC_HardCurrency, SC_TimeSkip, SC_VIP);

// One section of the store.
struct StoreCategoryDefinition : StaticDataDefinition {
    std::string Name;
    std::int64_t StartsAt = 0;
    std::int64_t EndsAt = 0; // 0 or less is always open
    std::string PlayerConditions;
    int IntervalInMinutes = 0; // how often its offers rotate; 0 is never
    StoreContentStyle ContentStyle = StoreContentStyle::Bundle;
    RewardType ContentType = {};     // NotSupported
    float VIPDiscountPercentage = 0; // a factor; 0 or less is none

    static void Describe(Fields<StoreCategoryDefinition>& fields);
};

// Something for sale.
struct StoreItemDefinition : StaticDataItem {
    std::string Id;
    std::string Name;
    std::string Description;
    std::int64_t StartsAt = 0;
    std::int64_t EndsAt = 0;     // 0 or less is open-ended
    int ActiveTimeInMinutes = 0; // the life of a new offer; 0 is no limit
    std::string PlayerConditions;
    RewardString BaseCost; // empty is free
    RewardString Reward;
    bool ResetOnDayNightCycleChange = false;
    int MaxPurchaseCount = 0; // 0 or less is no limit
    int MinPurchaseIntervalInHours = 0;
    StoreContentFilter ContentFilter = StoreContentFilter::None;
    std::string LootTableId;
    std::string StoreItemThemeId;

    static void Describe(Fields<StoreItemDefinition>& fields);
};

// The items of the category of the same id.
struct StoreItemsDefinition : ItemizedStaticDataDefinition<StoreItemDefinition> {
    // Null when the category has no such item.
    std::shared_ptr<StoreItemDefinition> FindItem(std::string_view itemId) const;
};

// The look of an item's card.
struct StoreItemThemeDefinition : StaticDataDefinition {
    std::string BackgroundArtPath;
    std::string FontColor;
    std::string BannerImagePath;
    std::string StoreCardImageOverride;
    std::string RewardStoreImageMapping; // "key:value, key:value"

    // Malformed pairs are skipped, and the first of two with one key holds.
    OrderedMap<std::string, std::string> GetRewardStoreImageMapping() const;

    static void Describe(Fields<StoreItemThemeDefinition>& fields);
};

} // namespace vallowyn
