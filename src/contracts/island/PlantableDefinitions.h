#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/reflect/Enum.h"
#include "core/rewards/RewardString.h"
#include "core/staticdata/StaticDataDefinition.h"
#include "core/tags/Tags.h"

namespace vallowyn {

// Whose level a plantable's milestones follow.
VALLOWYN_ENUM(MilestoneType, PlantableLevel, PlayerLevel);

// One kind of plantable.
struct PlantableDefinition : StaticDataDefinition, ITaggable {
    std::string Name;
    std::string Description;
    std::string Icon;
    std::string GeneratorIds;
    std::string TileTagExpression; // the tiles that it grows on, by which abilities also find it
    std::string BiomeId;
    std::string Milestone; // the id of its PlantableMilestoneDefinition
    std::string Modifier;  // the id of its GeneratorModifierDefinition
    vallowyn::MilestoneType MilestoneType = vallowyn::MilestoneType::PlantableLevel;
    bool PlantableByPlayer = false;
    int UnlockAt = 0; // a player level
    std::string Tags;
    std::string PlantAudio;
    std::string CompanionAnimalId;
    std::string RarityId;
    bool Enabled = false;

    std::vector<std::string> GeneratorIdsSplit() const;
    // A kind that names no rarity is common.
    std::string RarityIdOrCommon() const { return RarityId.empty() ? "RR_Common" : RarityId; }
    std::vector<std::string> GetTags() const override;

    static void Describe(Fields<PlantableDefinition>& fields);
};

// What a plantable gains from a level on; also the sum of several such rows.
struct PlantableMileStoneItem : StaticDataItem {
    int Level = 0;
    float PayoutMultiplier = 0; // for generators with a reward of their own
    float SpeedMultiplier = 0;  // the share of the payout time that this row takes off
    std::string ArtAsset;
    int MaxStack = 0;
    bool AutoMerge = false;
    RewardString MilestoneRewards; // put into a new plantable's inventory
    RewardString GeneratorRewardModifier;
    RewardString LevelUpRewards;

    // Folds the next row into this sum.
    void Project(const PlantableMileStoneItem& target);

    static void Describe(Fields<PlantableMileStoneItem>& fields);
};

// The milestones of a kind of plantable, by ascending level.
struct PlantableMilestoneDefinition : ItemizedStaticDataDefinition<PlantableMileStoneItem> {};

// How many taps wake a plantable of one rarity.
struct PlantableActivationItem : StaticDataItem {
    std::string Rarity;
    int Clicks = 0;

    static void Describe(Fields<PlantableActivationItem>& fields);
};

// The activation taps of all rarities.
struct PlantableActivationDefinition : ItemizedStaticDataDefinition<PlantableActivationItem> {
    // Null for a rarity without a row.
    const PlantableActivationItem* GetActivationByRarityId(std::string_view rarityId) const;
};

// How the screens dress the plantables of one habitat.
struct BiomeDefinition : StaticDataDefinition {
    std::string Name;
    std::string Icon;
    std::string BackgroundBorder;
    std::string FontColor;
    std::string TooltipTitleColor;

    static void Describe(Fields<BiomeDefinition>& fields);
};

// One kind of ground.
struct TileDefinition : StaticDataDefinition, ITaggable {
    std::string Name;
    std::string Description;
    std::string ArtAsset;
    std::string LockedArtAsset;
    std::string Icon;
    std::string AllowedPlantableTags;
    std::string Tags;

    bool IsInert() const;
    std::vector<std::string> GetTags() const override;

    static void Describe(Fields<TileDefinition>& fields);
};

} // namespace vallowyn
