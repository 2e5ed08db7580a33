#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/rewards/Reward.h"
#include "core/staticdata/StaticDataDefinition.h"

namespace vallowyn {

// Weighted rows, of which each roll picks one.
struct LootTableDefinition : ItemizedStaticDataDefinition<LootTableItem> {};

// One thing that a reward box may hold.
struct RewardBoxItemDefinition : StaticDataDefinition {
    vallowyn::RewardType RewardType = {}; // NotSupported
    std::string RewardId;                 // for an animal card, an animal: a pool draws a card of a rarity
    float DropChance = 0;                 // 1 or more is always
    int MinCount = 0;
    int MaxCount = 0; // included
    int MinLevel = 0; // of the player; 0 is no bound
    int MaxLevel = 0;

    bool IsOfferedAt(int playerLevel) const;

    static void Describe(Fields<RewardBoxItemDefinition>& fields);
};

// The art and colours of a reward box.
struct RewardBoxThemeDefinition : StaticDataDefinition {
    std::string ClosedIconSmall;
    std::string ClosedIconLarge;
    std::string ClosedIconReward;
    std::string OpenIconSmall;
    std::string OpenIconLarge;
    std::string OpenIconReward;
    std::string CardBackground;
    std::string CardBorder;
    std::string RewardBoxTemplatePath;
    std::string RewardDetailsBackground;
    std::string RewardDetailsFontColour;
    std::string RewardDetailsBanner;
    std::string CardTextContainerColour;

    static void Describe(Fields<RewardBoxThemeDefinition>& fields);
};

// A list of items, each with its own chance, which the player sees being opened.
struct RewardBoxDefinition : StaticDataDefinition {
    std::string Name;
    std::string Description;
    std::string ThemeId;
    std::string RewardBoxItemIds; // separated by commas

    // Linked by the reward service when it loads. The theme is never null.
    std::vector<std::shared_ptr<RewardBoxItemDefinition>> RewardBoxItems;
    std::shared_ptr<RewardBoxThemeDefinition> Theme = std::make_shared<RewardBoxThemeDefinition>();

    static void Describe(Fields<RewardBoxDefinition>& fields);
};

// The icon and name shared by all rewards of the type that is its id.
struct RewardTypeDefinition : StaticDataDefinition {
    std::string Icon;
    std::string Name;

    static void Describe(Fields<RewardTypeDefinition>& fields);
};

// How rare an animal or a merge object is; the index orders the rarities.
struct RarityDefinition : StaticDataDefinition {
    std::string Name;
    float AnimalCardUSDValue = 0;
    int AnimalCardHardCurrencyValue = 0;
    int DonationReward = 0;
    int DonationLimit = 0;
    int DonationStackSize = 0;
    float CloneSpawnRateModifier = 0;
    float ClonePriceModifier = 0;
    std::string PrimaryColour;
    std::string SecondaryColor;

    static void Describe(Fields<RarityDefinition>& fields);
};

struct RarityWeightTableItem : StaticDataItem {
    std::string RarityId;
    int Weight = 0;

    static void Describe(Fields<RarityWeightTableItem>& fields);
};

// The chances with which a reward pool rolls each rarity.
struct RarityWeightTableDefinition : ItemizedStaticDataDefinition<RarityWeightTableItem> {};

// Candidates by rarity. A reward names it as "<pool>-<rarity weight table>-<budget>".
struct RewardPoolDefinition : ItemizedStaticDataDefinition<RewardPoolItem> {};

} // namespace vallowyn
