#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/reactive/Property.h"
#include "contracts/animals/AnimalAbility.h"
#include "contracts/animals/AnimalDefinitions.h"
#include "contracts/animals/AnimalEnums.h"
#include "core/rewards/RewardString.h"

namespace vallowyn {

struct RarityDefinition;

// What an animal's progress reads at its highest level, whose row only closes the table: there is no XP left to
// gather, so every screen of the animal says so in place of a count towards nothing.
inline constexpr std::string_view AnimalMaxLevelProgressKey = "LOC_REWARDFLOW_MAXLEVEL_BANNER";

// One animal of the collection, with the player's progress on it.
struct AnimalModel {
    std::string DefinitionId;
    ModelProperty<int> Level{1};
    // Towards the next level.
    ModelProperty<int> XP;
    ModelProperty<int> AnimalHomeLevel;
    vallowyn::AnimalForceDisplay AnimalForceDisplay = vallowyn::AnimalForceDisplay::None;
    // Set when it becomes available or collected; the screen that opens its card clears it.
    bool IsNew = false;

    std::shared_ptr<AnimalDefinition> Definition;
    std::shared_ptr<RarityDefinition> Rarity;
    std::shared_ptr<vallowyn::AnimalTypeDefinition> AnimalTypeDefinition;
    // Null for a rarity without a table, whose animals count as being at their highest level.
    std::shared_ptr<AnimalLevelDefinition> Levels;
    // Those of its present level.
    std::vector<AnimalAbility> Abilities;
    ModelProperty<AnimalAvailability> Availability;
    ModelProperty<AnimalVisualStatus> VisualStatus;
    // Where its camera anchor stands on the island.
    float XPosition = 0;
    float ZPosition = 0;

    // Null when the table has no row for its level.
    const AnimalLevelItem* GetCurrentLevelItem() const;
    bool IsAtMaxLevel() const;
    // Empty, and nothing, at the highest level.
    RewardString GetLevelUpCostString() const;
    std::optional<Reward> GetLevelUpCost() const;
    // The share of the next level's XP that it holds, which may be above 1.
    float GetXPProgression() const;
    std::string GetDayNightIconPath() const;
    // Whether leaving it out of the save would lose something.
    bool HoldsProgress() const;

    static void Describe(Fields<AnimalModel>& fields);
};

} // namespace vallowyn
