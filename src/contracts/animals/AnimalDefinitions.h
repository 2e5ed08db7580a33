#pragma once

#include <string>
#include <vector>

#include "contracts/animals/AnimalEnums.h"
#include "contracts/island/DayNightCyclePresence.h"
#include "core/rewards/RewardString.h"
#include "core/staticdata/StaticDataDefinition.h"
#include "core/tags/Tags.h"

namespace vallowyn {

class StaticDataMappings;

// One animal of the island.
struct AnimalDefinition : StaticDataDefinition, ITaggable {
    std::string Name;
    std::string Type; // a label that the collection sorts by
    std::string Description;
    std::string RarityId; // also the id of its level table
    std::string ArtAsset;
    std::string CardIcon;
    std::string NarrativeIcon;
    std::string AnimalTypeID;
    std::string CardDetailsIcon;
    std::string AbilityModifierId; // its ability ladder, if it has one
    std::string AbilityId;
    std::string TaskChainId;   // retired: tasks name their animal instead
    std::string MergeObjectId; // shown on its card
    std::string Tags;
    DayNightCyclePresence Presence = DayNightCyclePresence::Day;
    std::string PlayerCondition; // what makes it available
    AnimalInteractionType InteractionType = AnimalInteractionType::Personal;
    int CelebrationAnimationsAvailable = 0;
    bool ExemptFromSleepAnimation = false;
    std::string CelebrationSfxPath;
    std::string DialogPoolDefinitionId; // its introduction, and then its small talk
    bool Enabled = false;               // rewards leave a disabled animal out

    std::vector<std::string> GetTags() const override;

    static void Describe(Fields<AnimalDefinition>& fields);
};

// What it takes to leave one level for the next.
struct AnimalLevelItem : StaticDataItem {
    int Level = 0;
    int XPRequired = 0;
    RewardString LevelUpCost;
    RewardString PurchaseCost;

    static void Describe(Fields<AnimalLevelItem>& fields);
};

// The levels of the animals of one rarity, whose id it has.
struct AnimalLevelDefinition : ItemizedStaticDataDefinition<AnimalLevelItem> {
    // The first row of that level, or null.
    const AnimalLevelItem* GetLevel(int level) const;
    // That of the last row, which need not be the largest; 0 without rows.
    int MaxLevel() const { return Items.empty() ? 0 : Items.back()->Level; }
};

// A family of animals, which share a card frame.
struct AnimalTypeDefinition : StaticDataDefinition {
    std::string Name;
    std::string Description;
    std::string Icon;
    std::string BackgroundFrame;

    static void Describe(Fields<AnimalTypeDefinition>& fields);
};

// Adds the sheets of the animals and their abilities.
void RegisterAnimalDefinitions(StaticDataMappings& sheets);

} // namespace vallowyn
