#pragma once

#include <memory>
#include <string>
#include <vector>

#include "contracts/economy/RewardDefinitions.h"
#include "core/rewards/RewardEnums.h"
#include "core/rewards/RewardType.h"

namespace vallowyn {

// Something that a box may hold, with the range of its count.
struct RewardBoxItem {
    std::string Id;
    std::string Icon;
    int Min = 0;
    int Max = 0;
    std::string Name; // localised
    RewardType Type = RewardType::NotSupported;
};

// The share of a box's animal cards that goes to one animal or, when Item is empty, to a whole rarity.
struct RewardBoxDropRate {
    std::string Item;
    float DropRate = 0; // from 0 to 1
    std::string RarityString;
    int RarityIndex = 0;
    vallowyn::RewardType RewardType = vallowyn::RewardType::AnimalCard;
};

// How many cards of a rarity a box holds at least.
struct RewardBoxGuarantee {
    int RarityIndex = 0;
    int MinCount = 0;
};

// What the player is told about a box before opening it.
struct RewardBoxModel {
    std::shared_ptr<RewardBoxDefinition> Definition;
    std::vector<RewardBoxItem> PotentialItems;
    std::vector<RewardBoxDropRate> DropRates;
    std::vector<RewardBoxGuarantee> Guarantees;
};

} // namespace vallowyn
